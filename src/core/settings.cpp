/*
 * Fills the members of `Settings` from the INI files and writes single keys back. Each reading
 * goes through `readKeys`, which walks the key table and assigns those keys that a predicate
 * wants; the callers differ mainly in that predicate. Keys that a file lacks are answered from its
 * delivered counterpart.
 */
#include "core/settings.h"

#include "core/error.h"
#include "core/installation_branch.h"
#include "core/paths.h"
#include "core/secrets.h"
#include "core/setting_keys.h"
#include "core/start_files.h"

Settings oSettings;

namespace {

const SettingKey& keyOf(SettingKey::Member member) {
  // The member must stand in `settingKeys()`, since the found entry is dereferenced at once.
  return *std::ranges::find(settingKeys(), member, &SettingKey::member);
}

/// The installer works without a workstation, and a test of a rule without any installation.
bool isAtHand(SettingsFile file) {
  if (file == SettingsFile::None) return false;
  return !(file == SettingsFile::Local ? folders().gcLocalIniDir : folders().gcCurDir).isEmpty();
}

/// A key that an older start file lacks has its delivered value, so that a rate is never 0.
QString storedValue(const IniText& file, const SettingKey& key) {
  const bool lacksKey = !file.contains(key.section, key.name);
  // Only a missing key falls back to the delivery; one that is there but empty stays empty.
  return (lacksKey ? deliveredStartFile(key.file) : file).value(key.section, key.name);
}

void readKeys(Settings& settings, const std::function<bool(const SettingKey&)>& wanted) {
  std::map<SettingsFile, IniText> files;
  for (const SettingKey& key : settingKeys()) {
    // A key whose folder is unknown is passed over, and its member keeps the value it had.
    if (!isAtHand(key.file) || !wanted(key)) continue;
    // Each file is read at most once in a call, so that the keys of one call come from the same
    // reading.
    if (!files.contains(key.file)) files.emplace(key.file, iniFile(key.file).read());
    key.assign(storedValue(files.at(key.file), key), settings);
  }
}

}  // namespace

void checkSettingsFiles() {
  readStartFile(SettingsFile::Main);
  readStartFile(SettingsFile::Local);
  requireInstallationKey();
}

int Settings::aGrpNummer(int positionType, int orderKind) {
  if (positionType < 14 || positionType > 21 || orderKind < 1 || orderKind > 3) return 0;
  // Position type 15 in order kind 2 gives 50500000 + 2000000 + 15 = 52500015.
  return 50'500'000 + orderKind * 1'000'000 + positionType;
}

QString Settings::StockDesk::aPwKurz(int page) {
  static const QMap<int, QString> rights{{1, "lagfass"},   {2, "lagsonne"}, {3, "laghandel"},   {4, "laglinsen"},
                                         {5, "lagpflege"}, {6, "laghoer"},  {11, "lagschmuck"}, {12, "laguhren"}};
  // A page without an entry, such as 9, gets the right of page 1, "lagfass".
  return rights.value(page, rights.first());
}

void Settings::load() {
  try {
    readKeys(*this, [](const SettingKey&) { return true; });
  } catch (const Refusal& refusal) {
    throw Refusal(refusal.message() + " Das Programm wird beendet.");
  }
  // A stored 0 or negative number counts as shop 1.
  ShopNumber = std::max(ShopNumber, 1);
}

int installationBranch() {
  // Read into an object of its own, so that `oSettings` stays untouched.
  Settings stored;
  readKeys(stored, [](const SettingKey& key) { return key.member == SettingKey::Member(&Settings::ShopNumber); });
  return std::max(stored.ShopNumber, 1);
}

void Settings::ReadFromIni() {
  readKeys(*this, [](const SettingKey& key) { return key.member != SettingKey::Member(&Settings::ShopNumber); });
}

void Settings::readSection(const QString& section) {
  readKeys(*this, [&](const SettingKey& key) { return key.section == section; });
}

template <class V>
void Settings::store(V Settings::*member, const std::type_identity_t<V>& value) {
  // `key.text` takes its text from a whole `Settings`, so the value travels in a scratch one; this
  // object is reached only by `key.store`.
  Settings changed;
  changed.*member = value;
  const SettingKey& key = keyOf(member);
  key.store(key.text(changed), *this);
}

template <class V>
V oSettingSeek(V Settings::*member) {
  readKeys(oSettings, [&](const SettingKey& key) { return key.member == SettingKey::Member(member); });
  return oSettings.*member;
}

template <class V>
V oSettingSeekWritten(V Settings::*member, const std::type_identity_t<V>& value) {
  const SettingKey& key = keyOf(member);
  const IniText file = iniFile(key.file).read();
  Settings written;
  written.*member = value;
  // An empty entry is left alone when `value` has an empty text as well, which spares a write that
  // would change nothing.
  if (!file.contains(key.section, key.name) ||
      (file.value(key.section, key.name).isEmpty() && !key.text(written).isEmpty()))
    oSettings.store(member, value);
  return oSettingSeek(member);
}

// The templates are defined in this source file, so other sources can link only the types
// instantiated here; a further type needs its own line.
template void Settings::store(QString Settings::*, const QString&);
template void Settings::store(int Settings::*, const int&);
template void Settings::store(Decimal Settings::*, const Decimal&);
template void Settings::store(bool Settings::*, const bool&);
template QString oSettingSeek(QString Settings::*);
template QString oSettingSeekWritten(QString Settings::*, const QString&);
template int oSettingSeek(int Settings::*);
template Decimal oSettingSeek(Decimal Settings::*);
template bool oSettingSeek(bool Settings::*);
