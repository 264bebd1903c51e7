/*
 * Loads, saves, adds and deletes refraction entries together with the records that go with them.
 * RefractionRecords keeps cursors on an entry, its topometry and the screening of that customer
 * and day; show() moves them together and announces the change, save() writes them in one
 * transaction. addEntry and deleteEntry work on the tables directly and keep each entry tied to a
 * protocol, under a shared lock.
 */
#include "optics/refraction/rules/refraction_records.h"

#include "core/clock.h"
#include "core/settings.h"
#include "core/text.h"
#include "data/one_record.h"
#include "data/tables/optics/prtrefrak.h"
#include "data/tables/orders/order_head.h"

namespace optics {
namespace {

Row<Prtrefrak> addProtocol(Session& session, const Row<Stamm>& customer, OrderRef order) {
  using P = Prtrefrak;
  Row<P> head{P::kd_nr.to(customer[Stamm::kd_nr]),
              P::lf_nr.to(order.lf_nr),
              P::filiale.to(oSettings.ShopNumber),
              P::name.to(joinFilled({customer[Stamm::name], customer[Stamm::vorname]})),
              P::gebdat.to(customer[Stamm::gebdat]),
              P::wann.to(today()),
              P::zeit.to(timeText())};
  if (order) {
    // The order's date is looked up in the table for its kind; without an order the field is not
    // set.
    head.set(P::auftrdate,
             session.rows<OrderHead>(orderTable(order.kind), OrderHead::lf_nr == order.lf_nr).max(OrderHead::datum));
  }
  return session.insert(head);
}

}  // namespace

// Places the cursor on the last matching record or, if there is none, on a new one holding the
// keys. Empty keys mean that no record is to be created.
void RefractionRecords::Companion::show(const Condition& filter, const std::vector<Assignment>& keys) {
  cursor.ftablerevert();
  cursor.setFilter(filter);
  if (cursor.last() || keys.empty()) return;
  cursor.newappendblank();
  cursor.assign(keys);
  // Taken after the keys are set, so that the keys alone do not count as a change.
  blank = cursor.record();
}

// A new record is compared field by field with its blank state. One that the user left untouched
// thus reports no change, and save() does not store it.
bool RefractionRecords::Companion::hasChanges() const {
  if (cursor.eof() || !cursor.isNew()) return cursor.hasChanges();
  return std::ranges::any_of(cursor.table().fields(),
                             [&](const FieldInfo& field) { return cursor.value(field) != blank.value(field); });
}

RefractionRecords::RefractionRecords(Session& session)
    : session(session),
      customer(session.fileselect<Stamm>()),
      entry(session.fileselect<Prtrefday>()),
      topometry(session.newCursor<Prttopo>(Condition::never())),
      screening(session.newCursor<Screening>(Condition::never())),
      topometry_{topometry},
      screening_{screening} {
  entry.goEof();
}

// An empty or unknown number clears all three cursors, and the announcement is made then too.
void RefractionRecords::show(const QString& refday_nr) {
  using E = Prtrefday;
  entry.ftablerevert();
  if (!refday_nr.isEmpty() && entry.newseek(E::by_refday_nr, refday_nr)) {
    const qint64 kd_nr = entry[E::kd_nr];
    const QDate day = entry[E::wann];
    topometry_.show(Prttopo::refday_nr == refday_nr,
                    {Prttopo::refday_nr.to(refday_nr), Prttopo::kd_nr.to(kd_nr), Prttopo::lf_nr.to(entry[E::lf_nr]),
                     Prttopo::datum.to(day), Prttopo::time.to(entry[E::zeit])});
    // Looked up by customer and day, not by entry, so two entries of one day show the same
    // screening record.
    screening_.show(Screening::kd_nr == kd_nr && Screening::datum == day,
                    {Screening::kd_nr.to(kd_nr), Screening::datum.to(day)});
  } else {
    entry.goEof();
    for (Companion* companion : {&topometry_, &screening_}) companion->show(Condition::never(), {});
  }
  shown.announce();
}

bool RefractionRecords::hasChanges() const {
  return entry.hasChanges() || topometry_.hasChanges() || screening_.hasChanges();
}

void RefractionRecords::save() {
  Transaction transaction{session};
  entry.newtableupdate();
  // A customer has one record of prevention tests a day: where another workstation stored it meanwhile, what is set
  // here joins it.
  if (screening_.hasChanges()) joinStoredMeanwhile(session, transaction, screening);
  for (const Companion* companion : {&topometry_, &screening_}) {
    if (companion->hasChanges()) companion->cursor.newtableupdate();
  }
  // Committed after all three tables, so that an entry and its companions are stored together.
  transaction.commit();
}

Row<Prtrefday> addEntry(Session& session, const Row<Stamm>& customer, OrderRef order, Protocol protocol) {
  using P = Prtrefrak;
  Transaction transaction{session};
  // A customer's order has one protocol a day, also when two workstations add an entry at once.
  transaction.lock(topicOf<Prtrefrak>(), QString("%1/%2").arg(customer[Stamm::kd_nr]).arg(order.lf_nr));
  // Read after the lock is taken: two workstations asking earlier could both find no protocol and
  // each add one.
  const auto todays =
      session.rows<P>(P::kd_nr == customer[Stamm::kd_nr] && P::lf_nr == order.lf_nr && P::wann == today()).last();
  Row<Prtrefday> entry;
  // A new protocol is made where today has none, or where the caller asked for something other
  // than Protocol::Todays.
  entry.copyFrom(todays && protocol == Protocol::Todays ? *todays : addProtocol(session, customer, order));
  // Set after the copy, so that the entry has its own time even when it joins a protocol begun
  // earlier in the day.
  entry = session.insert(entry.set(Prtrefday::zeit, timeText()));
  transaction.commit();
  return entry;
}

void deleteEntry(Session& session, const QString& refday_nr) {
  Transaction transaction{session};
  const auto entry = session.find<Prtrefday>(Prtrefday::refday_nr == refday_nr);
  if (!entry) return;
  // A protocol is removed with its last entry, never while another workstation adds one to it.
  transaction.lock(topicOf<Prtrefrak>(),
                   QString("%1/%2").arg((*entry)[Prtrefday::kd_nr]).arg((*entry)[Prtrefday::lf_nr]));
  session.remove(*entry);
  // Topometry belongs to this entry and goes with it. The screening record stays, as it belongs to
  // the customer's day.
  session.rows<Prttopo>(Prttopo::refday_nr == refday_nr).remove();
  const qint64 protocol = (*entry)[Prtrefday::refrak_nr];
  // Asked after the entry is removed, which would otherwise count itself and keep its protocol
  // alive.
  if (!session.rows<Prtrefday>(Prtrefday::refrak_nr == protocol).exists()) {
    session.rows<Prtrefrak>(Prtrefrak::refrak_nr == protocol).remove();
  }
  transaction.commit();
}

}  // namespace optics
