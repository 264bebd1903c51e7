/*
 * Builds the columns of the grid that lists a count, and the caption naming the stock and the
 * count. The stock's layout picks a table of captions, fields and widths; each entry becomes a
 * grid column with the caller's callbacks, and the finished list passes through the guard for
 * purchase prices.
 */
#include "stock/counts/windows/count_columns.h"

#include "data/tables/stock/hggeraet.h"
#include "data/tables/stock/inventur.h"
#include "data/tables/stock/item_stock.h"
#include "data/tables/stock/quantity_stock.h"
#include "frame/access/purchase_prices.h"

namespace stock {
namespace {

// One line of the tables below; the width holds 10 characters unless a line gives its own.
struct Column {
  const char* caption;
  FieldInfo field;
  int chars = 10;
};

// The order here is the order in the grid. The window tests find columns by their caption, so
// changing one breaks them.
std::vector<Column> columnsOf(const Stock& stock) {
  switch (stock.layout) {
    case Layout::Items:
      return {{"Art.Nr.", ItemStock::art_nr},         {"Lieferant", ItemStock::firm_nam, 12},
              {"Linie", ItemStock::unfirm_nam, 12},   {"Modell", ItemStock::fa_modell, 14},
              {"Farbe", ItemStock::fa_farbe},         {"Ek-Preis", ItemStock::fa_ek_prei, 9},
              {"Bonus", ItemStock::bonus, 6},         {"Netto-EK", ItemStock::nettoek, 9},
              {"Ek_Datum", ItemStock::ek_datum},      {"Vk_Datum", ItemStock::vk_datum},
              {"AW-Preis", ItemStock::fa_aw_prei, 9}, {"AW_Prozent", ItemStock::aw_proz, 6}};
    case Layout::Quantities:
      // The shrinkage comes from CountedQuantity, not from the fields of the stock table.
      return {{"art_nr", QuantityStock::art_nr},        {"Barcode", QuantityStock::barcode, 14},
              {"Firma", QuantityStock::handler, 12},    {"Gruppe", QuantityStock::gruppe, 12},
              {"Artikel", QuantityStock::artikel, 16},  {"Inventur", QuantityStock::inventur, 7},
              {"Bestand", QuantityStock::bestand, 7},   {"Schwund", CountedQuantity::schwund, 7},
              {"ek_preis", QuantityStock::netto_ek, 9}, {"Netto_ek", QuantityStock::netto_ek, 9},
              {"Bonus", QuantityStock::bonus, 6},       {"letzt_ek", QuantityStock::zu_dat},
              {"letzt_vk", QuantityStock::ab_dat},      {"Vk Preis", QuantityStock::vk_preis, 9},
              {"Aw Proz", QuantityStock::aw_proz, 6}};
    case Layout::Devices:
      return {{"Art.Nr.", Hggeraet::lg_nr},     {"Hg.Nr.", Hggeraet::hg_nr, 12},   {"Firma", Hggeraet::hg_lief, 12},
              {"Art", Hggeraet::hg_art},        {"Marke", Hggeraet::hg_marke, 12}, {"Modell", Hggeraet::hg_model, 12},
              {"Bez.", Hggeraet::hg_bez, 12},   {"EK", Hggeraet::hg_ek, 9},        {"Vk-Preis", Hggeraet::hg_vk, 9},
              {"EK-Datum", Hggeraet::hg_ekdat}, {"VK-Datum", Hggeraet::hg_vkdat},  {"Status", Hggeraet::hg_retour, 10}};
  }
  // Reached only for a value outside the three layouts; the grid then has no columns.
  return {};
}

}  // namespace

std::vector<GridColumn> countColumns(const Stock& stock, std::function<bool(const FieldInfo&)> editable,
                                     std::function<void()> edited) {
  std::vector<GridColumn> columns;
  for (const Column& column : columnsOf(stock)) {
    GridColumn shown{.caption = column.caption, .field = column.field, .chars = column.chars};
    // Predicate and field are captured by value, because the column lives in a temporary list that
    // ends with the loop. The record is ignored, so a field is editable in all rows or in none.
    // Without a predicate the callback stays unset.
    if (editable) shown.editable = [editable, field = column.field](const Record&) { return editable(field); };
    shown.edited = edited;
    columns.push_back(shown);
  }
  // Comes last, so that the guard sees the complete list.
  return guardingPurchasePrices(columns);
}

QString countCaption(const Stock& stock, const QString& description) {
  // Cuts the description at the first " /": "Inventur Fil01 2026 01 /lager" becomes "Inventur
  // Fil01 2026 01". A description without it is kept whole.
  return stock.name + " · " + description.section(" /", 0, 0).trimmed();
}

}  // namespace stock
