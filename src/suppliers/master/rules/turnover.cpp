/*
 * Measures the sales of a product line over the last days, as a plain count or in relation to the
 * stock held meanwhile.
 */
#include "suppliers/master/rules/turnover.h"

#include "data/current_branch.h"
#include "data/tables/stock/item_stock.h"

namespace suppliers {
namespace {

Condition ofLine(const QString& line, qint64 branch) {
  return ItemStock::unfirm_nam.is(line) && (branch == 0 ? Condition() : ItemStock::filiale == branch);
}

}  // namespace

qint64 vkberech(const Session& session, const TablePtr& stock, const QString& line, int days) {
  const Condition sold = ItemStock::vk_datum > today().addDays(-days) && ItemStock::retour.isEmpty();
  return session.rows<ItemStock>(stock, sold && ofLine(line, currentBranch())).count();
}

// Each piece adds the days it lay in stock within the period, up to its sale or today. Over 30
// days, one unsold piece (30) and one sold 15 days ago (15) give 1 * 30 / 45 = 0.67. Unsold pieces
// that went back are left out, and without stock days the result is zero.
Decimal spinberech(const Session& session, int days, const TablePtr& stock, const QString& supplier,
                   const QString& line, qint64 branch) {
  const QDate start = today().addDays(-days);
  const Condition heldSince =
      ItemStock::vk_datum > start || (ItemStock::vk_datum.isEmpty() && ItemStock::retour.isEmpty());
  qint64 sales = 0;
  qint64 stockDays = 0;
  session.rows<ItemStock>(stock, ItemStock::firm_nam.is(supplier) && ofLine(line, branch) && heldSince)
      .forEach([&](const Row<ItemStock>& item) {
        const QDate soldOn = item[ItemStock::vk_datum];
        sales += soldOn.isValid();
        stockDays += std::max(start, item[ItemStock::ek_datum]).daysTo(soldOn.isValid() ? soldOn : today());
      });
  return stockDays == 0 ? Decimal() : (Decimal(sales * days) / stockDays).rounded();
}

}  // namespace suppliers
