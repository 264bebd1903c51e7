/*
 * Joins statement pieces so that text and bound values stay in step, and converts values on their
 * way into and out of the database. An empty text, date or moment is written as an empty string
 * rather than NULL, and a date or moment read from such a string is null again. Stored numbers may
 * arrive as integers, doubles or texts, and are brought to one form before they become field
 * values.
 */
#include "data/engine/sql.h"

#include "data/errors.h"

namespace {

QString storedText(const QString& text) {
  refuseZeroCharacter(text);
  // Qt would bind a null string as NULL.
  return text.isEmpty() ? QStringLiteral("") : text;
}

QString storedMoment(const QDateTime& moment) {
  // Moments are stored in local time. Milliseconds are written only when there are some:
  // 12:30:05.000 becomes 12:30:05, while 12:30:05.250 keeps its fraction.
  const QDateTime local = moment.toLocalTime();
  return local.toString(local.time().msec() > 0 ? u"yyyy-MM-dd HH:mm:ss.zzz" : u"yyyy-MM-dd HH:mm:ss");
}

QDate dateOf(QStringView text) {
  // The empty text of an unset date ends here as a null date. The parts are taken by position, so
  // a time after the tenth character is ignored.
  if (text.size() < 10) return {};
  return {text.first(4).toInt(), text.sliced(5, 2).toInt(), text.sliced(8, 2).toInt()};
}

QDateTime momentOf(QStringView text) {
  const QDate date = dateOf(text);
  return date.isValid() ? QDateTime(date, QTime::fromString(text.mid(11), Qt::ISODateWithMs)) : QDateTime();
}

Decimal numberOf(const QVariant& stored) {
  if (stored.typeId() == QMetaType::Double) return Decimal::fromDouble(stored.toDouble());
  if (stored.typeId() != QMetaType::QString) return stored.toLongLong();
  // The server sends every number as a text. A double holds a short one exactly enough, and is read much faster.
  constexpr int shortNumber = 8;
  const QString text = stored.toString();
  if (text == u"0") return 0;
  // A longer text is parsed digit by digit rather than through a double; one that cannot be parsed
  // counts as 0.
  return text.size() <= shortNumber ? Decimal::fromDouble(text.toDouble()) : Decimal::parse(text).value_or(0);
}

qint64 wholeNumberOf(const QVariant& stored) {
  bool isWhole = false;
  const qint64 number = stored.toLongLong(&isWhole);
  // The text 12.00 fails as an integer, so it is read as a decimal and rounded to 12.
  return isWhole ? number : numberOf(stored).rounded(0).toInt();
}

}  // namespace

Sql& Sql::operator+=(const Sql& more) {
  text += more.text;
  // The values must follow in the order of the texts, because each ? takes its value by position.
  values.insert(values.end(), more.values.begin(), more.values.end());
  return *this;
}

void Sql::add(const char* separator, const Sql& more) {
  if (!text.isEmpty()) text += QLatin1String(separator);
  *this += more;
}

// An inner quote is doubled so that it does not end the name early.
QString quotedName(QString name) { return '"' + name.toLower().replace('"', QStringLiteral("\"\"")) + '"'; }

Sql parameter(const Value& value) {
  // Without the cast the server would round a fraction that is compared with a whole number.
  return {value.type() == FieldType::Decimal ? QStringLiteral("CAST(? AS NUMERIC)") : QStringLiteral("?"), {value}};
}

Value comparableWith(FieldType type, const Value& value) {
  switch (type) {
    case FieldType::Text:
    case FieldType::Memo: return value.toText();
    case FieldType::Date: return value.toDate();
    case FieldType::DateTime: return value.toDateTime();
    case FieldType::Blob: return value.toBytes();
    case FieldType::Decimal: return value.toDecimal();
    default: break;
  }
  if (value.type() == FieldType::Integer) return value;
  // A bar code has more digits than a Decimal holds.
  if (const qint64 whole = value.type() == FieldType::Text ? value.toText().toLongLong() : 0) return whole;
  // Text that is no whole number, and zero, come this way too. 3.00 ends as the integer 3, while
  // 2.5 stays a fraction and so equals no whole number.
  const Decimal number = value.toDecimal();
  return number == number.truncated() ? Value(number.toInt()) : Value(number);
}

QVariant toStorage(const Value& value, bool onServer) {
  switch (value.type()) {
    case FieldType::Integer: return value.toInt();
    case FieldType::Logical: return qint64(value.toBool());
    case FieldType::Decimal: return onServer ? QVariant(value.toText()) : QVariant(value.toDecimal().toDouble());
    case FieldType::Date: return storedText(value.toDate().toString(Qt::ISODate));
    case FieldType::DateTime: return storedText(storedMoment(value.toDateTime()));
    // A null byte array would be bound as NULL, an empty one is not.
    case FieldType::Blob: return value.isEmpty() ? QByteArray("") : value.toBytes();
    default: return storedText(value.toText());
  }
}

Value fromStorage(const QVariant& stored, const FieldInfo& field) {
  switch (field.type) {
    case FieldType::Integer: return wholeNumberOf(stored);
    // Rounding to the field's decimals drops what a double adds: 0.30000000000000004 with two
    // decimals becomes 0.30.
    case FieldType::Decimal: return numberOf(stored).rounded(field.decimals);
    case FieldType::Logical: return stored.toBool();
    case FieldType::Date: return dateOf(stored.toString());
    case FieldType::DateTime: return momentOf(stored.toString());
    case FieldType::Blob: return stored.toByteArray();
    default: return stored.toString();
  }
}
