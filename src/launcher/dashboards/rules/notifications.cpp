/*
 * Lists the branch's unsent notifications, either those for a day or those for a month or week.
 * Both kinds share the table and the text field termin, where a leading "T" marks a month or week.
 * The query narrows the rows down, the code then decides on the parsed term and adds a key to sort
 * by; the rows themselves are not sorted here.
 */
#include "launcher/dashboards/rules/notifications.h"

#include "core/dates.h"
#include "core/numbers.h"
#include "core/period_terms.h"
#include "core/settings.h"
#include "messaging/terms/rules/period_terms.h"

namespace launcher {
namespace {

using N = DueNotification;

// Ends in AND, so each user has to append a condition. The branch must be the first parameter.
constexpr char unsent[] =
    "SELECT recno, kd_nr, name, vorname, titel, termin, via FROM {kontrolle} WHERE filiale = ? AND gesendet = '' AND ";

Rows<N> dayTerms(const Session& session, Due due) {
  const QDate day = dayOf(due);
  // The query leaves out the many later terms; one that is not written in full is read and judged here.
  Rows<N> rows = session.sql<N>(QString(unsent) +
                                    "(erledigt = '' OR trim(status) = 'Bestellt') AND substr(termin, 1, 1) <> 'T' AND "
                                    "(length(termin) < 10 OR "
                                    "substr(termin, 7, 4) || substr(termin, 4, 2) || substr(termin, 1, 2) <= ?)",
                                {oSettings.ShopNumber, compactDate(day)});
  Rows<N> listed;
  for (Row<N>& row : rows) {
    const QDate term = parseDate(row[N::termin]).value_or(QDate());
    // Only the view up to today includes overdue terms, the others want the exact day. An
    // unreadable term is invalid and left out.
    if (term.isValid() && (due == Due::UpToToday ? term <= day : term == day))
      listed.push_back(row.set(N::sortkey, compactDate(term)));
  }
  return listed;
}

Rows<N> periodTerms(const Session& session, Due due) {
  Rows<N> rows =
      session.sql<N>(QString(unsent) + "erledigt = '' AND substr(termin, 1, 1) = 'T'", {oSettings.ShopNumber});
  Rows<N> listed;
  for (Row<N>& row : rows) {
    const QString term = row[N::termin];
    // The last argument lets earlier periods count too, as for the days above.
    if (messaging::isPeriodDue(term, dayOf(due), due == Due::UpToToday))
      listed.push_back(row.set(N::sortkey, periodKey(term)));
  }
  return listed;
}

}  // namespace

Rows<N> benachricht(const Session& session, TermKind kind, Due due) {
  return kind == TermKind::Day ? dayTerms(session, due) : periodTerms(session, due);
}

}  // namespace launcher
