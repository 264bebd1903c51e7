#pragma once

#include "data/session.h"
#include "stock/labels/rules/label_printer.h"

// The label queues as the label list shows them: open or filed entries, of a branch and a range of article numbers.

namespace stock {

/// A range of article numbers within a queue; the bounds are exclusive, so a bound itself is only in `All`.
struct LabelRange {
  QString caption;
  qint64 above = 0;
  qint64 below = 0;
};
/// The ranges of a queue's page, "Alle" among them; "GS" of the merchandise page has no bounds.
std::vector<LabelRange> labelRanges(LabelQueueKind queue);
inline constexpr auto allRange = "Alle";
inline constexpr auto shopGoodsRange = "GS";

/// The entries of the list: open or filed, of the branch (0 for all) and the range (empty for none). "GS" shows the
/// open entries of every branch whose barcode begins with 605.
Condition labelList(LabelQueueKind queue, bool filed, qint64 branch, const QString& range);

/// Files the entries, unmarked.
void fileLabels(Session& session, const TablePtr& queue, const std::vector<qint64>& recnos);
/// The marked entries of the list that filing after a print on sheets takes: with `filverkauf` 0 those of the branch.
std::vector<qint64> labelsToFile(const std::vector<Record>& list);
/// Brings filed entries back into the list, unmarked.
void restoreLabels(Session& session, const TablePtr& queue, const std::vector<qint64>& recnos);

/// Hands the marked entries of the own branch among `list` to the label daemon in its folder: a dBase copy named
/// after the queue and "TodoStatus" in its INI file. Answers the record numbers handed over; none is a Refusal.
std::vector<qint64> handOverLabels(const TablePtr& queue, const std::vector<Record>& list, const QString& folder,
                                   qint64 branch);

}  // namespace stock
