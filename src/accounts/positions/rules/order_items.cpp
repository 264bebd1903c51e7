/*
 * Turns an order's fields into the items its account positions are made from, and fills in group
 * fields of contact-lens orders. Each kind of order has fixed places, and each place yields an
 * item even when it is empty; a flag in the item tells whether anything was entered there. Field
 * tables chosen by pair and side let one function serve all places of a sort. Frames, spectacle
 * lenses, devices and ear moulds share `Piece`, while contact lenses have quantities and groups of
 * their own.
 */
#include "accounts/positions/rules/order_items.h"

#include "accounts/positions/rules/positions.h"
#include "core/text.h"
#include "data/tables/orders/contact_lens_fields.h"
#include "data/tables/orders/hearing_aid_fields.h"
#include "data/tables/orders/spectacle_fields.h"

namespace accounts {
namespace {

using K = Konto;

/// The values of an item that comes as one piece.
struct Piece {
  qint64 number;
  QString text;
  Decimal price, netPurchasePrice, bonus, purchasePrice = 0, awPrice = 0;

  // The quantity is always 1 and the unit empty. Only the selling price takes the group's sign;
  // purchase prices and bonus stay as they are.
  std::vector<Assignment> values(const Row<Wgruppen>& group) const {
    return {K::art_nr.to(number),
            K::artikel.to(text),
            K::preis.to(signedFor(group, price)),
            K::stk.to(1),
            K::einheit.to(""),
            K::nettoek.to(netPurchasePrice),
            K::bonus.to(bonus),
            K::ekpreis.to(purchasePrice),
            K::awpreis.to(awPrice)};
  }
  // A price alone is enough, so that an amount without a description still counts as an item.
  bool isNamedOrPriced() const { return !isBlank(text) || !price.isZero(); }
};

OrderItem frameItem(const OrderRecords& order, const GoodsGroups& groups, Pair pair) {
  const FrameFields& frame = frameFields(pair);
  const Record &head = order.head, &charges = order.charges, &stock = order.frames;
  const Piece piece{stock[frame.articleNumber],    head[frame.text],   charges[frame.price],
                    stock[frame.netPurchasePrice], stock[frame.bonus], stock[frame.purchasePrice],
                    stock[frame.awPrice]};
  // The leading digit of an eight-digit number decides: 21234567 / 10,000,000 is 2 and gives
  // sunglasses, 11234567 gives 1 and a frame. A frame without a number, 0, is a frame too.
  const auto group = groups.fixed(piece.number / 10'000'000 == 2 ? FixedGroup::Sunglasses : FixedGroup::Frame);
  return {frame.position, piece.number != 0 || piece.isNamedOrPriced(), group, piece.values(group)};
}

OrderItem lensItem(const OrderRecords& order, const GoodsGroups& groups, Pair pair, Side side) {
  const LensFields& lens = lensFields(pair, side);
  const Record &head = order.head, &charges = order.charges;
  const auto group = groups.fixed(FixedGroup::SpectacleLens);
  // A lens has no article number here, so the group's number stands in. That number is never 0,
  // which is why it does not count as a sign that a lens was entered.
  const Piece piece{group[Wgruppen::nummer], head[lens.text], charges[lens.price], order.frames[lens.netPurchasePrice],
                    order.frames[lens.bonus]};
  return {lens.position, piece.isNamedOrPriced(), group, piece.values(group)};
}

// The short name goes before the full name. Blank fields find nothing, so an order that names
// neither gives none.
std::optional<Row<Wgruppen>> namedGroup(const Record& order, const ContactLensFields& lens, const GoodsGroups& groups) {
  const auto byShortName = groups.find(Wgruppen::kurznam, order[lens.groupShortName]);
  return byShortName ? byShortName : groups.find(Wgruppen::gruppe, order[lens.group]);
}

/// A lens that was typed names no group of its own, but its priced line has the short name of one.
Row<Wgruppen> lensGroup(const Record& order, const ContactLensFields& lens, const GoodsGroups& groups) {
  if (auto named = namedGroup(order, lens, groups)) return *named;
  // The last resort is the fixed contact-lens group, so that a lens always has a group.
  return groups.find(Wgruppen::kurznam, order[lens.lineShortName]).value_or(groups.fixed(FixedGroup::ContactLens));
}

/// The order's own names stay, so that a group the shop typed in is kept with the position.
std::vector<Assignment> lensGroupValues(const Record& order, const ContactLensFields& lens,
                                        const Row<Wgruppen>& group) {
  // Decided field by field: an order with its own group name but no short name keeps the one and
  // takes the other from the group found.
  const auto either = [](const QString& own, const QString& ofGroup) { return isBlank(own) ? ofGroup : own; };
  return {K::kurznam.to(either(order[lens.groupShortName], group[Wgruppen::kurznam])),
          K::gruppe.to(either(order[lens.group], group[Wgruppen::gruppe])),
          K::warenart.to(either(group[Wgruppen::warenart], "K - Kontaktlinsen"))};
}

OrderItem contactLensItem(const Record& order, const GoodsGroups& groups, Side side) {
  const ContactLensFields& lens = contactLensFields(side);
  const Row<Wgruppen> group = lensGroup(order, lens, groups);
  const qint64 quantity = order[lens.quantity];
  // The order holds the amount for the whole quantity, the position a price for one: 60 for 4
  // pieces gives 15. A quantity of 0 gives 0 instead of a division by zero.
  const Decimal price = quantity == 0 ? 0 : signedFor(group, order[lens.amount]) / quantity;
  // The price before discount; without a unit price in the order, the price worked out above is
  // used.
  const Decimal gross = order[lens.unitPrice].isZero() ? price : signedFor(group, order[lens.unitPrice]);
  std::vector<Assignment> values{K::art_nr.to(order[lens.articleNumber]),
                                 K::artikel.to(order[lens.description]),
                                 K::preis.to(price),
                                 K::stk.to(quantity),
                                 K::einheit.to(order[lens.unit]),
                                 K::nettoek.to(order[lens.netPurchasePrice]),
                                 K::ekpreis.to(0),
                                 K::awpreis.to(0),
                                 K::bonus.to(order[lens.bonus]),
                                 K::proznachl.to(order[lens.discountPercent]),
                                 K::bttobetrag.to(gross)};
  // Appended to the item's values, so that the names in the order go along with the group.
  const auto names = lensGroupValues(order, lens, group);
  values.insert(values.end(), names.begin(), names.end());
  return {lens.position,
          order[lens.articleNumber] != 0 || !isBlank(order[lens.description]) || !order[lens.amount].isZero(), group,
          values};
}

/// A device or an ear mould.
template <class Fields>
OrderItem hearingItem(const Record& order, const Fields& item, const Row<Wgruppen>& group) {
  // The text joins description and number, so a device with only its number filled in still counts
  // as entered.
  const Piece piece{group[Wgruppen::nummer], joinFilled({order[item.text], order[item.number]}), order[item.price],
                    order[item.netPurchasePrice], order[item.bonus]};
  return {item.position, piece.isNamedOrPriced(), group, piece.values(group)};
}

}  // namespace

// The sequence is fixed: for spectacles each pair's frame comes before its lenses, and for hearing
// aids both devices come before both ear moulds.
std::vector<OrderItem> orderItems(const OrderRecords& order, const GoodsGroups& groups) {
  std::vector<OrderItem> items;
  if (order.ref.kind == OrderKind::Spectacles) {
    for (const Pair pair : bothPairs) {
      items.push_back(frameItem(order, groups, pair));
      for (const Side side : bothSides) items.push_back(lensItem(order, groups, pair, side));
    }
  } else if (order.ref.kind == OrderKind::ContactLenses) {
    for (const Side side : bothSides) items.push_back(contactLensItem(order.head, groups, side));
  } else {
    for (const Side side : bothSides)
      items.push_back(hearingItem(order.head, hearingAidFields(side), groups.fixed(FixedGroup::HearingAid)));
    for (const Side side : bothSides)
      items.push_back(hearingItem(order.head, earMouldFields(side), groups.fixed(FixedGroup::EarMould)));
  }
  return items;
}

// Gives only the fields that differ, so an order that already agrees with its groups gets an empty
// list and no needless change.
std::vector<Assignment> contactLensGroupFields(const Record& cauftrag, const GoodsGroups& groups) {
  std::vector<Assignment> values;
  for (const Side side : bothSides) {
    const ContactLensFields& lens = contactLensFields(side);
    // Only a group the lens itself names counts here; the short name of the priced line and the
    // fixed group are not tried, and such a lens is left alone.
    const auto group = namedGroup(cauftrag, lens, groups);
    if (!group) continue;
    const QString shortName = (*group)[Wgruppen::kurznam];
    // The group's `rechtext` is preferred, and its name is used where that is blank.
    const QString text = (*group)[isBlank((*group)[Wgruppen::rechtext]) ? Wgruppen::gruppe : Wgruppen::rechtext];
    if (cauftrag[lens.lineText] != text) values.push_back(lens.lineText.to(text));
    if (!sameText(cauftrag[lens.groupShortName], shortName)) values.push_back(lens.groupShortName.to(shortName));
  }
  return values;
}

}  // namespace accounts
