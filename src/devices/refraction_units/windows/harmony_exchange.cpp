/*
 * Exchanges customers and results with Harmony through a handshake section and a folder of ini
 * files. Handing over and importing both go through announce, with status "1" for the plain
 * hand-over and "2" for the request of results. The import then waits briefly, lets a result file
 * be chosen, checks that it belongs to the customer and stores its entries before it offers the
 * file for deletion.
 */
#include <chrono>

#include "core/clock.h"
#include "core/files.h"
#include "core/numbers.h"
#include "core/paths.h"
#include "core/settings.h"
#include "core/shop_folders.h"
#include "devices/hub/rules/device_folders.h"
#include "devices/hub/rules/readers.h"
#include "devices/hub/windows/device_files.h"
#include "devices/refraction_units/rules/harmony_exchange.h"
#include "devices/refraction_units/windows/reading_entries.h"
#include "frame/contracts/devices.h"
#include "frame/form.h"
#include "frame/message_box.h"
#include "platform/handshake.h"
#include "platform/waiting.h"

namespace devices {
namespace {

using namespace std::chrono_literals;

/// Writes the customer into Harmony's section; false without a birth date.
bool announce(const Row<Stamm>& customer, const QString& status) {
  // Checked before the request, so a customer without a valid date leaves the handshake section
  // untouched.
  if (!customer[Stamm::gebdat].isValid()) {
    refuse(harmonyNoBirthDate);
    return false;
  }
  // No answer is awaited here, which is why the import pauses for a fixed time afterwards.
  Handshake(oSettings.KombiPath.trimmed(), "Harmony").request(harmonyCustomer(customer), status);
  return true;
}

/// Hands the customer to Harmony. No window of its own.
class HarmonyStart : public Form {
 public:
  explicit HarmonyStart(const windows::CustomerOrder& shown)
      : Form({.name = "harmonystart", .caption = "Harmony", .modal = true}), kd_nr_(shown.kd_nr) {}

 private:
  bool Init() override {
    const auto customer = session().find<Stamm>(Stamm::kd_nr == kd_nr_);
    // The result can be dropped, as announce has already told the user about a refusal.
    if (customer) guarded([&] { announce(*customer, "1"); });
    return false;
  }

  qint64 kd_nr_;
};

/// The result files in Harmony's folder; the handshake file is none of them, should both folders be one.
QStringList resultFiles(const QString& folder) {
  QStringList files = filesWithExtension(folder, "ini");
  files.removeIf(
      [](const QString& file) { return lastNameOf(file).compare("InterfaceControl.ini", Qt::CaseInsensitive) == 0; });
  return files;
}

/// Asks Harmony for the customer's results, and stores its present spectacles, objective and subjective refraction
/// as three entries with the keratometry.
bool importharmony(DeviceRead& read) {
  const Cursor<Stamm> customer = read.session.fileselect<Stamm>();
  // The order counts: announce needs a row, so eof() is asked first. It has shown its own refusal,
  // so no message is set here.
  if (customer.eof() || !announce(customer.row(), "2")) return false;
  // Gives Harmony a second to write its results; a file that arrives later is missing from the
  // list below.
  waitFor(1s);
  const QString folder = resolveFolder(oSettings.KombiUrl.trimmed());
  const QStringList files = resultFiles(folder);
  if (files.isEmpty()) {
    read.message = "Es Sind keine Daten vorhanden.";
    return false;
  }
  const QString file = chooseDeviceFile(folder, files, "ini");
  if (file.isEmpty()) return false;
  // Set before the file is read, because readHarmonyResult is given read.values.
  read.values.datum = today();
  read.values.uhrzeit = timeText();
  const std::optional<Folder::Entry> chosen = chosenFile(file);
  // When chosenFile finds nothing, an empty text is passed on, and readHarmonyResult decides about
  // that case too.
  const auto result = readHarmonyResult(chosen ? IniFile(*chosen).read() : IniText(), read.values, decimalSeparator());
  if (!result) {
    read.message = harmonyOtherCustomer;
    return false;
  }
  // Compared before anything is stored, so a result with another customer's number adds no entry.
  if (result->identityCode != customer[Stamm::kd_nr]) {
    read.message = harmonyForAnother(*result, lastNameOf(file), customer[Stamm::kd_nr]);
    return false;
  }
  if (read.intoEntry) {
    for (const Measurement& values : result->entries) {
      Measurement entry = values;
      DeviceRead one{entry, read.session, file, true};
      const QString added = appendReadingEntry(one);
      // The keratometry is stored once, with the last entry. Comparing addresses works because
      // `values` refers to the element in the list itself; a copy would never match. An empty key
      // means that no entry was added to attach it to.
      if (&values == &result->entries.back() && !added.isEmpty()) appendTopometry(one, added);
    }
    // appendReadingEntry marked just the local `one`, so the caller's reading has to be marked as
    // well.
    read.storedItself = true;
  }
  read.values = result->entries.back();
  // Has to follow the assignment above, which replaces the complete measurement.
  read.values.xmlfilename = file;
  offerToDelete(file);
  return true;
}

}  // namespace

REGISTER_WINDOW(HarmonyStart, windows::harmonystart);
REGISTER_MODEL_READER("KOMBISYSTEM", "TOPCON HARMONY", importharmony);

}  // namespace devices
