/*
 * Shows the articles of one stock in a grid, narrowed by branch, stock state and search text, with
 * a total beneath. showStock opens a cursor for the stock, and each later change of a filter goes
 * through narrow, which sets the combined condition on that cursor and counts again. requery reads
 * the rows anew after a booking, and reveal loosens the filters that hide a given article before
 * going to it. showStock has to run before the others, since they need stock_ and its cursor.
 */
#include "stock/windows/stock_list.h"

#include "core/settings.h"
#include "data/tables/stock/hggeraet.h"
#include "data/tables/stock/quantity_stock.h"
#include "frame/access/purchase_prices.h"
#include "frame/controls/branch_choice.h"
#include "stock/rules/articles.h"

namespace stock {
namespace {

// The order decides when several dates are set: an item both returned and sold counts as sold.
// Commission is looked at last, for items with neither date.
QString itemState(const Record& item) {
  if (item[ItemStock::vk_datum].isValid()) return "verkauft " + item.value(ItemStock::vk_datum).toText();
  if (item[ItemStock::retour].isValid()) return "Retour " + item.value(ItemStock::retour).toText();
  return item[ItemStock::kom].isEmpty() ? "auf Lager" : "Kommission";
}

/// Those of the article search, and what only the staff see.
std::vector<GridColumn> deskColumns(const Stock& stock) {
  std::vector<GridColumn> columns = articleColumns(*stock.table);
  const auto add = [&](const char* caption, const FieldInfo& field, int chars) {
    columns.push_back({.caption = caption, .field = field, .chars = chars});
  };
  switch (stock.layout) {
    case Layout::Items:
      add("EK-Preis", ItemStock::fa_ek_prei, 9);
      add("EK-Datum", ItemStock::ek_datum, 10);
      add("Lfs.Nr.", ItemStock::lfsnr, 9);
      columns.push_back({.caption = "Status", .value = itemState, .chars = 17, .sortKeys = {ItemStock::vk_datum}});
      break;
    case Layout::Quantities:
      add("EK-Preis", QuantityStock::ek_preis, 9);
      add("Zugang", QuantityStock::zu_dat, 10);
      add("Abgang", QuantityStock::ab_dat, 10);
      break;
    case Layout::Devices:
      add("EK-Preis", Hggeraet::hg_ek, 9);
      add("Status", Hggeraet::hg_retour, 9);
      add("Kunde", Hggeraet::hg_name, 20);
  }
  // Applied last, so that it also covers price columns that came with the article search.
  return guardingPurchasePrices(columns);
}

}  // namespace

StockList::StockList(Session& session)
    : session_(session),
      grid_(new Grid("grdLager")),
      search_(grid_, [this] { narrow(); }),
      branch_(ui::comboInput("comboFiliale", branchChoices(session, AllBranches::Offered))
                  ->withValue(oSettings.ShopNumber)),
      state_(ui::optionInput("optBestand", numberedChoices({"auf Lager", "nicht auf Lager", "alle"}))),
      total_(ui::label({}, Label::Look::Strong)) {
  branch_->tip("Filiale")->onChange([this] { narrow(); });
  state_->onChange([this] { narrow(); });
  total_->named("lblSumme");
  // Grey marks rows that the stock's own rule calls not available, the same rule that inState
  // filters by.
  grid_->setSortable()->setEmptyText("Kein Artikel gefunden")->setRowLook([](const Record& row) {
    return CellLook{.text = stockOfTable(row.table().name)->available().matches(row) ? QColor() : QColor(Qt::gray)};
  });
  // The guard looks at the right while the columns are built, so they are built again after
  // signing in. Before the first showStock there is no stock to build them for.
  Button* signIn = purchasePricesSignIn([this] {
    if (stock_) grid_->setColumns(deskColumns(*stock_));
  });
  ui::fill(this, ui::column({ui::row({"Suche", search_.box(), branch_, state_}, 12), ui::grow(grid_),
                             ui::row({total_, ui::stretch(), signIn})}));
}

void StockList::showStock(const Stock& stock) {
  // Set first, because inState() below asks stock_ which articles are available.
  stock_ = &stock;
  search_.setText({});
  // An article that is sold out is still an article, and the one most likely to get a delivery.
  state_->setValue(int(stock.layout == Layout::Quantities ? State::All : State::InStock));
  // The search text has just been cleared, so branch and state make up the whole condition. The
  // chosen branch is kept from one stock to the next.
  const AnyCursor rows = session_.newCursor(stock.table, inBranch() && inState());
  rows.sortBy({stock.numberField()});
  rows.first();
  grid_->setSource(rows, deskColumns(stock));
  count();
  search_.box()->setFocus();
}

Condition StockList::inBranch() const { return atBranch(branch_->value().toInt()); }

Condition StockList::inState() const {
  // The option's number is cast to State, so the captions in the constructor have to keep the
  // order of that enum.
  const auto state = State(state_->value().toInt());
  if (state == State::All) return {};
  return state == State::InStock ? stock_->available() : !stock_->available();
}

void StockList::narrow() {
  articles().setFilter(inBranch() && inState() && search_.condition());
  count();
}

void StockList::count() {
  // Counted by the list's condition, not by where it stands: a list that began empty stands at its end still when a
  // delivery brings its first articles.
  const qint64 rows = articles().count();
  QString text = QString("%1 Artikel").arg(rows);
  // Pieces are added up just for stocks kept by quantity, and not for an empty list. Two articles
  // with 3 and 4 pieces give "2 Artikel · 7 Stück".
  if (rows > 0 && stock_->layout == Layout::Quantities) {
    text += QString(" · %1 Stück").arg(articles().sum(QuantityStock::bestand).toInt());
  }
  total_->setText(text);
}

void StockList::requery() {
  articles().requery();
  // The current row is kept while it still fits the filter. If it was deleted, or a booking took
  // it out of the chosen state, the list goes to its first row.
  if (articles().eof() || !articles().filter().matches(articles().record())) articles().first();
  count();
}

// Each filter is changed only if it hides the article. With branch 1 and "auf Lager" chosen, a
// sold item of branch 3 switches the branch to 3 and the state to all, while a search text that
// matches it stays.
void StockList::reveal(const Record& article) {
  if (!search_.condition().matches(article)) search_.setText({});
  if (!inBranch().matches(article)) branch_->setValue(article[StockFields::filiale]);
  if (!inState().matches(article)) state_->setValue(int(State::All));
  // The new condition has to be in force before go, or the row could still be outside the cursor's
  // rows.
  narrow();
  articles().go(article.recno());
  grid_->setFocus();
}

}  // namespace stock
