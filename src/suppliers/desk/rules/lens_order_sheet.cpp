#include "suppliers/desk/rules/lens_order_sheet.h"

#include "core/numbers.h"
#include "core/text.h"
#include "data/tables/suppliers/ordered_lens_fields.h"

namespace suppliers {
namespace {

using B = Bestell;

const char* const extraCaptions[] = {"Entspiegelung", "Farbe", "Hartschicht", "Zuschlag", "Zuschlag", "Zuschlag"};

QString signedOrEmpty(Decimal value) { return value.isZero() ? QString() : formatSigned(value); }

QString degrees(qint64 value) { return QString::number(value) + "°"; }

/// "1,50 Basis 90°"; nothing for a prism of 0.
QString prism(Decimal value, qint64 base) {
  return value.isZero() ? QString() : formatNumber(value) + " cm/m Basis " + degrees(base);
}

/// The coloured part of a lens: code and name of the tint, its gradient.
QString tint(const Row<B>& line, Side side) {
  const OrderedLensFields& lens = orderedLensFields(side);
  const auto& addition = side == Side::Right ? B::rfarbzusat : B::lfarbzusat;
  QString gradient;
  const qint64 from = line[lens.gradientFrom], to = line[lens.gradientTo];
  if (from != 0 || to != 0) gradient = QString("Verlauf %1–%2 %").arg(from).arg(to);
  return joinFilled({line[lens.colourCode].trimmed(), line[addition].trimmed(), gradient});
}

ReportData sideOf(const Row<B>& line, Side side) {
  const OrderedLensFields& lens = orderedLensFields(side);
  std::vector<ReportData> details;
  const auto detail = [&details](const QString& caption, const QString& text) {
    if (!text.trimmed().isEmpty()) details.push_back(ReportData{{"caption", caption}, {"text", text.trimmed()}});
  };
  const bool decentred = line[lens.prismCode].trimmed().toUpper() == "D";
  const QString prismCaption = decentred ? "Dezentration" : "Prisma";
  detail(prismCaption + " 1", prism(line[lens.horizontalPrism], line[lens.horizontalBase]));
  detail(prismCaption + " 2", prism(line[lens.verticalPrism], line[lens.verticalBase]));
  for (const ExtraSlot slot : extraSlots) {
    const ExtraFields& extra = lens.extra(slot);
    const QString name = line[extra.name].trimmed();
    const QString code = line[extra.code].trimmed();
    detail(extraCaptions[int(slot)], name.isEmpty() ? code : code.isEmpty() ? name : name + " (" + code + ")");
  }
  detail("Tönung", tint(line, side));
  detail("Wunschfarbe", line[lens.colourText]);
  const auto measure = [&](const char* caption, const Field<B, Decimal>& field) {
    if (!line[field].isZero()) detail(caption, formatNumber(line[field]) + " mm");
  };
  measure("PD", lens.pd);
  measure("Höhe", lens.fittingHeight);
  measure("Randdicke", lens.edgeThickness);
  measure("Mittendicke", lens.centreThickness);
  detail("Text", line[lens.faxText]);
  const Decimal cylinder = line[lens.cylinder];
  return ReportData{{"seite", sideLetter(side)},
                    {"lieferant", line[lens.supplier].trimmed()},
                    {"glas", joinFilled({line[lens.code].trimmed(), line[lens.name].trimmed()})},
                    {"durchm", line[lens.diameter].trimmed()},
                    {"sphaere", formatSigned(line[lens.sphere])},
                    {"zylinder", signedOrEmpty(cylinder)},
                    {"achse", cylinder.isZero() ? QString() : degrees(line[lens.axis])},
                    {"addition", signedOrEmpty(line[lens.addition])}}
      .set("details", details);
}

}  // namespace

std::vector<ReportData> lensOrderRows(const Rows<Bestell>& lines) {
  std::vector<ReportData> rows;
  for (const Row<B>& line : lines) {
    std::vector<ReportData> sides;
    for (const Side side : bothSides) {
      if (line[orderedLensFields(side).isOrdered]) sides.push_back(sideOf(line, side));
    }
    rows.push_back(ReportData{{"auftrag", QString("%1/%2").arg(line[B::lf_nr]).arg(line[B::brille])},
                              {"kommtext", line[B::kommtext].trimmed()},
                              {"datum", line[B::datum]}}
                       .set("sides", sides));
  }
  return rows;
}

}  // namespace suppliers
