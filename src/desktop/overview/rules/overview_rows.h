#pragma once

#include <QColor>

#include "desktop/overview/rules/events.h"

namespace desktop {

/// A row of an overview, each cell a text of several lines.
struct Cal {
  FIELDS(Cal);
  MEMO_FIELD(feld01);
  MEMO_FIELD(feld02);
  MEMO_FIELD(feld03);
  MEMO_FIELD(feld04);
  MEMO_FIELD(feld05);
  MEMO_FIELD(feld06);
  MEMO_FIELD(feld03m);  // remark
  TEXT_FIELD(kennung, 1);
  INT_FIELD(position, 6);  // of its event in the list that the rows were made from
};

/// A tall row for each event, and one more for a second pair of spectacles. Without events, a row that says so.
Rows<Cal> overviewRows(const std::vector<HistoryEvent>& events);
/// Two lines for each event, with the customer (a row of `stamm`) in every row.
Rows<Cal> compactRows(const std::vector<HistoryEvent>& events, const Record& customer);

EventKind kindOf(const Record& cal);
/// Invalid for None.
QColor colourOf(EventKind kind);

// For the two kinds of rows.

/// Each cell is given as its lines.
Row<Cal> calRow(EventKind kind, const std::vector<QStringList>& cells);
Row<Cal> placeholderRow();

}  // namespace desktop
