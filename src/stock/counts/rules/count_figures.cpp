/*
 * Answers how a count stands: which rows were expected, counted or missing, and what they come to
 * in pieces and value. The layout of the stock decides the route, and one of the three figures is
 * worked out from the other two. Items are compared between the stock table and the count table,
 * while quantities and devices are read from the count table alone. Nothing here changes a stored
 * row.
 */
#include "stock/counts/rules/stock_counts.h"

#include "data/tables/stock/hggeraet.h"
#include "data/tables/stock/item_stock.h"
#include "data/tables/stock/quantity_stock.h"

namespace stock {
namespace {

// The stock as it stood at the end of the reference date, whatever has happened since. With 31.12.
// as reference, an item bought that day is expected, one sold or returned that day is not, and one
// sold on 05.01. still is. An item without a purchase date counts as bought.
Condition expectedItems(const StockCount& count) {
  const QDate reference = count.reference();
  return StockFields::filiale == count.branch() &&
         (ItemStock::ek_datum.isEmpty() || ItemStock::ek_datum <= reference) &&
         (ItemStock::vk_datum.isEmpty() || ItemStock::vk_datum > reference) &&
         (ItemStock::retour.isEmpty() || ItemStock::retour > reference);
}

// Each row is one piece, so this suits items and devices; quantities carry their pieces in a
// column and are summed by the engine instead.
Pieces sumOf(const std::vector<Record>& rows, const FieldInfo& price) {
  Pieces sum;
  for (const Record& row : rows) {
    ++sum.pieces;
    sum.value += row.value(price).toDecimal();
  }
  return sum;
}

}  // namespace

qint64 CountFigures::shrinkagePercent() const {
  // Nothing counted would divide by zero. Otherwise 5 missing of 30 counted give 500 / 30 = 16.67,
  // answered as 17.
  if (counted.pieces == 0) return 0;
  return (Decimal(missing.pieces * 100) / Decimal(counted.pieces)).rounded(0).toInt();
}

std::vector<Record> countedRows(Session& session, const StockCount& count) {
  switch (count.stock.layout) {
    // No condition is needed: the table starts empty, and counting an item is what puts its row
    // there.
    case Layout::Items: return session.rows<ItemStock>(count.table).records();
    case Layout::Quantities: return session.rows<QuantityStock>(count.table, QuantityStock::inventur > 0).records();
    case Layout::Devices: return session.rows<Hggeraet>(count.table, Hggeraet::inventur == true).records();
  }
  return {};
}

std::vector<Record> missingRows(Session& session, const StockCount& count) {
  switch (count.stock.layout) {
    case Layout::Items: {
      // Read once as a set, so that the walk over the stock below needs no query for each item.
      const auto counted = session.rows<ItemStock>(count.table).distinct(ItemStock::art_nr);
      std::vector<Record> missing;
      session.rows<ItemStock>(count.stock.table, expectedItems(count))
          .orderBy({ItemStock::firm_nam, ItemStock::unfirm_nam, ItemStock::fa_modell})
          .forEachRecord([&](const Record& row) {
            if (!counted.contains(row.value(ItemStock::art_nr).toInt())) missing.push_back(row);
            // Goes on to the next row; the walk has to reach the end.
            return true;
          });
      return missing;
    }
    // Only articles that are short, since the list form of the filter leaves surpluses out.
    case Layout::Quantities: return quantityListRows(session, count, QuantityFilter::Differing);
    case Layout::Devices: return session.rows<Hggeraet>(count.table, Hggeraet::inventur == false).records();
  }
  return {};
}

namespace {

Condition quantityCondition(QuantityFilter filter, bool printed) {
  switch (filter) {
    case QuantityFilter::All: return Condition();
    case QuantityFilter::InStock: return QuantityStock::bestand > 0;
    case QuantityFilter::Differing:
      // With 10 in stock and 12 counted the shrinkage is -2: the row passes on screen but not in
      // print. The other filters ignore `printed`.
      return printed ? CountedQuantity::schwund > 0 : CountedQuantity::schwund != qint64(0);
  }
  return Condition();
}

}  // namespace

std::vector<Record> quantityRows(Session& session, const StockCount& count, QuantityFilter filter) {
  return session.rows<QuantityStock>(count.table, quantityCondition(filter, false))
      .orderBy({QuantityStock::handler, QuantityStock::gruppe})
      .records();
}

std::vector<Record> quantityListRows(Session& session, const StockCount& count, QuantityFilter filter) {
  return session.rows<QuantityStock>(count.table, quantityCondition(filter, true))
      .orderBy({QuantityStock::handler, QuantityStock::gruppe, QuantityStock::artikel})
      .records();
}

CountFigures countFigures(Session& session, const StockCount& count) {
  CountFigures figures;
  switch (count.stock.layout) {
    case Layout::Items:
      figures.expected =
          sumOf(session.rows<ItemStock>(count.stock.table, expectedItems(count)).records(), ItemStock::fa_ek_prei);
      figures.missing = sumOf(missingRows(session, count), ItemStock::fa_ek_prei);
      // Taken as the rest, so that counted and missing add up to expected.
      figures.counted = {figures.expected.pieces - figures.missing.pieces,
                         figures.expected.value - figures.missing.value};
      break;
    case Layout::Quantities: {
      // Summed by the engine in one pass: the count table has a row for each article of the branch.
      const std::vector<Decimal> sums = session.rows<QuantityStock>(count.table)
                                            .sums({{QuantityStock::bestand},
                                                   {QuantityStock::netto_ek, QuantityStock::bestand},
                                                   {QuantityStock::inventur},
                                                   {QuantityStock::netto_ek, QuantityStock::inventur}});
      // The sums come back in the order asked for: stock pieces, stock value, counted pieces,
      // counted value.
      figures.expected = {sums[0].toInt(), sums[1]};
      figures.counted = {sums[2].toInt(), sums[3]};
      // A net figure over all articles: 2 short of one and 2 over of another give 0 missing
      // pieces, although missingRows still lists the first.
      figures.missing = {figures.expected.pieces - figures.counted.pieces,
                         figures.expected.value - figures.counted.value};
      break;
    }
    case Layout::Devices:
      figures.counted = sumOf(countedRows(session, count), Hggeraet::hg_ek);
      figures.missing = sumOf(missingRows(session, count), Hggeraet::hg_ek);
      // Every device of the count table is either marked or not, so both parts together are what
      // was expected.
      figures.expected = {figures.counted.pieces + figures.missing.pieces,
                          figures.counted.value + figures.missing.value};
      break;
  }
  return figures;
}

bool isConsignment(const Record& row) {
  // Rows of a table without this column are not consignment goods; asking first keeps the value
  // from being read there.
  return row.has(ItemStock::komorstw) && row.value(ItemStock::komorstw).toText().trimmed().toUpper() == "KOM";
}

std::vector<Record> withoutConsignment(std::vector<Record> rows) {
  std::erase_if(rows, isConsignment);
  return rows;
}

}  // namespace stock
