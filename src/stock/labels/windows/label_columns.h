#pragma once

#include "frame/controls/grid_column.h"
#include "stock/labels/rules/label_printer.h"

namespace stock {

/// The mark box and the columns of a queue's page; the article number cannot be edited.
std::vector<GridColumn> labelColumns(LabelQueueKind queue);

/// The background of the mark and branch cells, by the sub-kind of the article number; none on the hearing-aid page.
QColor labelTint(LabelQueueKind queue, qint64 articleNumber);

}  // namespace stock
