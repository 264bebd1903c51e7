/*
 * Builds the supplier box and the price group that article forms share, bound to the current
 * record of the article cursor. priceFieldsOf() translates the stock's layout into field names, so
 * the price logic is written once. A changed purchase price sets the sale price through the
 * supplier's factor and, for a stock table, the net price too; leaving the bonus sets the net
 * price alone.
 */
#include "stock/windows/entry_controls.h"

#include "data/tables/stock/item_stock.h"
#include "data/tables/stock/quantity_stock.h"
#include "data/tables/suppliers/firmen.h"
#include "frame/access/purchase_prices.h"
#include "frame/contracts/stock.h"
#include "frame/dialogs/pick_list.h"
#include "frame/windows.h"
#include "stock/rules/prices.h"

namespace stock {
namespace {

struct PriceFields {
  FieldOf<QString> supplier, line;
  FieldOf<Decimal> purchase, bonus, net, sale;
};

// The values are matched to PriceFields by position, so both lists must keep the order supplier,
// line, purchase, bonus, net, sale.
PriceFields priceFieldsOf(const Stock& stock) {
  using Item = ItemStock;
  using Goods = QuantityStock;
  if (stock.layout == Layout::Items) {
    return {Item::firm_nam, Item::unfirm_nam, Item::fa_ek_prei, Item::bonus, Item::nettoek, Item::fa_vk_prei};
  }
  return {Goods::handler, Goods::gruppe, Goods::ek_preis, Goods::bonus, Goods::netto_ek, Goods::vk_preis};
}

/// Sets the sale price from the factor, whose bonus is taken too while the article has none.
void vkberech(const Session& session, const Stock& stock, const AnyCursor& article) {
  const PriceFields fields = priceFieldsOf(stock);
  const Record row = article.record();
  const Row<FactorFields> factor = factorFor(session, stock, row[fields.supplier], row[fields.line]);
  const Decimal price = salePrice(session, factor, row[fields.purchase]);
  // A price of zero leaves the article untouched, including a sale price and bonus it already has.
  if (price.isZero()) return;
  article.setValue(fields.sale, price);
  // A bonus other than zero is kept, so one entered by hand is not overwritten by the factor's.
  if (row[fields.bonus].isZero()) article.setValue(fields.bonus, factor[FactorFields::bonus]);
}

}  // namespace

// The picker runs long after this function has returned and holds references to `session` and
// `stock`, so both must outlive the box.
TextBox* supplierBox(Session& session, const Stock& stock, const AnyCursor& article, const FieldInfo& field) {
  TextBox* box = ui::edit(article, field)->chars(22)->wide();
  return box->withPicker("Lieferant wählen", [&session, &stock, box] {
    // The suppliers' flags are named like the stocks.
    const FieldInfo* flag = tableOf<Firmen>()->find(stock.table->name);
    // Offers the suppliers whose flag for this stock is not empty. A stock without a flag of its
    // own name falls back to `handel`.
    const auto suppliers = session.newCursor<Firmen>(!Condition(flag ? *flag : Firmen::handel, Condition::Test::Empty));
    // If no supplier carries the flag, the filter is dropped and the whole table is offered
    // instead of an empty list.
    if (suppliers.isEmpty()) suppliers.setFilter({});
    suppliers.neworderset(Firmen::by_kurzname);
    const bool chosen = popupedit(suppliers,
                                  {{.caption = "Lieferant", .field = Firmen::kurzname},
                                   {.caption = "Firma", .field = Firmen::titel, .chars = 30},
                                   {.caption = "Ort", .field = Firmen::ort, .chars = 18}},
                                  {.seek = box->text()});
    if (chosen) box->enter(suppliers[Firmen::kurzname]);
  });
}

QWidget* priceGroup(Session& session, const Stock& stock, const AnyCursor& article) {
  const PriceFields fields = priceFieldsOf(stock);
  const auto edit = [&](const FieldInfo& field, const char* name) {
    return ui::edit(article, field)->named(name)->chars(10);
  };
  // The handlers keep their own copy of the cursor but refer to `session` and `stock`, which must
  // live as long as the group.
  const auto reprice = [&session, &stock, article] { vkberech(session, stock, article); };
  const auto setNet = [=] {
    article.setValue(fields.net, netPrice(article.record()[fields.purchase], article.record()[fields.bonus]));
  };
  // On a delivery note only leaving the bonus sets the net price.
  const auto followPurchase = [=, isStocked = stockOfTable(article.table().name) != nullptr] {
    // The factor goes first because it may fill in a missing bonus that the net price needs. With
    // bonus 0 and a factor bonus of 10, the net price is worked out with 10; the other way round
    // it would use 0.
    reprice();
    if (isStocked) setNet();
  };
  // Merely passing through must not undo a sale price that was set by hand.
  TextBox* purchase = guardingPurchasePrice(edit(fields.purchase, "txtekpreis")->onChange(followPurchase)->onLeave([=] {
    if (article.value(fields.sale).isEmpty()) reprice();
  }));
  TextBox* bonus = edit(fields.bonus, "txteinbonus")->onLeave(setNet);
  auto* factor = ui::button("cmdFaktor", "VK Preis Faktor", [&stock, article] { editFactor(stock, article.record()); });
  // Qt::ClickFocus takes the button out of the tab order, so Tab does not stop at it while prices
  // are entered.
  factor->withIcon("percent")->setFocusPolicy(Qt::ClickFocus);
  return ui::group("Preise",
                   ui::column({ui::fields({{"EK-Preis", purchase},
                                           {"Bonus", ui::row({bonus, "%"})},
                                           {"NettoNetto", guardingPurchasePrice(edit(fields.net, "txtnettoek"))},
                                           {"VK-Preis", edit(fields.sale, "txtVkPreis")}}),
                               ui::row({factor, purchasePricesSignIn()})}));
}

// Opens the factor window for this article's stock table, supplier and line, the same three things
// vkberech() looks the factor up by. The article itself is only read.
void editFactor(const Stock& stock, const Record& article) {
  const PriceFields fields = priceFieldsOf(stock);
  DoForm(windows::wFaktor, {stock.table->name, article[fields.supplier], article[fields.line]});
}

}  // namespace stock
