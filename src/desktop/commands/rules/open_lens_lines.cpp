/*
 * Each supplier line of the order with status "O" is held against the lens of its side, value by
 * value along one table of field pairs. Values that differ only in how a number is written count
 * as the same; each other difference becomes a sentence for the user.
 */
#include "desktop/commands/rules/open_lens_lines.h"

#include "core/text.h"
#include "data/tables/orders/contact_lens_fields.h"
#include "data/tables/suppliers/cfax.h"

namespace desktop {
namespace {

struct Compared {
  const char* caption;
  Field<Cfax, QString> ordered;
  // A pointer to a member, so that one table serves both sides: the `ContactLensFields` of the
  // left or right lens supplies the actual field.
  Field<Cauftrag, QString> ContactLensFields::*wanted;
};
constexpr Compared comparedValues[] = {
    {"Linse", Cfax::bez, &ContactLensFields::description},   {"Radius", Cfax::bas1, &ContactLensFields::baseCurve},
    {"Stärke", Cfax::sta, &ContactLensFields::power},        {"Zylinder", Cfax::cyl, &ContactLensFields::cylinder},
    {"Achse", Cfax::ax, &ContactLensFields::axis},           {"Addition", Cfax::add, &ContactLensFields::addition},
    {"Durchmesser", Cfax::dur, &ContactLensFields::diameter}};

/// The parameters are texts, in which "+1,5" and "1.50" are the same.
bool sameParameter(QString a, QString b) {
  const auto number = [](QString text) -> std::optional<double> {
    bool isNumber = false;
    const double value = text.replace(',', '.').toDouble(&isNumber);
    // A blank text counts as 0, so an empty cylinder equals "0,00". Other texts that are no number
    // give nothing.
    return isNumber || isBlank(text) ? std::optional(value) : std::nullopt;
  };
  // Two empty optionals would be equal, so without the check on `number(a)` two different
  // descriptions would pass as the same.
  return sameText(a, b) || (number(a) && number(a) == number(b));
}

QString shown(const QString& value) { return isBlank(value) ? "leer" : value.trimmed(); }

}  // namespace

QStringList comparewithcauftrag(const Session& session, const Row<Cauftrag>& order) {
  QStringList differences;
  for (const Row<Cfax>& line : session.rows<Cfax>(Cfax::lf_nr == order[Cauftrag::lf_nr] && Cfax::status == "O").all()) {
    // A line whose side is not "L" is taken as right.
    const bool isLeft = sameText(line[Cfax::seite], u"L");
    const ContactLensFields& lens = contactLensFields(isLeft ? Side::Left : Side::Right);
    for (const Compared& value : comparedValues) {
      // Cut to the width of the supplier field, or a longer lens description would differ from its
      // own shortened copy.
      const QString wanted = order[lens.*value.wanted].left(value.ordered.width);
      if (sameParameter(line[value.ordered], wanted)) continue;
      differences << QString("%1 %2: bestellt %3, im Auftrag %4")
                         .arg(value.caption, isLeft ? "links" : "rechts", shown(line[value.ordered]), shown(wanted));
    }
  }
  return differences;
}

}  // namespace desktop
