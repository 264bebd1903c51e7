/*
 * Builds receipt lines and keeps their amounts consistent. What is typed or scanned goes through
 * articleLine(), which looks the article up, fills a line from its goods group and its stock
 * record, and notes where in the stock it came from; addLine() then uses that origin to merge
 * equal goods and to keep a single piece from being entered twice. Quantity, price and discount
 * are set through reprice(), so that the totals follow from them.
 */
#include "money/register/rules/receipt_lines.h"

#include "accounts/positions/rules/goods_groups.h"
#include "core/error.h"
#include "core/messages.h"
#include "core/settings.h"
#include "core/text.h"
#include "data/tables/stock/quantity_stock.h"
#include "stock/lookup/rules/article_lookup.h"
#include "stock/rules/articles.h"

namespace money {
namespace {

using B = Bonstati;
using accounts::FixedGroup;

constexpr char unknownSupplier[] = "unknown";

QString orUnknown(const QString& name) { return isBlank(name) ? unknownSupplier : name; }

// False as well for a line without a stock table, such as that of a payment share.
bool isSinglePiece(const ReceiptLine& line) {
  const stock::Stock* stock = stock::stockOfTable(line[B::lagertab]);
  return stock && stock->layout == stock::Layout::Items;
}

Row<Wgruppen> usualGroup(const accounts::GoodsGroups& groups, StockKind kind) {
  switch (kind) {
    case StockKind::Frames: return groups.fixed(FixedGroup::Frame);
    case StockKind::Sunglasses: return groups.fixed(FixedGroup::Sunglasses);
    case StockKind::ContactLenses: return groups.fixed(FixedGroup::ContactLens);
    case StockKind::CareProducts: return groups.fixed(FixedGroup::CareProduct);
    default: return groups.defaultOf(PositionType::TradeGoods, OrderKind::Spectacles);
  }
}

ReceiptLine pieceLine(const Row<ItemStock>& piece, const Row<Wgruppen>& group, const VatRates& rates) {
  using I = ItemStock;
  if (piece[I::vk_datum].isValid()) throw Refusal(stock::soldFrameText(piece));
  if (piece[I::retour].isValid()) throw Refusal("Dieser Artikel wurde an den Lieferanten zurückgeschickt.");
  ReceiptLine line = groupLine(group, piece[I::fa_vk_prei], rates);
  line.assign({B::artikel.to(joinFilled({piece[I::firm_nam], piece[I::unfirm_nam], piece[I::fa_modell]})),
               B::handler.to(orUnknown(piece[I::firm_nam])), B::uhandler.to(orUnknown(piece[I::unfirm_nam])),
               B::modell.to(piece[I::fa_modell]), B::nettoek.to(piece[I::nettoek])});
  return line;
}

ReceiptLine goodsLine(const Row<QuantityStock>& goods, const Row<Wgruppen>& group, const VatRates& rates) {
  using S = QuantityStock;
  const QString name = goods[S::artikel].trimmed(), designation = goods[S::bez].trimmed();
  ReceiptLine line = groupLine(group, goods[S::vk_preis], rates);
  line.assign({B::artikel.to(designation.contains(name) ? designation : joinFilled({name, designation})),
               B::handler.to(orUnknown(goods[S::handler])), B::uhandler.to(orUnknown(goods[S::erzeuger])),
               B::modell.to(designation), B::nettoek.to(goods[S::netto_ek])});
  return line;
}

Record findForSale(const Session& session, const QString& entered) {
  bool isNumber = false;
  const qint64 number = entered.toLongLong(&isNumber);
  // Text that is no number can only be a frame's barcode. Zero and negative numbers are looked up
  // nowhere and end in the Refusal below.
  if (!isNumber) return stock::frameToSellByTextBarcode(session, entered);
  if (number > 0) {
    if (const auto own = stock::findInAnyStock(session, number, oSettings.ShopNumber)) return *own;
    // In the selling branch only a record with a sale date field counts, thus a single piece;
    // goods kept by quantity are sold from this shop's own stock.
    const auto other = stock::findInAnyStock(session, number, stock::sellingBranch());
    if (other && other->has(ItemStock::vk_datum)) return *other;
  }
  throw Refusal(QString("Der Artikel %1 wurde im Lager dieser Filiale nicht gefunden.").arg(entered));
}

}  // namespace

Row<Wgruppen> programGroup(const Session& session, const QString& shortName) {
  using W = Wgruppen;
  if (const auto group = session.find<W>(W::kurznam == shortName)) return *group;
  const bool deposit = shortName == depositGroup;
  // Without a stored group a row is made up in memory and not saved. Only the deposit's bears VAT;
  // a payment share must not, because the lines it settles already do.
  return {W::kurznam.to(shortName), W::gruppe.to(deposit ? "Anzahlung" : "Zahlung"), W::nullmwst.to(!deposit)};
}

ReceiptLine groupLine(const Row<Wgruppen>& group, Decimal price, const VatRates& rates) {
  using W = Wgruppen;
  ReceiptLine line{B::artikel.to(group[W::gruppe]),    B::kurznam.to(group[W::kurznam]),
                   B::gruppe.to(group[W::gruppe]),     B::zeiggruppe.to(group[W::zeiggruppe]),
                   B::warenart.to(group[W::warenart]), B::handler.to(unknownSupplier),
                   B::uhandler.to(unknownSupplier),    B::p_mwst.to(vatRateOf(group, rates))};
  // The line has no quantity and no stock table yet, so this sets the purchase price to 0 and
  // cannot fail as a single piece; callers fill in both afterwards.
  reprice(line, 1, price, 0);
  return line;
}

ReceiptLine articleLine(const Session& session, const QString& entered, const VatRates& rates) {
  const Record article = findForSale(session, entered.trimmed());
  const stock::Stock& from = *stock::stockOfTable(article.table().name);
  if (from.layout == stock::Layout::Devices) throw Refusal("Hörgeräte werden über ihren Auftrag kassiert.");

  const accounts::GoodsGroups groups(session);
  const auto usual = usualGroup(groups, from.kind);
  ReceiptLine line =
      from.layout == stock::Layout::Items
          ? pieceLine(Row<ItemStock>(article), usual, rates)
          : goodsLine(Row<QuantityStock>(article),
                      groups.find(Wgruppen::kurznam, article[QuantityStock::kurznam]).value_or(usual), rates);
  // Comes last, since addLine() and isSinglePiece() go by these fields: from here on a single
  // piece refuses any quantity but 1.
  line.assign({B::art_nr.to(article[ArticleFields::art_nr]), B::lagertab.to(article.table().name),
               B::lagerrec.to(article.recno())});
  return line;
}

// Answers the index of the line that now holds the goods, be it an older one or the new one at the
// end. A line without a stock record is always appended.
size_t addLine(Rows<B>& lines, const ReceiptLine& line) {
  for (size_t i = 0; i < lines.size() && line[B::lagerrec] != 0; ++i) {
    ReceiptLine& other = lines[i];
    if (other[B::lagertab] != line[B::lagertab] || other[B::lagerrec] != line[B::lagerrec]) continue;
    // Comes before the next check, so that a single piece is refused even where its other line
    // belongs to an order or is a return.
    if (isSinglePiece(line)) throw Refusal("Dieses Stück steht bereits auf dem Bon.");
    // Returns and lines of an order stay as they are; the search goes on for a plain sale line of
    // the same goods.
    if (other[B::stk] < 0 || other[B::lf_nr] != 0) continue;
    // The older line's list price and discount hold for the added pieces too: 2 at 20.00 less 25 %
    // plus 1 more become 3 at 15.00, in all 45.00.
    reprice(other, other[B::stk] + line[B::stk], listPrice(other), other[B::proznachl]);
    return i;
  }
  lines.push_back(line);
  return lines.size() - 1;
}

Decimal listPrice(const ReceiptLine& line) {
  // `preis` is already discounted and rounded, so the list price is taken from the undiscounted
  // total: 60.00 for 3 pieces gives 20.00, where `preis` says 15.00. Without a discount both are
  // the same.
  return line[B::proznachl].isZero() || line[B::stk] == 0 ? line[B::preis] : line[B::bttobetrag] / line[B::stk];
}

// The list price is that of one piece before the discount. A negative quantity is allowed for
// goods kept by quantity and turns the totals negative, while the price per piece keeps its sign.
void reprice(ReceiptLine& line, qint64 quantity, Decimal listPrice, Decimal discountPercent) {
  if (quantity == 0) throw Refusal("Die Menge darf nicht 0 sein.");
  if (quantity != 1 && isSinglePiece(line)) throw Refusal("Dieser Artikel ist ein Einzelstück.");
  if (discountPercent < 0 || discountPercent > 100) throw Refusal("Der Rabatt muss zwischen 0 und 100 % liegen.");
  // Rounded per piece and only then multiplied, so that `betrag` is exactly the shown price times
  // the quantity.
  const Decimal price = (listPrice * (100 - discountPercent) / 100).rounded();
  // `nettoek` holds the purchase price of all pieces and has to be brought down to one before it
  // is scaled: 8.00 for 2 becomes 12.00 for 3. A new line has quantity 0, which must not be
  // divided by.
  const Decimal purchase = line[B::stk] == 0 ? 0 : line[B::nettoek] / line[B::stk];
  // On a copy: an amount that is too large for its field leaves the line as it was.
  ReceiptLine changed = line;
  changed.assign({B::stk.to(quantity), B::preis.to(price), B::betrag.to(price * quantity),
                  B::bttobetrag.to(listPrice * quantity), B::proznachl.to(discountPercent),
                  B::nettoek.to(purchase * quantity)});
  line = changed;
}

Decimal vatOf(const ReceiptLine& line) { return vatIn(line[B::betrag], line[B::p_mwst]); }

}  // namespace money
