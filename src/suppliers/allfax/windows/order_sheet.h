#pragma once

#include "data/session.h"
#include "reports/catalogue.h"
#include "suppliers/allfax/rules/supplier_orders.h"

namespace suppliers {

/// The lines of one supplier on a page of the order desk, as the order sheet sends them.
struct SheetLines {
  OrderList list;
  /// The supplier's open lines of the branch.
  Condition lines;
  QString lie;
  qint64 branch = 0;
  /// The rows of the sheet in the scope.
  std::function<std::vector<ReportData>(LineScope)> rows;
  /// Marks the lines of the scope as sent; answers how many.
  std::function<qint64(LineScope, OrderChannel)> mark;
  /// Counts the lines of the scope.
  std::function<qint64(LineScope)> count;
};

/// The sheet of the supplier's lines in the scope, addressed to the supplier and sent by the shop.
Report orderSheet(const SheetLines& sheet, const OrderSupplier& supplier, LineScope scope);

/// Sends the supplier's lines of the scope by fax or post list, by e-mail with the list as PDF, or by telephone, and
/// marks them as sent when the user confirms; the telephone marks nothing.
void vuvuzadoraorder(Session& session, const SheetLines& sheet, OrderChannel channel, LineScope scope);

}  // namespace suppliers
