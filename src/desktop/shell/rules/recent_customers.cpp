#include "desktop/shell/rules/recent_customers.h"

#include "data/current_branch.h"
#include "data/tables/desktop/letztdat.h"

namespace desktop {

bool letztdatpaste(Session& session, const Row<Stamm>& customer, QDate orderDate) {
  Row<Letztdat> entering;
  entering.copyFrom(customer);
  entering.set(Letztdat::auftrdat, orderDate);

  Transaction transaction{session};
  Rows<Letztdat> rows = session.rows<Letztdat>(Letztdat::filiale == currentBranch()).all();
  const bool isFirst = !rows.empty() && rows.front()[Letztdat::kd_nr] == customer[Stamm::kd_nr];
  if (isFirst) rows.resize(1);
  for (Row<Letztdat>& row : rows) {
    const Row<Letztdat> displaced = row;
    row.copyFrom(entering, {Letztdat::filiale});
    session.update(row, Force::Yes);
    entering = displaced;
  }
  transaction.commit();
  return !isFirst;
}

}  // namespace desktop
