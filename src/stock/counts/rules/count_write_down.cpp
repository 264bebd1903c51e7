/*
 * Writes counted goods down by a percentage and sums them up by year, group and percentage.
 * writeDownFields maps the layout to its columns, so that the rest works alike for items and
 * quantities and refuses devices. The reduced price is worked out from the purchase price and
 * stored beside it in the count table; the stock table is only read, for purchase dates. The
 * summary fills in missing dates before it groups by year, so asking for it also writes.
 */
#include "stock/counts/rules/stock_counts.h"

#include <map>

#include "core/error.h"
#include "data/tables/stock/item_stock.h"
#include "data/tables/stock/quantity_stock.h"

namespace stock {

namespace {

// The columns that differ between the layouts, for one code path over both. `pieces` stays empty
// where a row is a single piece.
struct WriteDownFields {
  FieldOf<QDate> bought;
  FieldOf<Decimal> price;
  FieldOf<Decimal> writtenDown;
  /// Of quantities; an item is one piece.
  std::optional<FieldOf<qint64>> pieces;
};

WriteDownFields writeDownFields(const Stock& stock) {
  if (stock.layout == Layout::Items)
    return {ItemStock::ek_datum, ItemStock::nettoek, ItemStock::fa_aw_prei, std::nullopt};
  if (stock.layout == Layout::Quantities)
    return {QuantityStock::zu_dat, QuantityStock::netto_ek, QuantityStock::aw_preis, QuantityStock::inventur};
  throw Refusal("Für Hörgeräteinventur kein Inventuraufstellung vorhanden!");
}

qint64 piecesOf(const WriteDownFields& fields, const Record& row) {
  return fields.pieces ? row.value(*fields.pieces).toInt() : 1;
}

}  // namespace

// Checks the percentage itself, as it can be called for a single row without writeDown.
void writeDownRow(Session& session, const StockCount& count, Record row, Decimal percent) {
  if (percent < 0 || percent > 100) throw Refusal("Bitte einen Prozentsatz von 0 bis 100 eingeben.");
  const WriteDownFields fields = writeDownFields(count.stock);
  const Decimal price = row.value(fields.price).toDecimal();
  row.setValue(ItemStock::aw_proz, percent);
  // Starts from the untouched purchase price, so write-downs replace each other and do not add up:
  // 80.00 at 25 percent gives 60.00, and a later 50 percent gives 40.00, not 30.00.
  row.setValue(fields.writtenDown, (price * (Decimal(100) - percent) / Decimal(100)).rounded(2));
  session.update(row);
}

qint64 writeDown(Session& session, const StockCount& count, int year, Decimal percent) {
  if (percent < 0 || percent > 100) throw Refusal("Bitte einen Prozentsatz von 0 bis 100 eingeben.");
  const WriteDownFields fields = writeDownFields(count.stock);
  // A quantity table also holds articles nobody has counted, and these are left alone; each row of
  // an item table has been counted.
  Condition rows = count.stock.layout == Layout::Quantities ? QuantityStock::inventur > 0 : Condition();
  // Year 0 sets no date condition, so that rows without a date are written down too.
  if (year != 0) rows = rows && fields.bought.between(QDate(year, 1, 1), QDate(year, 12, 31));
  qint64 changed = 0;
  // Either all rows are written down or none: a failure on the way leaves before the commit.
  Transaction transaction{session};
  session.rows<StockFields>(count.table, rows).forEachRecord([&](const Record& stored) {
    writeDownRow(session, count, stored, percent);
    ++changed;
    return true;
  });
  transaction.commit();
  return changed;
}

qint64 fillPurchaseDates(Session& session, const StockCount& count) {
  const FieldOf<QDate> bought = writeDownFields(count.stock).bought;
  const auto dateOf = [&](qint64 number) {
    // Two attempts in this order: the row of the count's own branch, then, with a condition that
    // restricts nothing, that of any branch.
    for (const Condition& preferred : {StockFields::filiale == count.branch(), Condition()})
      if (const auto row =
              session.rows<StockFields>(count.stock.table, ArticleFields::art_nr == number && preferred).first())
        return row->value(bought).toDate();
    // For an article the stock no longer knows, so that the row still gets a year to be grouped
    // under.
    return QDate(2001, 1, 1);
  };
  qint64 filled = 0;
  Transaction transaction{session};
  session.rows<StockFields>(count.table, bought.isEmpty()).forEachRecord([&](const Record& stored) {
    Record row = stored;
    row.setValue(bought, dateOf(row.value(ArticleFields::art_nr).toInt()));
    session.update(row);
    ++filled;
    return true;
  });
  transaction.commit();
  return filled;
}

std::vector<WriteDownLine> writeDownSummary(Session& session, const StockCount& count, bool withConsignment) {
  const WriteDownFields fields = writeDownFields(count.stock);
  // Has to come before countedRows, which would otherwise read rows still lacking the date that
  // gives their year.
  fillPurchaseDates(session, count);
  // A count of goods is valued group by group; frames have no group.
  const bool byGroup = count.stock.layout == Layout::Quantities;
  std::map<std::tuple<int, QString, Decimal>, WriteDownLine> lines;
  std::vector<Record> counted = countedRows(session, count);
  if (!withConsignment) counted = withoutConsignment(std::move(counted));
  for (const Record& row : counted) {
    const int year = row.value(fields.bought).toDate().year();
    const Decimal percent = row.value(ItemStock::aw_proz).toDecimal();
    const QString group = byGroup ? row.value(QuantityStock::gruppe).toText().trimmed() : QString();
    // A new key starts a line of zeros; rows with the same year, group and percentage add to it.
    // The map's order is also the order of the summary.
    WriteDownLine& line = lines[{year, group, percent}];
    const qint64 pieces = piecesOf(fields, row);
    line.year = year;
    line.group = group;
    line.percent = percent;
    line.pieces += pieces;
    line.purchase += row.value(fields.price).toDecimal() * Decimal(pieces);
    const Decimal writtenDown = row.value(fields.writtenDown).toDecimal();
    // A zero at 0 percent means the row was never written down and still has its full value: 3
    // pieces at 10.00 add 30.00. A zero at 100 percent is a real result and adds nothing.
    line.writtenDown += (writtenDown.isZero() && percent.isZero() ? row.value(fields.price).toDecimal() : writtenDown) *
                        Decimal(pieces);
  }
  std::vector<WriteDownLine> summary;
  for (const auto& [key, line] : lines) summary.push_back(line);
  return summary;
}

}  // namespace stock
