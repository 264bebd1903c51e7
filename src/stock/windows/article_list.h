#pragma once

#include <QTimer>

#include "frame/controls/grid.h"
#include "frame/controls/text_box.h"

namespace stock {

/// The columns that tell the articles of a stock or catalogue apart; never a purchase price, since customers look on.
std::vector<GridColumn> articleColumns(const TableDef& table);
/// Whether the table holds contact lenses.
bool holdsLenses(const TableDef& table);

/// A search box that narrows a list of articles while the user types. Enter and the down key go on to the list.
class ArticleSearchBox {
 public:
  /// `narrow` has to filter the list anew.
  ArticleSearchBox(Grid* list, std::function<void()> narrow);

  TextBox* box() const { return box_; }
  /// What has been typed, as a condition on the list's table and columns.
  Condition condition() const;
  void setText(const QString& text);

 private:
  void search();

  Grid* list_;
  TextBox* box_;
  std::function<void()> narrow_;
  QString searched_;
  QTimer pause_;
};

}  // namespace stock
