/*
 * Derives the open and closed list tables from a stock's own table and moves rows from the one to
 * the other. Both tables get the same extra fields, so a row can be copied across whole and then
 * stamped with its closing date and number. What a closing means for the stock itself is left to
 * the caller's callbacks, which run inside the same transaction as the move.
 */
#include "stock/transfers/rules/list_tables.h"

#include "data/counters.h"
#include "data/tables/stock/list_fields.h"
#include "stock/rules/copied_tables.h"

namespace stock {

// Compares positions in StockKind, so reordering that enum or inserting a kind before HearingAids
// changes which stocks have lists.
bool hasLists(const Stock& stock, ListKind kind) {
  if (kind == ListKind::Transfer) return int(stock.kind) <= int(StockKind::HearingAids);
  return stock.layout != Layout::Quantities && int(stock.kind) <= int(StockKind::HearingAids);
}

QString listTableName(const Stock& stock, ListKind kind, bool closed) {
  if (kind == ListKind::Transfer) return "transfer_" + stock.table->name + (closed ? "all" : "aktiv");
  return stock.table->name + (closed ? "ALL" : "AKTIV");
}

namespace {

std::vector<FieldInfo> listFields(ListKind kind) {
  std::vector<FieldInfo> fields{ListFields::opened, ListFields::closed, ListFields::number};
  if (kind == ListKind::Transfer) {
    fields.insert(fields.end(), {TransferFields::tofil, TransferFields::confirm, TransferFields::trans_stk});
  } else {
    fields.push_back(ReturnFields::tocfil);
  }
  // A number can name two rows of a branch (a frame's after a transfer): a row of a list names its stock row.
  fields.push_back(ListFields::lagerrec);
  return fields;
}

}  // namespace

TablePtr listTable(Session& session, const Stock& stock, ListKind kind, bool closed) {
  return tableLikeStock(session, stock, listTableName(stock, kind, closed), listFields(kind));
}

qint64 numberOf(const Stock& stock, const Record& row) { return row.value(stock.numberField()).toInt(); }

ClosedList closeListRows(Session& session, const Stock& stock, ListKind kind, qint64 branch,
                         const std::vector<Record>& openRows, const std::function<bool(const Record&)>& book,
                         const ListBooking& booking) {
  // Fetched before the transaction opens, because this may still create or complete the table.
  const TablePtr closedTable = listTable(session, stock, kind, true);
  Transaction transaction{session};
  if (booking.holdFirst) booking.holdFirst(transaction);
  // Another workstation may have closed a row meanwhile, or be closing it now: held, it is booked once.
  std::map<qint64, Record> held;
  // The first row supplies the table for all of them, so the rows must come from one open table.
  if (!openRows.empty()) {
    std::vector<qint64> recnos;
    for (const Record& listed : openRows) recnos.push_back(listed.recno());
    for (Record& row : session.hold(openRows.front().tablePtr(), recnos)) held.emplace(row.recno(), std::move(row));
  }
  std::vector<Record> closed;
  for (const Record& listed : openRows) {
    const auto row = held.find(listed.recno());
    // A row that is gone is skipped, while a refusal by `book` ends the loop. Of rows 7, 8 and 9,
    // with 7 gone and 9 refused, just 8 is closed and the result counts 1 row.
    if (row == held.end()) continue;
    if (!book(row->second)) break;
    Record copy(closedTable);
    copy.copyFrom(row->second);
    copy.setValue(ListFields::closed, today());
    closed.push_back(copy);
    session.remove(row->second);
  }
  if (booking.writeBooked) booking.writeBooked();
  // Leaves before the counter is touched and without reaching the commit.
  if (closed.empty()) return {};
  const QString number = QString::number(nextlfsnumber(
      session, kind == ListKind::Transfer ? DeliveryNote::Transfer : DeliveryNote::SupplierReturn, branch));
  // The copies waited in memory until now, since the one number they share is drawn only once it
  // is certain that a row closes.
  for (Record& copy : closed) {
    copy.setValue(ListFields::number, number);
    session.insertRecord(copy);
  }
  transaction.commit();
  return {number, int(closed.size())};
}

}  // namespace stock
