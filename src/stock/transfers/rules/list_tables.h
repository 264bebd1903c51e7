#pragma once

#include "data/session.h"
#include "stock/rules/stock_kinds.h"

// Transfers and supplier returns work alike: an article goes onto an open list as a copy of its stock row, and closing
// the list moves its rows into the closed table under the next delivery-note number of the branch.

namespace stock {

enum class ListKind { Transfer, SupplierReturn };

/// The stocks whose lists there can be.
bool hasLists(const Stock& stock, ListKind kind);
/// "transfer_lageraktiv" and "transfer_lagerall", "lagerAKTIV" and "lagerALL".
QString listTableName(const Stock& stock, ListKind kind, bool closed);
/// The table with the stock's fields and those of the list, made or completed when it lacks any. Call it outside a
/// transaction.
TablePtr listTable(Session& session, const Stock& stock, ListKind kind, bool closed);

/// The number of a stock row or list row: `lg_nr` of a device, else `art_nr`.
qint64 numberOf(const Stock& stock, const Record& row);

struct ClosedList {
  /// Empty when no row was closed, and then no number was drawn.
  QString number;
  int rows = 0;
};

/// What a closing does with the stock rows that its lines book. `holdFirst`, at the start of the transaction, locks
/// what the booking asks about and holds the stock rows that it changes (`Session::hold`), so that those of several
/// lines are held by their numbers, and keeps them; `book` changes those it keeps, and `writeBooked`, after the last
/// line is booked, writes them together (`Session::update(rows)`).
struct ListBooking {
  std::function<void(const Transaction&)> holdFirst;
  std::function<void()> writeBooked;
};

/// Moves the open rows, in this order, into the closed table under the branch's next delivery-note number, after
/// `book` has booked each of them; all in one transaction. `book` answers false to stop before a row: the rows
/// before it are closed, that one and those after it stay open. The list's rows are held after the stock rows, by
/// their numbers too.
ClosedList closeListRows(Session& session, const Stock& stock, ListKind kind, qint64 branch,
                         const std::vector<Record>& openRows, const std::function<bool(const Record&)>& book,
                         const ListBooking& booking = {});

}  // namespace stock
