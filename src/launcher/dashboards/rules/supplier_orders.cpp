/*
 * Gathers the branch's undelivered goods from six order tables into one list of a common shape,
 * and finds the customer behind such a line. Each table is read by the same template and adds its
 * own wording and kind of goods. That kind, kept as a number in besttype, later decides in which
 * order table a missing customer is looked up.
 */
#include "launcher/dashboards/rules/supplier_orders.h"

#include "core/settings.h"
#include "core/text.h"
#include "data/tables/hearing/otofax.h"
#include "data/tables/orders/order_key.h"
#include "data/tables/orders/order_kind.h"
#include "data/tables/suppliers/bestell.h"
#include "data/tables/suppliers/cfax.h"
#include "data/tables/suppliers/fsfax.h"
#include "data/tables/suppliers/hfax.h"
#include "data/tables/suppliers/hgfax.h"

namespace launcher {
namespace {

using Line = Curbestsicht;

template <class T>
Rows<T> undelivered(const Session& session) {
  Condition pending = T::liefdat.isEmpty() && T::filiale == oSettings.ShopNumber;
  // The flag is tested at compile time, so that T::liefern is named just for tables built on
  // OrderLineFields.
  if constexpr (std::derived_from<T, OrderLineFields>) pending &= T::liefern == false;
  return session.rows<T>(pending).all();
}

/// The first digit of an article number tells its stock.
OrderedGoods goodsOfArticle(qint64 art_nr) {
  // The division leaves the first digit of an eight-digit number: 40000123 gives 4, jewellery.
  // Shorter numbers give 0 and count as trade goods.
  switch (art_nr / 10'000'000) {
    case 2: return OrderedGoods::Sunglasses;
    case 4: return OrderedGoods::Jewellery;
    case 5: return OrderedGoods::Watches;
    case 7: return OrderedGoods::CareProducts;
    default: return OrderedGoods::TradeGoods;
  }
}

// Equal sides are written once, so a pair of like lenses does not show its text twice.
QString eitherSide(const QString& right, const QString& left) {
  return right == left ? right : joinFilled({right, left}, " / ");
}

OrderKind orderKindFor(OrderedGoods goods) {
  switch (goods) {
    case OrderedGoods::Lenses:
    case OrderedGoods::Frames:
    case OrderedGoods::Sunglasses: return OrderKind::Spectacles;
    case OrderedGoods::ContactLenses: return OrderKind::ContactLenses;
    case OrderedGoods::HearingAids: return OrderKind::HearingAids;
    default: return OrderKind::None;
  }
}

}  // namespace

Rows<Line> pendingSupplierOrders(const Session& session) {
  Rows<Line> lines;
  // Hands back the line just appended, so that the caller can set further fields on it. Use the
  // reference at once, before the next line is added.
  const auto add = [&](const Record& source, OrderedGoods goods, const QString& text) -> Row<Line>& {
    Row<Line>& line = lines.emplace_back();
    line.copyFrom(source);
    return line.set(Line::besttype, int(goods)).set(Line::besttext, text);
  };
  for (const auto& row : undelivered<Bestell>(session)) {
    add(row, OrderedGoods::Lenses, eitherSide(row[Bestell::rglasbez], row[Bestell::lglasbez]))
        .set(Line::kommision, row[Bestell::kommtext])
        .set(Line::lie, eitherSide(row[Bestell::rlieferant], row[Bestell::llieferant]));
  }
  for (const auto& row : undelivered<Fsfax>(session)) {
    add(row, OrderedGoods::Frames,
        joinFilled({row[Fsfax::unfirm_nam], row[Fsfax::fa_modell], row[Fsfax::fa_farbe], row[Fsfax::fa_grosse]}));
  }
  for (const auto& row : undelivered<Hfax>(session))
    add(row, goodsOfArticle(row[Hfax::art_nr]), joinFilled({row[Hfax::artikel], row[Hfax::bez]}));
  for (const auto& row : undelivered<Cfax>(session))
    add(row, OrderedGoods::ContactLenses, joinFilled({row[Cfax::seite], row[Cfax::bez], row[Cfax::sta]}));
  for (const auto& row : undelivered<Hgfax>(session))
    add(row, OrderedGoods::HearingAids, eitherSide(row[Hgfax::txtbez_r], row[Hgfax::txtbez_l]));
  for (const auto& row : undelivered<Otofax>(session)) {
    // This table keeps the order number as olf_nr, so it is carried over to lf_nr by hand.
    add(row, OrderedGoods::EarMoulds, eitherSide(row[Otofax::se_bezr], row[Otofax::se_bezl]))
        .set(Line::lf_nr, row[Otofax::olf_nr]);
  }
  return lines;
}

qint64 getkd_nr_from_bestsicht(const Session& session, const Record& line) {
  const OrderKind kind = orderKindFor(OrderedGoods(line[Line::besttype]));
  // A customer on the line wins. Goods without an order kind, such as trade goods, end here too,
  // with 0 if no customer was noted.
  if (line[Line::kd_nr] != 0 || kind == OrderKind::None) return line[Line::kd_nr];
  // Order numbers are looked up in the table of one kind, so besttype must be right for the
  // customer to be found.
  const auto order = session.rows<OrderKey>(orderTable(kind), OrderKey::lf_nr == line[Line::lf_nr]).first();
  return order ? (*order)[OrderKey::kd_nr] : 0;
}

}  // namespace launcher
