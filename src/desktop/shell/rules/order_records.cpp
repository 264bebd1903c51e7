#include "desktop/shell/rules/order_records.h"

#include "accounts/positions/rules/rebuild.h"
#include "core/text.h"
#include "data/database.h"
#include "data/tables/customers/stamm.h"
#include "data/tables/insurers/ka_ab.h"
#include "data/tables/orders/auffssg.h"
#include "data/tables/orders/aufpreis.h"
#include "data/tables/orders/aufsave.h"
#include "data/tables/suppliers/bestell.h"
#include "data/tables/suppliers/cfax.h"
#include "data/tables/suppliers/hgfax.h"
#include "desktop/shell/rules/order_list.h"

namespace desktop {
namespace {

void saveaufsave(Session& session, qint64 lf_nr) {
  if (!session.database().hasTable("aufsave")) return;
  const auto order = session.find<Auftrag>(Auftrag::lf_nr == lf_nr);
  if (!order) return;
  Row<Aufsave> copy;
  copy.copyFrom(*order);
  // Not the change stamp: the copy keeps the order's mark, and other programs read its time as hours and minutes.
  session.insert(copy.set(Aufsave::zugriffdat, today()).set(Aufsave::zugrifftim, now().toString("HH:mm")));
}

const TablePtr& supplierLinesOf(OrderKind kind) {
  if (kind == OrderKind::Spectacles) return tableOf<Bestell>();
  return kind == OrderKind::ContactLenses ? tableOf<Cfax>() : tableOf<Hgfax>();
}

}  // namespace

void auffssgaufpreis(Session& session, const Row<Auftrag>& order) {
  Transaction transaction{session};
  // An order has one row of each, also when two workstations store it at once.
  transaction.lock(topicOf<Aufpreis>(), order[Auftrag::lf_nr]);
  for (const TablePtr& table : {tableOf<Aufpreis>(), tableOf<Auffssg>()}) {
    if (session.rows<OrderKey>(table, OrderKey::lf_nr == order[Auftrag::lf_nr]).exists()) continue;
    Record companion(table);
    companion.assign({OrderKey::lf_nr.to(order[Auftrag::lf_nr]), OrderKey::kd_nr.to(order[Auftrag::kd_nr]),
                      OrderKey::filiale.to(order[Auftrag::filiale]), OrderKey::name.to(order[Auftrag::name])});
    session.insertRecord(companion);
  }
  transaction.commit();
}

void bookStoredOrder(Session& session, OrderRef order) {
  if (order.kind == OrderKind::Spectacles) saveaufsave(session, order.lf_nr);
  accounts::fillkonto(session, order);
}

OrderList summariseOrders(Session& session, qint64 kd_nr) {
  Transaction transaction{session};
  // The customer is held before his orders are counted, so that an order that another workstation adds meanwhile is
  // counted by the one that writes last.
  Rows<Stamm> customers = session.rows<Stamm>(Stamm::kd_nr == kd_nr).held();
  OrderList orders = orderdata(session, kd_nr);
  std::vector<Assignment> summary{Stamm::brvon.to(orders.count(OrderKind::Spectacles)),
                                  Stamm::clvon.to(orders.count(OrderKind::ContactLenses)),
                                  Stamm::hgvon.to(orders.count(OrderKind::HearingAids))};
  // A customer who was taken over without his orders keeps the dates that he came with.
  if (!orders.empty()) {
    summary.insert(summary.end(), {Stamm::letztdat.to(orders.lastPurchase(OrderKind::Spectacles)),
                                   Stamm::cletztdat.to(orders.lastPurchase(OrderKind::ContactLenses)),
                                   Stamm::hletztdat.to(orders.lastPurchase(OrderKind::HearingAids)),
                                   Stamm::besuchdat.to(orders.lastVisit())});
  }
  for (Row<Stamm>& customer : customers) customer.assign(summary);
  session.update(customers);
  transaction.commit();
  return orders;
}

bool isUnderWay(const Session& session, OrderRef order) {
  using Line = OrderLineFields;
  const Condition isOpen = Line::lf_nr == order.lf_nr && Line::status == "O" && Line::bestdat.isEmpty();
  const Condition isBilled = KaAb::lf_nr == order.lf_nr && KaAb::status.in({"ZAB", "ABG"});
  return session.rows<Line>(supplierLinesOf(order.kind), isOpen).exists() || session.rows<KaAb>(isBilled).exists();
}

}  // namespace desktop
