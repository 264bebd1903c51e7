#pragma once

#include "data/session.h"
#include "reports/catalogue.h"
#include "suppliers/allfax/rules/supplier_orders.h"

namespace suppliers {

/// The lines of one supplier on a page of the order desk, as the order sheet sends them.
struct SheetLines {
  OrderList list;
  QString lie;
  qint64 branch = 0;
  /// The supplier's open lines of the branch in the scope, as they are stored now.
  std::function<std::vector<Record>(LineScope)> lines;
  /// The rows of the sheet for these lines.
  std::function<std::vector<ReportData>(const std::vector<Record>&)> rows;
};

/// The sheet of the supplier's lines, addressed to the supplier and sent by the shop.
Report orderSheet(const SheetLines& sheet, const OrderSupplier& supplier, const std::vector<Record>& lines);

/// Sends the supplier's lines of the scope by fax or post list, by e-mail with the list as PDF, or by telephone, and
/// marks exactly the lines that went out as sent when the user confirms; the telephone marks nothing.
void vuvuzadoraorder(Session& session, const SheetLines& sheet, OrderChannel channel, LineScope scope);

}  // namespace suppliers
