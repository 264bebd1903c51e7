/*
 * Lists what is due on subscriptions, marks it as done and sets payments against deliveries.
 * Instalments and deliveries live in two tables with differently named date fields; linesOf and
 * datesOf hide that, so the list and the marking share one path for both duties. A line counts as
 * open while its done date is empty.
 */
#include "launcher/dashboards/rules/subscription_dues.h"

#include "core/clock.h"
#include "core/settings.h"
#include "data/tables/subscriptions/abo.h"
#include "data/tables/subscriptions/abobzhlg.h"
#include "data/tables/subscriptions/abopos.h"

namespace launcher {
namespace {

struct Dates {
  FieldOf<QDate> due, done;
};

// For a debit the pair is amdat and abdat, for a delivery bezug and abgabe.
Dates datesOf(SubscriptionDuty duty) {
  return duty == SubscriptionDuty::Debit ? Dates{Abobzhlg::amdat, Abobzhlg::abdat}
                                         : Dates{Abopos::bezug, Abopos::abgabe};
}

Query<SubscriptionLine> openLines(const Session& session, SubscriptionDuty duty, const Condition& condition) {
  return session.rows<SubscriptionLine>(linesOf(duty), datesOf(duty).done.isEmpty() && condition);
}

}  // namespace

const TablePtr& linesOf(SubscriptionDuty duty) {
  return duty == SubscriptionDuty::Debit ? tableOf<Abobzhlg>() : tableOf<Abopos>();
}

std::vector<Record> abo(const Session& session, SubscriptionDuty duty, Due due) {
  return openLines(session, duty, SubscriptionLine::filiale == oSettings.ShopNumber && isDue(datesOf(duty).due, due))
      .records();
}

void markDone(Session& session, SubscriptionDuty duty, const Record& line) {
  const FieldOf<QDate> done = datesOf(duty).done;
  Transaction transaction{session};
  // The passed line may be out of date, so the stored one is held and its date looked at again. A
  // date that is already there stays, and a line that has gone is passed over.
  if (auto stored = session.hold(linesOf(duty), line.recno()); stored && !(*stored)[done].isValid()) {
    stored->setValue(done, today());
    session.update(*stored);
  }
  transaction.commit();
}

QString debitAccount(const Session& session, qint64 abo_nr) {
  const auto found = session.find<Abo>(Abo::abo_nr == abo_nr && Abo::abbucher == true);
  // A subscription without direct debit is not found here either, hence the empty text.
  if (!found) return {};
  return (*found)[Abo::bank].trimmed() + " Blz: " + (*found)[Abo::blz].trimmed() +
         " Ktnr: " + (*found)[Abo::ktnr].trimmed();
}

std::vector<Record> monthlyInstalments(const Session& session) {
  return session
      .rows<Abobzhlg>(Abobzhlg::filiale == oSettings.ShopNumber && Abobzhlg::amdat.within(Period::monthOf(today())))
      .orderBy({Abobzhlg::name, Abobzhlg::amdat})
      .records();
}

Rows<SubscriptionBalance> subscriptionBalances(const Session& session) {
  using B = SubscriptionBalance;
  // UNION ALL keeps equal rows; a plain UNION would count two like instalments once.
  Rows<B> balances = session.sql<B>(
      "SELECT abo_nr, max(name) AS name, sum(handed) AS handed, sum(paid) AS paid FROM ("
      "SELECT abo_nr, name, menge * preis AS handed, 0 AS paid FROM {abopos} WHERE filiale = ? AND abgabe <> '' "
      "UNION ALL SELECT abo_nr, name, 0, abpreis FROM {abobzhlg} WHERE filiale = ? AND abdat <> ''"
      ") AS done GROUP BY abo_nr",
      {oSettings.ShopNumber, oSettings.ShopNumber});
  // Paid 117 against 78 handed over gives 39; the other way round gives 0, not a negative amount.
  for (Row<B>& row : balances) row.set(B::overpaid, std::max(row[B::paid] - row[B::handed], Decimal()));
  std::ranges::stable_sort(balances,
                           [](const Row<B>& a, const Row<B>& b) { return Value::compare(a[B::name], b[B::name]) < 0; });
  return balances;
}

}  // namespace launcher
