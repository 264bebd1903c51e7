/*
 * Lists the staff by `sortnum`. The query keeps those whose leaving date is empty or not yet past,
 * so the last working day still counts; `worksAt` then drops the staff of other branches.
 */
#include "desktop/orders/rules/people.h"

#include "core/clock.h"
#include "core/settings.h"
#include "core/text.h"
#include "data/procedures/employees.h"

namespace desktop {

std::vector<Seller> sellers(const Session& session) {
  std::vector<Seller> staff;
  const Condition employed = Employ::em_arbende.isEmpty() || Employ::em_arbende >= today();
  for (const auto& employee : session.rows<Employ>(employed).orderBy({Employ::sortnum}).all()) {
    if (!worksAt(employee, oSettings.ShopNumber)) continue;
    staff.push_back({employee[Employ::em_kurz], joinFilled({employee[Employ::em_vorname], employee[Employ::em_name]})});
  }
  return staff;
}

}  // namespace desktop
