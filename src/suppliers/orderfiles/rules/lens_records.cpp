/*
 * Lays out one order line as fixed-width records, in one format with a record for each ordered
 * lens and in the other with both lenses side by side. Fields are appended to a FixedRecord from
 * left to right, so a changed width moves all that follows it. The caller picks the commission
 * with winFitCommission or ruppCommission and hands it to lensRecords.
 */
#include "suppliers/orderfiles/rules/lens_records.h"

#include "suppliers/orderfiles/rules/fixed_fields.h"

namespace suppliers {
namespace {

using B = Bestell;

QString sign(const Decimal& value) { return value.sign() < 0 ? "-" : "+"; }

/// The stored lens code in two pieces of three; what follows the sixth character is not sent.
void lensCode(FixedRecord& record, const LensSide& side) {
  const QString code = side.text("glascode").leftJustified(6, ' ', true);
  record.cut(code.left(3), 3).cut(code.mid(3), 3);
}

/// Prism value and base of both prisms in the group that the prism code chooses; zeros in the other.
void prismGroup(FixedRecord& record, const LensSide& side, const QString& group) {
  // The code is compared without blanks and in upper case, so "p" chooses "P". Both groups are
  // written for every lens, 14 characters each; with 1.50 at 90 the chosen one reads " 150 90   0
  // 0".
  const bool chosen = side.text("p1_code").trimmed().toUpper() == group;
  for (const QString& prism : {QString("p1_"), QString("p2_")}) {
    record.number(prism + "wert", chosen ? hundredths(side.decimal(prism + "wert")) : 0, 4);
    record.number(prism + "achse", chosen ? side.whole(prism + "achse") : 0, 3);
  }
}

// The widths add up to 277, and the commission starts at offset 135. Blanks hold the place of
// fields that are not filled.
QByteArray lensRecord(const LensSide& side, const QString& reference, const QDate& dueDate, const QString& commission) {
  FixedRecord record(side.line[B::lf_nr]);
  record.fixed("AG").fixed(reference).fixed(side.right ? "0" : "1").fixed("01");
  lensCode(record, side);
  record.cut(side.text("zu1").trimmed(), 3).blanks(3).cut(side.text("farbcode").trimmed(), 3).blanks(3);
  const QString diameter = side.text("durchm").trimmed();
  // "70/65" gives "70" from its first two characters, then "65" from "7065" without the slash. A
  // plain "70" leaves the second field empty.
  record.right("durchm", diameter.left(2), 2).right("durchm", QString(diameter).remove('/').mid(2).left(2), 2);
  record.fixed(sign(side.decimal("sphaere"))).number("sphaere", hundredths(side.decimal("sphaere")), 4);
  record.fixed(sign(side.decimal("zylinder"))).number("zylinder", hundredths(side.decimal("zylinder")), 4);
  record.number("addition", hundredths(side.decimal("addition")), 4).number("achse", side.whole("achse"), 3);
  prismGroup(record, side, "P");
  prismGroup(record, side, "D");
  // The day alone is sent, the 7th as " 7"; an invalid date leaves two blanks.
  record.blanks(6).cut(dueDate.isValid() ? QString::number(dueDate.day()).rightJustified(2) : QString(), 2);
  record.blanks(46).cutBytes(changeCodePage(commission), 30).blanks(98).fixed("N").blanks(10).fixed("500");
  return record.bytes();
}

}  // namespace

QByteArrayList lensRecords(const Row<Bestell>& line, int running, const QDate& dueDate, const QString& commission) {
  // Running number 1 and order 123456 give "001123456". When there are too many digits the front
  // ones go: 3 and 1234567890 give "234567890". Both lenses share the reference and differ in the
  // side digit.
  const QString reference =
      (QString::number(running) + QString::number(line[B::lf_nr])).rightJustified(9, '0').right(9);
  QByteArrayList records;
  for (const bool right : {true, false}) {
    const LensSide side{line, right};
    if (side.ordered()) records << lensRecord(side, reference, dueDate, commission);
  }
  return records;
}

QString winFitCommission(const Row<Bestell>& line) { return line[B::kommtext]; }

QString ruppCommission(const Row<Bestell>& line) {
  switch (line[B::kommart]) {
    case 2: return line[B::kommnr];
    case 3: return {};
    default: return line[B::kommtext];
  }
}

namespace {

/// Sign and hundredths, left-aligned; zero is written as the given text.
QString signedHundredths(const Decimal& value, const QString& zero) {
  return value.isZero() ? zero : sign(value) + QString::number(hundredths(value));
}

QByteArray dx3Lens(const LensSide& side) {
  FixedRecord record(side.line[B::lf_nr]);
  // A missing lens still fills its 39 characters, so that the other half and the fields behind it
  // keep their places.
  if (!side.ordered() || side.text("glascode").trimmed().isEmpty()) return record.blanks(39).bytes();
  lensCode(record, side);
  record.cut(side.text("durchm").trimmed().remove('/'), 4);
  record.left("sphaere", signedHundredths(side.decimal("sphaere"), "0"), 5);
  // Four places hold the sign and three digits, so -9.99 fits and -10.00, as "-1000", does not.
  // The sphere has one place more.
  record.left("zylinder", signedHundredths(side.decimal("zylinder"), ""), 4);
  const qint64 axis = side.whole("achse");
  record.cut(axis == 0 ? QString() : QString::number(axis).rightJustified(3, '0'), 3);
  const Decimal addition = side.decimal("addition");
  // The fill changes with the value: 0.75 becomes "075", while no addition stays blank instead of
  // turning into "000".
  record.right("addition", addition.isZero() ? QString() : QString::number(hundredths(addition)), 3,
               addition.isZero() ? ' ' : '0');
  record.cut(side.text("zu1").trimmed(), 3).cut(side.text("zu3").trimmed(), 3).blanks(1);
  record.cut(side.text("farbcode").trimmed(), 3).blanks(4);
  return record.bytes();
}

}  // namespace

QByteArray dx3Record(const Row<Bestell>& line, const QString& kdnum, const QString& password) {
  // The flags alone decide whether there is a record; a flagged lens without a code still gives
  // one, with its half blank.
  if (!line[B::rglas] && !line[B::lglas]) return {};
  FixedRecord record(line[B::lf_nr]);
  record.fixed("DX3").cutBytes(dx3Lens({line, true}), 39).cutBytes(dx3Lens({line, false}), 39);
  record.cut(line[B::kommtext].trimmed(), 8).blanks(30).blanks(77);
  record.cut(kdnum.trimmed(), 6).cut(password.trimmed(), 8).blanks(10);
  return record.bytes() + "\r\n";
}

}  // namespace suppliers
