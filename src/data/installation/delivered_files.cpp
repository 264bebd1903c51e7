#include "data/installation/delivered_files.h"

#include <QCryptographicHash>

#include "core/error.h"
#include "core/folder.h"
#include "core/ini_file.h"
#include "core/paths.h"
#include "core/setting_keys.h"
#include "core/shop_folders.h"
#include "core/start_files.h"
#include "core/text.h"
#include "data/installation/delivered_sheet.h"
#include "formats/dbase/dbase_file.h"

namespace {

bool isStartFile(const QString& path) {
  const QString name = lastNameOf(path);
  return std::ranges::any_of(std::array{INISTART, INIFILE, INILOCAL},
                             [&](const char* start) { return sameText(name, QString(start)); });
}

/// A start file of a shop, or one that is there already, must be sound: filled in, it would book elsewhere.
bool mustBeSound(const Folder& folder, const QString& name, Recipient recipient) {
  if (recipient == Recipient::Sample || !isStartFile(name)) return false;
  return recipient == Recipient::Existing || folder.has(name);
}

/// The keys that `after` has and `before` lacks, with their values as the user reads them.
QStringList addedKeys(const IniText& before, const IniText& after, const QString& file) {
  QStringList added;
  for (const QString& section : after.sections()) {
    if (sameText(section, QString("Auslieferung"))) continue;
    for (const auto& [key, value] : after.entries(section)) {
      if (!before.contains(section, key))
        added << QString("%1 [%2] %3=%4").arg(file, section, key, isSecretKey(key) ? QString() : value);
    }
  }
  return added;
}

QStringList addKeys(const QByteArray& source, const Folder& folder, const QString& name, Recipient recipient) {
  const IniText delivered(QString::fromUtf8(source));
  const IniFile target(folder, name);
  if (mustBeSound(folder, name, recipient)) {
    const IniText before = readStartFile(target, delivered);
    IniText after;
    target.update([&](IniText& text) {
      addKeysOfLaterVersions(text, delivered);
      after = text;
    });
    return addedKeys(before, after, lastNameOf(target.path()));
  }
  const bool isNew = !target.exists();
  target.update([&](IniText& text) {
    if (isNew) text = delivered;
    for (const QString& section : delivered.sections()) {
      for (const auto& [key, value] : delivered.entries(section)) {
        if (isNew ? isSecretKey(key) : !text.contains(section, key)) text.set(section, key, protectedValue(key, value));
      }
    }
  });
  return {};
}

/// The list "delivered-files.tsv" beside the delivered folders: every version of a delivered file that a shop may
/// hold, by its name in the delivery ("program/reports/kasse/kk_abr.html") and the SHA-256 of its bytes, with what
/// that version brought. A delivery without it knows no earlier version.
class DeliveredVersions {
 public:
  DeliveredVersions(const Folder& delivery, const QString& part) : prefix_(part + '/') {
    const QString list = delivery.pathOf(versionsName);
    const std::optional<QByteArray> content = delivery.readIfThere(versionsName, FileBound::list);
    if (!content) return;
    const QStringList lines = QString::fromUtf8(*content).split('\n');
    for (qsizetype number = 0; number < lines.size(); ++number) {
      const QString& line = lines[number];
      if (line.trimmed().isEmpty() || line.startsWith('#')) continue;
      const QStringList cells = line.split('\t');
      if (cells.size() != 3 || cells[1].size() != 64)
        throw Error(QString("%1, Zeile %2: Erwartet sind Datei, SHA-256 und Beschreibung, getrennt durch Tabulatoren.")
                        .arg(QDir::toNativeSeparators(list))
                        .arg(number + 1));
      versions_[cells[0]].insert(cells[1].toLower(), cells[2].trimmed());
    }
  }

  /// Whether `content` is a version of the file that was delivered.
  bool isDelivered(const QString& name, const QByteArray& content) const {
    return versions_.value(prefix_ + name).contains(hashOf(content));
  }
  /// What the version `content` brought, as its line says.
  QString brings(const QString& name, const QByteArray& content) const {
    return versions_.value(prefix_ + name).value(hashOf(content));
  }

 private:
  static QString hashOf(const QByteArray& content) {
    return QString::fromLatin1(QCryptographicHash::hash(content, QCryptographicHash::Sha256).toHex());
  }

  static constexpr const char* versionsName = "delivered-files.tsv";

  QString prefix_;
  QHash<QString, QHash<QString, QString>> versions_;
};

DbaseField dbaseFieldOf(const QString& heading, const QString& source) {
  static const QRegularExpression form(R"(^(\w+):([CNDLM])(\d*)(?:\.(\d+))?$)");
  const auto match = form.match(heading.trimmed());
  if (!match.hasMatch()) throw Error(QString("%1: \"%2\" beschreibt kein Feld.").arg(source, heading));
  return {match.captured(1), DbaseType(match.captured(2).front().toLatin1()), match.captured(3).toInt(),
          match.captured(4).toInt()};
}

FieldInfo fieldOf(const DbaseField& field) {
  static const QMap<DbaseType, FieldType> types{{DbaseType::Character, FieldType::Text},
                                                {DbaseType::Numeric, FieldType::Decimal},
                                                {DbaseType::Date, FieldType::Date},
                                                {DbaseType::Logical, FieldType::Logical},
                                                {DbaseType::Memo, FieldType::Memo}};
  return FieldInfo::named(field.name, types[field.type], field.width, field.decimals);
}

PlainValue plainValueOf(const Value& value) {
  switch (value.type()) {
    case FieldType::Decimal: return value.toDecimal();
    case FieldType::Date: return value.toDate();
    case FieldType::Logical: return value.toBool();
    default: return value.toText();
  }
}

void writeDbase(const Folder& delivery, const QString& source, const Folder& folder, const QString& target) {
  const DeliveredSheet sheet(delivery, source);
  std::vector<DbaseField> columns;
  std::vector<FieldInfo> fields;
  for (const QString& heading : sheet.header()) {
    columns.push_back(dbaseFieldOf(heading, delivery.pathOf(source)));
    fields.push_back(fieldOf(columns.back()));
  }
  DbaseTable table(columns);
  for (const Record& record : sheet.records(std::make_shared<TableDef>("", fields), fields)) {
    PlainValues values;
    for (const FieldInfo& field : fields) values.push_back(plainValueOf(record.value(field)));
    table.append(values);
  }
  table.save(folder, target);
}

/// The folder that holds the file of that name below the target, walked to from the root of its installation as every
/// writer of the shop walks, folder by folder and no link followed, and the file's name there.
Folder::Entry placeBelow(const Folder& target, const QString& name) {
  const QString path = target.pathOf(name);
  return {installationFolder(folderPathOf(path)), lastNameOf(path)};
}

}  // namespace

QStringList filesBelow(const Folder& folder) {
  QStringList names;
  // Folder by folder, so that no nesting of the folders leads the walk deeper than a loop goes.
  std::vector<std::pair<Folder, QString>> walked{{folder, QString()}};
  while (!walked.empty()) {
    const auto [at, prefix] = walked.back();
    walked.pop_back();
    for (const QString& name : at.nonFolders()) names << prefix + name;
    for (const QString& name : at.folders())
      if (const std::optional<Folder> below = at.folder(name)) walked.emplace_back(*below, prefix + name + '/');
  }
  return names;
}

void DeliveredChanges::add(const DeliveredChanges& more) {
  renewed << more.renewed;
  kept.insert(kept.end(), more.kept.begin(), more.kept.end());
  keys << more.keys;
}

DeliveredChanges addDeliveredFiles(const Folder& delivery, const QString& part, const Folder& target,
                                   Recipient recipient) {
  const std::optional<Folder> source = delivery.folder(part);
  if (!source) return {};
  const DeliveredVersions versions(delivery, part);
  DeliveredChanges changes;
  for (const QString& name : filesBelow(*source)) {
    const bool isDbase = name.endsWith(".dbf.csv", Qt::CaseInsensitive);
    const Folder::Entry own = placeBelow(target, isDbase ? name.section('.', 0, -2) : name);
    if (name.endsWith(".ini", Qt::CaseInsensitive)) {
      changes.keys << addKeys(source->read(name, FileBound::settings), own.folder, own.name, recipient);
      continue;
    }
    // A link that someone put in the place of a delivered file is named, whether or not it leads to a file.
    refuseLinkAt(own.folder, own.name);
    if (!own.folder.has(own.name)) {
      isDbase ? writeDbase(*source, name, own.folder, own.name) : own.folder.write(own.name, source->read(name));
      continue;
    }
    // A dBase file holds the shop's rows, and the sample's files are put on top of a new shop only.
    if (isDbase || recipient != Recipient::Existing) continue;
    const QByteArray held = own.folder.read(own.name);
    const QByteArray delivered = source->read(name);
    if (held == delivered) continue;
    // As it was read: a change that the shop makes between the reading and the writing is replaced, which is why no
    // installation of the shop may be open during an update.
    if (versions.isDelivered(name, held)) {
      own.folder.write(own.name, delivered);
      changes.renewed << own.folder.pathOf(own.name);
    } else {
      // Beside the shop's own, so that the shop can compare the two wherever the delivery came from.
      const QString beside = own.name + ".neu";
      own.folder.write(beside, delivered);
      changes.kept.push_back(
          {own.folder.pathOf(own.name), own.folder.pathOf(beside), versions.brings(name, delivered)});
    }
  }
  return changes;
}
