/*
 * Turns chosen filters into one Condition, sums the stock under it and writes a payment date or a
 * consignment into its unpaid rows. Callers pass the Condition from figureCondition on to
 * stockFigures and to the recording functions, so that sums and entries cover the same choice.
 * Both recording functions check their value and then share enter, which hands back the former
 * values as a FigureEntry. takeBack needs that entry to restore the rows.
 */
#include "stock/figures/rules/stock_figures.h"

#include "core/error.h"
#include "data/tables/stock/item_stock.h"

namespace stock {
namespace {

FieldOf<QDate> dateField(FigureDate date) {
  switch (date) {
    case FigureDate::Purchase: return ItemStock::ek_datum;
    case FigureDate::Sale: return ItemStock::vk_datum;
    case FigureDate::DeliveryNote: return ItemStock::lfsdat;
    case FigureDate::Payment: return ItemStock::bezahlt;
    case FigureDate::Return: return ItemStock::retour;
  }
  return ItemStock::ek_datum;
}

}  // namespace

Condition figureCondition(const FigureFilter& filter) {
  // Branch 0 leaves out items whose filiale is 999 or more; they are found only when their number
  // is asked for.
  Condition items = filter.branch == 0 ? ItemStock::filiale < 999 : ItemStock::filiale == filter.branch;
  if (filter.sale == SaleState::InStock) items = items && ItemStock::vk_datum.isEmpty();
  if (filter.sale == SaleState::Sold) items = items && ItemStock::vk_datum.isFilled();
  if (filter.payment == PaymentState::Paid) items = items && ItemStock::bezahlt.isFilled();
  if (filter.payment == PaymentState::Open) items = items && ItemStock::bezahlt.isEmpty();
  if (!filter.supplier.trimmed().isEmpty()) items = items && ItemStock::firm_nam.is(filter.supplier);
  if (!filter.line.trimmed().isEmpty()) items = items && ItemStock::unfirm_nam.is(filter.line);
  if (!filter.deliveryNote.trimmed().isEmpty()) items = items && ItemStock::lfsnr.is(filter.deliveryNote);
  if (filter.deliveryNoteDate.isValid()) items = items && ItemStock::lfsdat == filter.deliveryNoteDate;
  // The two fixed texts are compared letter for letter, so a caller must spell them exactly so;
  // other text that is not blank counts as a name.
  if (filter.consignment == "alle Kom.") {
    items = items && ItemStock::kom.isFilled();
  } else if (filter.consignment == "nicht Kom.") {
    items = items && ItemStock::kom.isEmpty();
  } else if (!filter.consignment.trimmed().isEmpty()) {
    items = items && ItemStock::kom == filter.consignment.trimmed();
  }
  // The index is both the place in filter.dates and the FigureDate, so figureDates must equal the
  // number of enumerators. Index 3, for example, is Payment and bounds bezahlt. Both bounds
  // include their own day, and either may stay open.
  for (int i = 0; i < figureDates; ++i) {
    const Period& period = filter.dates[i];
    const FieldOf<QDate> field = dateField(FigureDate(i));
    if (period.from.isValid()) items = items && field >= period.from;
    if (period.to.isValid()) items = items && field <= period.to;
  }
  return items;
}

StockFigures stockFigures(const Session& session, const TablePtr& stock, const Condition& items) {
  const auto rows = session.rows<ItemStock>(stock, items);
  StockFigures figures{.count = rows.count(),
                       .purchase = rows.sum(ItemStock::fa_ek_prei),
                       .sale = rows.sum(ItemStock::fa_vk_prei),
                       .net = rows.sum(ItemStock::nettoek)};
  // Consignment goods count in neither open nor paid, whatever bezahlt holds. Two unpaid items at
  // 10, one of them on consignment, give purchase 20, open 10, paid 0 and consignment 10.
  const Condition own = items && ItemStock::kom.isEmpty();
  figures.open = session.rows<ItemStock>(stock, own && ItemStock::bezahlt.isEmpty()).sum(ItemStock::fa_ek_prei);
  figures.paid = session.rows<ItemStock>(stock, own && ItemStock::bezahlt.isFilled()).sum(ItemStock::fa_ek_prei);
  figures.consignment = session.rows<ItemStock>(stock, items && ItemStock::kom.isFilled()).sum(ItemStock::fa_ek_prei);
  return figures;
}

namespace {

/// Writes the value into the field of the unpaid items, each held and its value before kept for taking it back.
FigureEntry enter(Session& session, const TablePtr& stock, const Condition& items, const FieldInfo& field,
                  const Value& value) {
  FigureEntry entry{.stock = stock, .field = field, .written = value, .before = {}};
  Transaction transaction{session};
  std::vector<Record> rows = session.rows<ItemStock>(stock, items && ItemStock::bezahlt.isEmpty()).heldRecords();
  std::vector<Record*> changed;
  for (Record& row : rows) {
    // A row that already holds the value is not kept in the entry, so taking the entry back leaves
    // it alone.
    if (row.value(field) == value) continue;
    // The old value has to be read before setValue replaces it.
    entry.before.push_back({row.recno(), row.value(field)});
    row.setValue(field, value);
    changed.push_back(&row);
  }
  session.update(changed);
  transaction.commit();
  return entry;
}

}  // namespace

FigureEntry recordPayment(Session& session, const TablePtr& stock, const Condition& items, QDate paid) {
  if (!paid.isValid()) throw Refusal("Eintragsdatum ist leer!");
  return enter(session, stock, items, ItemStock::bezahlt, paid);
}

FigureEntry recordConsignment(Session& session, const TablePtr& stock, const Condition& items,
                              const QString& consignment) {
  if (consignment.trimmed().isEmpty()) throw Refusal("Kommission ist leer!");
  // Stored trimmed, as figureCondition compares kom with the trimmed name.
  return enter(session, stock, items, ItemStock::kom, consignment.trimmed());
}

qint64 takeBack(Session& session, const FigureEntry& entry) {
  std::vector<qint64> recnos;
  for (const auto& [recno, before] : entry.before) recnos.push_back(recno);
  Transaction transaction{session};
  std::vector<Record> rows = session.hold(entry.stock, recnos);
  std::vector<Record*> changed;
  for (Record& row : rows) {
    // After a first taking back the field no longer equals the written value, so a second call
    // changes nothing and answers 0.
    if (row.value(entry.field) != entry.written) continue;
    // Former values are matched by recno, so the order in which the held rows arrive does not
    // matter.
    const auto before = std::ranges::find(entry.before, row.recno(), &std::pair<qint64, Value>::first);
    row.setValue(entry.field, before->second);
    changed.push_back(&row);
  }
  session.update(changed);
  transaction.commit();
  return qint64(changed.size());
}

}  // namespace stock
