#include "data/installation/new_branch.h"

#include "data/counters.h"
#include "data/tables/desktop/letztdat.h"

namespace {

constexpr int recentCustomersPerBranch = 20;

}  // namespace

void prepareBranch(Session& session, qint64 fil_nr) {
  Transaction transaction{session};
  // Under the key that the branch's recent customers are written under, so that its places are made once.
  transaction.lock(topicOf<Letztdat>(), fil_nr);
  const qint64 places = session.rows<Letztdat>(Letztdat::filiale == fil_nr).count();
  for (qint64 place = places; place < recentCustomersPerBranch; ++place) {
    session.insert(Row<Letztdat>{Letztdat::filiale.to(fil_nr)});
  }
  setUpVoucherCounter(session, fil_nr);
  transaction.commit();
}
