/*
 * Builds a print-queue record from a stock row and stores it. The row's table leads to its stock,
 * and the stock's layout and label queue decide which purchase price is encoded and which extra
 * columns are filled. A table that belongs to no stock ends in an error before anything is stored.
 */
#include "stock/rules/labels.h"

#include "core/label_codes.h"
#include "core/variants.h"
#include "data/tables/stock/etartikel.h"
#include "data/tables/stock/etsulag.h"
#include "data/tables/stock/hggeraet.h"
#include "data/tables/stock/item_stock.h"
#include "stock/rules/stock_kinds.h"

namespace stock {
namespace {

constexpr int mostLabels = 999;

Decimal codedPrice(const Stock& stock, const Record& article) {
  if (stock.layout == Layout::Quantities) return article[GoodsFields::ek_preis];
  if (stock.layout == Layout::Devices) return article[Hggeraet::hg_ek];
  return isFirm("RISTOVAL") ? article[ItemStock::nettoek] : article[ItemStock::fa_ek_prei];
}

std::vector<Assignment> jewelleryFields(const Stock& stock, const Record& item) {
  return {Etsulag::gruppe.to(stock.goods),
          Etsulag::su_marke.to(item[ItemStock::unfirm_nam]),
          Etsulag::su_model.to(item[ItemStock::fa_modell]),
          Etsulag::su_farbe.to(item[ItemStock::fa_farbe]),
          Etsulag::su_grosse.to(item[ItemStock::fa_grosse]),
          Etsulag::su_mat.to(item[ItemStock::mate]),
          Etsulag::su_vk_prei.to(item[ItemStock::fa_vk_prei]),
          Etsulag::su_ek_prei.to(item[ItemStock::fa_ek_prei])};
}

}  // namespace

void queueLabel(Session& session, const Record& article, int count) {
  const Stock* stock = stockOfTable(article.table().name);
  if (!stock) throw DataError("Etiketten gibt es nur für Lagerartikel.");
  Record label(stock->labelQueue);
  // The copy comes first so that the status, mark and coded price set below win over values copied
  // under the same names.
  label.copyFrom(article);
  label.assign({LabelQueue::status.to("O"), LabelQueue::markiert.to(true),
                LabelQueue::schiffer.to(EkSchiffer(codedPrice(*stock, article)))});
  // A count of 0 becomes 1 and a count of 1200 becomes 999.
  if (label.has(Etartikel::etiketten)) label.setValue(Etartikel::etiketten, std::clamp(count, 1, mostLabels));
  // Jewellery and watches share this queue; its su_ columns are filled from item columns that have
  // other names.
  if (label.has(Etsulag::su_marke)) label.assign(jewelleryFields(*stock, article));
  session.insertRecord(label);
}

}  // namespace stock
