#pragma once

#include "frame/controls/grid.h"
#include "frame/ui.h"

/// Two lists between which the user moves entries, and a sort direction: the fields by which a list is to be sorted.
class MoversList : public Chained<MoversList, QWidget> {
 public:
  explicit MoversList(const QStringList& offered);

  /// The positions, among the offered entries, of the chosen ones, in the order of their choice.
  const QList<int>& selected() const { return selected_; }
  Direction direction() const { return optSort_->value() == 1 ? Direction::Ascending : Direction::Descending; }

 private:
  /// The entries that are not chosen.
  QList<int> remaining() const;
  void add();
  void remove();
  void showLists();

  QStringList offered_;
  QList<int> selected_;
  Grid* lstSource_;
  Grid* lstSelected_;
  OptionGroup* optSort_;
};
