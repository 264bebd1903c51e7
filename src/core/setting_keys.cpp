/*
 * Ties each setting's name to its member, file, section, kind and bounds in one table, through
 * which settings are checked, read and written by name. The table is built from the lists in the
 * .inc files. A new value is protected, checked, written to its file and only then assigned in
 * memory, so a refused value reaches neither. Assigning also updates what depends on the setting.
 */
#include "core/setting_keys.h"

#include "core/error.h"
#include "core/numbers.h"
#include "core/secrets.h"
#include "core/text.h"

namespace {

using Kind = SettingKey::Kind;

// std::visit picks the overload by the member's type, so a type added to SettingKey::Member needs
// a textOf and a convert of its own.
QString textOf(const QString& text) { return text; }
QString textOf(int number) { return QString::number(number); }
QString textOf(Decimal number) { return number.toString(); }
QString textOf(bool flag) { return flag ? "1" : "0"; }

void convert(const QString& text, Kind, QString& member) { member = text; }
void convert(const QString& text, Kind, Decimal& member) { member = leadingNumber(text); }
// Clamped before the narrowing cast, so that a number too large for int ends at INT_MAX instead of
// wrapping.
void convert(const QString& text, Kind, int& member) {
  member = int(std::clamp<qint64>(leadingNumber(text).toInt(), INT_MIN, INT_MAX));
}
// A Switch is on unless its text begins with 0, so "ja" is on and "01" off; any other logical is
// on only for exactly "1". Empty text does not get here, as assign handles it.
void convert(const QString& text, Kind kind, bool& member) {
  member = kind == Kind::Switch ? !text.startsWith('0') : text == "1";
}

// file and section keep their values from one entry to the next, so an entry belongs to the last
// SECTION above it, and to no file before the first. Moving a line in a list can thus move its
// key.
std::vector<SettingKey> declaredKeys() {
  std::vector<SettingKey> keys;
  SettingsFile file = SettingsFile::None;
  QString section;
  const auto enter = [&](SettingsFile nextFile, const char* nextSection) {
    file = nextFile;
    section = nextSection;
  };
  const auto add = [&](const char* name, SettingKey::Member member, Kind kind,
                       std::optional<SettingKey::Bounds> bounds = std::nullopt) {
    keys.push_back({name, file, section, member, kind, bounds});
  };
#define SECTION(file, name) enter(SettingsFile::file, name);
// The key's name is the member's name as spelled in the code, so renaming a member also renames
// its key in the file.
#define SETTING(Type, name, ...) add(#name, &Settings::name, Kind::Plain);
#define BOUNDED(Type, name, low, high) add(#name, &Settings::name, Kind::Plain, {{low, high, false}});
#define RATE(name) add(#name, &Settings::name, Kind::Plain, {{0, 100, true}});
#define SWITCH(name) add(#name, &Settings::name, Kind::Switch);
#define LOGICAL(name) add(#name, &Settings::name, Kind::Plain, {{0, 1, false}});
#define SECRET(name) add(#name, &Settings::name, Kind::Secret);
#define HASHED(name) add(#name, &Settings::name, Kind::Hashed);
#include "core/local_settings.inc"
#include "core/main_settings.inc"
#include "core/session_settings.inc"
  return keys;
}

/// Passes on the settings that others follow.
void applyChange(const SettingKey::Member& member, Settings& settings) {
  // dsgv is derived here: the value 1799 sets it, any other clears it.
  if (member == SettingKey::Member(&Settings::kundeinfo4)) settings.dsgv = settings.kundeinfo4 == 1799;
  if (member == SettingKey::Member(&Settings::PointToChar))
    setDecimalSeparator(settings.PointToChar == "." ? '.' : ',');
}

}  // namespace

QString SettingKey::text(const Settings& settings) const {
  return std::visit([&](auto typed) { return textOf(settings.*typed); }, member);
}

void SettingKey::check(const QString& stored) const {
  if (!bounds || (stored.isEmpty() && !bounds->required)) return;
  // "ja" or "01" read as off would, for the switch to the server, open the container left behind at the move.
  if (std::holds_alternative<bool Settings::*>(member)) {
    if (stored == "0" || stored == "1") return;
    throw Refusal(QString("In der Datei %1 ist %2 \"%3\" weder 0 noch 1.")
                      .arg(QDir::toNativeSeparators(iniFile(file).path()), name, stored));
  }
  const std::optional<Decimal> number = Decimal::parse(stored);
  // For an int member a fraction is refused even within the bounds: with 1 to 5, "2.5" fails,
  // while a Decimal member accepts it.
  const bool whole = !std::holds_alternative<Decimal Settings::*>(member);
  if (number && *number >= bounds->low && *number <= bounds->high && (!whole || *number == number->truncated())) return;
  throw Refusal(QString("In der Datei %1 ist %2 \"%3\" keine Zahl von %4 bis %5.")
                    .arg(QDir::toNativeSeparators(iniFile(file).path()), name, stored, textOf(bounds->low),
                         textOf(bounds->high)));
}

// Checking and unsealing come first, so a Refusal from either leaves the member as it was.
void SettingKey::assign(const QString& stored, Settings& settings) const {
  check(stored);
  const QString text = kind == Kind::Secret ? unsealed(stored, iniFile(file), section, name) : stored;
  // An empty value restores the default of a fresh Settings, which need not be zero or blank.
  static const Settings whenMissing;
  std::visit(
      [&](auto typed) {
        if (text.isEmpty()) {
          settings.*typed = whenMissing.*typed;
        } else {
          convert(text, kind, settings.*typed);
        }
      },
      member);
  applyChange(member, settings);
}

// A member without a file changes in memory only. If the write throws, memory keeps the old value.
void SettingKey::store(const QString& value, Settings& settings) const {
  const QString stored = protectedValue(name, value);
  check(stored);
  if (file != SettingsFile::None) iniFile(file).write(section, name, stored);
  assign(stored, settings);
}

// Built on the first call and unchanged afterwards, so the pointers that findSetting returns stay
// valid.
const std::vector<SettingKey>& settingKeys() {
  static const std::vector<SettingKey> keys = declaredKeys();
  return keys;
}

const SettingKey* findSetting(const QString& name) {
  const auto key = std::ranges::find_if(settingKeys(), [&](const SettingKey& key) { return sameText(key.name, name); });
  return key == settingKeys().end() ? nullptr : &*key;
}

// No branch handles None, so callers rule it out first, as store does.
IniFile iniFile(SettingsFile file) {
  Q_ASSERT(file != SettingsFile::None);
  return file == SettingsFile::Main ? mainIni() : file == SettingsFile::Local ? localIni() : startIni();
}

bool isSecretKey(const QString& name) {
  const SettingKey* key = findSetting(name);
  return key && (key->kind == Kind::Secret || key->kind == Kind::Hashed);
}

// What is already sealed or hashed passes through; hashed a second time, a password would no
// longer match.
QString protectedValue(const QString& name, const QString& value) {
  const SettingKey* key = findSetting(name);
  if (key && key->kind == Kind::Secret && !isSealed(value)) return seal(value);
  if (key && key->kind == Kind::Hashed && !isPasswordHash(value)) return hashPassword(value);
  return value;
}

// File and section come from the caller, not from the table. An unknown name is written unchecked
// and as given.
void storeSetting(SettingsFile file, const QString& section, const QString& name, const QString& value) {
  const QString stored = protectedValue(name, value);
  const SettingKey* key = findSetting(name);
  if (key) key->check(stored);
  iniFile(file).write(section, name, stored);
  if (key) key->assign(stored);
}
