#include "desktop/shell/rules/recent_customers.h"

#include "data/current_branch.h"
#include "data/tables/desktop/letztdat.h"

namespace desktop {

bool letztdatpaste(Session& session, const Row<Stamm>& customer, QDate orderDate) {
  Transaction transaction{session};
  const auto recent =
      session.rows<Letztdat>(Letztdat::filiale == currentBranch()).orderBy({Letztdat::visit.descending()});
  const std::optional<Row<Letztdat>> latest = recent.first();
  if (!latest) return transaction.commit(), true;
  const bool isFirst = (*latest)[Letztdat::kd_nr] == customer[Stamm::kd_nr];
  Row<Letztdat> place = isFirst ? *latest : *recent.last();
  place.copyFrom(customer, {Letztdat::filiale});
  place.set(Letztdat::auftrdat, orderDate);
  if (!isFirst) place.set(Letztdat::visit, (*latest)[Letztdat::visit] + 1);
  session.update(place, Force::Yes);
  transaction.commit();
  return !isFirst;
}

}  // namespace desktop
