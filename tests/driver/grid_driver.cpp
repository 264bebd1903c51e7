/*
 * Turns captions and cell texts into grid positions, then reads the cells or sends mouse and key
 * events there. Lookups go through model(), so the grid has caught up before a position is
 * counted. rowOf and columnOf give the position; reveal scrolls to it and gives the point to
 * click. The acting methods end in settle(), so a chained call starts from a grid that has handled
 * the one before.
 */
#include "driver/grid_driver.h"

#include "driver/input_events.h"

namespace {

[[noreturn]] void fail(const QString& text) { throw std::logic_error(text.toStdString()); }

}  // namespace

GridDriver Screen::grid(const QString& name) const { return GridDriver(get<Grid>(name)); }

const GridModel& GridDriver::model() const {
  grid_.catchUp();
  return grid_.rows();
}

QString GridDriver::textAt(int row, int column) const {
  const GridCell cell = model().cell(model().index(row, column));
  return cell.checked.value_or(false) ? "x" : cell.text;
}

QString GridDriver::rowText(int row) const {
  QStringList cells;
  for (int column = 0; column < model().columnCount(); ++column) {
    // Hidden columns leave no gap: the values 1, 2, 3 with the middle column hidden read "1|3", so
    // a place in the string is not a column number.
    if (!grid_.isColumnHidden(column)) cells << textAt(row, column);
  }
  return cells.join('|');
}

QStringList GridDriver::rows() const {
  QStringList rows;
  for (int row = 0; row < model().rowCount(); ++row) rows << rowText(row);
  return rows;
}

QStringList GridDriver::column(const QString& caption) const {
  QStringList cells;
  for (int row = 0; row < model().rowCount(); ++row) cells << textAt(row, columnOf(caption));
  return cells;
}

QString GridDriver::currentRow() const {
  grid_.catchUp();
  const QModelIndexList selected = grid_.selectionModel()->selectedRows();
  return selected.isEmpty() ? QString() : rowText(selected[0].row());
}

QString GridDriver::cell(const QString& caption) const {
  const int column = columnOf(caption);
  return textAt(grid_.currentIndex().row(), column);
}

QStringList GridDriver::cutOff(const QString& caption) const {
  const int column = columnOf(caption);
  QStringList cells;
  for (int row = 0; row < model().rowCount(); ++row) {
    // A text exactly as wide as its column still fits.
    if (grid_.sizeHintForIndex(model().index(row, column)).width() > grid_.columnWidth(column))
      cells << textAt(row, column);
  }
  return cells;
}

int GridDriver::rowOf(const QString& text) const {
  const QStringList all = rows();
  // Whole cells win over parts. With the rows "12|Huber" and "2|Maier", the text "2" finds the
  // second, because "|2|" is tried on all rows before the bare "2". The outer bars let the first
  // and last cells match too; among equals the topmost row wins.
  for (const QString& wanted : {QString('|' + text + '|'), text}) {
    for (int row = 0; row < all.size(); ++row) {
      if (QString('|' + all[row] + '|').contains(wanted)) return row;
    }
  }
  fail(QString("%1 has no row \"%2\" among:\n%3").arg(grid_.objectName(), text, all.join('\n')));
}

int GridDriver::columnOf(const QString& caption) const {
  for (int column = 0; column < model().columnCount(); ++column) {
    if (!grid_.isColumnHidden(column) && grid_.columns()[column].caption == caption) return column;
  }
  fail(QString("%1 shows no column \"%2\"").arg(grid_.objectName(), caption));
}

int GridDriver::plainColumn(int row) const {
  for (int column = 0; column < model().columnCount(); ++column) {
    const GridColumn& declared = grid_.columns()[column];
    // Editability is asked of the cell, so the answer can differ from row to row.
    if (!declared.hidden && !declared.clicked && !model().cell(model().index(row, column)).isEditable) return column;
  }
  return -1;
}

QPoint GridDriver::reveal(int row, int column) const {
  if (!grid_.isEnabled()) fail(grid_.objectName() + " is disabled");
  // A persistent index follows its row should scrolling make the model insert or move rows.
  const QPersistentModelIndex cell = model().index(row, column);
  if (!cell.isValid()) fail(QString("%1 has no row %2").arg(grid_.objectName()).arg(row));
  grid_.scrollTo(cell);
  return grid_.visualRect(cell).center();
}

const GridDriver& GridDriver::choose(const QString& row) const { return choose(rowOf(row)); }

const GridDriver& GridDriver::choose(int position) const {
  if (const int column = plainColumn(position); column >= 0) {
    sendClick(&grid_, reveal(position, column));
  } else {
    // No column takes a click without reacting to it, so the row is made current without one.
    grid_.setCurrentIndex(model().index(position, grid_.currentColumn()));
  }
  return settle(), *this;
}

void GridDriver::doubleClick(const QString& row) const {
  choose(row);
  // Read back from the grid instead of looked up by text again, since choosing may have changed or
  // moved the rows.
  const int current = grid_.currentIndex().row();
  sendDoubleClick(&grid_, reveal(current, std::max(0, plainColumn(current))));
  settle();
}

void GridDriver::rightClick(const QString& row, const QString& caption) const {
  sendRightClick(&grid_, reveal(rowOf(row), caption.isEmpty() ? grid_.columnAt(0) : columnOf(caption)));
  settle();
}

void GridDriver::clickHeader(const QString& caption, Qt::MouseButton button) const {
  QHeaderView* header = grid_.horizontalHeader();
  const int column = columnOf(caption);
  const QPoint position(header->sectionViewportPosition(column) + header->sectionSize(column) / 2, 4);
  button == Qt::RightButton ? sendRightClick(header, position) : sendClick(header, position);
  settle();
}

const GridDriver& GridDriver::click(const QString& caption) const {
  // A button in the current row goes before a column of the same caption. The search runs from the
  // last column down, so of two equal buttons the later one is clicked.
  int column = model().columnCount() - 1;
  const int row = grid_.currentIndex().row();
  while (column >= 0 && !(grid_.columns()[column].button.isGiven() && textAt(row, column) == caption)) --column;
  sendClick(&grid_, reveal(row, column < 0 ? columnOf(caption) : column));
  return settle(), *this;
}

const GridDriver& GridDriver::type(const QString& caption, const QString& text) const {
  const int column = columnOf(caption);
  grid_.editCell(column);
  // The edit can be refused or open in another column, and typing would then go to the wrong cell.
  if (!editor() || grid_.currentColumn() != column) fail(QString("The cell \"%1\" cannot be edited").arg(caption));
  if (auto* box = qobject_cast<QComboBox*>(editor()); box && !box->isEditable()) {
    if (box->findText(text) < 0) fail(QString("The cell \"%1\" does not offer \"%2\"").arg(caption, text));
    box->setCurrentText(text);
  } else {
    press(Qt::Key_A, Qt::ControlModifier).press(Qt::Key_Delete).keys(text);
  }
  // Enter would go on to the next cell, possibly in another row.
  grid_.finishEditing();
  return settle(), *this;
}

const GridDriver& GridDriver::keys(const QString& text) const {
  for (const QChar letter : text) {
    const Qt::Key key = letter == ' ' ? Qt::Key_Space : Qt::Key_unknown;
    // The editor is looked up for each letter: the first may go to the grid and open a cell, and
    // the rest then belong in its editor.
    sendKey(editor() ? editor() : &grid_, key, letter);
  }
  return settle(), *this;
}

const GridDriver& GridDriver::press(Qt::Key key, Qt::KeyboardModifiers modifiers) const {
  sendKey(editor() ? editor() : &grid_, modifiers | key);
  return settle(), *this;
}

QWidget* GridDriver::editor() const { return grid_.findChild<QWidget*>("cellEditor"); }
