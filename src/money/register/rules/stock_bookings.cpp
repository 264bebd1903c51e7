#include "money/register/rules/stock_bookings.h"

#include "core/error.h"
#include "data/assignments.h"
#include "data/procedures/stock_movements.h"
#include "data/tables/stock/item_stock.h"
#include "data/tables/stock/quantity_stock.h"
#include "stock/rules/stock_kinds.h"

namespace money {

void bookStock(Session& session, const ReceiptLine& line) {
  const stock::Stock* from = stock::stockOfTable(line[Bonstati::lagertab]);
  if (!from) return;
  // Held until the receipt is stored: a frame is sold once, and quantities sold at once add up.
  auto article = session.hold(from->table, line[Bonstati::lagerrec]);
  if (!article) return;

  const qint64 pieces = line[Bonstati::stk];
  const bool sold = pieces > 0;
  if (from->layout == stock::Layout::Items) {
    if (sold && !from->available().matches(*article))
      throw Refusal(line[Bonstati::artikel] + " wurde inzwischen verkauft. Bitte die Zeile entfernen.");
    article->setValue(ItemStock::vk_datum, sold ? today() : QDate());
  } else {
    article->setValue(QuantityStock::bestand, (*article)[QuantityStock::bestand] - pieces);
    if (sold) article->setValue(QuantityStock::ab_dat, today());
    generate_lagerumsatz(session, "PC-Kassa", *article, (*article)[StockFields::filiale],
                         sold ? StockMovement::Out : StockMovement::In, std::abs(pieces));
  }
  article->assign(changeStamp());
  // Held since it was read, so there is nothing to compare with.
  Record* const held = &*article;
  session.updateRecords({&held, 1});
}

}  // namespace money
