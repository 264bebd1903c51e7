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
  Condition items = filter.branch == 0 ? ItemStock::filiale < 999 : ItemStock::filiale == filter.branch;
  if (filter.sale == SaleState::InStock) items = items && ItemStock::vk_datum.isEmpty();
  if (filter.sale == SaleState::Sold) items = items && ItemStock::vk_datum.isFilled();
  if (filter.payment == PaymentState::Paid) items = items && ItemStock::bezahlt.isFilled();
  if (filter.payment == PaymentState::Open) items = items && ItemStock::bezahlt.isEmpty();
  if (!filter.supplier.trimmed().isEmpty()) items = items && ItemStock::firm_nam.is(filter.supplier);
  if (!filter.line.trimmed().isEmpty()) items = items && ItemStock::unfirm_nam.is(filter.line);
  if (!filter.deliveryNote.trimmed().isEmpty()) items = items && ItemStock::lfsnr.is(filter.deliveryNote);
  if (filter.deliveryNoteDate.isValid()) items = items && ItemStock::lfsdat == filter.deliveryNoteDate;
  if (filter.consignment == "alle Kom.") {
    items = items && ItemStock::kom.isFilled();
  } else if (filter.consignment == "nicht Kom.") {
    items = items && ItemStock::kom.isEmpty();
  } else if (!filter.consignment.trimmed().isEmpty()) {
    items = items && ItemStock::kom == filter.consignment.trimmed();
  }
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
  const Condition own = items && ItemStock::kom.isEmpty();
  figures.open = session.rows<ItemStock>(stock, own && ItemStock::bezahlt.isEmpty()).sum(ItemStock::fa_ek_prei);
  figures.paid = session.rows<ItemStock>(stock, own && ItemStock::bezahlt.isFilled()).sum(ItemStock::fa_ek_prei);
  figures.consignment = session.rows<ItemStock>(stock, items && ItemStock::kom.isFilled()).sum(ItemStock::fa_ek_prei);
  return figures;
}

qint64 recordPayment(Session& session, const TablePtr& stock, const Condition& items, QDate paid) {
  if (!paid.isValid()) throw Refusal("Eintragsdatum ist leer!");
  Transaction transaction{session};
  const qint64 changed =
      session.rows<ItemStock>(stock, items && ItemStock::bezahlt.isEmpty()).update({ItemStock::bezahlt.to(paid)});
  transaction.commit();
  return changed;
}

qint64 recordConsignment(Session& session, const TablePtr& stock, const Condition& items, const QString& consignment) {
  if (consignment.trimmed().isEmpty()) throw Refusal("Kommission ist leer!");
  Transaction transaction{session};
  const qint64 changed = session.rows<ItemStock>(stock, items && ItemStock::bezahlt.isEmpty())
                             .update({ItemStock::kom.to(consignment.trimmed())});
  transaction.commit();
  return changed;
}

}  // namespace stock
