/*
 * Adds up one order's price row: the goods always count, the further charges only where
 * AmountParts asks for them.
 */
#include "data/procedures/order_amounts.h"

#include "data/tables/orders/aufpreis.h"
#include "data/tables/orders/cauftrag.h"
#include "data/tables/orders/hgauftr.h"

namespace {

std::vector<FieldInfo> goodsOf(OrderKind kind) {
  switch (kind) {
    case OrderKind::Spectacles:
      return {Aufpreis::pr_f1, Aufpreis::pr_gr1, Aufpreis::pr_gl1, Aufpreis::pr_f2, Aufpreis::pr_gr2, Aufpreis::pr_gl2};
    case OrderKind::ContactLenses: return {Cauftrag::pr_cl_re, Cauftrag::pr_cl_li};
    // Takes in OrderKind::None as well as hearing aids.
    default: return {Hgauftr::pr_hg01, Hgauftr::pr_hg02, Hgauftr::pr_sere, Hgauftr::pr_seli};
  }
}

}  // namespace

Decimal orderAmount(const Session& session, OrderKind kind, qint64 lf_nr, const AmountParts& parts) {
  // The kind chooses both the table here and the goods fields below, so chargesTable and goodsOf
  // must agree for each kind.
  const auto prices = session.rows<OrderCharges>(chargesTable(kind), OrderCharges::lf_nr == lf_nr).first();
  if (!prices) return {};
  Decimal amount;
  for (const FieldInfo& field : goodsOf(kind)) amount += prices->value(field).toDecimal();
  const auto part = [&](bool chosen, const FieldInfo& field) {
    return chosen ? prices->value(field).toDecimal() : Decimal();
  };
  // Goods of 300 with `kk_sb` 20 and `kk_za` 100 make 220; a chosen discount of 30 then leaves
  // 190.
  amount += part(parts.insurer, OrderCharges::kk_sb) - part(parts.insurer, OrderCharges::kk_za);
  amount += part(parts.refraction, OrderCharges::refrak) + part(parts.work, OrderCharges::arbeit);
  amount += part(parts.tradeGoods, OrderCharges::handel) + part(parts.other, OrderCharges::sonsti);
  return amount - part(parts.discount, OrderCharges::nachl);
}
