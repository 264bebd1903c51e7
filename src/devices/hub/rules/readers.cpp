/*
 * Keeps the device readers in two maps, one keyed by kind, one by kind and start of the model
 * name, and words the messages for reads that bring nothing. The registration macros fill the maps
 * while static objects are initialised, and lookups then hand out pointers into them. Kinds are
 * upper-cased on registering and on lookup, so their spelling may differ in case.
 */
#include "devices/hub/rules/readers.h"

#include <map>

#include "data/tables/customers/stamm.h"

namespace devices {
namespace {

// Built on the first call, so a registration from another file's static initialiser finds the map
// ready, whatever order the files are initialised in.
std::map<QString, DeviceReader>& catalogue() {
  static std::map<QString, DeviceReader> readers;
  return readers;
}

std::map<std::pair<QString, QString>, DeviceReader>& models() {
  static std::map<std::pair<QString, QString>, DeviceReader> readers;
  return readers;
}

/// What each kind of device is called for the user.
QString deviceName(const QString& kind) {
  static const std::map<QString, QString> names{{"SCHEITBRECH", "Der Scheitelbrechwertmesser"},
                                                {"AUTOREFRAK", "Das Autorefraktometer"},
                                                {"KERATOMETER", "Das Keratometer"},
                                                {"TONOMETER", "Das Tonometer"},
                                                {"PHOROPTER", "Der Phoropter"},
                                                {"MESSYSTEM", "Das Mess- und Zentriersystem"},
                                                {"KOMBISYSTEM", "Das Kombisystem"},
                                                {"CAMERA", "Die Spaltlampenkamera"}};
  const auto found = names.find(kind.toUpper());
  return found == names.end() ? "Das Gerät " + kind : found->second;
}

}  // namespace

// Each kind and each model has one reader; a second one would silently take the first one's place.
bool registerReader(const QString& kind, DeviceReader reader) {
  // `emplace` leaves an existing reader in place and reports false, and `qFatal` then ends the
  // program.
  if (!catalogue().emplace(kind.toUpper(), std::move(reader)).second)
    qFatal("Two readers for the device kind %s", qPrintable(kind));
  // The macros need a value to initialise their static with; the result carries no other
  // information.
  return true;
}

const DeviceReader* readerFor(const QString& kind) {
  const auto found = catalogue().find(kind.toUpper());
  return found == catalogue().end() ? nullptr : &found->second;
}

bool registerModelReader(const QString& kind, const QString& modelPrefix, DeviceReader reader) {
  if (!models().emplace(std::pair{kind.toUpper(), modelPrefix}, std::move(reader)).second)
    qFatal("Two readers for the device model %s", qPrintable(modelPrefix));
  return true;
}

// Tries the prefixes in the map's sort order and takes the first that fits: of "KR-1" and "KR-10"
// the shorter stands first and also serves a model "KR-10".
const DeviceReader* modelReaderFor(const QString& kind, const QString& model, Qt::CaseSensitivity sensitivity) {
  const QString name = model.trimmed();
  for (const auto& [key, reader] : models())
    if (key.first == kind.toUpper() && name.startsWith(key.second, sensitivity)) return &reader;
  return nullptr;
}

// The slit-lamp camera's pictures go their own way; the hub has no values of it to take over.
REGISTER_DEVICE_READER("CAMERA", [](DeviceRead&) { return false; });

QString noDataFor(const QString& surname, const QString& firstName) {
  return "Es Sind keine Daten für " + surname.trimmed() + " " + firstName.trimmed() + " vorhanden.";
}

QString noDataFor(Session& session) {
  const Cursor<Stamm> customer = session.fileselect<Stamm>();
  return customer.eof() ? noDataFor(QString(), QString()) : noDataFor(customer[Stamm::name], customer[Stamm::vorname]);
}

QString notConnected(const QString& kind) {
  return deviceName(kind) + " ist an diesem Arbeitsplatz noch nicht angeschlossen; es wurden keine Werte gelesen.";
}

}  // namespace devices
