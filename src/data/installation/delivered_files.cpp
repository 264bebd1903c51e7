#include "data/installation/delivered_files.h"

#include "core/error.h"
#include "core/files.h"
#include "core/paths.h"
#include "core/setting_keys.h"
#include "core/start_files.h"
#include "core/text.h"
#include "data/installation/delivered_sheet.h"
#include "formats/dbase/dbase_file.h"

namespace {

bool isStartFile(const QString& path) {
  const QString name = QFileInfo(path).fileName();
  return std::ranges::any_of(std::array{INISTART, INIFILE, INILOCAL},
                             [&](const char* start) { return sameText(name, QString(start)); });
}

/// A start file of a shop, or one that is there already, must be sound: filled in, it would book elsewhere.
bool mustBeSound(const QString& path, Recipient recipient) {
  if (recipient == Recipient::Sample || !isStartFile(path)) return false;
  const QFileInfo file(path);
  return recipient == Recipient::Existing || file.exists() || file.isSymLink();
}

void addKeys(const QString& source, const IniFile& target, Recipient recipient) {
  const IniText delivered(QString::fromUtf8(readFile(source)));
  if (mustBeSound(target.path(), recipient)) {
    readStartFile(target, delivered);
    return target.update([&](IniText& text) { addKeysOfLaterVersions(text, delivered); });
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
}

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

void writeDbase(const QString& source, const QString& target) {
  const DeliveredSheet sheet(source);
  std::vector<DbaseField> columns;
  std::vector<FieldInfo> fields;
  for (const QString& heading : sheet.header()) {
    columns.push_back(dbaseFieldOf(heading, source));
    fields.push_back(fieldOf(columns.back()));
  }
  DbaseTable table(columns);
  for (const Record& record : sheet.records(std::make_shared<TableDef>("", fields), fields)) {
    PlainValues values;
    for (const FieldInfo& field : fields) values.push_back(plainValueOf(record.value(field)));
    table.append(values);
  }
  makeFolder(QFileInfo(target).path());
  table.save(target);
}

}  // namespace

void addDeliveredFiles(const QString& sourceFolder, const QString& targetFolder, Recipient recipient) {
  const QDir sources(QDir(sourceFolder).absolutePath());
  for (QDirIterator files(sources.path(), QDir::Files, QDirIterator::Subdirectories); files.hasNext();) {
    const QString source = files.next();
    const QString name = sources.relativeFilePath(source);
    const bool isDbase = name.endsWith(".dbf.csv", Qt::CaseInsensitive);
    const QString target = pathWithin(targetFolder, isDbase ? name.section('.', 0, -2) : name);
    if (name.endsWith(".ini", Qt::CaseInsensitive)) {
      addKeys(source, IniFile(target), recipient);
      continue;
    }
    // A link that someone put in the place of a delivered file is named, whether or not it leads to a file.
    refuseLinkInShop(target);
    if (!QFileInfo::exists(target)) isDbase ? writeDbase(source, target) : copyFile(source, target);
  }
}
