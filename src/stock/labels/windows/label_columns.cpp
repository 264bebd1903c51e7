/*
 * Builds the grid columns of the label window for each kind of queue and picks the tint of a row's
 * mark and branch cells. labelColumns() puts the mark box first, turns the queue's column table
 * into grid columns and passes the whole list through the purchase price guard. The tint is worked
 * out row by row, from the queue and the article number.
 */
#include "stock/labels/windows/label_columns.h"

#include "data/tables/stock/etartikel.h"
#include "data/tables/stock/ethoer.h"
#include "data/tables/stock/etlager.h"
#include "data/tables/stock/etsulag.h"
#include "data/tables/stock/label_queue.h"
#include "frame/access/purchase_prices.h"

namespace stock {
namespace {

struct Column {
  const char* caption;
  FieldInfo field;
  // Width for the table entries that give none.
  int chars = 10;
};

// The window compares the captions of the two date columns of the frames queue when a header is
// clicked, so a caption changed here alone would stop that column from sorting.
std::vector<Column> columnsOf(LabelQueueKind queue) {
  switch (queue) {
    case LabelQueueKind::Frames:
      return {{"Art.Nr.", Etlager::art_nr},         {"Fil.", Etlager::filiale, 4},
              {"EK-Datum", Etlager::ek_datum},      {"Lfs.-Dat.", Etlager::lfsdat},
              {"Linie", Etlager::unfirm_nam, 12},   {"Modell", Etlager::fa_modell, 14},
              {"Farbe", Etlager::fa_farbe},         {"Grösse", Etlager::fa_grosse, 8},
              {"Art", Etlager::fa_art, 5},          {"VK-Preis", Etlager::fa_vk_prei, 9},
              {"EK-Preis", Etlager::fa_ek_prei, 9}, {"Lieferant", Etlager::firm_nam, 12}};
    case LabelQueueKind::Merchandise:
      return {{"Art.Nr.", Etartikel::art_nr},          {"Fil.", Etartikel::filiale, 4},
              {"Anzahl", Etartikel::etiketten, 6},     {"Zugang", Etartikel::zu_dat},
              {"Lfs.-Dat.", Etartikel::lfsdat},        {"U-Gruppe", Etartikel::artikel, 14},
              {"Art-Bezeichnung", Etartikel::bez, 16}, {"VK-Preis", Etartikel::vk_preis, 9},
              {"EK-Preis", Etartikel::ek_preis, 9},    {"Barcode", Etartikel::barcode, 14},
              {"Lieferant", Etartikel::handler, 12}};
    case LabelQueueKind::HearingAids:
      return {{"Art.Nr.", Ethoer::lg_nr},          {"Fil.", Ethoer::filiale, 4},    {"EK-Datum", Ethoer::hg_ekdat},
              {"Lieferant", Ethoer::hg_lief, 12},  {"Marke", Ethoer::hg_marke, 12}, {"Modell", Ethoer::hg_model, 14},
              {"Bezeichnung", Ethoer::hg_bez, 14}, {"VK-Preis", Ethoer::hg_vk, 9},  {"EK-Preis", Ethoer::hg_ek, 9},
              {"Barcode", Ethoer::barcode, 14}};
    case LabelQueueKind::Jewellery:
      return {{"Art.Nr.", Etsulag::art_nr},         {"Fil.", Etsulag::filiale, 4},
              {"EK-Datum", Etsulag::ek_datum},      {"Lieferant", Etsulag::firm_nam, 12},
              {"Gruppe", Etsulag::gruppe, 12},      {"Marke", Etsulag::su_marke, 12},
              {"Modell", Etsulag::su_model, 12},    {"Farbe", Etsulag::su_farbe},
              {"Grösse", Etsulag::su_grosse, 8},    {"Material", Etsulag::su_mat},
              {"VK-Preis", Etsulag::su_vk_prei, 9}, {"EK-Preis", Etsulag::su_ek_prei, 9}};
  }
  return {};
}

}  // namespace

QColor labelTint(LabelQueueKind queue, qint64 articleNumber) {
  struct Band {
    qint64 below;
    QColor tint;
  };
  // Bands must be listed in ascending order, as the first bound above the number wins. Merchandise
  // 45000000 is not below 40000000 but is below 70000000, so it gets {219, 219, 185}; 70000000
  // itself is below neither and gets the colour passed as above.
  const auto tintOf = [&](std::initializer_list<Band> bands, QColor above) {
    for (const Band& band : bands)
      if (articleNumber < band.below) return band.tint;
    return above;
  };
  switch (queue) {
    case LabelQueueKind::Frames: return tintOf({{20000000, {223, 223, 255}}}, {255, 255, 221});
    case LabelQueueKind::Merchandise:
      return tintOf({{40000000, {255, 215, 196}}, {70000000, {219, 219, 185}}}, {204, 247, 223});
    case LabelQueueKind::Jewellery: return tintOf({{50000000, {227, 254, 171}}}, {255, 217, 254});
    case LabelQueueKind::HearingAids: return {};
  }
  return {};
}

std::vector<GridColumn> labelColumns(LabelQueueKind queue) {
  // Captures the queue by copy, because the look is stored in the returned columns and called
  // after this function has ended.
  const auto tinted = [queue](const Record& row) {
    return CellLook{.background = labelTint(queue, row.value(LabelQueue::art_nr).toInt())};
  };
  // Must stay the first column: the window takes a click on header 0 as marking or unmarking the
  // whole list.
  std::vector<GridColumn> columns{{.caption = "✓", .field = Etlager::markiert, .chars = 3, .editable = true}};
  columns.front().headerTip = "linke Maustaste (Alle markieren), rechte Maustaste (Alle demarkieren)";
  columns.front().look = tinted;
  for (const Column& column : columnsOf(queue)) {
    // Fields are compared by hash, so Etlager::art_nr also stands for the number of the
    // merchandise and jewellery queues. The hearing-aid queue calls its number lg_nr and needs a
    // test of its own.
    columns.push_back(
        {.caption = column.caption,
         .field = column.field,
         .chars = column.chars,
         .editable = column.field.hash != Etlager::art_nr.hash && column.field.hash != Ethoer::lg_nr.hash});
    if (column.field.hash == LabelQueue::filiale.hash && queue != LabelQueueKind::HearingAids)
      columns.back().look = tinted;
  }
  return guardingPurchasePrices(columns);
}

}  // namespace stock
