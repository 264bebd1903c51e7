/*
 * Creates an order and everything stored beside it, in one transaction. The request is first
 * turned into a list of fields; that list is then applied to the blank order before it is inserted
 * and, for spectacles, to the companion records afterwards. The insert yields the order number on
 * which all later steps depend. Without a usable source the same path runs and the copying steps
 * are skipped.
 */
#include "desktop/shell/rules/new_order.h"

#include "accounts/positions/rules/active_slots.h"
#include "core/settings.h"
#include "core/text.h"
#include "data/tables/contactlenses/clpflege.h"
#include "data/tables/customers/stamm.h"
#include "data/tables/optics/prtrefday.h"
#include "data/tables/optics/prtrefrak.h"
#include "data/tables/orders/cauftrag.h"
#include "data/tables/orders/spectacle_fields.h"
#include "desktop/shell/rules/order_records.h"
#include "desktop/shell/rules/staff_sms.h"

namespace desktop {
namespace {

// Gives the raw list for the chosen copy mode. It may name fields that the target lacks or must
// not receive: copiedFields strikes out the forbidden ones and OnCopy passes over the missing
// ones.
FieldList copiedGoods(const NewOrder& request) {
  const auto withPrices = [&](const FieldList& goods, const FieldList& prices) {
    return request.preisplus ? goods + prices : goods;
  };
  const FieldList spectaclePrices = allFieldsOf(*tableOf<Aufpreis>());
  const bool isSpectacles = request.kind == OrderKind::Spectacles;
  switch (request.copy) {
    case Copy::Nothing: return {};
    case Copy::Dioptres:
      return isSpectacles ? copybrdioptrien(Pair::First) + copybrdioptrien(Pair::Second) : lensOrderDioptres();
    case Copy::Lenses: return lensOrderLenses();
    case Copy::DioptresAndLenses: return lensOrderDioptres() + lensOrderLenses();
    case Copy::Devices: return withPrices(hearingDevices(), hearingDevicePrices());
    case Copy::DevicesAndCharges: return withPrices(hearingDevices() + hearingHeadAndCharges(), hearingDevicePrices());
    case Copy::Chosen: return request.chosen.fields();
    case Copy::Everything: return withPrices(allFieldsOf(*orderTable(request.kind)), spectaclePrices);
  }
  return {};
}

/// The fields to be copied, of whichever of the order's records has them.
FieldList copiedFields(const NewOrder& request) {
  const FieldList memo{OrderHead::bem, OrderHead::xmem};
  FieldList fields = copiedGoods(request);
  FieldList excluded = uncopiedFields();
  // Chosen goes by its ticks alone: memo and seller come along if ticked, and copiesMemo has no
  // say. In the other modes the seller is never copied, and without copiesMemo the memo is struck
  // out even from Everything.
  if (request.copy != Copy::Chosen) {
    const bool copiesLenses = request.copy == Copy::Lenses || request.copy == Copy::DioptresAndLenses;
    if (!request.copiesMemo) excluded = excluded + memo;
    // Copying the lenses alone brings the texts on the lenses but not the order's memo;
    // DioptresAndLenses brings both.
    if (request.copiesMemo && request.copy != Copy::Lenses) fields = fields + memo;
    if (request.copiesMemo && copiesLenses) fields = fields + lensOrderTexts();
    excluded.push_back(Auftrag::verkaufer);
  }
  // Done last, so that an exclusion wins over every list that was added before.
  std::erase_if(fields, [&](const FieldInfo& field) {
    return std::ranges::find(excluded, field.hash, &FieldInfo::hash) != excluded.end();
  });
  return fields;
}

// Looks in the target's own table for the row with the source's number, so one field list serves
// the order and its companions. Without such a row the target stays as it is. Only the record in
// memory changes; storing it is up to the caller.
void OnCopy(const Session& session, OrderRef source, const FieldList& fields, Record& target) {
  const auto earlier = session.rows<OrderKey>(target.tablePtr(), OrderKey::lf_nr == source.lf_nr).first();
  if (!earlier) return;
  for (const FieldInfo& field : fields) {
    if (target.has(field)) target.setValue(field, earlier->value(field));
  }
}

Record blankOrder(const Row<Stamm>& customer, const NewOrder& request) {
  Record order(orderTable(request.kind));
  // A user name consisting of just two quotation marks counts as no name, and the seller then
  // stays empty.
  const QString user = oSettings.SuperUserName.trimmed();
  order.assign({OrderHead::kd_nr.to(customer[Stamm::kd_nr]), OrderHead::filiale.to(currentBranch()),
                OrderHead::name.to(joinFilled({customer[Stamm::name], customer[Stamm::vorname]})),
                OrderHead::reklamatio.to(request.reklamatio),
                sellerField(request.kind).to(user == "\"\"" ? "" : user)});
  // These are starting values. Copied lenses overwrite the two counts: a source with restk 6 turns
  // the 1 into 6.
  if (request.kind == OrderKind::ContactLenses) {
    order.assign({Cauftrag::restk.to(1), Cauftrag::listk.to(1), Cauftrag::re_mw.to(oSettings.MessWinkel),
                  Cauftrag::li_mw.to(oSettings.MessWinkel)});
  }
  return order;
}

void addSpectacleRecords(Session& session, const Row<Auftrag>& order, OrderRef source, const FieldList& copied) {
  // Has to come first: the loop below dereferences the order's row in each companion table without
  // a check.
  auffssgaufpreis(session, order);
  if (!source) return;
  for (const TablePtr& table : {tableOf<Aufpreis>(), tableOf<Auffssg>()}) {
    Record companion = *session.rows<OrderKey>(table, OrderKey::lf_nr == order[Auftrag::lf_nr]).first();
    OnCopy(session, source, copied, companion);
    session.update(companion);
  }
}

void clplegecopy(Session& session, qint64 kd_nr, OrderRef source, OrderRef order) {
  const auto earlier = session.find<Clpflege>(Clpflege::lf_nr == source.lf_nr && Clpflege::kd_nr == kd_nr);
  if (!earlier) return;
  Row<Clpflege> care;
  // recid is left out because it identifies the earlier row. The order number is copied but
  // replaced before the insert; the customer number is already right, as the search asked for it.
  care.copyFrom(*earlier, {Clpflege::recid});
  session.insert(care.set(Clpflege::lf_nr, order.lf_nr));
}

/// The customer's loose refractions become the order's, each header with all of its entries.
void adoptRefractions(Session& session, qint64 kd_nr, OrderRef order) {
  const Query<Prtrefrak> orphans = session.rows<Prtrefrak>(Prtrefrak::kd_nr == kd_nr && Prtrefrak::lf_nr == 0);
  // The entries go before the headers. The query finds headers by lf_nr 0, so once they carry the
  // new number it would no longer yield the refractions whose entries have to follow.
  for (const qint64 refraction : orphans.distinct(Prtrefrak::refrak_nr)) {
    session.rows<Prtrefday>(Prtrefday::refrak_nr == refraction).update({Prtrefday::lf_nr.to(order.lf_nr)});
  }
  orphans.update({Prtrefrak::lf_nr.to(order.lf_nr)});
}

}  // namespace

AddedOrder addOrder(Session& session, qint64 kd_nr, const NewOrder& request, OrderRef source) {
  Transaction transaction{session};
  const auto customer = session.find<Stamm>(Stamm::kd_nr == kd_nr);
  if (!customer) throw Refusal("Der Kunde ist nicht mehr vorhanden.");
  // Clearing the source switches off every later copying step at once. A contact-lens request with
  // a spectacle order as source therefore still gives an order, only a blank one.
  if (source.kind != request.kind) source = {};
  const FieldList copied = copiedFields(request);

  Record record = blankOrder(*customer, request);
  // Comes before the insert, so the copied values are stored with the new row and need no second
  // write.
  if (source) OnCopy(session, source, copied, record);
  // The returned record replaces the local one because it carries the new order number, which the
  // reference below and all following steps use.
  record = session.insertRecord(record);
  const OrderRef order{request.kind, record[OrderKey::lf_nr]};

  if (order.kind == OrderKind::Spectacles) addSpectacleRecords(session, Row<Auftrag>(record), source, copied);
  const bool copiesCare = source && request.copy == Copy::Everything && request.copiesCareProducts;
  if (order.kind == OrderKind::ContactLenses && copiesCare) clplegecopy(session, kd_nr, source, order);
  if (order.kind != OrderKind::HearingAids) adoptRefractions(session, kd_nr, order);
  bookStoredOrder(session, order);
  summariseOrders(session, kd_nr);
  // A full list does not undo the order; the result is only reported to the caller.
  const bool isListed = accounts::fillaktiv(session, order);
  oweStaffSms(session, order.kind, *customer);
  transaction.commit();
  return {order, isListed};
}

}  // namespace desktop
