/*
 * Turns the text of a delivered sheet into records of a table. The constructor reads and splits
 * the whole file once; after that, cells and fields are matched by position alone. A cell that
 * cannot be converted comes back as nullopt, `recordOf` makes an Error of it, and `records` adds
 * the path and the record's number.
 */
#include "data/installation/delivered_sheet.h"

#include "core/error.h"
#include "core/folder.h"
#include "core/text.h"
#include "formats/separated_text.h"

namespace {

// For "today-40y" the captures are "-40" and "y", so the date is 40 years back; for plain "today"
// the number is not captured, and `toInt` of the empty text gives 0 days.
std::optional<QDate> dateOf(const QString& text) {
  static const QRegularExpression relative(R"(^today([+-]\d+)?(y)?$)");
  const auto match = relative.match(text);
  if (!match.hasMatch()) return parseDate(text);
  const int steps = match.captured(1).toInt();
  return match.hasCaptured(2) ? today().addYears(steps) : today().addDays(steps);
}

// A date without a time means midnight, but a time that cannot be read fails the whole moment.
std::optional<QDateTime> momentOf(const QString& text) {
  const auto date = dateOf(text.section(' ', 0, 0));
  const QTime time = text.contains(' ') ? QTime::fromString(text.section(' ', 1), Qt::ISODate) : QTime(0, 0);
  return date && time.isValid() ? std::optional(QDateTime(*date, time)) : std::nullopt;
}

std::optional<Value> valueOf(QString cell, const FieldInfo& field) {
  if (cell.isEmpty()) return Value::emptyOf(field.type);
  switch (field.type) {
    case FieldType::Text:
      // Trailing blanks do not count towards the width, and a width of 0 sets no limit.
      if (field.width > 0 && withoutTrailingBlanks(cell).size() > field.width) return std::nullopt;
      return cell;
    case FieldType::Memo: return cell.replace("\\n", "\n");
    case FieldType::Blob:
      // Binary contents, such as a picture, come as "base64:" and their Base64 text.
      if (cell.startsWith("base64:")) return QByteArray::fromBase64(cell.mid(7).toLatin1());
      return cell.toUtf8();
    case FieldType::Integer: {
      bool isNumber = false;
      const qint64 number = cell.toLongLong(&isNumber);
      return isNumber ? std::optional(number) : std::nullopt;
    }
    case FieldType::Decimal: return Decimal::parse(cell);
    case FieldType::Logical: return cell == "0" || cell == "1" ? std::optional(cell == "1") : std::nullopt;
    case FieldType::Date: return dateOf(cell);
    case FieldType::DateTime: return momentOf(cell);
  }
  return std::nullopt;
}

Record recordOf(const QStringList& cells, const TablePtr& table, const std::vector<FieldInfo>& fields) {
  // Checked before the loop, which would otherwise index past the end of `fields`. A shorter line
  // is accepted: its remaining fields stay as the new record has them.
  if (cells.size() > std::ssize(fields)) throw Error("Die Zeile hat mehr Werte als die Kopfzeile.");
  Record record(table);
  for (qsizetype column = 0; column < cells.size(); ++column) {
    const auto value = valueOf(cells[column], fields[column]);
    if (!value) throw Error(QString("\"%1\" passt nicht in das Feld %2.").arg(cells[column], fields[column].name));
    record.setValue(fields[column], *value);
  }
  return record;
}

}  // namespace

DeliveredSheet::DeliveredSheet(const Folder& folder, const QString& name) : path_(folder.pathOf(name)) {
  // Multiline mode lets ^ and $ match at each line, so a "#" further along in a line is kept as
  // data.
  static const QRegularExpression comment("^#.*$", QRegularExpression::MultilineOption);
  lines_ = parseSeparated(QString::fromUtf8(folder.read(name, FileBound::list)).remove(comment));
  if (!lines_.isEmpty()) header_ = lines_.takeFirst();
}

std::vector<FieldInfo> DeliveredSheet::fieldsIn(const TableDef& table) const {
  std::vector<FieldInfo> fields;
  for (const QString& name : header_) {
    const FieldInfo* field = table.find(name.trimmed());
    if (!field) throw Error(QString("%1: Die Tabelle %2 hat kein Feld \"%3\".").arg(path_, table.name, name));
    fields.push_back(*field);
  }
  return fields;
}

std::vector<Record> DeliveredSheet::records(const TablePtr& table) const { return records(table, fieldsIn(*table)); }

std::vector<Record> DeliveredSheet::records(const TablePtr& table, const std::vector<FieldInfo>& fields) const {
  std::vector<Record> records;
  for (const QStringList& cells : lines_) {
    try {
      records.push_back(recordOf(cells, table, fields));
    } catch (const Error& error) {
      // Only converted records are counted, so the failing one is the next: with two done, the
      // message says 3. The header is not counted.
      throw Error(QString("%1, Datensatz %2: %3").arg(path_, QString::number(records.size() + 1), error.message()));
    }
  }
  return records;
}
