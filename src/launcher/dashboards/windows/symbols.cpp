/*
 * Chooses the icons, icon names and cell looks that the lists share, from an order's kind, a
 * customer's sex and age, or a due date.
 */
#include "launcher/dashboards/windows/symbols.h"

#include "core/clock.h"
#include "core/dates.h"
#include "data/tables/customers/stamm.h"
#include "frame/theme.h"

namespace launcher {

QIcon kindSymbol(OrderKind kind) {
  switch (kind) {
    case OrderKind::Spectacles: return icon("eyeglasses", {23, 92, 163});
    case OrderKind::ContactLenses: return icon("eye", {16, 133, 110});
    case OrderKind::HearingAids: return icon("ear", {184, 98, 14});
    default: return icon("person", quietColour);
  }
}

QString personSymbol(const Record& customer) {
  constexpr int grownUp = 16;
  const QDate birth = customer[Stamm::gebdat];
  // Without a valid birth date the customer counts as grown up.
  const bool isChild = birth.isValid() && completedYears(birth, today()) < grownUp;
  switch (customer[Stamm::gesch]) {
    case 1: return isChild ? "person-boy" : "person-man";
    case 2: return isChild ? "person-girl" : "person-woman";
    default: return "person-circle";
  }
}

CellLook dueLook(QDate due) {
  if (!due.isValid() || due > today()) return {};
  // A passed day is bold as well as coloured; a future or missing date has already left with the
  // plain look.
  return {.text = due < today() ? alertColour : QColor(), .bold = true};
}

}  // namespace launcher
