/*
 * Holds the fixed table of stocks and the ways to look one up. A stock is found by its kind or by
 * the name of its table, and kindOfNumber gets the kind from the range of an article number. The
 * entry then supplies the tables to work with, and its layout picks the columns that numberField
 * and available use.
 */
#include "stock/rules/stock_kinds.h"

#include "core/error.h"
#include "core/text.h"
#include "data/tables/stock/artfaktor.h"
#include "data/tables/stock/artikel.h"
#include "data/tables/stock/clager.h"
#include "data/tables/stock/etartikel.h"
#include "data/tables/stock/ethoer.h"
#include "data/tables/stock/etlager.h"
#include "data/tables/stock/etsulag.h"
#include "data/tables/stock/faktor.h"
#include "data/tables/stock/hggeraet.h"
#include "data/tables/stock/lager.h"
#include "data/tables/stock/plager.h"
#include "data/tables/stock/sfaktor.h"
#include "data/tables/stock/slager.h"
#include "data/tables/stock/smfaktor.h"
#include "data/tables/stock/smlager.h"
#include "data/tables/stock/uhfaktor.h"
#include "data/tables/stock/uhlager.h"

namespace stock {

FieldOf<qint64> Stock::numberField() const {
  if (layout == Layout::Devices) return Hggeraet::lg_nr;
  return ArticleFields::art_nr;
}

Condition Stock::available() const {
  if (layout == Layout::Quantities) return QuantityStock::bestand > 0;
  if (layout == Layout::Items) return ItemStock::vk_datum.isEmpty() && ItemStock::retour.isEmpty();
  // For a device the status text alone is not enough: hg_vkdat and retour must be empty too.
  return Hggeraet::hg_retour == "auf Lager" && Hggeraet::hg_vkdat.isEmpty() && Hggeraet::retour.isEmpty();
}

const std::vector<Stock>& allStocks() {
  using enum StockKind;
  using enum Layout;
  // Built once, at the first call, and constant afterwards, so the references and pointers that
  // stockOf and stockOfTable hand out stay valid. Several stocks share a label queue or Artfaktor,
  // so neither tells which stock a row came from.
  static const std::vector<Stock> stocks{
      {Frames, Items, tableOf<Lager>(), "Fassungslager", "Fassungen", tableOf<Etlager>(), "F", tableOf<Faktor>()},
      {Sunglasses, Items, tableOf<Slager>(), "Sonnenbrillenlager", "Sonnenbrillen", tableOf<Etlager>(), "F",
       tableOf<Sfaktor>()},
      {Merchandise, Quantities, tableOf<Artikel>(), "Handelswarenlager", "Handelswaren", tableOf<Etartikel>(), "H",
       tableOf<Artfaktor>()},
      {ContactLenses, Quantities, tableOf<Clager>(), "Kontaktlinsenlager", "Kontaktlinsen", tableOf<Etartikel>(), "H",
       tableOf<Artfaktor>()},
      {CareProducts, Quantities, tableOf<Plager>(), "Pflegemittellager", "Pflegemittel", tableOf<Etartikel>(), "H",
       tableOf<Artfaktor>()},
      {HearingAids, Devices, tableOf<Hggeraet>(), "Hörgerätelager", "Hörgeräte", tableOf<Ethoer>(), "HG", nullptr},
      {Jewellery, Items, tableOf<Smlager>(), "Schmucklager", "Schmuck", tableOf<Etsulag>(), "SU", tableOf<Smfaktor>()},
      {Watches, Items, tableOf<Uhlager>(), "Uhrenlager", "Uhren", tableOf<Etsulag>(), "SU", tableOf<Uhfaktor>()}};
  return stocks;
}

const Stock& stockOf(StockKind kind) {
  const auto found = std::ranges::find(allStocks(), kind, &Stock::kind);
  if (found == allStocks().end()) throw Refusal(QString("Ein Lager mit der Nummer %1 gibt es nicht.").arg(int(kind)));
  return *found;
}

const Stock* stockOfTable(const QString& tableName) {
  for (const Stock& stock : allStocks()) {
    if (sameText(stock.table->name, tableName)) return &stock;
  }
  return nullptr;
}

std::optional<StockKind> kindOfNumber(qint64 articleNumber) {
  // Both bounds are exclusive: 40,000,000 goes on to the division, gives 4 and has no kind, while
  // 70,000,000 gives 7 and means care products. 50,000,002 is answered with contact lenses even if
  // a watch bears it.
  if (articleNumber > 40'000'000 && articleNumber < 70'000'000) return StockKind::ContactLenses;
  // Whole-number division leaves the leading digit of an eight-digit number: 30,000,001 gives 3.
  switch (articleNumber / 10'000'000) {
    case 1: return StockKind::Frames;
    case 2: return StockKind::Sunglasses;
    case 3: return StockKind::Merchandise;
    case 7: return StockKind::CareProducts;
    default: return std::nullopt;
  }
}

}  // namespace stock
