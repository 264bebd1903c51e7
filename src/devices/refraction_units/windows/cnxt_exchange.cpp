#include <chrono>

#include "core/clock.h"
#include "core/numbers.h"
#include "core/paths.h"
#include "core/settings.h"
#include "core/shop_folders.h"
#include "data/tables/devices/interfaceguidstore.h"
#include "data/tables/optics/prtrefday.h"
#include "devices/hub/rules/device_folders.h"
#include "devices/hub/rules/pictures.h"
#include "devices/hub/rules/readers.h"
#include "devices/hub/windows/device_files.h"
#include "devices/refraction_units/rules/cnxt_exchange.h"
#include "devices/refraction_units/rules/visionix_patient.h"
#include "devices/refraction_units/windows/reading_entries.h"
#include "frame/contracts/devices.h"
#include "frame/form.h"
#include "frame/message_box.h"
#include "platform/handshake.h"

namespace devices {
namespace {

using namespace std::chrono_literals;
using G = Interfaceguidstore;

/// The companion's identifier of the customer; empty while it has given none.
QString storedGuid(Session& session, qint64 kd_nr) {
  for (const Row<G>& row : session.rows<G>(G::kdnr == kd_nr).all())
    if (!row[G::cnxt].trimmed().isEmpty()) return row[G::cnxt].trimmed();
  return {};
}

Handshake cnxtHandshake() { return Handshake(oSettings.KombiPath.trimmed(), "CNXT"); }

/// Sends the request and waits for the companion; the reason when it did not do it.
QString requestDone(Handshake& cnxt, const IniEntries& values, const QString& code) {
  cnxt.request(values, code);
  if (cnxt.awaitAnswer(30s) == Handshake::Outcome::TimedOut)
    return oSettings.KombiSystem + " hat nicht rechtzeitig geantwortet.";
  const QString result = cnxt.value("ResultCode");
  if (!result.isEmpty() && result.compare("OK", Qt::CaseInsensitive) != 0)
    return oSettings.KombiSystem + " meldet einen Fehler: " + result + " " + cnxt.resultMessage();
  return {};
}

/// Hands the customer to the CNXT companion, which gives a new customer its identifier. No window of its own.
class CnxtStart : public Form {
 public:
  explicit CnxtStart(const windows::CustomerOrder& shown)
      : Form({.name = "cnxtstart", .caption = "CNXT", .modal = true}), kd_nr_(shown.kd_nr) {}

 private:
  bool Init() override {
    const auto customer = session().find<Stamm>(Stamm::kd_nr == kd_nr_);
    if (customer) guarded([&] { handOver(*customer); });
    return false;
  }

  void handOver(const Row<Stamm>& customer) {
    if (!customer[Stamm::gebdat].isValid()) return refuse(visionixNoBirthDate);
    const QString guid = storedGuid(session(), kd_nr_);
    const IniEntries keys = cnxtCustomer(customer);
    const QString external = QString::number(kd_nr_);
    if (guid.isEmpty()) {
      Transaction transaction{session()};
      // A customer has one row, also when two workstations hand him over at once.
      transaction.lock(topicOf<Interfaceguidstore>(), kd_nr_);
      if (!session().rows<G>(G::kdnr == kd_nr_).exists()) session().insert(Row<G>().set(G::kdnr, kd_nr_));
      transaction.commit();
    }
    Handshake cnxt = cnxtHandshake();
    const IniEntries request = keys + IniEntries{{"ID", guid}, {"ExternalID", external}};
    const QString failure = requestDone(cnxt, request, guid.isEmpty() ? "1" : "3");
    if (!failure.isEmpty()) return refuse("Die Kundendaten wurden nicht übergeben: " + failure);
    if (guid.isEmpty()) {
      const QString given = cnxt.value("ID").trimmed();
      Transaction transaction{session()};
      session().rows<G>(G::kdnr == kd_nr_).update({G::cnxt.to(given)});
      transaction.commit();
      IniFile(*chosenFile(resolveFolder(oSettings.KombiPath.trimmed()) + "InterfaceControl.ini", true))
          .write("CNXT", "ID", "");
    } else {
      cnxt.request({{"ID", guid}, {"ExternalID", external}}, "3");
    }
    inform("Die Kundendaten wurden für " + oSettings.KombiSystem + " bereitgestellt!");
  }

  qint64 kd_nr_;
};

/// The cornea pictures beside the export, named by this reading.
void copyPictures(DeviceRead& read, const QString& folder, const PictureOwner& owner) {
  for (const auto& [name, side] : {std::pair{cnxtPictureRight, "R"}, std::pair{cnxtPictureLeft, "L"}}) {
    const QString source = pathWithin(folder, name);
    if (hasChosenFile(source)) keepPicture(imagecopy(source, side, owner, "Topo"), side, read.values, read.notices);
  }
}

/// The export that the companion left: an entry, its topometry and the cornea pictures.
/// The entry with its thicknesses, pictures and topometry.
void storeReading(DeviceRead& read, const QString& folder) {
  const QString entry = appendReadingEntry(read);
  if (entry.isEmpty()) return;
  keepThicknessInMillimetres(read.session, entry, read.values);
  const auto stored = read.session.find<Prtrefday>(Prtrefday::refday_nr == entry);
  copyPictures(read, folder, readingPictures((*stored)[Prtrefday::kd_nr], (*stored)[Prtrefday::lf_nr], read.values));
  appendTopometry(read, entry);
}

/// The export that the companion left: an entry, its topometry and the cornea pictures. The companion keeps its
/// export, so it is not offered for deletion.
bool aufbaucnxt(DeviceRead& read, const Row<Stamm>& customer) {
  const QString folder = resolveFolder(oSettings.KombiUrl.trimmed());
  return importDeviceFile(
      read, {.folder = folder,
             .whenNone = [&] { return noDataFor(customer[Stamm::name], customer[Stamm::vorname]); },
             .read = [&](const QByteArray& bytes) { return readCnxtExport(bytes, decimalSeparator(), read.values); },
             .store =
                 [&] {
                   if (read.intoEntry) storeReading(read, folder);
                 },
             .offersDeletion = false});
}

/// Asks the companion for the customer's latest measurement and reads it.
bool importcnxt(DeviceRead& read) {
  const Cursor<Stamm> customer = read.session.fileselect<Stamm>();
  if (customer.eof()) return false;
  const qint64 kd_nr = customer[Stamm::kd_nr];
  const QString guid = storedGuid(read.session, kd_nr);
  if (guid.isEmpty()) {
    read.message = "Dieser Kunden wurde im " + oSettings.KombiSystem + " - System nicht gefunden";
    return false;
  }
  Handshake cnxt = cnxtHandshake();
  const QString failure = requestDone(cnxt, {{"ID", guid}, {"ExternalID", QString::number(kd_nr)}}, "2");
  if (!failure.isEmpty()) {
    read.message = "Es wurden keine Messwerte geholt: " + failure;
    return false;
  }
  return aufbaucnxt(read, customer.row());
}

}  // namespace

REGISTER_WINDOW(CnxtStart, windows::cnxtstart);
REGISTER_MODEL_READER("KOMBISYSTEM", "CNXT", importcnxt);

}  // namespace devices
