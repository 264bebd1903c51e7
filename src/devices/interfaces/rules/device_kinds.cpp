/*
 * Ties each kind of device to its own settings through a table of member pointers, so that
 * reading, saving and listing names run through the same code for all kinds, without a branch per
 * device. `DeviceConnection::of` reads the settings a table entry points to, `saveConnection`
 * writes the same ones back, and `MenuPlaces` converts the menu flags between text and booleans on
 * the way. `systemNames` extends an entry's names by rows from the database.
 */
#include "devices/interfaces/rules/device_kinds.h"

#include <QSet>

#include "core/text.h"
#include "data/tables/devices/peripherie.h"

namespace devices {

using S = Settings;

// The table is built on the first call and lives until the program ends, so references to its
// entries stay valid. Entries are filled by position: two swapped pointers of the same type would
// still compile, but send a value to the wrong key. An entry that leaves out the last value does
// not read device rows.
const std::vector<DeviceKind>& deviceKinds() {
  static const std::vector<DeviceKind> kinds{
      {"Messsystem",
       "Mess- und Zentriersystem",
       &S::MesSystem,
       &S::MesSoftware,
       &S::MesPath,
       &S::MesUrl,
       &S::MesImpExp,
       &S::MesStart,
       &S::MesInForm,
       {"VISIOFFICE", "VOX", "VISUREAL", "IMPRESIONIST", "ICOM", "ICOMMOBILE", "VISUCONSULT"},
       true},
      {"Kombigerät",
       "Kombigerät",
       &S::KombiSystem,
       &S::KombiSoft,
       &S::KombiPath,
       &S::KombiUrl,
       &S::KombiImpExp,
       &S::KombiStart,
       &S::KombiInForm,
       {"CNXT", "ESSIBOX", "TOPCON HARMONY", "VISIONIX", "NIDEK TONOREF III", "TOPCON KR-1", "NIDEK ARK-1", "ICOM",
        "ICOMMOBILE", "VISUCONSULT"}},
      // The customer menu hands the customer to the second unit's ESSIBox whatever its name.
      {"Kombigerät 2",
       "Zweites Kombigerät",
       &S::KombiSyste2,
       &S::KombiSof2,
       &S::KombiPat2,
       &S::KombiUr2,
       &S::KombiImpEx2,
       &S::KombiStar2,
       &S::KombiInFor2,
       {"ESSIBOX"}},
      {"Keratometer",
       "Keratometer / Topograph",
       &S::KeratometerSystem,
       &S::KeratometerSoft,
       &S::KeratometerPath,
       &S::KeratometerUrl,
       &S::KeratometerImpExp,
       &S::KeratometerStart,
       &S::KeratometerInForm,
       {"KERATOGRAPH 4", "EASYGRAPH", "KERATOGRAPH 5M", "OCULUSPV", "ROD-TS1200", "TOPC. KR8100P", "KERATRON",
        "KERATRON SCOUT", "MEDMONT E-300", "MEDMONT MERIDIA", "TOPCON KR-1", "VISIONIX"}},
      {"Autorefraktometer",
       "Autorefraktometer",
       &S::AutoSystem,
       &S::AutoSoftware,
       &S::AutoPath,
       &S::AutoUrl,
       &S::AutoImpExp,
       &S::AutoStart,
       &S::AutoInForm,
       {"OCULUS MYOPIA MASTER", "EYE SUITE", "VISIONIX", "AUTO 1", "AUTO 2", "CANON RK-3", "RODENSTOCK CX 500",
        "TOPCON 7900P", "TOPC. KR8100P", "NIDEK ARK-760A", "NIDEK RT-5100 KOMBI"},
       true},
      {"Tonometer",
       "Tonometer",
       &S::TonoMeterSystem,
       &S::TonoMeterSoft,
       &S::TonoMeterPath,
       &S::TonoMeterUrl,
       &S::TonoMeterImpExp,
       &S::TonoMeterStart,
       &S::TonoMeterInForm,
       {"NIDEK TONOREF NT-530P"}},
      {"Phoropter",
       "Phoropter",
       &S::PhorSystem,
       &S::PhorSoftware,
       &S::PhorPath,
       &S::PhorUrl,
       &S::PhorImpExp,
       &S::PhorStart,
       &S::PhorInForm,
       {"TOPCON CV-5000S", "NIDEK RT-6100", "PHOROMAT 2000", "NIDEK RT-3100", "APH550", "VISIONIX VX65",
        "HUVITZ CDR-3100", "NIDEK RT-5100 KOMBI"},
       true},
      {"Lensmeter",
       "Scheitelbrechwertmesser",
       &S::BrechSystem,
       &S::BrechSoftware,
       &S::BrechPath,
       &S::BrechUrl,
       &S::BrechImpExp,
       &S::BrechStart,
       &S::BrechInForm,
       {"SCHEITELBRECH 1", "HUMPHREY LA 360", "NIDEK LM 1000", "ALM 700", "NIDEK RT-5100 KOMBI"},
       true},
      // Camera names are compared as they are spelt.
      {"Kamera",
       "Kamerasystem",
       &S::CameraSystem,
       &S::CameraSoft,
       &S::CameraPath,
       &S::CameraUrl,
       &S::CameraImpExp,
       &S::CameraStart,
       &S::CameraInForm,
       {"Oculus Imagecam", "Haag-Streit EyeSuite", "WSHHaag-Streit EyeSuite"}}};
  return kinds;
}

// The flags sit at positions 0, 2 and 4, with the commas between them. Anything but "1" is off,
// and `mid` beyond the end gives an empty text, so "" means no place at all and "1" only the
// customer menu.
MenuPlaces MenuPlaces::of(const QString& flags) {
  const auto on = [&flags](int position) { return flags.mid(position, 1) == "1"; };
  return {on(0), on(2), on(4)};
}

// Writes all three flags even when they are off, giving "0,0,0", so that `of` finds each one at
// its fixed position again.
QString MenuPlaces::text() const {
  const auto flag = [](bool on) { return on ? QString("1") : QString("0"); };
  return flag(customer) + ',' + flag(measurement) + ',' + flag(fitting);
}

// Copies the values out, so later edits to the connection do not touch the settings until
// `saveConnection` runs. The order here must follow the fields of `DeviceConnection`.
DeviceConnection DeviceConnection::of(const DeviceKind& kind, const Settings& settings) {
  return {settings.*kind.system,
          settings.*kind.program,
          settings.*kind.controlPath,
          settings.*kind.dataPath,
          settings.*kind.direction,
          settings.*kind.start,
          MenuPlaces::of(settings.*kind.menuFlags)};
}

// A default connection clears the kind: the four texts become empty, both numbers 0 and the flags
// "0,0,0".
void saveConnection(const DeviceKind& kind, const DeviceConnection& connection) {
  oSettings.store(kind.system, connection.system.trimmed());
  oSettings.store(kind.program, connection.program.trimmed());
  oSettings.store(kind.controlPath, connection.controlPath.trimmed());
  oSettings.store(kind.dataPath, connection.dataPath.trimmed());
  oSettings.store(kind.direction, connection.direction);
  oSettings.store(kind.start, connection.start);
  oSettings.store(kind.menuFlags, connection.places.text());
}

QStringList systemNames(Session& session, const DeviceKind& kind) {
  // A copy, so that names from the database do not end up in the shared table.
  QStringList names = kind.names;
  if (!kind.readsDeviceRows) return names;
  // Names are compared exactly as spelt, after trimming those of the rows. A row "HUMPHREY LA 360"
  // adds nothing to the lensmeters, and because each added name joins the set, two rows of one
  // name appear once.
  QSet<QString> known(names.begin(), names.end());
  for (const Row<Peripherie>& row : session.rows<Peripherie>().orderBy({Peripherie::name}).all()) {
    const QString name = row[Peripherie::name].trimmed();
    if (name.isEmpty() || known.contains(name)) continue;
    known.insert(name);
    names.push_back(name);
  }
  return names;
}

}  // namespace devices
