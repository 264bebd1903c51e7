/*
 * Turns order lines into nested report data: one row per line, in it one entry per ordered lens,
 * and in that the lens's details. `lensOrderRows` goes through the lines and calls `sideOf` for
 * each ordered lens, which collects captions and texts and hands them to `inColumns` for the
 * layout. Values of 0 and blank texts mean "not given" nearly throughout and drop out, so the
 * sheet shows only what was entered. Right and left share the same code, with the columns of each
 * side looked up in tables.
 */
#include "suppliers/desk/rules/lens_order_sheet.h"

#include "core/numbers.h"
#include "core/text.h"
#include "data/tables/suppliers/ordered_lens_fields.h"

namespace suppliers {
namespace {

using B = Bestell;

/// A lens's details take the width of the fax in this many columns, so that a pair fits on a page.
constexpr size_t detailColumns = 3;

// Read by the number of the extra slot, so the order must follow `ExtraSlot`, and a new slot needs
// a caption here.
const char* const extraCaptions[] = {"Entspiegelung", "Farbe", "Hartschicht", "Zuschlag", "Zuschlag", "Zuschlag"};

QString signedOrEmpty(Decimal value) { return value.isZero() ? QString() : formatSigned(value); }

QString degrees(qint64 value) { return QString::number(value) + "°"; }

/// A measure with its caption and unit.
struct Measure {
  const char* caption;
  Field<B, Decimal> field;
  const char* unit;
};

/// "12,00 mm", "7,00°"; nothing for 0.
QString measure(Decimal value, const QString& unit) {
  // The degree sign follows the number directly, other units after a blank, and a measure without
  // a unit gets no trailing blank.
  return value.isZero() ? QString() : formatNumber(value) + (unit.isEmpty() || unit == "°" ? "" : " ") + unit;
}

bool isDecentration(const QString& prismCode) { return prismCode.trimmed().toUpper() == "D"; }

/// What the maker of an individual lens needs of each side besides its prescription.
struct IndividualFields {
  Field<B, Decimal> inset, progressionLength, readingDistance;
  Field<B, QString> engraving;
};
// Read by the number of the side: the right lens's columns stand first, the left's second.
constexpr IndividualFields individualFields[] = {{B::rinset, B::rprogres, B::rlesedist, B::rinitial},
                                                 {B::linset, B::lprogres, B::llesedist, B::linitial}};

/// "Scheibenbreite 52,00 mm · … · SBW 5,00°": the frame and how it sits, for both lenses; empty where none is given.
/// The lens's box is named apart from the fitting height of each side, which is a height too.
QString pairMeasures(const Row<B>& line) {
  const Measure measures[] = {{"Scheibenbreite", B::fsgbreite, "mm"},
                              {"Scheibenhöhe", B::fsghohe, "mm"},
                              {"AzG", B::fsgazg, "mm"},
                              {"HSA", B::hsa, "mm"},
                              {"INK", B::fsgink, "°"},
                              {"SBW", B::fsgsbw, "°"},
                              {"Basiskurve", B::basis, ""}};
  QStringList parts;
  for (const auto& [caption, field, unit] : measures) {
    // Tested here as well as in `measure`, which would give an empty text and leave the caption
    // standing alone.
    if (!line[field].isZero()) parts << QString(caption) + " " + measure(line[field], unit);
  }
  return parts.join(" · ");
}

/// The coloured part of a lens: code and name of the tint, its gradient.
QString tint(const Row<B>& line, Side side) {
  const OrderedLensFields& lens = orderedLensFields(side);
  const auto& addition = side == Side::Right ? B::rfarbzusat : B::lfarbzusat;
  QString gradient;
  const qint64 from = line[lens.gradientFrom], to = line[lens.gradientTo];
  // One end is enough for a gradient: from 0 to 80 gives "Verlauf 0–80 %". The last percent sign
  // has no digit after it, so `arg` leaves it in the text.
  if (from != 0 || to != 0) gradient = QString("Verlauf %1–%2 %").arg(from).arg(to);
  return joinFilled({line[lens.colourCode].trimmed(), line[addition].trimmed(), gradient});
}

/// The details in so many columns of about equal length, filled one after the other, each with its `entries`.
std::vector<ReportData> inColumns(const std::vector<ReportData>& details, size_t columns) {
  // Rounded up, so that no detail is left over: 7 details in 3 columns give a length of 3 and
  // columns of 3, 3 and 1. Few details may fill fewer columns: 4 give a length of 2 and two
  // columns. Without details the length is 0, but the loop then never starts.
  const size_t length = (details.size() + columns - 1) / columns;
  std::vector<ReportData> filled;
  for (size_t first = 0; first < details.size(); first += length) {
    const auto begin = details.begin() + qsizetype(first);
    filled.push_back(
        ReportData().set("entries", std::vector(begin, begin + qsizetype(std::min(length, details.size() - first)))));
  }
  return filled;
}

ReportData sideOf(const Row<B>& line, Side side) {
  const OrderedLensFields& lens = orderedLensFields(side);
  std::vector<ReportData> details;
  // Drops blank texts, so the calls below can pass every field without testing it first. The order
  // of the calls is the order on the sheet.
  const auto detail = [&details](const QString& caption, const QString& text) {
    if (!text.trimmed().isEmpty()) details.push_back(ReportData{{"caption", caption}, {"text", text.trimmed()}});
  };
  // The lens's code decides the caption here and the unit in `prismText`; both ask
  // `isDecentration`, so "Dezentration" goes with mm and "Prisma" with cm/m.
  const QString code = line[lens.prismCode], caption = isDecentration(code) ? "Dezentration" : "Prisma";
  detail(caption + " 1", prismText(line[lens.horizontalPrism], line[lens.horizontalBase], code));
  detail(caption + " 2", prismText(line[lens.verticalPrism], line[lens.verticalBase], code));
  for (const ExtraSlot slot : extraSlots) {
    const ExtraFields& extra = lens.extra(slot);
    const QString name = line[extra.name].trimmed();
    const QString code = line[extra.code].trimmed();
    // Name and code give "name (code)", one alone stands by itself, and an empty slot gives a
    // blank text that `detail` drops.
    detail(extraCaptions[int(slot)], name.isEmpty() ? code : code.isEmpty() ? name : name + " (" + code + ")");
  }
  detail("Tönung", tint(line, side));
  detail("Wunschfarbe", line[lens.colourText]);
  const IndividualFields& individual = individualFields[int(side)];
  const Measure measures[] = {{"PD", lens.pd, "mm"},
                              {"Einschleifhöhe", lens.fittingHeight, "mm"},
                              {"Randdicke", lens.edgeThickness, "mm"},
                              {"Mittendicke", lens.centreThickness, "mm"},
                              {"Progressionslänge", individual.progressionLength, "mm"},
                              {"Inset", individual.inset, "mm"},
                              {"Leseabstand", individual.readingDistance, "cm"}};
  for (const auto& [caption, field, unit] : measures) detail(caption, measure(line[field], unit));
  detail("Gravur", line[individual.engraving]);
  detail("Text", line[lens.faxText]);
  // An axis has a meaning only with a cylinder, so it is left out at 0 even if the line stores
  // one. The sphere is written at 0 too, unlike cylinder and addition.
  const Decimal cylinder = line[lens.cylinder];
  return ReportData{{"seite", sideLetter(side)},
                    {"lieferant", line[lens.supplier].trimmed()},
                    {"glas", joinFilled({line[lens.code].trimmed(), line[lens.name].trimmed()})},
                    {"durchm", line[lens.diameter].trimmed()},
                    {"sphaere", formatSigned(line[lens.sphere])},
                    {"zylinder", signedOrEmpty(cylinder)},
                    {"achse", cylinder.isZero() ? QString() : degrees(line[lens.axis])},
                    {"addition", signedOrEmpty(line[lens.addition])}}
      .set("details", details)
      .set("columns", inColumns(details, detailColumns));
}

}  // namespace

QString prismText(Decimal amount, qint64 base, const QString& prismCode) {
  // The amount alone decides: a base stored without an amount prints nothing.
  return amount.isZero() ? QString()
                         : measure(amount, isDecentration(prismCode) ? "mm" : "cm/m") + " Basis " + degrees(base);
}

std::vector<ReportData> lensOrderRows(const Rows<Bestell>& lines) {
  std::vector<ReportData> rows;
  for (const Row<B>& line : lines) {
    std::vector<ReportData> sides;
    for (const Side side : bothSides) {
      // A line with one ordered lens gets one side. With none ordered it still gets its row, with
      // `sides` empty.
      if (line[orderedLensFields(side).isOrdered]) sides.push_back(sideOf(line, side));
    }
    rows.push_back(ReportData{{"auftrag", QString("%1/%2").arg(line[B::lf_nr]).arg(line[B::brille])},
                              {"kommtext", line[B::kommtext].trimmed()},
                              {"datum", line[B::datum]},
                              {"fassung", pairMeasures(line)}}
                       .set("sides", sides));
  }
  return rows;
}

}  // namespace suppliers
