/*
 * Keeps the typed form of texts that Windows-1252 cannot hold in a JSON array beside the dBase
 * file and puts them back on reading. Writing adds one object per row, keyed by dBase field name,
 * so an array index is a record number. Reading trusts an entry as long as its code-page copy
 * still equals what the dBase file holds. Both directions share the same cleaning and the same
 * copy function, since a difference between them would make the comparison fail.
 */
#include "messaging/mailmerge/rules/typed_texts.h"

#include <QJsonDocument>
#include <QJsonObject>

#include "core/files.h"
#include "core/paths.h"
#include "core/shop_folders.h"
#include "core/text.h"
#include "core/unwritten_texts.h"
#include "data/dbase_rows.h"

namespace messaging {
namespace {

QString fileBeside(const QString& dataSource) { return folderPathOf(dataSource) + "/" + stemOf(dataSource) + ".utf8"; }

/// What a dBase file of Windows-1252 holds of the text.
QString codePageCopy(const QString& text, int width) {
  const UnwrittenTexts trial(UnwrittenTexts::Kept::Elsewhere);
  QString copy = fromWindows1252(toWindows1252(text));
  // The cut follows the conversion because the width counts code-page bytes, one character each
  // after reading back, and a replacement may differ in length from its original.
  if (width > 0) copy.truncate(width);
  return withoutTrailingBlanks(copy);
}

bool isText(const FieldInfo& field) { return field.type == FieldType::Text || field.type == FieldType::Memo; }

/// What the program keeps and prints of a text: a memo keeps its line breaks.
QString printable(const QString& text, bool memo) { return withControlsAsBlanks(text, memo); }

}  // namespace

void writeTypedTexts(const QString& dataSource, const TableDef& table, const std::vector<Record>& rows) {
  const QStringList names = dbaseFieldNames(table);
  QJsonArray places;
  bool needed = false;
  for (const Record& row : rows) {
    QJsonObject texts;
    for (qsizetype index = 0; index < names.size(); ++index) {
      const FieldInfo& field = table.fields()[index];
      if (!isText(field)) continue;
      // Composing first turns an "e" with a combining accent into the single "é" that the code
      // page has, so it needs no entry.
      const QString typed =
          printable(row.value(field).toText().normalized(QString::NormalizationForm_C), field.type == FieldType::Memo);
      // Width 0 leaves length out of the test: a text that is merely too long for its field gets
      // no entry.
      if (codePageCopy(typed, 0) != withoutTrailingBlanks(typed)) texts[names[index]] = typed;
    }
    needed = needed || !texts.isEmpty();
    // Rows without entries add an empty object too, or later places would shift.
    places.append(texts);
  }
  if (needed) {
    const std::optional<Folder::Entry> file = chosenFile(fileBeside(dataSource), true);
    file->folder.write(file->name, QJsonDocument(places).toJson(QJsonDocument::Compact));
  } else if (const std::optional<Folder::Entry> file = chosenFile(fileBeside(dataSource))) {
    // A file left from an earlier run would attach its texts to the new records.
    file->folder.remove(file->name);
  }
}

TypedTexts::TypedTexts(const QString& dataSource) {
  const std::optional<Folder::Entry> file = chosenFile(fileBeside(dataSource));
  // Without a file, or with invalid JSON, the array stays empty and text() falls back to the dBase
  // text.
  if (const std::optional<QByteArray> bytes = file ? file->folder.readIfThere(file->name) : std::nullopt)
    places_ = QJsonDocument::fromJson(*bytes).array();
}

QString TypedTexts::text(qint64 place, const QString& field, int width, const QString& inFile) const {
  const QString shown = printable(inFile, width == 0);
  if (place < 0 || place >= places_.size()) return shown;
  const QJsonObject texts = places_[place].toObject();
  for (auto entry = texts.begin(); entry != texts.end(); ++entry) {
    if (!sameText(entry.key(), field)) continue;
    const QString typed = entry.value().toString();
    // With "Michał" typed, "Michal" as its copy and width 5, a file text of "Micha" still matches
    // and the full six letters come back; "Anna" does not match and is returned itself.
    return codePageCopy(typed, width) == withoutTrailingBlanks(shown) ? typed : shown;
  }
  return shown;
}

// The row's field names must be those of the dBase file, since they are looked up among the stored
// keys.
void TypedTexts::apply(qint64 place, Record& row) const {
  for (const FieldInfo& field : row.table().fields()) {
    if (!isText(field)) continue;
    const int width = field.type == FieldType::Text ? field.width : 0;
    row.setValue(field, text(place, field.name, width, row.value(field).toText()));
  }
}

}  // namespace messaging
