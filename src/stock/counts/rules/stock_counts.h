#pragma once

#include "core/decimal.h"
#include "data/session.h"
#include "data/tables/stock/inventur.h"
#include "stock/rules/stock_kinds.h"

// Stock counts: the register `inventur` and, for each count, a table of its own that the counting fills. Items are
// counted one by one into an empty table, quantities in a copy of the branch's stock, devices in a copy of those on
// hand at the reference date.

namespace stock {

/// Counting a day in December or January counts the stock as it stood at the end of that December.
QDate countReferenceDate(QDate begun);
/// "Fil03": the last two digits of the branch.
QString branchTag(qint64 branch);

/// An open or closed count of a stock.
struct StockCount {
  const Stock& stock;
  Row<Inventur> entry;
  TablePtr table;

  qint64 branch() const { return entry[Inventur::filiale]; }
  QDate begun() const { return entry[Inventur::begindat]; }
  QDate reference() const { return entry[Inventur::perdat]; }
  bool isOpen() const { return !entry[Inventur::enddat].isValid(); }
};

/// Begins a count today under the lowest free running number of its year, with its table filled.
StockCount beginCount(Session& session, const Stock& stock, qint64 branch);
/// The count of a register row; a Refusal when its table is gone.
StockCount openCount(Session& session, const Row<Inventur>& entry);
/// The count whose table has this name, while register row and table exist.
std::optional<StockCount> findCountOfTable(Session& session, const QString& table);

/// Counts an item. `itemQuestions` refuses what cannot be counted and answers what to ask before `countItem`; an item
/// that stands in another branch than the chosen one is asked to be booked into the own stock.
QStringList itemQuestions(Session& session, const StockCount& count, const QString& entry, qint64 chosenBranch);
void countItem(Session& session, const StockCount& count, const QString& entry);
/// Adds pieces to a counted quantity, or takes them off (never below 0).
void countQuantity(Session& session, const StockCount& count, const QString& entry, int pieces, bool taking);
/// Counts the devices with that serial, stock or article number.
void countDevice(Session& session, const StockCount& count, const QString& entry);
/// Takes an item or device out of the count again.
void uncount(Session& session, const StockCount& count, const QString& entry);

struct Pieces {
  qint64 pieces = 0;
  Decimal value;
};
struct CountFigures {
  Pieces expected, counted, missing;
  /// Missing pieces in percent of the counted ones; 0 when nothing was counted.
  qint64 shrinkagePercent() const;
};
CountFigures countFigures(Session& session, const StockCount& count);
/// The items or quantities that are missing, as rows of the stock or the count table.
std::vector<Record> missingRows(Session& session, const StockCount& count);
/// The rows of the count table that have been counted.
std::vector<Record> countedRows(Session& session, const StockCount& count);

/// Which articles of a quantity count its list of all articles shows: "Alle", "Bestand > 0" or "Schwund <> 0".
enum class QuantityFilter { All, InStock, Differing };
/// The articles of a quantity count that the filter keeps, by firm and group; "Schwund <> 0" shows surpluses too.
std::vector<Record> quantityRows(Session& session, const StockCount& count, QuantityFilter filter);
/// What the list printed from there holds, by firm, group and article: the same rows, except that "Schwund <> 0"
/// prints only what is short, the list by which staff count again.
std::vector<Record> quantityListRows(Session& session, const StockCount& count, QuantityFilter filter);

/// Whether counted quantities may still be taken into the stock: within ten days of the begin.
bool mayWriteBackQuantities(const StockCount& count);
/// Closes the count: writes its figures into the register and its result into the stock. Missing items leave the
/// stock into the shrinkage table, counted quantities replace those on hand when `writeBack`, and missing devices
/// read "gelöscht".
CountFigures closeCount(Session& session, StockCount& count, bool writeBack);
/// Writes the counted items of a year of purchase (of last receipt for quantities; 0 for all years) down by the
/// percentage: `aw_proz`, and `fa_aw_prei` from `nettoek` or `aw_preis` from `netto_ek`. Answers how many rows.
qint64 writeDown(Session& session, const StockCount& count, int year, Decimal percent);
/// Gives the count rows without a purchase date (of last receipt for quantities) that of their stock row, of the
/// count's branch first, else of any branch, else 01.01.2001. Dates already there stay. Answers how many rows.
qint64 fillPurchaseDates(Session& session, const StockCount& count);
/// Writes one row of the count table down by the percentage.
void writeDownRow(Session& session, const StockCount& count, Record row, Decimal percent);
/// The counted items by year of purchase, goods group (of a count of goods) and write-down percentage, with their
/// purchase and written-down values.
struct WriteDownLine {
  int year = 0;
  QString group;  // of merchandise, contact lenses and care products; empty for frames
  Decimal percent;
  qint64 pieces = 0;
  Decimal purchase, writtenDown;
};
std::vector<WriteDownLine> writeDownSummary(Session& session, const StockCount& count, bool withConsignment = true);

/// Whether a row of a count is consignment goods ("KOM" in any case).
bool isConsignment(const Record& row);
/// The rows that are not consignment goods.
std::vector<Record> withoutConsignment(std::vector<Record> rows);

/// Moves the begin and reference dates of an open count; neither may be empty.
void setCountDates(Session& session, Row<Inventur>& entry, QDate begun, QDate reference);
/// Opens a count closed in the current year again. What its closing wrote into the stock stays.
void reopenCount(Session& session, Row<Inventur>& entry);

/// Stores the typed fields of a row of the count table, and answers the row as stored; a counted quantity's shrinkage
/// follows it. A field that another workstation has changed since the row was read is a ConflictError, and nothing is
/// stored.
Record storeCountRow(Session& session, const StockCount& count, const Record& edited);

/// The table of the missing items of a closed count.
QString shrinkageTableName(const StockCount& count);

}  // namespace stock
