#pragma once

#include "data/session.h"
#include "launcher/dashboards/rules/due.h"

namespace launcher {

/// The two kinds of line of a subscription.
enum class SubscriptionDuty { Debit = 1, Delivery };

const TablePtr& linesOf(SubscriptionDuty duty);
/// The branch's open lines of that kind, as they are stored now.
std::vector<Record> abo(const Session& session, SubscriptionDuty duty, Due due);
/// Notes that the line was debited or handed over today, unless someone else has done so before.
void markDone(Session& session, SubscriptionDuty duty, const Record& line);
/// The bank account of a subscription that is paid by direct debit; else empty.
QString debitAccount(const Session& session, qint64 abo_nr);

/// A subscription's instalments and deliveries, set against each other.
struct SubscriptionBalance {
  FIELDS(SubscriptionBalance);
  INT_FIELD(abo_nr, 10);
  TEXT_FIELD(name, 101);
  DECIMAL_FIELD(handed, 14, 2);  // value of what was handed over
  DECIMAL_FIELD(paid, 14, 2);
  DECIMAL_FIELD(overpaid, 14, 2);
};

/// The branch's instalments of the running month, debited or not, by name and date.
std::vector<Record> monthlyInstalments(const Session& session);
/// Of the branch's subscriptions for which something was paid or handed over, by name.
Rows<SubscriptionBalance> subscriptionBalances(const Session& session);

}  // namespace launcher
