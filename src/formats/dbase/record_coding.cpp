/*
 * Translates between the bytes of a record and typed values. Decoding checks the record's length,
 * cuts it at the offsets of the structure and chooses by field type; encoding makes the same
 * choice for a single field. Numbers, dates and flags may be stored as text, while the binary
 * types are little-endian numbers of fixed width. Memo fields hold a block number, so their text
 * passes through the MemoFile in both directions.
 */
#include "formats/dbase/record_coding.h"

#include <cmath>

#include "core/dates.h"
#include "core/text.h"
#include "formats/binary.h"

namespace {

using enum DbaseType;

constexpr int currencyPlaces = 4;
// Currency counts ten-thousandths, and the unit of Decimal is a hundred times finer: a stored
// 12500 becomes 1250000 units, which is 1.25.
constexpr qint64 unitsPerCurrencyStep = 100;
constexpr int binaryMemoWidth = 4;

[[noreturn]] void throwGarbled(const DbaseField& field) {
  throw Error(QString("Das Feld %1 enthält einen unlesbaren Wert.").arg(field.name));
}

Decimal fromDouble(double number, const DbaseField& field) {
  // From this size on, the number of units would no longer fit into 64 bits.
  constexpr double largest = double(INT64_MAX / Decimal::unitsPerOne);
  if (!std::isfinite(number) || std::abs(number) >= largest) throwGarbled(field);
  return Decimal::fromDouble(number);
}

/// Blanks, as dBase stores an empty number, are 0. The asterisks that it stores for a number too wide for its field
/// are no value, and are refused like other damage.
PlainValue decodeNumber(QByteArray digits, const DbaseField& field) {
  // Zero bytes count as blanks, and a decimal comma as a point.
  digits = digits.replace('\0', ' ').replace(',', '.').trimmed();
  if (digits.isEmpty() || digits == ".") digits = "0";
  bool valid = false;
  // The field's decimals decide the kind of value: "12" is a qint64 in a field without decimals
  // and a Decimal in one with two. A fraction in a field without decimals fails here and becomes a
  // Decimal below.
  if (const qint64 whole = digits.toLongLong(&valid); valid && field.decimals == 0) return whole;
  // The exact reading comes before the one through a double, which could round. The double is left
  // for notations that parse does not take.
  if (const auto exact = Decimal::parse(QString::fromLatin1(digits))) return *exact;
  const double withExponent = digits.toDouble(&valid);
  if (!valid) throwGarbled(field);
  return fromDouble(withExponent, field);
}

/// No date is blanks, as dBase stores it, or zeros, as some other programs do; anything else is a day of the calendar.
QDate decodeDate(QByteArray digits, const DbaseField& field) {
  digits.replace('\0', ' ');
  if (digits.trimmed().isEmpty() || digits.count('0') == digits.size()) return {};
  // toInt accepts blanks and signs, so without this check "2024 1 5" would pass as 5 January 2024.
  if (!std::ranges::all_of(digits, [](char c) { return c >= '0' && c <= '9'; })) throwGarbled(field);
  const QDate date(digits.left(4).toInt(), digits.mid(4, 2).toInt(), digits.mid(6).toInt());
  // Digits alone are not enough: 20230230 names no day.
  if (!date.isValid()) throwGarbled(field);
  return date;
}

QDateTime decodeMoment(const QByteArray& bytes, const DbaseField& field) {
  const auto day = numberAt<qint32>(bytes, 0);
  // Eight blanks would read as a large positive day, so they need a test of their own beside day
  // 0.
  if (day <= 0 || bytes.trimmed().isEmpty()) return {};
  // Milliseconds since midnight; 86400000 or more is no time of day and is refused.
  const QTime time = QTime::fromMSecsSinceStartOfDay(numberAt<qint32>(bytes, 4));
  if (!time.isValid()) throwGarbled(field);
  return {QDate::fromJulianDay(day), time};
}

/// No memo is blanks. A reference of text is a number, or the memo that it names would be lost.
qint64 memoBlock(QByteArray bytes, const DbaseField& field) {
  // Blanks are tested first, because four of them read as a binary number would be block
  // 538976288.
  if (bytes.count(' ') == bytes.size()) return 0;
  // The width tells the two forms of reference apart: 4 bytes are a binary number, other widths
  // hold digits.
  if (bytes.size() == binaryMemoWidth) return numberAt<quint32>(bytes, 0);
  if (bytes.replace('\0', ' ').trimmed().isEmpty()) return 0;
  bool isNumber = false;
  const qint64 block = bytes.trimmed().toLongLong(&isNumber);
  if (!isNumber || block < 0) throwGarbled(field);
  return block;
}

PlainValue decodeField(QByteArray bytes, const DbaseField& field, CodePage page, const MemoFile& memos) {
  switch (field.type) {
    // Zero bytes become blanks before decoding, so that those at the end are cut off with the
    // rest.
    case Character: return withoutTrailingBlanks(decodeText(bytes.replace('\0', ' '), page));
    case Numeric:
    case Float: return decodeNumber(bytes, field);
    case Date: return decodeDate(bytes, field);
    // Other letters, a blank and "?" count as false, so an unset field cannot be told from a false
    // one.
    case Logical: return QByteArray("TtYyJj").contains(bytes.front());
    case Memo: return decodeText(memos.memo(memoBlock(bytes, field)), page);
    case Integer: return qint64(numberAt<qint32>(bytes, 0));
    case DateTime: return decodeMoment(bytes, field);
    case Currency: return Decimal::fromUnits(numberAt<qint64>(bytes, 0)) * unitsPerCurrencyStep;
    case Double: return fromDouble(numberAt<double>(bytes, 0), field);
  }
  // A DbaseType made from a byte can hold a value without a case above. For structures that were
  // read, addField has already refused it.
  throwGarbled(field);
}

template <class V>
V contentOf(const PlainValue& value, const DbaseField& field) {
  if (const V* content = std::get_if<V>(&value)) return *content;
  throw Error(QString("Der Wert passt nicht zur Art des Feldes %1.").arg(field.name));
}

Decimal numberOf(const PlainValue& value, const DbaseField& field) {
  const auto* whole = std::get_if<qint64>(&value);
  // A whole number is accepted wherever a Decimal is; other kinds end in the error of contentOf.
  return whole ? *whole : contentOf<Decimal>(value, field);
}

[[noreturn]] void throwTooWide(const QString& digits, const DbaseField& field) {
  throw Refusal(QString("Der Wert %1 ist zu groß für das Feld %2.").arg(digits, field.name));
}

QByteArray encodeNumber(const PlainValue& value, const DbaseField& field) {
  const auto* whole = std::get_if<qint64>(&value);
  // Decimals beyond what Decimal can hold are added below as zeros. A whole number for a field
  // without decimals is written directly and does not pass through Decimal.
  const int places = std::min(field.decimals, Decimal::maxPlaces);
  QString digits = whole && places == 0 ? QString::number(*whole) : numberOf(value, field).toString(places);
  digits += QString(field.decimals - places, '0');
  // A narrow field holds "-0.25" as "-.25".
  if (digits.size() > field.width) digits.replace(QRegularExpression("^(-?)0\\."), "\\1.");
  // Refused and not cut, since a number that loses digits is another number.
  if (digits.size() > field.width) throwTooWide(digits, field);
  return digits.toLatin1().rightJustified(field.width);
}

QByteArray encodeInteger(Decimal number, const DbaseField& field) {
  // The limit is the same for both signs, so -2147483648 is refused too.
  if (number.abs() > INT32_MAX) throwTooWide(number.toString(), field);
  return packed<qint32>(number.rounded(0).toInt());
}

QByteArray encodeMoment(const QDateTime& moment) {
  // Day 0 is what decodeMoment takes for no moment.
  if (!moment.isValid()) return packed<qint32>(0, 0);
  return packed<qint32>(moment.date().toJulianDay(), moment.time().msecsSinceStartOfDay());
}

QByteArray encodeMemoBlock(qint64 block, int width) {
  if (width == binaryMemoWidth) return packed<quint32>(block);
  // Block 0 is written as blanks, which memoBlock reads as no memo.
  return (block ? QByteArray::number(block) : QByteArray()).rightJustified(width);
}

}  // namespace

DbaseRecord decodeRecord(const QByteArray& bytes, const DbaseStructure& structure, const MemoFile& memos) {
  // At the end of a file a read returns fewer bytes than asked for, and the fields below would be
  // cut from the wrong length.
  if (bytes.size() != structure.recordSize()) throw Error("Die Datei ist unvollständig.");
  DbaseRecord record{.deleted = bytes.front() == dbaseDeletedMark};
  for (const DbaseField& field : structure.fields) {
    record.values.push_back(decodeField(bytes.mid(field.offset, field.width), field, structure.codePage, memos));
  }
  return record;
}

QByteArray encodeField(const PlainValue& value, const DbaseField& field, CodePage page, MemoFile& memos) {
  switch (field.type) {
    // The text has one byte for each character by now, so cutting it to the width cannot split
    // one.
    case Character: return encodeText(contentOf<QString>(value, field), page).leftJustified(field.width, ' ', true);
    case Numeric:
    case Float: return encodeNumber(value, field);
    case Date: return compactDate(contentOf<QDate>(value, field)).toLatin1().leftJustified(field.width, ' ', true);
    case Logical: return contentOf<bool>(value, field) ? "T" : "F";
    case Memo: return encodeMemoBlock(memos.append(encodeText(contentOf<QString>(value, field), page)), field.width);
    case Integer: return encodeInteger(numberOf(value, field), field);
    case DateTime: return encodeMoment(contentOf<QDateTime>(value, field));
    // Rounded first, because the division would drop the rest: 1.23456 becomes 1.2346, then
    // 1234600 units, then 12346 steps.
    case Currency: return packed<qint64>(numberOf(value, field).rounded(currencyPlaces).units() / unitsPerCurrencyStep);
    case Double: return packed<double>(numberOf(value, field).toDouble());
  }
  throwGarbled(field);
}
