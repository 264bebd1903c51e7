/*
 * Writes down the purchase value of a count's articles, either row by row in the grid or in one go
 * for a year. The constructor looks the count up by the name of its table; without one it builds
 * no controls, and `Init` refuses the window. Both ways pass the percentage to the stock count
 * functions and then read the rows again, so that the grid shows what was stored.
 */
#include "core/dates.h"
#include "core/numbers.h"
#include "data/tables/stock/item_stock.h"
#include "data/tables/stock/quantity_stock.h"
#include "frame/access/purchase_prices.h"
#include "frame/contracts/stock.h"
#include "frame/controls/grid.h"
#include "frame/form.h"
#include "frame/message_box.h"
#include "stock/counts/rules/stock_counts.h"
#include "stock/counts/windows/count_columns.h"

namespace stock {
namespace {

/// The write-down of a closed count: a percentage per row, or for every row of a year of purchase (of last receipt for
/// quantities), with the written-down value beside the purchase value.
class WriteDownWindow : public Form {
 public:
  explicit WriteDownWindow(const windows::WriteDownArguments& arguments)
      : Form({.name = "abwert", .caption = "Abwerten", .size = {900, 640}}),
        table_(arguments.table),
        count_(findCountOfTable(session(), arguments.table)),
        rows_(count_ ? session().cursor(count_->table->name) : AnyCursor::workingList(tableOf<ItemStock>())) {
    // From here on the code uses `count_` without a test. `rows_` has an empty list as a stand-by,
    // because a cursor member needs some source even when no count was found.
    if (!count_) return;
    contsteuerbutton().setHeadline(
        QString("Abwerten · %1 · per %2")
            .arg(countCaption(count_->stock, count_->entry[Inventur::inventur]), formatDate(arguments.reference)));
    // Quantity rows with no counted pieces are left out, as there is nothing of them to write
    // down.
    if (count_->stock.layout == Layout::Quantities) rows_.setFilter(QuantityStock::inventur > 0);
    rows_.first();
    grid_ = new Grid("grdAbwerten", rows_, columns());
    grid_->setEmptyText("Keine Artikel");
    // Preset to the year before: opened in 2026 it shows 2025.
    year_ = ui::numberInput("txtJahr", 4, 0)->withValue(today().year() - 1)->tip("0 für alle Jahre");
    percent_ = ui::numberInput("txtProzent", 6, 2)->withValue(20);
    auto* apply = ui::button("cmdAbwerten", "Abwerten", [this] { writeDownYear(); })->primary();
    setContent(ui::column({ui::grow(grid_), ui::row({count_->stock.layout == Layout::Quantities ? "Jahr des Zugangs"
                                                                                                : "Jahr des Einkaufs",
                                                     year_, "um", percent_, "%", apply, ui::stretch()})}));
    setbuttons({{Cmd::Close, "zurück", "zurück"}});
  }

 private:
  bool Init() override {
    if (!count_) refuse("leider nicht " + table_);
    return count_.has_value();
  }

  std::vector<GridColumn> columns() {
    const bool quantities = count_->stock.layout == Layout::Quantities;
    std::vector<GridColumn> columns{{.caption = "Art.Nr.", .field = ArticleFields::art_nr, .chars = 10}};
    if (quantities) {
      columns.push_back({.caption = "Zugang", .field = QuantityStock::zu_dat});
      columns.push_back({.caption = "Stück", .field = QuantityStock::inventur, .chars = 6});
      columns.push_back({.caption = "Netto-EK", .field = QuantityStock::netto_ek});
    } else {
      columns.push_back({.caption = "EK-Datum", .field = ItemStock::ek_datum});
      columns.push_back({.caption = "Netto-EK", .field = ItemStock::nettoek});
    }
    columns.push_back({.caption = "Abw. %",
                       .field = ItemStock::aw_proz,
                       .chars = 7,
                       .editable = true,
                       .store = [this](const Value& percent) { writeDownCurrent(percent.toDecimal()); }});
    // Quantities and items keep the written-down price in different fields, so the layout decides
    // which one is shown.
    columns.push_back({.caption = "abgewertet",
                       .field = quantities ? FieldInfo(QuantityStock::aw_preis) : FieldInfo(ItemStock::fa_aw_prei)});
    return guardingPurchasePrices(columns);
  }

  void writeDownCurrent(Decimal percent) {
    // Writes down the row the cursor stands on. The requery then fetches the written-down value,
    // which is worked out outside this window.
    writeDownRow(session(), *count_, rows_.record(), percent);
    rows_.requery();
    grid_->refresh();
  }

  void writeDownYear() {
    guarded([&] {
      const Decimal percent = percent_->value().toDecimal();
      // Returns the number of rows written down, which the message reports. If it throws, the
      // requery and the message are skipped.
      const qint64 rows = writeDown(session(), *count_, int(year_->value().toInt()), percent);
      rows_.requery();
      grid_->refresh();
      inform(QString("%1 Artikel wurden um %2 % abgewertet.").arg(rows).arg(formatNumber(percent, 2)), "Info");
    });
  }

  QString table_;
  std::optional<StockCount> count_;
  AnyCursor rows_;
  Grid* grid_;
  TextBox* year_;
  TextBox* percent_;
};

/// A frame count of the sample shop, begun for the picture.
windows::WriteDownArguments sampleCount() {
  // One item is counted so that the grid has a row to show. The session ends with this function;
  // the result carries only the table's name and the reference.
  Session session;
  const StockCount count = beginCount(session, stockOf(StockKind::Frames), 1);
  countItem(session, count, "10000001");
  return {count.table->name, count.reference()};
}

}  // namespace

REGISTER_WINDOW(WriteDownWindow, windows::abwert, sampleCount);

}  // namespace stock
