/*
 * Adds up the prices of an order and works out which fields follow from prices the user typed. The
 * order kind decides which price fields count as goods; the other sums come from fields read alike
 * for each kind. `preisberech` stores nothing: its helpers compare or test the rows they are given
 * and append to one list of assignments, which the caller applies. Each rule therefore works on a
 * row that may hold input not yet saved.
 */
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

// `charges` must be a row of the table that belongs to `kind`, since a kind that is neither
// spectacles nor contact lenses is read through the hearing-aid fields.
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

/// Adds to `values` each of `fields` in which `priced` differs from `shown`.
void addChanged(std::vector<Assignment>& values, const Record& shown, const Record& priced,
                std::initializer_list<FieldInfo> fields) {
  for (const FieldInfo& field : fields) {
    if (!(priced.value(field) == shown.value(field))) values.push_back({field, priced.value(field)});
  }
}

// Fills only a blank text of a pair that costs something, so a text the user typed stays, and so
// does one whose pair has gone back to a total of 0.
void namePairs(const Session& session, const Record& head, const Record& charges, std::vector<Assignment>& values) {
  for (const Pair pair : bothPairs) {
    const PairFields& fields = pairFields(pair);
    if (pairTotal(charges, pair).isZero() || !isBlank(charges[fields.lineText])) continue;
    values.push_back(fields.lineText.to(pairLineText(session, head[fields.kindOfGlasses], pair)));
  }
}

void priceContactLens(const Record& shown, const ContactLensFields& lens, std::vector<Assignment>& values) {
  Row<Cauftrag> order(shown);
  // Comes before the amount is worked out: a trial lens gets unit price 0, hence amount 0, hence
  // empty line texts below.
  if (containsText(order[Cauftrag::reklamatio], u"PROBE")) order.set(lens.unitPrice, 0);
  const Decimal percent = isFirm("DORVANT") ? order[lens.discountPercent] : 0;
  // With unit price 30, quantity 6 and 10 percent this is 30 * 90 * 6 / 100 = 162; without the
  // percentage it is 180.
  order.set(lens.amount, order[lens.unitPrice] * (100 - percent) * order[lens.quantity] / 100);
  if (order[lens.amount].isZero()) {
    order.assign({lens.lineShortName.to(""), lens.lineText.to("")});
  } else if (isBlank(order[lens.lineShortName])) {
    // The short name alone decides: when it is blank, both texts are set, even over a filled line
    // text.
    order.assign({lens.lineShortName.to("KL"), lens.lineText.to("Kontaktlinsen")});
  }
  addChanged(values, shown, order, {lens.unitPrice, lens.amount, lens.lineShortName, lens.lineText});
}

}  // namespace

// The base is also 0 when the insurer's share covers the whole subtotal, so the test keeps the
// division from failing.
Decimal OrderTotals::discountPercent() const { return discountBase().isZero() ? 0 : discount * 100 / discountBase(); }

OrderTotals orderTotals(OrderKind kind, const Record& charges) {
  using C = OrderCharges;
  // `rest()` subtracts the deposit, so the negative sign for a "+" line makes it add: an amount of
  // 220 with 50 recorded leaves 270 instead of 170.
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

std::vector<Assignment> preisberech(const Session& session, OrderKind kind, const Record& head, const Record& charges) {
  std::vector<Assignment> values;
  if (kind == OrderKind::Spectacles) namePairs(session, head, charges, values);
  if (kind != OrderKind::ContactLenses) return values;
  for (const Side side : bothSides) {
    // The second side starts from the row with the first side's assignments in it, so its
    // comparison is with those values and not with the row as it came in.
    Record priced(charges);
    priced.assign(values);
    priceContactLens(priced, contactLensFields(side), values);
  }
  return values;
}

}  // namespace accounts
