/*
 * Finds the customer's invoice for an order and carries its payment into the records that depend
 * on it. For the order's own invoice that is the order's head, then its hearing aids, then its
 * account rows; any other invoice reaches a single account row. These writes share one
 * transaction.
 */
#include "money/invoices/rules/payment.h"

#include "accounts/positions/rules/order_records.h"
#include "accounts/positions/rules/stock_log.h"
#include "data/current_branch.h"
#include "data/tables/accounts/konto.h"
#include "data/tables/orders/hearing_aid_fields.h"
#include "data/tables/stock/hggeraet.h"

namespace money {

std::optional<Row<Rechnung>> invoiceOfOrder(const Session& session, qint64 lf_nr) {
  using R = Rechnung;
  // Without this check, 0 would match invoices that belong to no order.
  if (lf_nr == 0) return {};
  return session
      .rows<R>(R::lf_nr == lf_nr && R::storno == false && R::kvkasse == false && R::gutschrift == false &&
               R::printtype.in({"BAR", "BR", "ERL", "ZS", "BU", "REP"}))
      .last();
}

bool addtokontoorder(Session& session, const Row<Rechnung>& invoice) {
  using R = Rechnung;
  const OrderRef order{orderKindOf(invoice[R::basisprint]), invoice[R::lf_nr]};
  if (!order) return false;
  const std::vector payment{Konto::bezdat.to(invoice[R::bezdat]), Konto::zahlsum.to(invoice[R::bezahlt]),
                            Konto::zahlart.to(invoice[R::zahlart])};
  Transaction transaction{session};
  if (invoice[R::ordmark]) {
    accounts::writeOrderFields(session, orderTable(order.kind), order.lf_nr,
                               {OrderHead::datumrech.to(invoice[R::bezdat]), OrderHead::zahlart.to(invoice[R::zahlart]),
                                OrderHead::mahnstufe.to(invoice[R::mstufe])});
    // Has to follow the write to the order's head: repinhggeraet reads datumrech back from there
    // as the date of sale.
    if (order.kind == OrderKind::HearingAids) repinhggeraet(session, order.lf_nr, DeviceEvent::PaymentCarried);
    // Every account row of the order receives the same date, sum and kind of payment; the sum is
    // not divided among them.
    session.rows<Konto>(Konto::lf_nr == order.lf_nr).update(payment);
  } else {
    // An invoice number may occur in several branches, hence the branch in the condition.
    session.rows<Konto>(Konto::rechnum == invoice[R::rechnum].trimmed() && Konto::filiale == currentBranch())
        .limit(1)
        .update(payment);
  }
  transaction.commit();
  return true;
}

void repinhggeraet(Session& session, qint64 lf_nr, DeviceEvent event) {
  using G = Hggeraet;
  Transaction transaction{session};
  const auto order = session.find<Hgauftr>(Hgauftr::lf_nr == lf_nr);
  if (!order) return;
  for (const Side side : bothSides) {
    const QString number = (*order)[hearingAidFields(side).number].trimmed();
    // An empty number is not looked up, since it could match a device that has none.
    auto device = number.isEmpty() ? std::nullopt : session.find<G>(G::hg_nr == number);
    // A side without a known device is passed over, and the other side is still handled.
    if (!device) continue;
    device->assign({G::kd_nr.to((*order)[Hgauftr::kd_nr]), G::lf_nr.to(lf_nr), G::hg_name.to((*order)[Hgauftr::name]),
                    G::hg_retour.to("verkauft"), G::hg_vkdat.to((*order)[Hgauftr::datumrech])});
    device->assign(accounts::changedNow());
    session.update(*device);
    // Each device found gets its own history entry, so an order for both ears can leave two.
    AddToHgHistorie(session, event, *device, side, (*order)[Hgauftr::kd_nr], lf_nr);
  }
  transaction.commit();
}

}  // namespace money
