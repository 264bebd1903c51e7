/*
 * Turns a day, week or month into dates and reads the entries of that period. The firm decides
 * between two sources, the appointments or the room planner, and both are brought into the same
 * row type, so that they are sorted and shown alike. What a place means depends on the same
 * choice: a branch number for the one, a room name for the other.
 */
#include "launcher/dashboards/rules/appointments.h"

#include "core/settings.h"
#include "core/variants.h"
#include "data/database.h"
#include "data/tables/calendar/raumdata.h"
#include "data/tables/calendar/raumtermine.h"
#include "data/tables/calendar/termin.h"

namespace launcher {
namespace {

using C = Curtermin;
using Span = ShownPeriod::Span;

Rows<C> filterset(const Session& session, const ShownPeriod& period, qint64 branch) {
  const Period days = period.days();
  // Every appointment that covers a day of the period: those that begin in it, and those begun earlier that end in it
  // or later. The second is written as a negation, so that the index of the end is used and not all the past read.
  Rows<Termin> found = session.rows<Termin>(Termin::begindat.within(days)).all();
  // The two conditions exclude each other, so nothing is listed twice. For 16 to 22 March, an
  // appointment from 20 to 25 March comes from the first read and one from 14 to 17 March from
  // this one.
  const Condition begunEarlier = Termin::enddat >= days.from && !(Termin::begindat >= days.from);
  std::ranges::move(session.rows<Termin>(begunEarlier).all(), back_inserter(found));
  Rows<C> rows;
  for (const Row<Termin>& appointment : found) {
    if (branch == 0 || appointment[Termin::filiale] == branch) rows.emplace_back().copyFrom(appointment);
  }
  return rows;
}

Rows<C> filterraumset(const Session& session, const ShownPeriod& period, const QString& room) {
  using R = Raumtermine;
  // A database without the planner's table gives an empty strip instead of a failing query.
  if (!session.database().hasTable(tableOf<R>()->name)) return {};
  Condition listed = R::datum.within(period.days()) && R::filiale == oSettings.ShopNumber;
  if (!room.isEmpty()) listed &= R::raum == room;
  Rows<C> rows;
  for (const Row<R>& entry : session.rows<R>(listed).all()) {
    // The room goes into the field for the branch, which is the same for all these entries, and
    // the customer's name serves as the title.
    rows.push_back({C::tkurz.to(entry[R::employ]), C::begindat.to(entry[R::datum]), C::begintim.to(entry[R::timevon]),
                    C::endtim.to(entry[R::timebis]), C::ttitel.to(entry[R::kundename]), C::tart.to(entry[R::terminart]),
                    C::filiale.to(entry[R::raum]), C::kd_nr.to(entry[R::kd_nr])});
  }
  return rows;
}

}  // namespace

Period ShownPeriod::days() const {
  if (termwahl == Span::Day) return {showdate, showdate};
  return termwahl == Span::Week ? weekOf(showdate) : Period::monthOf(showdate);
}

QString ShownPeriod::caption() const {
  if (termwahl == Span::Day) return formatDate(showdate);
  return termwahl == Span::Week ? QString("KW %1").arg(weekNumber(showdate)) : showdate.toString("yyyy/M");
}

QDate ShownPeriod::stepped(int periods) const {
  // addMonths shortens a day that the target month lacks: 31 January becomes 28 February, which is
  // still a day of the wanted period.
  if (termwahl == Span::Month) return showdate.addMonths(periods);
  return showdate.addDays(termwahl == Span::Week ? 7 * periods : periods);
}

bool plansRooms() { return isFirm("DORVANT"); }

QStringList plannedRooms(const Session& session) {
  if (!session.database().hasTable(tableOf<Raumdata>()->name)) return {};
  return session.rows<Raumdata>(Raumdata::raum.isFilled()).distinct(Raumdata::raum);
}

Rows<C> appointmentsIn(const Session& session, const ShownPeriod& period, const Value& place) {
  // Each filter has its own sign for all places, an empty room name or branch 0.
  Rows<C> rows =
      plansRooms() ? filterraumset(session, period, place.toText()) : filterset(session, period, place.toInt());
  // Times are compared as text, which is right for hours of two digits: "09:30" comes before
  // "10:00". Entries with the same beginning stay as they were read.
  std::ranges::stable_sort(rows, {}, [](const Row<C>& row) { return std::pair(row[C::begindat], row[C::begintim]); });
  return rows;
}

}  // namespace launcher
