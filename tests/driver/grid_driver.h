#pragma once

#include "driver/screen.h"
#include "frame/controls/grid.h"

/// Reads and works a grid as a person would. A row is named by the text of one of its cells (or, when no cell is just
/// that, by a part of one), a column by its caption; what is not found fails the test.
class GridDriver {
 public:
  explicit GridDriver(Grid& grid) : grid_(grid) {}

  /// The rows that the grid holds, each as its visible cells joined by "|". A ticked box reads "x".
  QStringList rows() const;
  QStringList column(const QString& caption) const;
  /// In the form of `rows`; empty when none is selected.
  QString currentRow() const;
  /// The text of a cell of the current row.
  QString cell(const QString& caption) const;
  /// The cells of a column whose text is wider than the column shows.
  QStringList cutOff(const QString& caption) const;

  /// Makes a row current, by a click where that does nothing else.
  const GridDriver& choose(const QString& row) const;
  const GridDriver& choose(int position) const;
  void doubleClick(const QString& row) const;
  void rightClick(const QString& row, const QString& caption = {}) const;
  void clickHeader(const QString& caption, Qt::MouseButton button = Qt::LeftButton) const;

  // In the current row

  /// Clicks the button with that caption, else the cell of that column.
  const GridDriver& click(const QString& caption) const;
  /// Replaces the text of a cell, or picks it from the cell's list, and ends the edit. The row stays current.
  const GridDriver& type(const QString& caption, const QString& text) const;
  /// Types into the open cell, or into the grid.
  const GridDriver& keys(const QString& text) const;
  const GridDriver& press(Qt::Key key, Qt::KeyboardModifiers modifiers = {}) const;

  /// The open input field, or null.
  QWidget* editor() const;
  Grid* operator->() const { return &grid_; }

 private:
  const GridModel& model() const;
  QString textAt(int row, int column) const;
  QString rowText(int row) const;
  int rowOf(const QString& text) const;
  int columnOf(const QString& caption) const;
  /// A column in which a click only selects, or -1.
  int plainColumn(int row) const;
  QPoint reveal(int row, int column) const;

  Grid& grid_;
};
