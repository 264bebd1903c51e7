#include "desktop/shell/rules/recent_customers.h"

#include "data/current_branch.h"
#include "data/tables/desktop/letztdat.h"

namespace desktop {

bool letztdatpaste(Session& session, const Row<Stamm>& customer, QDate orderDate) {
  const qint64 branch = currentBranch();
  const auto recent = session.rows<Letztdat>(Letztdat::filiale == branch).orderBy({Letztdat::visit.descending()});
  // Showing a customer waits for no other workstation: while another one writes the branch's list, it is left as it
  // is, and the customer is missing from it until he is shown again.
  Transaction transaction{session, {topicOf<Letztdat>(), branch}};
  const std::optional<Row<Letztdat>> latest = recent.first();
  if (!latest) return transaction.commit(), true;
  const bool isFirst = (*latest)[Letztdat::kd_nr] == customer[Stamm::kd_nr];
  if (!transaction) return !isFirst;
  Row<Letztdat> place = isFirst ? *latest : *recent.last();
  place.copyFrom(customer, {Letztdat::filiale});
  place.set(Letztdat::auftrdat, orderDate);
  if (!isFirst) place.set(Letztdat::visit, (*latest)[Letztdat::visit] + 1);
  // Forced: the place was read under the branch list's lock, which every writer of the list takes.
  session.update(place, Force::Yes);
  transaction.commit();
  return !isFirst;
}

}  // namespace desktop
