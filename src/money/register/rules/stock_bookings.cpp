#include "money/register/rules/stock_bookings.h"

#include "core/error.h"
#include "data/assignments.h"
#include "data/procedures/stock_movements.h"
#include "data/tables/stock/item_stock.h"
#include "data/tables/stock/quantity_stock.h"
#include "stock/rules/stock_kinds.h"

namespace money {
namespace {

using Held = std::map<qint64, Record>;

/// The rows of each stock that the lines name, held until the receipt is stored: a frame is sold once, and quantities
/// sold at once add up. They are held stock by stock and each by its number, as every step holds them.
std::map<const stock::Stock*, Held> holdStock(const Session& session, const Rows<Bonstati>& lines) {
  std::map<QString, std::vector<qint64>> named;
  for (const ReceiptLine& line : lines) {
    if (const stock::Stock* from = stock::stockOfTable(line[Bonstati::lagertab]))
      named[from->table->name].push_back(line[Bonstati::lagerrec]);
  }
  std::map<const stock::Stock*, Held> held;
  for (const auto& [table, recnos] : named) {
    const stock::Stock* from = stock::stockOfTable(table);
    for (Record& row : session.hold(from->table, recnos)) held[from].emplace(row.recno(), std::move(row));
  }
  return held;
}

void book(Session& session, const stock::Stock& from, const ReceiptLine& line, Record& article) {
  const qint64 pieces = line[Bonstati::stk];
  const bool sold = pieces > 0;
  if (from.layout == stock::Layout::Items) {
    if (sold && !from.available().matches(article))
      throw Refusal(line[Bonstati::artikel] + " wurde inzwischen verkauft. Bitte die Zeile entfernen.");
    article.setValue(ItemStock::vk_datum, sold ? today() : QDate());
  } else {
    article.setValue(QuantityStock::bestand, article[QuantityStock::bestand] - pieces);
    if (sold) article.setValue(QuantityStock::ab_dat, today());
    generate_lagerumsatz(session, "PC-Kassa", article, article[StockFields::filiale],
                         sold ? StockMovement::Out : StockMovement::In, std::abs(pieces));
  }
  article.assign(changeStamp());
}

}  // namespace

void bookStock(Session& session, const Rows<Bonstati>& lines) {
  auto held = holdStock(session, lines);
  for (const ReceiptLine& line : lines) {
    const stock::Stock* from = stock::stockOfTable(line[Bonstati::lagertab]);
    if (!from || !held[from].contains(line[Bonstati::lagerrec])) continue;
    book(session, *from, line, held[from].at(line[Bonstati::lagerrec]));
  }
  for (auto& [from, rows] : held) {
    std::vector<Record*> changed;
    for (auto& [recno, row] : rows) changed.push_back(&row);
    session.update(changed);
  }
}

}  // namespace money
