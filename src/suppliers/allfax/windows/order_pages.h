#pragma once

#include "data/session.h"
#include "suppliers/allfax/rules/order_line_texts.h"
#include "suppliers/allfax/windows/order_sheet.h"

// The pages of the supplier order desk, one for each order table.

namespace suppliers {

struct PageKind {
  OrderList list;
  QString caption;
  /// The grid's name, as the hosts know it.
  QString grid;
  /// One column "  Offen" in which each row shows the whole line.
  bool wholeLines;
  /// Open lines are drawn without their dates.
  bool compactOpen;
};

/// A page over its order table: the branch's open or sent lines, marked in place, sent supplier by supplier.
class OrderPage {
 public:
  virtual ~OrderPage() = default;
  virtual QWidget* widget() = 0;
  virtual void refresh() = 0;
};

std::unique_ptr<OrderPage> makeOrderPage(Session& session, OrderList list, qint64 branch);

}  // namespace suppliers
