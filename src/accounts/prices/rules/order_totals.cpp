#include "accounts/prices/rules/order_totals.h"

#include "core/text.h"
#include "core/variants.h"
#include "data/procedures/selection_lists.h"
#include "data/tables/frame/popdat.h"
#include "data/tables/orders/contact_lens_fields.h"
#include "data/tables/orders/hearing_aid_fields.h"
#include "data/tables/orders/spectacle_fields.h"

namespace accounts {
namespace {

Decimal goodsTotal(OrderKind kind, const Record& charges) {
  if (kind == OrderKind::Spectacles) return pairTotal(charges, Pair::First) + pairTotal(charges, Pair::Second);
  if (kind == OrderKind::ContactLenses) return charges[Cauftrag::pr_cl_re] + charges[Cauftrag::pr_cl_li];
  return systemTotal(charges, Side::Right) + systemTotal(charges, Side::Left);
}

/// The text that the list of kinds of glasses has for the pair's kind. The first pair always gets one.
QString pairLineText(const Session& session, const QString& kindOfGlasses, Pair pair) {
  if (const auto entry = findEntry(session, Popdat::br_art, kindOfGlasses)) return (*entry)[Popdat::br_text];
  if (pair == Pair::Second) return {};
  const QString standard = defaultEntry(session, Popdat::br_text);
  return standard.isEmpty() ? "Erste Brille" : standard;
}

void namePairs(Session& session) {
  const auto auftrag = session.fileselect<Auftrag>();
  const auto aufpreis = session.fileselect<Aufpreis>();
  for (const Pair pair : bothPairs) {
    const PairFields& fields = pairFields(pair);
    if (pairTotal(aufpreis.record(), pair).isZero() || !isBlank(aufpreis[fields.lineText])) continue;
    aufpreis.set(fields.lineText, pairLineText(session, auftrag[fields.kindOfGlasses], pair));
  }
}

void priceContactLens(const Cursor<Cauftrag>& order, const ContactLensFields& lens) {
  if (containsText(order[Cauftrag::reklamatio], u"PROBE")) order.set(lens.unitPrice, 0);
  const Decimal percent = isFirm("DORVANT") ? order[lens.discountPercent] : 0;
  order.set(lens.amount, order[lens.unitPrice] * (100 - percent) * order[lens.quantity] / 100);
  if (order[lens.amount].isZero()) {
    order.assign({lens.lineShortName.to(""), lens.lineText.to("")});
  } else if (isBlank(order[lens.lineShortName])) {
    order.assign({lens.lineShortName.to("KL"), lens.lineText.to("Kontaktlinsen")});
  }
}

}  // namespace

Decimal OrderTotals::discountPercent() const { return discountBase().isZero() ? 0 : discount * 100 / discountBase(); }

OrderTotals orderTotals(OrderKind kind, const Record& charges) {
  using C = OrderCharges;
  return {.goods = goodsTotal(kind, charges),
          .services = charges[C::refrak] + charges[C::arbeit] + charges[C::handel] + charges[C::sonsti],
          .insurerShare = charges[C::kk_za],
          .deductible = charges[C::kk_sb],
          .discount = charges[C::nachl],
          .deposit = charges[C::anzkurz].contains('+') ? -charges[C::anzhlg] : charges[C::anzhlg]};
}

OrderTotals orderTotals(const Session& session, OrderRef order) {
  if (!order) return {};
  const auto charges = session.rows<OrderCharges>(chargesTable(order.kind), OrderKey::lf_nr == order.lf_nr).first();
  return charges ? orderTotals(order.kind, *charges) : OrderTotals{};
}

Decimal pairTotal(const Record& aufpreis, Pair pair) {
  return aufpreis[frameFields(pair).price] + aufpreis[lensFields(pair, Side::Right).price] +
         aufpreis[lensFields(pair, Side::Left).price];
}

Decimal systemTotal(const Record& hgauftr, Side side) {
  return hgauftr[hearingAidFields(side).price] + hgauftr[earMouldFields(side).price];
}

void preisberech(Session& session, OrderKind kind) {
  if (kind == OrderKind::Spectacles) namePairs(session);
  if (kind != OrderKind::ContactLenses) return;
  const auto order = session.fileselect<Cauftrag>();
  if (order.eof()) return;
  for (const Side side : bothSides) priceContactLens(order, contactLensFields(side));
}

}  // namespace accounts
