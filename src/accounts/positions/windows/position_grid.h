#pragma once

#include "accounts/positions/windows/article_entry.h"
#include "frame/controls/grid.h"

namespace accounts {

/// The list of an order's positions, in which those of the free types are edited.
class PositionGrid : public Grid {
 public:
  enum Column { Picture, Type, Quantity, Number, ShortName, Group, Article };

  /// `withReductions` shows percentage and gross amount in place of the order and invoice number.
  PositionGrid(PositionList& list, ArticleEntry& entry, bool withReductions);

 private:
  std::vector<GridColumn> positionColumns(bool withReductions);
  GridColumn typeColumn();
  GridColumn shortNameColumn();
  /// Lets the free types be edited in the column, and greys it for the others.
  static GridColumn input(GridColumn column);

  PositionList& list_;
  ArticleEntry& entry_;
};

}  // namespace accounts
