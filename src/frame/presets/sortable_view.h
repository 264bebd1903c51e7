#pragma once

#include "frame/controls/list_box.h"
#include "frame/ui.h"

/// A view with the button "sortieren", which puts a sort list in its place. There the user drags the entries, or moves
/// them with the arrow buttons or Ctrl+Up and Ctrl+Down; every move is stored at once.
class SortableView : public QWidget {
 public:
  struct Order {
    std::function<QStringList()> entries;
    std::function<void(int from, int to)> move;
    /// The view is about to be shown again.
    std::function<void()> ended;
  };

  /// `tools` stand beside the button while the view is shown.
  SortableView(QWidget* view, Order order, QWidget* tools = nullptr);

  bool isSorting() const { return sorting_; }

 private:
  void toggle();
  void moveBy(int step);

  Order order_;
  ListBox* lstSort_;
  Button* cmdSort_;
  bool sorting_ = false;
};
