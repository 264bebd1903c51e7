#pragma once

#include <QAbstractTableModel>

#include "data/cursor.h"
#include "frame/controls/grid_cell.h"

/// The rows that a grid holds: all of a working list, and of a table a stretch that slides along as the user scrolls.
class GridModel : public QAbstractTableModel {
 public:
  enum class End { Top, Bottom };

  using QAbstractTableModel::QAbstractTableModel;

  const AnyCursor& source() const { return source_; }
  const std::vector<GridColumn>& columns() const { return columns_; }
  /// Leaves the model without rows until `loadAround`.
  void setSource(AnyCursor source, std::vector<GridColumn> columns);
  void setRowLook(std::function<CellLook(const Record&)> look) { rowLook_ = std::move(look); }
  void setReadOnly(bool readOnly) { readOnly_ = readOnly; }
  /// Of a wide table, reads only the fields of the columns and these, which the rows' computed cells and looks read
  /// besides; the rows lack all others.
  void readsOnlyColumns(std::vector<FieldInfo> alsoRead) { alsoRead_ = std::move(alsoRead); }

  /// Reads the stretch around a row, which need not exist any more; from the start when it is null.
  void loadAround(const Record* row);
  /// Whether no further rows lie beyond that end of the stretch.
  bool reaches(End end) const { return end == End::Top ? atTop_ : atBottom_; }
  /// Reads a further portion, and lets go of rows at the other end when there are many.
  void extend(End end);
  /// Takes the new values of a row that is held.
  void replace(int row, const Record& record);

  /// Null outside the stretch.
  const Record* record(int row) const { return row >= 0 && row < rowCount() ? &rows_[row] : nullptr; }
  /// The position of a record in the stretch, or -1.
  int rowOf(qint64 recno) const;
  GridCell cell(const QModelIndex& index) const;

  int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : int(rows_.size()); }
  int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : int(columns_.size()); }
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

 private:
  void release(End end);
  /// The fields that the rows are read with; all when empty.
  std::vector<FieldInfo> fieldsRead() const;

  AnyCursor source_;
  std::vector<GridColumn> columns_;
  std::function<CellLook(const Record&)> rowLook_;
  std::vector<Record> rows_;
  std::vector<Qt::Alignment> alignments_;
  std::optional<std::vector<FieldInfo>> alsoRead_;
  bool readOnly_ = false;
  bool atTop_ = true;
  bool atBottom_ = true;
};
