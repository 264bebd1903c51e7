/*
 * Serves a grid from a sliding stretch of records. `setSource` empties the model, `loadAround`
 * fills it with rows on both sides of a record, and `extend` adds a portion at one end while
 * `release` trims the other. `atTop_` and `atBottom_` tell whether an end is reached; a working
 * list is held whole, so both stay true and `extend` does nothing. Painting goes through `cell`,
 * which merges a column's cell with the look of its row.
 */
#include "frame/controls/grid_model.h"

namespace {

/// More rows than a screen shows.
constexpr int portion = 80;
/// Of the first portion, the rows above the wanted one. Few, so that a jump is quick; a tall grid fetches more.
constexpr int rowsAbove = 32;
constexpr int mostRows = 10 * portion;

// The cell's colours win over the row's, but bold, italic and struck out add up: a cell cannot
// take off the bold that its row asks for.
CellLook combined(const CellLook& cell, const CellLook& row) {
  return {.text = cell.text.isValid() ? cell.text : row.text,
          .background = cell.background.isValid() ? cell.background : row.background,
          .bold = cell.bold || row.bold,
          .italic = cell.italic || row.italic,
          .struckOut = cell.struckOut || row.struckOut};
}

}  // namespace

void GridModel::setSource(AnyCursor source, std::vector<GridColumn> columns) {
  beginResetModel();
  source_ = std::move(source);
  columns_ = std::move(columns);
  alignments_.assign(columns_.size(), Qt::AlignLeft);
  rows_.clear();
  atTop_ = atBottom_ = true;
  endResetModel();
}

void GridModel::loadAround(const Record* row) {
  // Gathered apart from `rows_`, so `row` may point into the rows held now: they stay until the
  // reset below.
  std::vector<Record> rows;
  atTop_ = atBottom_ = true;
  if (source_.isOpen() && source_.isWorkingList()) {
    rows = source_.records();
  } else if (source_.isOpen()) {
    const std::vector<FieldInfo> fields = fieldsRead();
    if (row) rows = source_.recordsBefore(row, rowsAbove, fields);
    const int below = portion - int(rows.size());
    // Continues after the last row above, so the wanted row is found by its place in the order.
    // With 10 rows above, 70 are asked for here, and `atTop_` becomes true because 10 is less than
    // 32.
    const std::vector<Record> rest = source_.recordsAfter(rows.empty() ? nullptr : &rows.back(), below, fields);
    atTop_ = rows.size() < rowsAbove;
    atBottom_ = std::ssize(rest) < below;
    rows.insert(rows.end(), rest.begin(), rest.end());
  }
  for (size_t i = 0; i < columns_.size(); ++i)
    alignments_[i] = alignmentOf(columns_[i], rows.empty() ? nullptr : &rows[0]);
  beginResetModel();
  rows_ = std::move(rows);
  endResetModel();
}

void GridModel::extend(End end) {
  if (reaches(end) || rows_.empty()) return;
  const bool top = end == End::Top;
  const std::vector<FieldInfo> fields = fieldsRead();
  std::vector<Record> more = top ? source_.recordsBefore(&rows_.front(), portion, fields)
                                 : source_.recordsAfter(&rows_.back(), portion, fields);
  (top ? atTop_ : atBottom_) = more.size() < portion;
  // A row whose sort key was changed meanwhile would come a second time.
  std::erase_if(more, [this](const Record& row) { return rowOf(row.recno()) >= 0; });
  // The end flag was set from the count before duplicates went, so a portion of known rows is not
  // taken for the end.
  if (more.empty()) return;

  const int first = top ? 0 : rowCount();
  beginInsertRows({}, first, first + int(more.size()) - 1);
  rows_.insert(rows_.begin() + first, more.begin(), more.end());
  endInsertRows();
  release(top ? End::Bottom : End::Top);
}

// With 840 rows, the surplus of 40 goes as rows 0 to 39 at the top or 800 to 839 at the bottom.
// That end then counts as not reached, so `extend` can read the rows again.
void GridModel::release(End end) {
  const int surplus = rowCount() - mostRows;
  if (surplus <= 0) return;
  const int first = end == End::Top ? 0 : mostRows;
  beginRemoveRows({}, first, first + surplus - 1);
  rows_.erase(rows_.begin() + first, rows_.begin() + first + surplus);
  (end == End::Top ? atTop_ : atBottom_) = false;
  endRemoveRows();
}

std::vector<FieldInfo> GridModel::fieldsRead() const {
  if (!alsoRead_) return {};
  std::vector<FieldInfo> fields = *alsoRead_;
  for (const GridColumn& column : columns_) {
    if (column.field) fields.push_back(*column.field);
  }
  // None at all would read every field.
  if (fields.empty()) fields.push_back(source_.table().fields().front());
  return fields;
}

// `row` must be a held position; the -1 that `rowOf` may give is not checked for.
void GridModel::replace(int row, const Record& record) {
  rows_[row] = record;
  Q_EMIT dataChanged(index(row, 0), index(row, columnCount() - 1));
}

int GridModel::rowOf(qint64 recno) const {
  const auto found = std::ranges::find(rows_, recno, &Record::recno);
  return found == rows_.end() ? -1 : int(found - rows_.begin());
}

GridCell GridModel::cell(const QModelIndex& index) const {
  const Record* row = record(index.row());
  if (!row) return {};
  try {
    GridCell cell = cellOf(columns_[index.column()], *row);
    if (rowLook_) cell.look = combined(cell.look, rowLook_(*row));
    if (readOnly_) cell.isEditable = false;
    return cell;
  } catch (const std::exception& error) {
    // No message box can open while the grid is painted, so the cell itself tells.
    return {.text = QString::fromUtf8(error.what()), .look = {.text = Qt::red}};
  }
}

QVariant GridModel::data(const QModelIndex& index, int role) const {
  if (role == Qt::DisplayRole) return cell(index).text;
  if (role != Qt::CheckStateRole) return {};
  const std::optional<bool> checked = cell(index).checked;
  return checked ? QVariant(*checked ? Qt::Checked : Qt::Unchecked) : QVariant();
}

QVariant GridModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || section < 0 || section >= columnCount()) return {};
  if (role == Qt::DisplayRole) return columns_[section].caption;
  if (role == Qt::TextAlignmentRole) return int(alignments_[section] | Qt::AlignVCenter);
  if (role == Qt::ToolTipRole && !columns_[section].headerTip.isEmpty()) return columns_[section].headerTip;
  return {};
}
