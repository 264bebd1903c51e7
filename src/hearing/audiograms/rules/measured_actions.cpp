/*
 * Lists a customer's measurements session by session, each joined with its public data, and writes
 * edited public data back. Both functions work directly on the session's tables, and the write
 * runs in one transaction.
 */
#include "hearing/audiograms/rules/measured_actions.h"

#include "core/clock.h"
#include "core/error.h"
#include "data/tables/hearing/action.h"
#include "data/tables/hearing/actionpublic.h"
#include "data/tables/hearing/sessions.h"

namespace hearing {

using A = Action;

std::vector<MeasuredAction> localActions(const Session& session, qint64 kd_nr) {
  std::vector<MeasuredAction> actions;
  for (const Row<Sessions>& each : session.rows<Sessions>(Sessions::clientid == kd_nr).all()) {
    for (const Row<A>& row : session.rows<A>(A::sessionid == each[Sessions::sessionid] && A::removed == false).all()) {
      // An action without a public data row is still listed, with empty bytes in place of its
      // data.
      const auto data = session.find<Actionpublic>(Actionpublic::actionid == row[A::actionid]);
      actions.push_back({.createdate = row[A::createdate],
                         .description = row[A::descriptio],
                         .actionid = row[A::actionid],
                         .formatCode = int(row[A::datafmtstd]),
                         .moduleId = row[A::moduleid],
                         .publicData = data ? (*data)[Actionpublic::publicdata] : QByteArray()});
    }
  }
  // The rows arrive grouped by session, so the order by time is made here across all sessions;
  // stable, so equal times keep the order in which they were read.
  std::ranges::stable_sort(actions, std::ranges::greater(), &MeasuredAction::createdate);
  return actions;
}

void storePublicData(Session& session, qint64 actionid, const QByteArray& publicData) {
  Transaction transaction{session};
  auto action = session.find<A>(A::actionid == actionid);
  auto data = session.find<Actionpublic>(Actionpublic::actionid == actionid);
  if (!action || !data) throw Refusal("Diese Hörmessung ist nicht mehr vorhanden.");
  data->set(Actionpublic::publicdata, publicData);
  session.update(*data);
  // The change time sits in the action row and the data in another, so both are updated before the
  // one commit.
  action->set(A::lastmoddat, now());
  session.update(*action);
  transaction.commit();
}

}  // namespace hearing
