/*
 * Chooses grid columns for the stock or catalogue table being listed and turns typed text into a
 * filter over those columns. Columns are matched to the table by field name, so a few shared lists
 * serve tables with different fields. In the search box, typing, changing and Enter all end in
 * search(), which calls the owner's `narrow` callback only when the trimmed text is new. That
 * callback is expected to ask condition() for the filter, and condition() works from the text kept
 * in `searched_`.
 */
#include "stock/windows/article_list.h"

#include "data/tables/stock/clartik.h"
#include "data/tables/stock/cppaket.h"
#include "data/tables/stock/hggeraet.h"
#include "data/tables/stock/item_stock.h"
#include "data/tables/stock/otoartik.h"
#include "data/tables/stock/quantity_stock.h"
#include "frame/ui.h"
#include "stock/rules/articles.h"

namespace stock {
namespace {

constexpr int typingPauseMs = 250;

struct Known {
  const char* caption;
  FieldInfo field;
  int chars;
  bool stretch = false;
};

const std::vector<Known> itemColumns{
    {"Lieferant", ItemStock::firm_nam, 11},     {"Linie", ItemStock::unfirm_nam, 12, true},
    {"Modell", ItemStock::fa_modell, 14, true}, {"Farbe", ItemStock::fa_farbe, 12, true},
    {"Grösse", ItemStock::fa_grosse, 9},        {"VK-Preis", ItemStock::fa_vk_prei, 9}};
const std::vector<Known> lensColumns{{"Lieferant", Clartik::handler, 10},
                                     {"Bezeichnung", Clartik::bez, 22, true},
                                     {"BC", Clartik::bas1, 5},
                                     {"Sph", Clartik::sta, 6},
                                     {"Cyl", Clartik::cyl, 6},
                                     {"Achse", Clartik::ax, 5},
                                     {"Dm", Clartik::dur, 6},
                                     {"Add", Clartik::add, 5},
                                     {"Einheit", Clartik::einheit, 8},
                                     {"VK-Preis", Clartik::vk_preis, 9},
                                     {"Bestand", QuantityStock::bestand, 7}};
// One list serves several tables: "Lieferant" stands here three times with different fields, and
// only entries whose field the table has become columns.
const std::vector<Known> otherColumns{{"Nummer", Cppaket::pkt_nr, 8},
                                      {"Paket", Cppaket::pktname, 30, true},
                                      {"Preis", Cppaket::pkt_preis, 9},
                                      {"Gerätenummer", Hggeraet::hg_nr, 13},
                                      {"Lieferant", Hggeraet::hg_lief, 10},
                                      {"Marke", Hggeraet::hg_marke, 10},
                                      {"Modell", Hggeraet::hg_model, 12, true},
                                      {"Bezeichnung", Hggeraet::hg_bez, 12, true},
                                      {"Farbe", Hggeraet::hg_farbe, 8},
                                      {"VK-Preis", Hggeraet::hg_vk, 9},
                                      {"Lieferant", Otoartik::se_lief, 11},
                                      {"Form", Otoartik::se_form, 14},
                                      {"Material", Otoartik::se_mat, 12},
                                      {"Lieferant", GoodsFields::handler, 11},
                                      {"Gruppe", GoodsFields::gruppe, 13, true},
                                      {"Artikel", GoodsFields::artikel, 14, true},
                                      {"Bezeichnung", GoodsFields::bez, 22, true},
                                      {"VK-Preis", GoodsFields::vk_preis, 9},
                                      {"Bestand", QuantityStock::bestand, 7}};

}  // namespace

bool holdsLenses(const TableDef& table) { return table.name == "clager" || table.name == "clartik"; }

std::vector<GridColumn> articleColumns(const TableDef& table) {
  std::vector<GridColumn> columns;
  // Skips a column whose field the table lacks, so a table without `bestand` simply has no
  // "Bestand" column. The grid gets the table's own field, not the one written in the list.
  const auto add = [&](const Known& known) {
    const FieldInfo* field = table.find(known.field.name);
    if (!field) return;
    columns.push_back({.caption = known.caption, .field = *field, .chars = known.chars, .stretch = known.stretch});
  };
  add(table.find("lg_nr") ? Known{"Lagernr.", Hggeraet::lg_nr, 9} : Known{"Art.Nr.", ArticleFields::art_nr, 9});
  // The field `fa_modell` marks a table of single pieces and is tested first; lenses are told by
  // table name, and whatever is left gets the mixed list.
  for (const Known& known : table.find("fa_modell") ? itemColumns : holdsLenses(table) ? lensColumns : otherColumns) {
    add(known);
  }
  if (table.name == "plager" || table.name == "pfartik") add({"ml", GoodsFields::ml, 5});
  if (table.name == "artikel") add({"Gerätenr.", QuantityStock::ger_nr, 10});
  add({"Fil.", StockFields::filiale, 4});
  return columns;
}

ArticleSearchBox::ArticleSearchBox(Grid* list, std::function<void()> narrow)
    : list_(list), box_(ui::textInput("txtSuche", 80)), narrow_(std::move(narrow)) {
  // Each keystroke restarts the single-shot timer, so three letters typed 100 ms apart cause one
  // search, 250 ms after the last.
  pause_.setSingleShot(true);
  pause_.callOnTimeout([this] {
    guarded([this] { search(); });
    refreshSoon();
  });
  // Searches at once instead of waiting for the pause, so the focus is decided on the current
  // result. With no hit the focus stays in the box and the user can correct the text.
  const auto toList = [this] {
    search();
    if (!list_->source().eof()) list_->setFocus();
  };
  box_->hint("Nummer, Barcode, Lieferant, Modell …")->wide();
  box_->onType([this] { pause_.start(typingPauseMs); })->onChange([this] { search(); });
  box_->onEnter(toList)->onKey(Qt::Key_Down, toList);
}

void ArticleSearchBox::search() {
  // Stopping the timer keeps a pending pause from searching again. The exchange stores the new
  // text and yields the old one, so "ray" followed by "ray " does not filter twice.
  pause_.stop();
  if (std::exchange(searched_, box_->text().trimmed()) != box_->text().trimmed()) narrow_();
}

// Records the text as already searched before the box gets it, so a change reported by the box
// finds nothing new. `narrow` is not called here; the caller has to filter the list itself.
void ArticleSearchBox::setText(const QString& text) {
  pause_.stop();
  searched_ = text.trimmed();
  box_->setValue(searched_);
  box_->reload();
}

// Searches just the columns the grid shows, including those a caller supplied, and skips columns
// without a field. It uses the last searched text, so text still waiting for the pause has no
// effect yet.
Condition ArticleSearchBox::condition() const {
  std::vector<FieldInfo> fields;
  for (const GridColumn& column : list_->columns()) {
    if (column.field) fields.push_back(*column.field);
  }
  return matchesSearch(list_->source().table(), fields, searched_);
}

}  // namespace stock
