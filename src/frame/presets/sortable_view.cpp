/*
 * Swaps a view for a list of the same entries and hands moves in that list to the owner's
 * callbacks. toggle() fills the list and flips sorting_, on which the visibility conditions set in
 * the constructor depend. Drags arrive through the model's rowsMoved signal, arrow buttons and
 * keys through moveBy().
 */
#include "frame/presets/sortable_view.h"

SortableView::SortableView(QWidget* view, Order order, QWidget* tools)
    : order_(std::move(order)),
      lstSort_(new ListBox("lstSort")),
      cmdSort_(ui::button("cmdSort", "sortieren", [this] { toggle(); })->withIcon("arrow-down-up")) {
  const auto up = [this] { moveBy(-1); };
  const auto down = [this] { moveBy(1); };
  lstSort_->onKey(Qt::CTRL | Qt::Key_Up, up)->onKey(Qt::CTRL | Qt::Key_Down, down);
  lstSort_->setDragDropMode(QAbstractItemView::InternalMove);
  connect(lstSort_->model(), &QAbstractItemModel::rowsMoved, this,
          [this](const QModelIndex&, int from, int, const QModelIndex&, int before) {
            // Qt gives the target as the row before which the entry lands, counted before its
            // removal: dragging row 0 behind row 1 reports 2, and the final index is 1.
            guarded([&] { order_.move(from, before > from ? before - 1 : before); });
          });
  cmdSort_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  QWidget* arrows = ui::row({ui::iconButton("cmdUp", "arrow-up", "nach oben (Strg+Pfeil auf)", up),
                             ui::iconButton("cmdDown", "arrow-down", "nach unten (Strg+Pfeil ab)", down)});
  ui::fill(this, ui::column({view, lstSort_, ui::row({cmdSort_, arrows, ui::grow(tools)})}));

  for (QWidget* widget : std::vector<QWidget*>{lstSort_, arrows}) ui::visibleWhen(widget, [this] { return sorting_; });
  for (QWidget* widget : {view, tools}) {
    if (widget) ui::visibleWhen(widget, [this] { return !sorting_; });
  }
}

void SortableView::toggle() {
  if (sorting_) {
    // Runs while sorting_ is still true, so the view is refreshed before it reappears; an
    // exception here leaves the sort list open.
    order_.ended();
  } else {
    lstSort_->setEntries(order_.entries());
  }
  sorting_ = !sorting_;
  cmdSort_->setText(sorting_ ? "Sortierung speichern" : "sortieren");
  refreshTracked(*window());
  if (sorting_) lstSort_->setFocus();
}

void SortableView::moveBy(int step) {
  const int from = lstSort_->currentRow();
  const int to = from + step;
  if (from < 0 || to < 0 || to >= lstSort_->count()) return;
  order_.move(from, to);
  lstSort_->setEntries(order_.entries(), to);
}
