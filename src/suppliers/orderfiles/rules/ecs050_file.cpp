/*
 * Writes order lines as a block of fixed-width lens records between a header and an end record.
 * `ecs050File` walks the lines, right lens before left, and `lensRecord` fills each record field
 * by field with the small helpers, which translate table values into the layout's codes. A value
 * too wide for its field throws a `Refusal` from `FixedRecord`; it is caught per order line, so
 * that a line goes out with all its lenses to be sent or not at all. The header is built last
 * because it carries the lens count.
 */
#include "suppliers/orderfiles/rules/ecs050_file.h"

#include "core/files.h"
#include "suppliers/orderfiles/rules/fixed_fields.h"

namespace suppliers {
namespace {

using B = Bestell;

// A side needs both the order flag and a lens code. `ecs050File` also asks this of the left side
// ahead of time, to mark the right record as followed by another.
bool sent(const LensSide& side) { return side.ordered() && !side.text("glascode").trimmed().isEmpty(); }

/// A field of the line that has its side at the end: `pdr`, `wufal` ...
Value suffixed(const LensSide& side, const QString& name) { return side.line.value(name + (side.right ? "r" : "l")); }

// Drops the sign, so callers that need it write it themselves: -12.37 becomes 124.
qint64 tenths(const Decimal& value) { return (value.abs() * 10).rounded(0).toInt(); }

/// The last digits of a number, filled with zeros.
QString lastDigits(qint64 value, int width) { return QString::number(value).rightJustified(width, '0').right(width); }
/// The last digits, right-aligned with blanks; blanks for zero.
QString lastOrBlank(qint64 value, int width) {
  return value == 0 ? QString(width, ' ') : QString::number(value).rightJustified(width, ' ').right(width);
}

// The prism's base as two letters. The horizontal directions are mirrored between the eyes: 0
// degrees is IN on the right and AU on the left, 180 the reverse. Base 0 counts only with a prism
// value, because 0 is also what an unused prism holds. Any other angle gives two blanks, while
// `prism` still writes the number of degrees.
QString direction(const LensSide& side, const QString& prism) {
  const qint64 base = side.whole(prism + "achse");
  const bool value = !side.decimal(prism + "wert").isZero();
  if (base == 0 && value) return side.right ? "IN" : "AU";
  if (base == 90) return "OB";
  if (base == 180) return side.right ? "AU" : "IN";
  if (base == 270) return "UN";
  return "  ";
}

// Reads the fields 4 to 6 of one side; for the right side the suffix "bez" gives `rzu4bez`,
// `rzu5bez` and `rzu6bez`.
QStringList extraTexts(const LensSide& side, const QString& suffix) {
  QStringList texts;
  for (int extra = 4; extra <= 6; ++extra) texts << side.text(QString("zu%1%2").arg(extra).arg(suffix)).trimmed();
  return texts;
}

// The two numeric codes take precedence over the names. Names are compared whole, so FLACH does
// not match FLACH/NYLOR. When several names are present, the order of the table decides:
// HALBBRILLE together with FLACH gives 3.
QString fertcode(const LensSide& side) {
  const QStringList codes = extraTexts(side, "");
  if (codes.contains("170751")) return "1";
  if (codes.contains("170752")) return "2";
  QStringList names = extraTexts(side, "bez");
  for (QString& name : names) name = name.toUpper();
  const std::pair<const char*, const char*> rows[] = {
      {"HALBBRILLE", "3"},        {"FASETTENBRILLE", "4"},    {"GEBOHRTE BRILLE", "5"},       {"FLACH", "7"},
      {"FLACH UND DUENN", "8"},   {"FLACH/NYLOR", "A"},       {"FLACH/RANDSCHARF", "B"},      {"FLACH/HALBBRILLE", "C"},
      {"FLACH/FASETTENBR.", "J"}, {"FLACH GEBOHRTEBR.", "K"}, {"FLACH DICKENAENDERUNG", "L"}, {"BASEN AENDERUNG", "M"}};
  for (const auto& [text, code] : rows) {
    if (names.contains(text)) return code;
  }
  return " ";
}

QString sonderpara(const LensSide& side) {
  QStringList names = extraTexts(side, "bez");
  for (QString& name : names) name = name.toUpper();
  const std::pair<const char*, const char*> rows[] = {{"SUPERLENTI", "1"},      {"ALFORMLENTI", "3"},
                                                      {"LENTI FLACHRAND", "6"}, {"LENTI KON.RB", "7"},
                                                      {"LENTI", "2"},           {"AKTIONSGLAS", "A"}};
  // The first table row that matches wins, so SUPERLENTI beside LENTI gives 1 and not 2.
  for (const auto& [text, code] : rows) {
    if (names.contains(text)) return code;
  }
  return " ";
}

QString farbgruppe(const LensSide& side) {
  const QString start = side.text("zu2").left(3);
  if (start == "210" || start == "120") return "T";
  if (start == "220") return "V";
  if (start == "230") return "C";
  return " ";
}

// Ten characters for one prism: code, value, direction, degrees. A right prism of 2.50 at 0
// degrees gives the code, then 0250, IN and 000.
void prism(FixedRecord& record, const LensSide& side, const QString& which, const QString& code) {
  record.cut(code, 1).number(which + "wert", hundredths(side.decimal(which + "wert")), 4, '0');
  record.fixed(direction(side, which)).number(which + "achse", side.whole(which + "achse"), 3, '0');
}

// Both branches return 23 characters (9 + 2 + 4 + 3 + 3 + 2 when filled), which keeps the later
// fields in their columns.
QString personalisation(const LensSide& side) {
  if (!side.text("glasbez").toUpper().contains("IPSEO")) return QString(23, ' ');
  return QString(9, ' ') + "$I" + side.text("initial").leftJustified(4, ' ', true) +
         lastDigits(side.decimal("head").rounded(0).toInt(), 3) +
         lastDigits(side.decimal("stabil").rounded(0).toInt(), 3) +
         lastDigits(side.decimal("progres").rounded(0).toInt(), 2);
}

// A colour wish takes precedence over `farbzusat`. The two percentages follow it as whole numbers
// without a separator, so 10 and 75 are appended as 1075.
QString colourText(const LensSide& side) {
  const QString wish = suffixed(side, "wufa").toText().trimmed();
  if (wish.isEmpty()) return side.text("farbzusat").trimmed();
  return wish + QString::number(suffixed(side, "vonproz").toDecimal().toInt()) +
         QString::number(suffixed(side, "bisproz").toDecimal().toInt());
}

// Four characters, blank for zero: -5.5 becomes -055.
QString angle(const Decimal& value) {
  if (value.isZero()) return "    ";
  return (value.sign() < 0 ? "-" : "+") + lastDigits(tenths(value), 3);
}

// Serves two neighbouring fields, of which at most one is filled. A positive `lesedist` goes into
// the second (`given`) and blanks the first; otherwise the first takes `is_vis`. A distance of 40
// gives two blanks, then 40.
QString readingDistance(const LensSide& side, bool given) {
  const Decimal distance = side.decimal("lesedist");
  if (given) return distance > Decimal() ? lastDigits(distance.rounded(0).toInt(), 2) : "  ";
  if (distance > Decimal()) return "  ";
  const QString text = side.text("is_vis").trimmed();
  return text.isEmpty() ? "  " : text.rightJustified(2, '0').right(2);
}

// The order of calls is the layout, and the widths add up to 251 whatever the values are. `right`
// and `number` refuse a value that is too wide, whereas `cut` and the `last...` helpers shorten it
// silently. Changing a width moves every later field.
QByteArray lensRecord(const LensSide& side, int running, int inLine, bool followed, const Ecs050Order& order) {
  const Row<B>& line = side.line;
  FixedRecord record(line[B::lf_nr]);
  record.fixed("P").number("laufende Nummer", running, 3, '0').fixed(lastDigits(line[B::lf_nr], 7));
  record.number("brille", line[B::brille], 2, '0').fixed("/").number("Glas", inLine, 9, '0').blanks(1);
  record.right("kommnr", line[B::kommnr].trimmed(), 8, side.right ? ' ' : '0');
  record.cut(order.withCommission ? QString(7, ' ') + line[B::kommtext].trimmed() : QString(), 30);
  // W tells that the line's other lens follows in the next record, E that this is its last.
  record.fixed(followed ? "W" : "E");
  record.right("glascode", side.text("glascode").trimmed(), 6, '0');
  record.right("durchm", side.text("durchm").trimmed().left(2), 2, '0');
  record.fixed(sonderpara(side)).fixed("001");
  const Decimal sphere = side.decimal("sphaere");
  const Decimal cylinder = side.decimal("zylinder");
  // The sign has a character of its own because `hundredths` drops it: -2.25 is written as -0225.
  record.fixed(sphere.sign() < 0 ? "-" : "+").number("sphaere", hundredths(sphere), 4, '0');
  record.fixed(cylinder.sign() < 0 ? "-" : "+").number("zylinder", hundredths(cylinder), 3, '0');
  record.number("addition", hundredths(side.decimal("addition")), 3, '0');
  record.number("achse", side.whole("achse"), 3, '0').fixed(side.right ? "R" : "L").fixed(fertcode(side));
  const QString second = side.text("durchm2").trimmed();
  // The second diameter is sent only if it differs from the first; otherwise the field holds 00.
  const bool otherSecond = !second.isEmpty() && second != side.text("durchm").trimmed();
  record.fixed(otherSecond ? second.left(2).rightJustified(2, '0') : "00");
  const QString code = side.text("p1_code").left(1);
  prism(record, side, "p2_", code);
  prism(record, side, "p1_", code);
  record.blanks(32).fixed(personalisation(side));
  record.fixed(QString::number(hundredths(line[B::basis])).rightJustified(4, ' ').right(4));
  const QString colour = side.text("farbcode").trimmed();
  record.blanks(3).fixed(colour.isEmpty() ? " " : "E").fixed(farbgruppe(side)).cut(colour, 3);
  record.cut(colourText(side), 14);
  record.number("randdicke", tenths(side.decimal("randdicke")), 3, '0');
  record.number("mittendic", tenths(side.decimal("mittendic")), 3, '0');
  QString extras;
  // Field 2 is left out here, as `farbgruppe` evaluates it. Five texts of at most three characters
  // fit into the 18, and blanks are removed so that the codes close up.
  for (const int extra : {1, 3, 4, 5, 6}) extras += side.text(QString("zu%1").arg(extra)).trimmed().right(3);
  record.cut(extras.remove(' '), 18);
  record.fixed(lastOrBlank(tenths(suffixed(side, "pd").toDecimal()), 3)).fixed(lastOrBlank(tenths(line[B::hsa]), 3));
  record.fixed(angle(line[B::fsgink])).fixed(angle(line[B::fsgsbw]));
  record.fixed(lastOrBlank(tenths(suffixed(side, "eh").toDecimal()), 3));
  record.fixed(readingDistance(side, false)).fixed(readingDistance(side, true)).blanks(11);
  return record.bytes();
}

}  // namespace

QString ecs050Customer(const QString& kdnum) { return kdnum.trimmed().rightJustified(6, '0').right(6); }

Ecs050File ecs050File(const Rows<Bestell>& lines, const Ecs050Order& order) {
  Ecs050File file;
  QByteArray records;
  for (const Row<B>& line : lines) {
    const LensSide right{line, true};
    const LensSide left{line, false};
    try {
      // `part` and `inLine` belong to one line and are added to the file only after both sides
      // succeeded. If the left lens is refused, the right one vanishes too and its running number
      // is used again: after lenses 1 and 2, a refused line leaves 3 for the next.
      QByteArray part;
      int inLine = 0;
      for (const LensSide& side : {right, left}) {
        if (!sent(side)) continue;
        ++inLine;
        part += lensRecord(side, file.lenses + inLine, inLine, side.right && sent(left), order) + "\r\n";
      }
      // A line with no lens to send is neither written nor reported as refused.
      if (inLine == 0) continue;
      records += part;
      file.lenses += inLine;
      file.written.push_back(line);
    } catch (const Refusal& refusal) {
      file.refused << refusal.message();
    }
  }
  if (file.lenses == 0) return file;
  const QString number = lastDigits(order.number, 7);
  // `order.customer` is inserted as it is, so it must already have its six characters from
  // `ecs050Customer`. Three lenses give 003 in the header and 004 in the end record.
  file.bytes = toWindows1252("K000" + lastDigits(file.lenses, 3) + order.customer + number + number + "\r\n") +
               records + toWindows1252("E" + lastDigits(file.lenses + 1, 3) + "\r\n");
  return file;
}

}  // namespace suppliers
