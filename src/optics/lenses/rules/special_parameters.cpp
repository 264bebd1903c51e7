/*
 * Collects the measures that a maker asks for with a lens and its extras, and writes them as one
 * text for the order line. Catalogue rows are sorted by type, matched with the shop's definitions,
 * and given a unit and, where one is found, a range.
 */
#include "optics/lenses/rules/special_parameters.h"

#include "core/numbers.h"

namespace optics {
namespace {

using namespace suppliers;

QString unitOf(const QString& type) {
  return QStringList{"0030", "0031", "0040", "0070", "0072"}.contains(type) ? "Grad" : "mm";
}

std::optional<SpecialParameter::Range> rangeOf(const OrderedLens& lens, const QString& type) {
  using R = OrderOptionsRange;
  const auto row = lens.catalogue.find<R>(R::prodtyp.beginsWith("0") && R::hstcode.is(lens.code()) && R::ftyp.is(type));
  if (!row) return {};
  return SpecialParameter::Range{hundredths((*row)[R::min]), hundredths((*row)[R::max]), hundredths((*row)[R::stufe])};
}

}  // namespace

QString SpecialParameter::rangeText() const {
  if (!range) return {};
  return QString("Werte von %1 bis %2 %4 in Abstufung %3 %4")
      .arg(formatNumber(range->minimum), formatNumber(range->maximum), formatNumber(range->step), unit);
}

std::vector<SpecialParameter> specialParameters(const Session& session, const OrderedLens& lens) {
  Condition ofProduct = OrderOptions::hstcode.is(lens.code());
  for (const ExtraSlot slot : extraSlots) ofProduct |= OrderOptions::hstcode.is(lens.extraCode(slot));
  // Slots without an extra add an empty code to the condition; isFilled keeps catalogue rows
  // without a code from matching it.
  Rows<OrderOptions> asked = lens.catalogue.rows<OrderOptions>(ofProduct && OrderOptions::hstcode.isFilled());
  std::ranges::stable_sort(asked, {}, [](const Row<OrderOptions>& row) { return row[OrderOptions::ftyp]; });

  const Condition hasField =
      Orderopt::bestfeld.isFilled() || Orderopt::bestrfeld.isFilled() || Orderopt::bestlfeld.isFilled();
  std::vector<SpecialParameter> parameters;
  for (const auto& row : asked) {
    const QString type = row[OrderOptions::ftyp].trimmed();
    // The type becomes a number, "0030" for example 30. A measure is dropped when no definition
    // with that number has at least one of the three fields filled.
    if (const auto definition = session.find<Orderopt>(Orderopt::nr == type.toInt() && hasField))
      parameters.push_back({*definition, row[OrderOptions::pflicht].trimmed(), unitOf(type), rangeOf(lens, type)});
  }
  return parameters;
}

QString SoParaCode(const std::vector<SpecialParameter>& parameters) {
  QString code;
  // Each entry brings its own leading semicolon: number 10 with requirement 5, then 20 with 1,
  // give ";10_5;20_1". No parameters give an empty text.
  for (const SpecialParameter& parameter : parameters)
    code += QString(";%1_%2").arg(parameter.definition[Orderopt::nr]).arg(parameter.requirement);
  return code;
}

}  // namespace optics
