/*
 * Hands one customer to the topographer program of this workstation, in one go while the form
 * initialises. The customer is loaded by number, the `KeratometerSystem` setting picks a branch,
 * and the branch writes the file or profile entries for its device. The contents come from the
 * rules functions; the code here checks what must be present, picks the path and writes. Only the
 * Oculus and RodTs1200 branches go on to start a program, and only when `KeratometerStart` is 1.
 */
#include <chrono>

#include "core/files.h"
#include "core/ini_file.h"
#include "core/paths.h"
#include "core/settings.h"
#include "core/shop_folders.h"
#include "data/tables/orders/auftrag.h"
#include "data/tables/orders/cauftrag.h"
#include "devices/cameras/rules/camera_files.h"
#include "devices/keratographs/rules/topographer_files.h"
#include "devices/keratographs/windows/medmont_exchange.h"
#include "frame/contracts/devices.h"
#include "frame/form.h"
#include "frame/message_box.h"
#include "platform/programs.h"
#include "platform/system.h"
#include "platform/waiting.h"

namespace devices {
namespace {

using namespace std::chrono_literals;

/// Hands the customer to the topographer or keratograph program that `KeratometerSystem` names, and starts it
/// where that is set. No window of its own.
class KergraphStart : public Form {
 public:
  explicit KergraphStart(const windows::CustomerOrder& shown)
      : Form({.name = "kergraphstart", .caption = "Keratograph", .modal = true}), shown_(shown) {}

 private:
  // The whole job runs in here, and the result is false even after a successful hand-over, as
  // there is no window to show. A customer number without a row ends it without a message.
  bool Init() override {
    auto customer = session().find<Stamm>(Stamm::kd_nr == shown_.kd_nr);
    if (customer) guarded([&] { handOver(*customer); });
    return false;
  }

  static QString inPath(const QString& name) { return pathWithin(resolvePath(oSettings.KeratometerPath), name); }

  // The row is passed as changeable because the Medmont branch may give the customer an
  // identifier; the other branches only read it.
  void handOver(Row<Stamm>& customer) {
    const QString setting = oSettings.KeratometerSystem;
    switch (topographer(setting)) {
      case Topographer::Oculus: return oculus(customer, setting);
      case Topographer::RodTs1200: return rodExam(customer);
      case Topographer::TopconKr8100p: return waitwindow("Topcon KR8100P");
      case Topographer::Keratron: return keratron(customer);
      case Topographer::Medmont: return medmont(customer);
      case Topographer::Other: return;
    }
  }

  // Both checks come before the first write, so a refusal leaves no new patient files behind. The
  // program has to exist even where it is not started from here.
  static void oculus(const Row<Stamm>& customer, const QString& setting) {
    if (findProgram({oSettings.KeratometerSoft}).isEmpty()) {
      return refuse("Das Programm: " + oSettings.KeratometerSoft + " ist nicht vorhanden.\r" +
                    "Start der Keratographensoftware daher nicht möglich!");
    }
    if (!customer[Stamm::gebdat].isValid()) return refuse(noBirthDate);
    const QByteArray lines =
        oculusPatientFile(customer, oSettings.KeratoGebdatYearLen, oculusDeviceCode(setting, oSettings.topokennung));
    writeOculusPatientFiles(oSettings.KeratometerUrl, lines);
    if (oSettings.KeratometerStart == 1) {
      fRunExe(oSettings.KeratometerSoft, {}, WaitForEnd::Yes, oSettings.KeratometerPath);
    }
  }

  static void rodExam(const Row<Stamm>& customer) {
    const QString program = inPath("ktech20.exe");
    // A missing program ends the branch without a message and before the exam file is written. The
    // test for an entry must stand first, since the second half dereferences it.
    if (const std::optional<Folder::Entry> found = chosenFile(program); !found || !found->folder.hasFile(found->name))
      return;
    const QString exam = inPath(rodExamName(customer));
    const std::optional<Folder::Entry> file = chosenFile(exam, true);
    file->folder.write(file->name, rodExamFile(customer));
    if (oSettings.KeratometerStart == 1) {
      runKeeping(Program{program, {exam}, oSettings.KeratometerPath});
    }
  }

  /// Starts a device program in its folder and waits until staff have closed it.
  static void runKeeping(const Program& program) {
    // `started` has to live as long as the wait, because the condition asks it on each look.
    const StartedProgram started{program};
    waitUntil([&] { return !started.running(); }, 1h, 200ms);
  }

  void keratron(const Row<Stamm>& customer) {
    if (!customer[Stamm::gebdat].isValid()) return refuse(noBirthDate);
    const IniFile scout(*chosenFile(inPath("DB2Scout.ini"), true));
    for (const ProfileKey& key : db2ScoutKeys(customer, refraction())) scout.write(key.section, key.key, key.value);
  }

  /// The refraction of the order that the desktop shows, spectacles or contact lenses.
  std::optional<ScoutRefraction> refraction() {
    // The kind of the order picks the table and its number the row. Another kind, or a number
    // without a row, gives nothing, and keratron() passes that on to `db2ScoutKeys` and still
    // writes the keys.
    const OrderRef order = shown_.order;
    if (order.kind == OrderKind::Spectacles) {
      const auto row = session().find<Auftrag>(Auftrag::lf_nr == order.lf_nr);
      if (!row) return std::nullopt;
      const Row<Auftrag>& a = *row;
      // The six values go in by position, right eye before left, so a swapped pair would not be
      // noticed by the compiler.
      return ScoutRefraction{a[Auftrag::r_sph], a[Auftrag::r_cyl], Decimal(a[Auftrag::r_ax]),
                             a[Auftrag::l_sph], a[Auftrag::l_cyl], Decimal(a[Auftrag::l_ax])};
    }
    if (order.kind == OrderKind::ContactLenses) {
      const auto row = session().find<Cauftrag>(Cauftrag::lf_nr == order.lf_nr);
      if (!row) return std::nullopt;
      const Row<Cauftrag>& c = *row;
      return ScoutRefraction{c[Cauftrag::rs_1], c[Cauftrag::rc_1], Decimal(c[Cauftrag::ra_1]),
                             c[Cauftrag::ls_1], c[Cauftrag::lc_1], Decimal(c[Cauftrag::la_1])};
    }
    return std::nullopt;
  }

  void medmont(Row<Stamm>& customer) {
    // No message is needed for the empty case, as medmontPatient() has already told the user.
    if (const auto document = medmontPatient(session(), customer)) handMedmontOver(*document);
  }

  windows::CustomerOrder shown_;
};

}  // namespace

REGISTER_WINDOW(KergraphStart, windows::kergraphstart);

}  // namespace devices
