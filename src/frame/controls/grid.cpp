/*
 * Keeps a table view and a cursor in step while holding only part of the rows. Changes of the
 * cursor collect in `backlog_`, and `catchUp` hands them to `follow`, which reads rows, marks the
 * current one, recalculates sums and calls the row handler. The user's moves take the opposite
 * way: `moveTo` finishes the open cell, asks the leave handler, moves the cursor and then catches
 * up. While `adjusting_` is set, changes of selection or scroll position made by the grid itself
 * start neither a move nor further reading.
 */
#include "frame/controls/grid.h"

#include "data/session.h"
#include "frame/controls/grid_delegate.h"
#include "frame/error_handler.h"
#include "frame/message_box.h"

namespace {

using End = GridModel::End;
using Exit = GridEditor::Exit;

// Compares field, direction and position of the keys, so the same fields in another sequence count
// as a new order.
bool sameOrder(const std::vector<SortKey>& a, const std::vector<SortKey>& b) {
  return std::ranges::equal(a, b, [](const SortKey& x, const SortKey& y) {
    return x.field.hash == y.field.hash && x.descending == y.descending;
  });
}

bool isEnter(const QKeyEvent& key) { return key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter; }

bool isTyping(const QKeyEvent& key) {
  // Both modifiers together are AltGr.
  const bool isShortcut = key.modifiers().testFlag(Qt::ControlModifier) != key.modifiers().testFlag(Qt::AltModifier);
  return !isShortcut && !key.text().isEmpty() && key.text()[0].isPrint();
}

}  // namespace

Grid::Grid(const QString& name, const AnyCursor& source, std::vector<GridColumn> columns)
    : Input(this),
      header_(new GridHeader(model_, [this] { return finishEditing(); })),
      widths_(*header_, model_),
      editor_(*this, model_, [this](Exit exit) { editorClosed(exit); }) {
  setObjectName(name);
  setHorizontalHeader(header_);
  setModel(&model_);
  setItemDelegate(new GridDelegate(model_, this));
  verticalHeader()->hide();
  verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  setShowGrid(false);
  setAlternatingRowColors(true);
  setSelectionBehavior(SelectRows);
  setSelectionMode(SingleSelection);
  setEditTriggers(NoEditTriggers);
  setTabKeyNavigation(false);
  setAutoScroll(false);
  // With one step per row, the scroll bar's value is the number of the top visible row; `readRows`
  // and `extendNearEnds` use it as such.
  setVerticalScrollMode(ScrollPerItem);
  setHorizontalScrollMode(ScrollPerPixel);
  connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { extendNearEnds(); });
  connect(verticalScrollBar(), &QScrollBar::sliderReleased, this, [this] { extendNearEnds(); });
  setSource(source, std::move(columns));
}

Grid::~Grid() {
  // The members go before the base class, which must not call back into them.
  adjusting_ = true;
  // Destroying the view can still change the scroll bar, and its handler would then reach for a
  // model that is gone.
  verticalScrollBar()->disconnect(this);
}

void Grid::setSource(const AnyCursor& source, std::vector<GridColumn> columns) {
  editor_.cancel();
  // Another cursor may stand on a record with the same number. Forgetting the old number makes
  // `follow` treat its current record as a new one; new columns on the same cursor keep it.
  if (!(source == model_.source())) recno_ = 0;
  if (int(columns.size()) != model_.columnCount()) widths_.forgetDragged();
  // Replacing the object ends the listening to the previous cursor, so that only the present one
  // fills the backlog.
  listening_ = std::make_unique<QObject>();
  if (source.isOpen()) {
    source.changed().listen(listening_.get(), [this](AnyCursor::Change change) { sourceChanged(change); });
  }
  column_ = std::clamp(column_, 0, std::max(0, int(columns.size()) - 1));
  {
    const QScopedValueRollback adjusting(adjusting_, true);
    model_.setSource(source, std::move(columns));
  }
  refresh();
}

void Grid::setColumnVisible(int column, bool visible) {
  std::vector<GridColumn> changed = columns();
  // `exchange` returns the old `hidden`. It equals `visible` only when the state really changes: a
  // hidden column to be shown gives true and true, a column already visible gives false and true,
  // and nothing is set again.
  if (std::exchange(changed.at(column).hidden, !visible) == visible) setColumns(std::move(changed));
}

Grid* Grid::setRowLook(std::function<CellLook(const Record&)> look) {
  model_.setRowLook(std::move(look));
  viewport()->update();
  return this;
}

Grid* Grid::setLinesPerRow(int lines) {
  linesPerRow_ = lines;
  measure();
  return this;
}

Grid* Grid::setVisibleRows(int rows) {
  visibleRows_ = rows;
  updateGeometry();
  return this;
}

Grid* Grid::setEmptyText(const QString& text) {
  emptyText_ = text;
  viewport()->update();
  return this;
}

Grid* Grid::readsOnlyColumns(std::vector<FieldInfo> alsoRead) {
  // The rows held now have all fields, and may stay.
  model_.readsOnlyColumns(std::move(alsoRead));
  return this;
}

Grid* Grid::setSortable(bool sortable) {
  header_->setSortable(sortable);
  measure();
  return this;
}

Grid* Grid::onHeaderClicked(std::function<void(const HeaderClick&)> handler) {
  header_->onClicked(std::move(handler));
  measure();
  return this;
}

Grid* Grid::SumColumn(const FieldInfo& cFieldToSum, std::function<void(Decimal)> show) {
  // The cursor is asked for on each call rather than captured, so the sum follows a later
  // `setSource`.
  return addSum([=, this] { show(source().sum(cFieldToSum)); });
}

Grid* Grid::SumColumn(std::function<Decimal(const Record&)> cFieldToSum, std::function<void(Decimal)> show) {
  return addSum([=, this] {
    Decimal nColumnSum;
    for (const Record& row : source().records()) nColumnSum += cFieldToSum(row);
    show(nColumnSum);
  });
}

Grid* Grid::addSum(std::function<void()> sum) {
  // The first sum is shown right here; later ones come from `follow`, when rows or values have
  // changed.
  if (source().isOpen()) guarded(sum);
  sums_.push_back(std::move(sum));
  return this;
}

// Following the cursor

void Grid::refresh() {
  backlog_.rows = true;
  catchUp();
}

void Grid::sourceChanged(AnyCursor::Change change) {
  // `moved` also tells that a call is already queued, so ten changes within one action lead to one
  // `catchUp`. If something catches up earlier, the queued call finds an empty backlog and does
  // nothing.
  if (!backlog_.moved)
    QMetaObject::invokeMethod(
        this, [this] { catchUp(); }, Qt::QueuedConnection);
  backlog_.moved = true;
  if (change == AnyCursor::Change::Moved) return;
  backlog_.values = true;
  const int row = currentRow();
  // Only an edit of the record shown as current can be replaced in its row. If the cursor has
  // moved since the grid last followed it, the numbers differ and the rows are read again.
  if (change == AnyCursor::Change::Edited && row >= 0 && source().recno() == recno_) {
    model_.replace(row, source().record());
  } else {
    backlog_.rows = true;
  }
}

void Grid::catchUp() {
  if (backlog_.moved || backlog_.rows) guarded([this] { follow(); });
}

void Grid::follow() {
  // Emptied before the work starts, so that changes made by the handlers below are collected
  // afresh and queue their own call.
  const Backlog backlog = std::exchange(backlog_, {});
  // 0 stands for no current record, be it a closed cursor or one past its end.
  const qint64 recno = source().isOpen() && !source().eof() ? source().recno() : 0;
  const bool moved = std::exchange(recno_, recno) != recno;
  const bool reordered =
      source().isOpen() && !sameOrder(std::exchange(order_, source().sortKeys()), source().sortKeys());
  if (moved) editor_.cancel();

  // A move to a record among the held rows needs no reading. Only a target outside them, or a
  // change of the rows themselves, loads them again.
  if (backlog.rows || (moved && recno != 0 && currentRow() < 0)) {
    readRows(moved || reordered);
  } else if (const int row = currentRow(); row >= 0) {
    model_.replace(row, source().record());
  }
  markCurrent();
  // A mere refresh does not scroll, so the user keeps the place he has scrolled to.
  if (moved || reordered) scrollTo(currentCell());
  extendNearEnds();
  editor_.place();

  if (source().isOpen() && (backlog.rows || backlog.values)) {
    for (const auto& sum : sums_) sum();
  }
  // Called last, when selection, rows and sums already show the new record; the handler may move
  // the cursor again.
  if (moved && rowChanged_) rowChanged_();
}

/// The rows that were visible stay where they are, unless the current one is to be shown and lies far from them.
void Grid::readRows(bool aroundCurrent) {
  const QScopedValueRollback adjusting(adjusting_, true);
  const int oldTop = verticalScrollBar()->value();
  // A copy, because loading replaces the rows that the model's pointer leads to.
  const Record top = model_.record(oldTop) ? *model_.record(oldTop) : Record();
  // At the very start, the list stays at its start instead of at its first record, so that rows
  // newly sorted in before that record come into view.
  const bool wasAtStart = oldTop == 0 && model_.reaches(End::Top);
  if (recno_ != 0 && (aroundCurrent || top.recno() == 0)) {
    model_.loadAround(&source().record());
  } else {
    model_.loadAround(wasAtStart ? nullptr : &top);
  }
  header_->showSourceOrder();
  measure();
  updateGeometries();

  int newTop = wasAtStart && model_.reaches(End::Top) ? 0 : model_.rowOf(top.recno());
  const int row = currentRow();
  // With 9 rows to a page and row 20 on top, a current row from 19 to 29 leaves the list in place.
  // Row 40 is shown a third of a page down, with row 37 on top.
  if (newTop < 0 || (aroundCurrent && row >= 0 && (row < newTop - 1 || row > newTop + pageRows()))) {
    newTop = row >= 0 ? row - pageRows() / 3 : oldTop;
  }
  verticalScrollBar()->setValue(newTop);
}

void Grid::markCurrent() {
  const QScopedValueRollback adjusting(adjusting_, true);
  // Without a current row the cell is invalid, and this clears the selection.
  selectionModel()->setCurrentIndex(currentCell(), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

void Grid::extendNearEnds() {
  // Rows that came while the slider is held would pull it from under the mouse.
  if (adjusting_ || verticalScrollBar()->isSliderDown()) return;
  const QScopedValueRollback adjusting(adjusting_, true);
  for (const End end : {End::Top, End::Bottom}) {
    const int top = verticalScrollBar()->value();
    // Counts the held rows out of sight at this end. With 50 rows, 10 to a page and row 35 on top,
    // 5 remain below, less than a page, so more are read; the 35 above suffice.
    const int beyond = end == End::Top ? top : model_.rowCount() - top - pageRows();
    if (model_.reaches(end) || beyond > pageRows() || !model_.record(top)) continue;
    // Rows added at the top shift all numbers: with 40 new ones, row 3 becomes 43. The record
    // number finds the top row again, and the list does not jump.
    const qint64 topRecno = model_.record(top)->recno();
    guarded([&] { model_.extend(end); });
    updateGeometries();
    verticalScrollBar()->setValue(model_.rowOf(topRecno));
    markCurrent();
    editor_.place();
    viewport()->update();
  }
}

int Grid::currentRow() const {
  const int marked = currentIndex().row();
  const Record* record = model_.record(marked);
  // The selection is tried first and trusted only if it holds the current record; otherwise the
  // rows are searched. The result is negative when the record is not among those held.
  return record && record->recno() == recno_ ? marked : model_.rowOf(recno_);
}

// Size and painting

void Grid::measure() {
  const QFontMetrics metrics = fontMetrics();
  // Half a text height is added as padding: two lines of 16 with a height of 15 give 32 + 7 = 39.
  const int rowHeight = linesPerRow_ * metrics.lineSpacing() + metrics.height() / 2;
  verticalHeader()->setMinimumSectionSize(rowHeight);
  verticalHeader()->setDefaultSectionSize(rowHeight);
  header_->setHidden(std::ranges::all_of(columns(), &QString::isEmpty, &GridColumn::caption));
  guarded([&] { widths_.measure(metrics); });
  widths_.fit(viewport()->width());
}

// At least 1, so that the page keys still move in a grid too low for a whole row.
int Grid::pageRows() const { return std::max(1, viewport()->height() / verticalHeader()->defaultSectionSize()); }

QSize Grid::sizeHint() const {
  const int header = header_->isHidden() ? 0 : header_->sizeHint().height();
  return QSize(std::min(widths_.wanted(), 50 * fontMetrics().height()) + verticalScrollBar()->sizeHint().width(),
               header + visibleRows_ * verticalHeader()->defaultSectionSize()) +
         2 * QSize(frameWidth(), frameWidth());
}

QSize Grid::minimumSizeHint() const { return sizeHint().boundedTo(QSize(8, 4) * fontMetrics().height()); }

void Grid::updateGeometries() {
  QTableView::updateGeometries();
  editor_.place();
}

void Grid::resizeEvent(QResizeEvent* event) {
  widths_.fit(viewport()->width());
  QTableView::resizeEvent(event);
  extendNearEnds();
}

void Grid::paintEvent(QPaintEvent* event) {
  QTableView::paintEvent(event);
  if (model_.rowCount() > 0) return;
  QPainter painter(viewport());
  painter.setPen(palette().color(QPalette::Disabled, QPalette::Text));
  painter.drawText(viewport()->rect(), Qt::AlignCenter | Qt::TextWordWrap, emptyText_);
}

bool Grid::event(QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    // A key must act on the row where the cursor stands now, not on the one last painted.
    catchUp();
    const int key = static_cast<QKeyEvent*>(event)->key();
    const bool tabs = key == Qt::Key_Tab || key == Qt::Key_Backtab;
    // Handled before the base class, which would give the focus to the next widget. From a cell
    // that takes no text, Tab leaves the grid as usual.
    if (tabs && !editor_.isOpen() && takesText(currentCell()) && editNext(key == Qt::Key_Tab ? 1 : -1)) return true;
  }
  if (event->type() == QEvent::WindowDeactivate) wasAway_ = true;
  // Meanwhile another window, program or workstation may have changed the rows.
  if (event->type() == QEvent::WindowActivate && std::exchange(wasAway_, false))
    QMetaObject::invokeMethod(
        this, [this] { readAgain(); }, Qt::QueuedConnection);
  const bool handled = QTableView::event(event);
  if (event->type() == QEvent::FontChange || event->type() == QEvent::Polish) measure();
  if (event->type() == QEvent::Show && !event->spontaneous()) {
    // Only now is it known how many rows fit.
    catchUp();
    updateGeometries();
    if (model_.reaches(End::Top) && currentRow() < pageRows()) verticalScrollBar()->setValue(0);
    scrollTo(model_.index(currentRow(), 0));
  }
  return handled;
}

void Grid::readAgain() {
  // A reading skipped here is not made up for afterwards: `wasAway_` is already reset, so the next
  // one comes when the window has been left and activated again.
  if (!source().isOpen() || source().isWorkingList() || editor_.isOpen() || Transaction::isOpen()) return;
  try {
    source().requery();
  } catch (const std::exception& error) {
    // No message: the action that needs the rows gives its own.
    logUnexpected(error);
  }
}

// Moving

bool Grid::mayLeaveRow() {
  // The pending input is stored first, so the leave handler judges the row with it.
  if (!finishEditing()) return false;
  bool allowed = !mayLeave_ || recno_ == 0;
  // `allowed` stays false until the handler has answered, so one that fails keeps the user on the
  // row.
  if (!allowed) guarded([&] { allowed = mayLeave_(); });
  return allowed;
}

bool Grid::moveTo(int row, int column) {
  // Also turns away row -1, which callers pass on when there is no cell under the mouse or no
  // current row.
  if (!model_.record(row)) return false;
  // Taken before anything else runs, since finishing the input can read rows again and renumber
  // them. Within the same record only the open cell has to be finished; the leave handler is not
  // asked.
  const qint64 recno = model_.record(row)->recno();
  if (!(recno == recno_ ? finishEditing() : mayLeaveRow())) return false;
  column_ = column;
  guarded([&] {
    // Someone else may have deleted the row since it was read.
    if (recno != source().recno() && !source().go(recno) && !source().go(recno_)) source().first();
  });
  // If the cursor ended up elsewhere, the wanted row no longer exists and the list has to be read
  // again. The return value then is false.
  backlog_.rows |= source().recno() != recno;
  catchUp();
  markCurrent();
  scrollTo(currentCell());
  return recno_ == recno;
}

void Grid::moveBy(int rows) {
  if (recno_ != 0 && currentRow() < 0) readRows(true);
  // Scrolling to the current row lets `extendNearEnds` read the rows around it, which may change
  // its number. That is why the target is worked out only afterwards.
  scrollTo(currentCell());
  const int row = currentRow() < 0 ? verticalScrollBar()->value() : currentRow() + rows;
  // Held to the rows there are: from row 38 of 40, a page of 10 leads to 39, not 48. In an empty
  // list this gives 0, which `moveTo` refuses.
  moveTo(std::max(0, std::min(row, model_.rowCount() - 1)), column_);
}

void Grid::moveToEnd(End end) {
  if (model_.rowCount() == 0 || !mayLeaveRow()) return;
  // The ends may lie outside the held rows, so the cursor goes there itself instead of `moveTo`;
  // `moveBy(0)` then brings the row into view.
  guarded([&] { end == End::Top ? source().first() : source().last(); });
  catchUp();
  moveBy(0);
}

void Grid::moveSideways(int step) {
  int column = column_ + step;
  while (column >= 0 && column < model_.columnCount() && isColumnHidden(column)) column += step;
  // With no visible column left on that side, the current cell stays.
  if (column >= 0 && column < model_.columnCount()) moveTo(currentRow(), column);
}

bool Grid::navigate(const QKeyEvent& key) {
  switch (key.key()) {
    case Qt::Key_Up: moveBy(-1); return true;
    case Qt::Key_Down: moveBy(1); return true;
    case Qt::Key_PageUp: moveBy(-pageRows()); return true;
    case Qt::Key_PageDown: moveBy(pageRows()); return true;
    case Qt::Key_Home: moveToEnd(End::Top); return true;
    case Qt::Key_End: moveToEnd(End::Bottom); return true;
    case Qt::Key_Left: moveSideways(-1); return true;
    case Qt::Key_Right: moveSideways(1); return true;
    default: return false;
  }
}

/// The user's moves go through `moveTo`; this catches `selectRow` and the like.
void Grid::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
  QTableView::currentChanged(current, previous);
  // A refused move has already changed the selection, so `markCurrent` puts it back on the
  // cursor's record.
  if (!adjusting_ && current.isValid() && !moveTo(current.row(), current.column())) markCurrent();
}

/// Unlike other views, a grid does not make a row current just because it gets the focus.
void Grid::focusInEvent(QFocusEvent*) { viewport()->update(); }

void Grid::keyPressEvent(QKeyEvent* event) {
  // Keys that the open cell has no use for arrive here too, and are the window's.
  if (editor_.isOpen() && !hasFocus()) return event->ignore();
  if (!finishEditing()) return;
  // With Alt held, the arrow and paging keys are not used for moving.
  if (!event->modifiers().testFlag(Qt::AltModifier) && navigate(*event)) return;
  const QModelIndex cell = currentCell();
  if (!cell.isValid()) return event->ignore();
  if (event->matches(QKeySequence::Copy)) return QApplication::clipboard()->setText(model_.cell(cell).text);
  // The order decides what Enter does: a button is pressed first, then the row is activated unless
  // the cell takes text, and only then is a cell opened for input.
  if (isEnter(*event) && model_.cell(cell).isButton && press(cell)) return;
  if (isEnter(*event) && activated_ && !takesText(cell)) return void(guarded(activated_));
  if (event->key() == Qt::Key_Space && press(cell)) return;
  if ((isEnter(*event) || event->key() == Qt::Key_F2) && beginInput(nullptr)) return;
  if (isTyping(*event) && beginInput(event)) return;
  event->ignore();
}

void Grid::mousePressEvent(QMouseEvent* event) {
  catchUp();
  pressed_ = QModelIndex();
  const QModelIndex cell = indexAt(event->pos());
  if (!cell.isValid()) return void(finishEditing());
  // Remembered only if the move was allowed, so that releasing the button after a refused move
  // neither presses nor edits anything.
  if (event->button() == Qt::LeftButton && moveTo(cell.row(), cell.column())) pressed_ = currentCell();
}

void Grid::mouseReleaseEvent(QMouseEvent* event) {
  const QModelIndex cell = std::exchange(pressed_, QModelIndex());
  // Pressing and releasing must hit the same column; dragging into another one cancels the click.
  if (cell.isValid() && indexAt(event->pos()).column() == cell.column() && !press(cell)) editCell(cell.column());
}

void Grid::mouseDoubleClickEvent(QMouseEvent* event) {
  catchUp();
  const QModelIndex cell = indexAt(event->pos());
  if (event->button() != Qt::LeftButton || !cell.isValid() || editor_.isOpen()) return;
  const GridCell content = model_.cell(cell);
  // The first click has made the row current, unless that was refused.
  if (activated_ && cell.row() == currentRow() && !content.isButton && !content.isEditable) guarded(activated_);
}

void Grid::contextMenuEvent(QContextMenuEvent* event) {
  catchUp();
  const bool byMouse = event->reason() == QContextMenuEvent::Mouse;
  const QModelIndex cell = byMouse ? indexAt(viewport()->mapFromGlobal(event->globalPos())) : currentCell();
  if (byMouse && !cell.isValid() && rightClickedBelow_) {
    guarded(rightClickedBelow_);
    return;
  }
  // For the menu key the current cell is used. A click beside the rows without a handler for it
  // gives an invalid cell, which `moveTo` refuses.
  if (moveTo(cell.row(), cell.column()) && rightClicked_) guarded([this] { rightClicked_(column_); });
}

// Editing

/// What a click or the space bar does to a button, a check box or a cell with a handler.
bool Grid::press(const QModelIndex& cell) {
  const GridCell content = model_.cell(cell);
  // A copy, so that the running handler survives if it gives the grid new columns.
  const GridColumn column = columns()[cell.column()];
  if (content.checked && content.isEditable) {
    editor_.toggle(cell);
    return true;
  }
  // In a button column, a cell that shows no button does not react, although the column has a
  // handler.
  if (!column.clicked || (column.button.isGiven() && !content.isButton)) return false;
  guarded(column.clicked);
  return true;
}

void Grid::showLocked(bool locked) {
  // Locking discards the input of an open cell instead of storing it.
  if (locked) editor_.cancel();
  model_.setReadOnly(locked);
  viewport()->update();
}

bool Grid::takesText(const QModelIndex& cell) const {
  const GridCell content = model_.cell(cell);
  return content.isEditable && !content.checked && !isColumnHidden(cell.column());
}

int Grid::nextInputColumn(int row, int from, int step) const {
  // `from` itself is tried too; a start outside the columns, such as -1, finds nothing.
  for (int column = from; column >= 0 && column < model_.columnCount(); column += step) {
    if (takesText(model_.index(row, column))) return column;
  }
  return -1;
}

void Grid::editCell(int column) {
  catchUp();
  if (recno_ != 0 && currentRow() < 0) readRows(true);
  if (!takesText(model_.index(currentRow(), column)) || !moveTo(currentRow(), column)) return;
  // The cell is determined anew, because `moveTo` may have read rows and changed their numbers.
  editor_.open(currentCell());
}

/// In the current cell, else in the first of the row that takes text.
bool Grid::beginInput(QKeyEvent* typed) {
  const int column = takesText(currentCell()) ? column_ : nextInputColumn(currentRow(), 0, 1);
  if (column < 0 || !moveTo(currentRow(), column)) return false;
  editor_.open(currentCell(), typed);
  return true;
}

/// Opens the next cell that takes text, going on into the following rows. False when there is none.
bool Grid::editNext(int step) {
  // With four columns of which only column 1 takes text, a step forward from column 2 tries column
  // 3, then starts the next row at 0 and finds 1. Backwards, each earlier row starts at its last
  // column.
  int from = column_ + step;
  for (int row = currentRow(); model_.record(row); row += step) {
    if (const int column = nextInputColumn(row, from, step); column >= 0) {
      if (moveTo(row, column)) editCell(column);
      // True even when the move was refused: there was a cell to go to, so the focus must not
      // leave the grid.
      return true;
    }
    from = step > 0 ? 0 : model_.columnCount() - 1;
  }
  return false;
}

void Grid::editorClosed(Exit exit) {
  catchUp();
  // A handler may have opened another cell or taken the focus elsewhere.
  if (editor_.isOpen() || window()->focusWidget() != this) return;
  if (exit == Exit::Up || exit == Exit::Down) return moveBy(exit == Exit::Up ? -1 : 1);
  // After the last cell Tab passes the focus on, while Enter stays in the grid.
  if (!editNext(exit == Exit::Backtab ? -1 : 1) && exit != Exit::Enter) focusNextPrevChild(exit == Exit::Tab);
}

bool Grid::finishEditing() {
  const bool finished = editor_.finish();
  // Storing the input changes the cursor. Catching up at once lets callers work with the rows as
  // they are now.
  catchUp();
  return finished;
}
