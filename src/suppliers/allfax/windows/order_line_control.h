#pragma once

#include <QDate>
#include <QFrame>
#include <QStyledItemDelegate>

#include "data/row.h"

// The card on which the supplier order desk draws one order line: article, supplier, customer, side, pieces and the
// dates of the line. The compact card leaves the sending and delivery dates out.

class QCheckBox;
class QLabel;
class Grid;

namespace suppliers {

/// What a card shows of an order line, whatever its table.
struct LineCard {
  QString article;
  QString supplier;
  QString customer;
  QString side;
  QString pieces;
  QDate datum;
  QDate bestdat;
  QDate erwdat;
  QDate liefdat;
  bool liefern = false;
};

/// One order line as a card (`contotofax`, `conthgfax`, `conthgstandard`, `conthafax`).
class OrderLineControl : public QFrame {
 public:
  enum class Variant { Full, Compact };
  OrderLineControl(const QString& name, Variant variant, QWidget* parent = nullptr);

  void fill(const LineCard& card);
  Variant variant() const { return variant_; }
  /// The article table's media field that the card shows for its article, such as "pfartik.media".
  QString myControlsource;

 private:
  QLabel* label(const QString& name, bool bold = false);

  Variant variant_;
  QLabel* article_;
  QLabel* supplier_;
  QLabel* customer_;
  QLabel* side_;
  QLabel* pieces_;
  QLabel* datum_;
  QLabel* bestdat_;
  QLabel* erwdat_;
  QLabel* liefdat_;
  QCheckBox* liefern_;
};

/// The cards that draw the rows of a grid column, and the rule that picks one for a line.
class OrderLineCards : public QStyledItemDelegate {
 public:
  using Pick = std::function<OrderLineControl*(const Record&)>;
  using Fill = std::function<LineCard(const Record&)>;
  /// The cards become hidden children of the grid, so that they are found by their names.
  OrderLineCards(Grid& grid, std::vector<OrderLineControl*> cards, Pick pick, Fill fill);

  /// The card filled with the line, as the grid draws it.
  OrderLineControl& drawing(const Record& line) const;

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

 private:
  Grid& grid_;
  std::vector<OrderLineControl*> cards_;
  Pick pick_;
  Fill fill_;
};

}  // namespace suppliers
