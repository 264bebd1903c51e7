/*
 * Derives a customer's last purchase and visit dates from the stored orders, for one customer or
 * for many in portions. Every order counts as a visit, but only one that meets its kind's
 * condition counts as a purchase.
 */
#include "accounts/positions/rules/purchase_dates.h"

#include "core/settings.h"
#include "data/tables/customers/stamm.h"
#include "data/tables/orders/auftrag.h"
#include "data/tables/orders/cauftrag.h"
#include "data/tables/orders/hgauftr.h"
#include "data/tables/orders/order_kind.h"

namespace accounts {
namespace {

/// Few enough not to keep other workstations waiting.
constexpr qint64 customersPerTransaction = 100;

}  // namespace

Condition isPurchase(OrderKind kind) {
  if (kind == OrderKind::HearingAids) return Hgauftr::hg_re.isFilled() || Hgauftr::hg_li.isFilled();
  if (kind == OrderKind::ContactLenses) {
    return Cauftrag::re_gruppe.isFilled() || Cauftrag::re_lie.isFilled() || Cauftrag::li_gruppe.isFilled() ||
           Cauftrag::li_lie.isFilled();
  }
  const auto bought = [](const FieldOf<QString>& frame) {
    // An empty frame field, the configured text for the customer's own frame, or any text
    // containing "EIG" is no purchase. One bought frame of the two is enough.
    return frame.isFilled() && !frame.is(oSettings.EigFass) && !frame.contains("EIG");
  };
  return bought(Auftrag::fassg_1) || bought(Auftrag::fassg_2);
}

// Must name every field that isPurchase tests for the kind; a condition extended there needs its
// field here.
std::vector<FieldInfo> purchaseFields(OrderKind kind) {
  if (kind == OrderKind::HearingAids) return {Hgauftr::hg_re, Hgauftr::hg_li};
  if (kind == OrderKind::ContactLenses)
    return {Cauftrag::re_gruppe, Cauftrag::re_lie, Cauftrag::li_gruppe, Cauftrag::li_lie};
  return {Auftrag::fassg_1, Auftrag::fassg_2};
}

std::vector<Assignment> purchaseDates(const Session& session, qint64 kd_nr) {
  static constexpr std::array purchaseFields{Stamm::letztdat, Stamm::cletztdat, Stamm::hletztdat};
  std::vector<Assignment> dates;
  QDate visit;
  for (const OrderKind kind : orderKinds) {
    const Condition purchased = isPurchase(kind);
    QDate purchase;
    for (const auto& order : session.rows<OrderHead>(orderTable(kind), OrderHead::kd_nr == kd_nr).all()) {
      visit = std::max(visit, order[OrderHead::datum]);
      // An invalid date sorts before any valid one, so the first purchase found replaces it.
      if (purchased.matches(order)) purchase = std::max(purchase, order[OrderHead::datum]);
    }
    // The array is indexed by the kind's number less one, so its order must follow those numbers.
    // Without a purchase the date is assigned empty, which clears an earlier one.
    dates.push_back(purchaseFields[int(kind) - 1].to(purchase));
  }
  dates.push_back(Stamm::besuchdat.to(visit));
  return dates;
}

void umbaukaufdat(Session& session, std::optional<qint64> count,
                  const std::function<bool(qint64 done, qint64 total)>& progress) {
  const auto customers = session.newCursor<Stamm>();
  // A count above the number of customers is cut down to it. With 250 of 1000, the portions are
  // 100, 100 and 50.
  const qint64 all = customers.count(), total = std::min(count.value_or(all), all);
  std::optional<Record> last;
  for (qint64 done = 0; done < total;) {
    auto portion =
        customers.recordsAfter(last ? &*last : nullptr, int(std::min(customersPerTransaction, total - done)));
    // Fewer customers may be left than were counted at the start; without this the loop would not
    // end.
    if (portion.empty()) return;
    Transaction transaction{session};
    // Held before their orders are read, so that an order that a counter stores meanwhile is dated here or, when the
    // counter comes later, there.
    std::vector<qint64> numbers;
    for (const Record& customer : portion) numbers.push_back(customer[Stamm::kd_nr]);
    for (Row<Stamm>& customer : session.rows<Stamm>(Stamm::kd_nr.in(numbers)).held()) {
      customer.assign(purchaseDates(session, customer[Stamm::kd_nr]));
      session.update(customer);
    }
    transaction.commit();
    last = portion.back();
    done += std::ssize(portion);
    // Stopping here keeps the portions done so far, as each has been committed.
    if (!progress(done, total)) return;
  }
}

}  // namespace accounts
