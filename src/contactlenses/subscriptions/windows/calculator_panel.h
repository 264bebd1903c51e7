#pragma once

#include <QWidget>

#include "contactlenses/subscriptions/rules/calculator.h"
#include "contactlenses/subscriptions/windows/package_view.h"

class TextBox;
class OptionGroup;
class Label;

namespace contactlenses {

/// The price calculator of a subscription (`contaboclpflege1`): seven rows of items with package and normal prices,
/// the pack rule of daily lenses and the amounts per month, quarter, half year and year.
class CalculatorPanel : public QWidget {
 public:
  explicit CalculatorPanel(PackageView& view);

  /// Recomputes the totals of the rows and the amounts.
  void abosum();

 private:
  struct ItemRow {
    TextBox *name = nullptr, *price = nullptr, *packs = nullptr, *total = nullptr, *normal = nullptr;
    CalculatorRow values() const;
    void clear() const;
  };
  enum Rows { Right, Left, Care1, Care2, Care3, FollowUp, Service, RowCount };

  QWidget* itemRows();
  QWidget* options();
  QWidget* amounts();
  ItemRow makeRow(const QString& name, const QString& price, const QString& packs, const QString& total,
                  const QString& normal, Decimal startPacks);
  void fill(Rows row, const QString& name, Decimal price, Decimal normal);
  void applyPackRule();
  void chooseLens(bool right);
  void catalogueLenses();
  /// The lens groups of the catalogue, then the lenses of the chosen one, for the right lens.
  void lensGroupMenu();
  void careMenu(int slot, bool all);
  void offerMenu(Rows row, const QString& none);
  void clearRow(Rows row);

  PackageView& view_;
  ItemRow rows_[RowCount];
  OptionGroup *months_ = nullptr, *wearDays_ = nullptr, *careTimes_ = nullptr;
  Label* explanation_ = nullptr;
  TextBox *month_ = nullptr, *quarter_ = nullptr, *halfYear_ = nullptr, *year_ = nullptr, *saving_ = nullptr;
};

}  // namespace contactlenses
