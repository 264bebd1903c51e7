#pragma once

#include "accounts/positions/rules/goods_groups.h"
#include "frame/controls/grid.h"
#include "money/invoices/rules/invoice.h"

namespace money {

/// The lines of the invoice form, with their sums.
class InvoiceLines : public QWidget {
 public:
  /// While `amountsFixed` holds, only the texts can be changed.
  InvoiceLines(const Session& session, Cursor<Rechnung> head, Cursor<Rechpos> lines,
               std::function<bool()> amountsFixed);

 private:
  std::vector<GridColumn> columns();
  QWidget* sums();
  void addLine();
  /// The positions of a tariff group and of the order's claims, picked in `positiond`, as new lines.
  void takeTariffPositions();
  void takeGroup();
  void recalculate();
  Decimal withSign(Decimal price) const;

  accounts::GoodsGroups groups_;
  QStringList groupNames_;
  Cursor<Rechnung> head_;
  Cursor<Rechpos> lines_;
  std::function<bool()> amountsFixed_;
  Grid* grid_;
};

}  // namespace money
