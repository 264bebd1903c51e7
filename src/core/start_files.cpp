/*
 * Checks start files against the built-in delivery and brings older ones up to its version. Under
 * [Auslieferung], `Stand` holds a text's version, and the delivery's `Neu<n>` entries list the
 * keys that came with version n. That tells a key that is absent because the file is older, which
 * may be added, from one that was lost, which is refused.
 */
#include "core/start_files.h"

#include "core/error.h"
#include "core/text.h"

/// The delivered zeltoinit.ini, YolMain.ini and YolLocal.ini in UTF-8, built in.
extern const char* const deliveredStartTexts[3];

namespace {

constexpr char versionSection[] = "Auslieferung";
constexpr char versionKey[] = "Stand";

/// Without these a file says nothing of where the data lie, which register books or at which rates; an update that
/// filled them in from the delivery would book into other data, as another register or another country.
bool isNeverDelivered(const QString& key) {
  static const QStringList keys{"DatabasePath", "CurdirPath", "Auf2Name", "Cauf2Name",  "ShopNumber",
                                "CountryCode",  "Mwst2",      "mwst1",    "CashNumber", "PcKassaStatus"};
  return keys.contains(key, Qt::CaseInsensitive);
}

// A missing or unreadable number converts to 0 and so counts as version 1.
int versionOf(const IniText& text) { return std::max(1, text.value(versionSection, versionKey).toInt()); }

/// The version of the delivery that brought the key: n where `Neu<n>` names it, else 1.
int versionOfKey(const IniText& delivered, const QString& section, const QString& key) {
  // Version 1 is never later than a file's own, so such a key is demanded of every file and never
  // filled in by `addKeysOfLaterVersions`.
  if (isNeverDelivered(key)) return 1;
  for (const auto& [name, keys] : delivered.entries(versionSection)) {
    if (!name.startsWith("Neu", Qt::CaseInsensitive)) continue;
    for (const QString& listed : keys.split(',', Qt::SkipEmptyParts)) {
      // Keys are listed as section, backslash and name. One listed under `Neu3` has version 3, the
      // number behind the three letters.
      if (sameText(listed.trimmed(), section + '\\' + key)) return std::max(1, name.mid(3).toInt());
    }
  }
  return 1;
}

struct DeliveredKey {
  QString section;
  QString name;
  QString value;
  int version;
};

std::vector<DeliveredKey> deliveredKeys(const IniText& delivered) {
  std::vector<DeliveredKey> keys;
  for (const QString& section : delivered.sections()) {
    // The version section describes the delivery itself, so its entries are neither demanded nor
    // added as keys.
    if (sameText(section, QString(versionSection))) continue;
    for (const auto& [name, value] : delivered.entries(section))
      keys.push_back({section, name, value, versionOfKey(delivered, section, name)});
  }
  return keys;
}

}  // namespace

const IniText& deliveredStartFile(SettingsFile file) {
  // Parsed once, at the first call; the references handed out stay valid while the program runs.
  static const std::array<IniText, 3> texts{IniText(QString::fromUtf8(deliveredStartTexts[0])),
                                            IniText(QString::fromUtf8(deliveredStartTexts[1])),
                                            IniText(QString::fromUtf8(deliveredStartTexts[2]))};
  switch (file) {
    case SettingsFile::Start: return texts[0];
    case SettingsFile::Main: return texts[1];
    case SettingsFile::Local: return texts[2];
    case SettingsFile::None: break;
  }
  throw std::logic_error("no start file");
}

IniText readStartFile(const IniFile& file, const IniText& delivered) {
  const IniText text = file.readComplete();
  const int version = versionOf(text);
  for (const DeliveredKey& key : deliveredKeys(delivered)) {
    // A file of version 2 may lack a key of version 3, but not one of version 2 or 1.
    if (key.version > version || text.contains(key.section, key.name)) continue;
    throw Error(QString("In der Datei %1 fehlt unter [%2] der Eintrag %3: Sie ist abgeschnitten oder beschädigt. Bitte "
                        "stellen Sie sie aus der Sicherung wieder her. Das Programm wird beendet.")
                    .arg(QDir::toNativeSeparators(file.path()), key.section, key.name));
  }
  return text;
}

IniText readStartFile(SettingsFile file) { return readStartFile(iniFile(file), deliveredStartFile(file)); }

void addKeysOfLaterVersions(IniText& text, const IniText& delivered) {
  const int version = versionOf(text);
  // A file as new as the delivery, or newer, stays unchanged.
  if (versionOf(delivered) <= version) return;
  for (const DeliveredKey& key : deliveredKeys(delivered)) {
    // A key that is already there keeps its value. One that is missing though the file's version
    // should have it is not added, so `readStartFile` still reports it.
    if (key.version > version && !text.contains(key.section, key.name))
      text.set(key.section, key.name, protectedValue(key.name, key.value));
  }
  // With the version raised, `readStartFile` demands the added keys from now on. Only the text in
  // memory changes here.
  text.set(versionSection, versionKey, QString::number(versionOf(delivered)));
}
