#pragma once

#include <QTableView>

#include "frame/controls/grid_editor.h"
#include "frame/controls/grid_header.h"
#include "frame/controls/grid_model.h"
#include "frame/controls/grid_widths.h"
#include "frame/controls/input.h"

/// A list over any cursor. Its current row is the cursor's current record, in both directions: handlers read the row
/// from the cursor, and a window changes what is shown by moving, filtering or editing the cursor. Of a table only the
/// rows around the visible ones are read, and read again, with the cursor's record, when its window is active again
/// after another: another window, program or workstation may have changed them meanwhile.
///
///   auto* grid = new Grid("grdKonto", konto, {
///       {.caption = "Artikel", .field = Konto::artikel, .stretch = true},
///       {.caption = "Stück", .field = Konto::stk, .chars = 5, .editable = true},
///       {.caption = "Summe", .value = [](const Record& row) { return row[Konto::stk] * row[Konto::preis]; }},
///       {.button = "öffnen", .clicked = [this] { open(); }}});
///   grid->onActivated([this] { open(); });
class Grid : public Chained<Grid, QTableView>, public Input {
 public:
  explicit Grid(const QString& name, const AnyCursor& source = {}, std::vector<GridColumn> columns = {});
  ~Grid() override;

  const AnyCursor& source() const { return model_.source(); }
  const std::vector<GridColumn>& columns() const { return model_.columns(); }
  void setSource(const AnyCursor& source) { setSource(source, columns()); }
  void setSource(const AnyCursor& source, std::vector<GridColumn> columns);
  void setColumns(std::vector<GridColumn> columns) { setSource(source(), std::move(columns)); }
  void setColumnVisible(int column, bool visible);
  /// Reads the rows again, when something that the cursor does not know of has changed them or their computed cells.
  void refresh();
  /// The grid follows its cursor once the running action is over; this does it at once.
  void catchUp();

  // Look

  Grid* setRowLook(std::function<CellLook(const Record&)> look);
  /// Higher rows, in which texts wrap.
  Grid* setLinesPerRow(int lines);
  /// How many rows the grid asks its layout for.
  Grid* setVisibleRows(int rows);
  /// Shown while there are no rows, in place of "Keine Einträge".
  Grid* setEmptyText(const QString& text);
  /// For a table with many fields: the grid reads only those of its columns and these, which its computed cells,
  /// looks and tips read besides. Handlers read the cursor, which has them all.
  Grid* readsOnlyColumns(std::vector<FieldInfo> alsoRead = {});

  // What the user does

  /// A double click or Enter on a row.
  Grid* onActivated(std::function<void()> handler) { return activated_ = std::move(handler), this; }
  /// Another record has become current, or none, whether by the user or through the cursor. Not called for the
  /// record that is current now.
  Grid* onRowChanged(std::function<void()> handler) { return rowChanged_ = std::move(handler), this; }
  /// Asked before the user leaves the current row; false stays on it.
  Grid* onLeavingRow(std::function<bool()> mayLeave) { return mayLeave_ = std::move(mayLeave), this; }
  /// A right click or the menu key; the row is current by then.
  Grid* onRightClick(std::function<void(int column)> handler) { return rightClicked_ = std::move(handler), this; }
  /// A right click below the rows, or on a grid without rows; the current row stays.
  Grid* onRightClickBelowRows(std::function<void()> handler) { return rightClickedBelow_ = std::move(handler), this; }

  // Sorting

  /// Lets a click on a header sort the cursor by that column.
  Grid* setSortable(bool sortable = true);
  /// For a window that sorts by itself. The grid only shows the arrow.
  Grid* onHeaderClicked(std::function<void(const HeaderClick&)> handler);
  /// Puts the arrow on a column; -1 removes it.
  void showSorted(int column, Direction direction = Direction::Ascending) { header_->showSorted(column, direction); }

  // Editing

  /// Locks or frees all editable cells; so does `ui::editableWhen` on the grid or a panel around it.
  void setReadOnly(bool readOnly) { ui::setLocked(this, readOnly); }
  int currentColumn() const { return column_; }
  /// Opens a cell of the current row for input, when it is editable.
  void editCell(int column);
  /// Stores a pending cell edit in the cursor. False when the input is not accepted; the user has been told then.
  bool finishEditing();
  bool commit() override { return finishEditing(); }
  void cancelEditing() { editor_.cancel(); }

  /// Calls `show` with the sum over all rows, now and whenever they change. A function is for short lists, since it
  /// reads every row.
  Grid* SumColumn(const FieldInfo& cFieldToSum, std::function<void(Decimal nColumnSum)> show);
  Grid* SumColumn(std::function<Decimal(const Record&)> cFieldToSum, std::function<void(Decimal nColumnSum)> show);

  const GridModel& rows() const { return model_; }
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void showValue(const Value&) override { cancelEditing(); }
  void showLocked(bool locked) override;
  bool event(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent*) override {}
  void contextMenuEvent(QContextMenuEvent* event) override;
  void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
  void updateGeometries() override;

 private:
  /// What has happened to the cursor since the grid last followed it.
  struct Backlog {
    bool moved = false;
    bool values = false;
    bool rows = false;
  };

  void sourceChanged(AnyCursor::Change change);
  /// Reads the current record and the rows shown again, as they are stored now.
  void readAgain();
  void follow();
  void readRows(bool aroundCurrent);
  void markCurrent();
  void extendNearEnds();
  void measure();
  int currentRow() const;
  QModelIndex currentCell() const { return model_.index(currentRow(), column_); }
  int pageRows() const;

  bool mayLeaveRow();
  bool moveTo(int row, int column);
  void moveBy(int rows);
  void moveToEnd(GridModel::End end);
  void moveSideways(int step);
  bool navigate(const QKeyEvent& key);

  bool takesText(const QModelIndex& cell) const;
  int nextInputColumn(int row, int from, int step) const;
  bool beginInput(QKeyEvent* typed);
  bool editNext(int step);
  void editorClosed(GridEditor::Exit exit);
  bool press(const QModelIndex& cell);
  Grid* addSum(std::function<void()> sum);

  GridModel model_;
  GridHeader* header_;
  GridWidths widths_;
  GridEditor editor_;
  /// Owns the listener on the cursor.
  std::unique_ptr<QObject> listening_;
  Backlog backlog_;
  /// The record that the grid last showed as current, and the order it was shown in.
  qint64 recno_ = 0;
  std::vector<SortKey> order_;
  int column_ = 0;
  QPersistentModelIndex pressed_;
  /// The grid itself is changing rows, selection or scroll position.
  bool adjusting_ = false;
  /// Whether its window was left, so that its next activation reads the rows again.
  bool wasAway_ = false;

  int linesPerRow_ = 1;
  int visibleRows_ = 8;
  QString emptyText_ = "Keine Einträge";

  std::function<void()> activated_;
  std::function<void()> rowChanged_;
  std::function<bool()> mayLeave_;
  std::function<void(int)> rightClicked_;
  std::function<void()> rightClickedBelow_;
  std::vector<std::function<void()>> sums_;
};
