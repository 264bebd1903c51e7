#pragma once

#include "stock/transfers/rules/list_tables.h"

// Frames, sunglasses and hearing aids that go back to their supplier, on the open list of the supplier in a branch.

namespace stock {

/// `firm_nam`, or `hg_lief` of a hearing aid.
FieldOf<QString> supplierField(const Stock& stock);

/// The open lines of the supplier in the branch, in the order of entry.
std::vector<Record> returnLines(Session& session, const Stock& stock, qint64 branch, const QString& supplier);
struct OpenReturn {
  QString supplier;
  qint64 lines;
};
std::vector<OpenReturn> openReturns(Session& session, const Stock& stock, qint64 branch);

/// The item of the branch that was typed: a stock number, or a device's serial number. Refuses, with the reasons,
/// an item that is listed already, of another branch or unknown.
Record findReturnItem(Session& session, const Stock& stock, qint64 branch, const QString& entry);
/// What to ask before such an item goes onto a list: it was sold, or returned before.
QStringList returnQuestions(const Stock& stock, const Record& item);
/// Lists the item, as it was shown, with its supplier's other lines and marks it returned today; the line names its
/// stock row. An item sold or returned since it was shown is refused.
void addToReturns(Session& session, const Stock& stock, const Record& item, const QString& supplierShown);
/// Takes that line (its record number) of the branch's lists off, and gives the stock row that it lists back its
/// former state.
void takeOffReturns(Session& session, const Stock& stock, qint64 branch, qint64 line);
/// Closes the supplier's open list in the branch under the branch's next delivery-note number, and marks the stock
/// row that each line lists returned.
ClosedList closeReturns(Session& session, const Stock& stock, qint64 branch, const QString& supplier);

}  // namespace stock
