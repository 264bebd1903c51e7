/*
 * Picks the invoices of an overview by an `InvoiceFilter` and turns them into rows for export and
 * lists. `selectInvoices` lets the database narrow by one Condition, newest first and up to the
 * limit, then sieves the rows again in memory for letter case. `listData` takes such rows and adds
 * each invoice's deposits, fetched in batches instead of once per invoice. Nothing is stored here.
 */
#include "money/invoices/rules/selection.h"

#include "core/numbers.h"

namespace money {
namespace {

using R = Rechnung;

// Decides by the first four characters: "26ZS" starts with 26 and is sought in the number, "Huber"
// starts with none and is sought in the surname.
Field<R, QString> searchedField(const QString& text) { return leadingNumber(text.left(4)) > 0 ? R::rechnum : R::name; }

// A customer number returns at once, so cancelled documents are among that customer's too.
Condition conditionOf(const InvoiceFilter& filter) {
  if (filter.kd_nr) return R::kd_nr == *filter.kd_nr;
  Condition all = R::datumrech <= filter.period.to && hasState(filter.state, R::bezdat);
  if (filter.period.from.isValid()) all &= R::datumrech >= filter.period.from;
  if (!filter.search.isEmpty()) all &= searchedField(filter.search).contains(filter.search);
  if (filter.filiale > 0) all &= R::filiale == filter.filiale;
  if (!filter.rechorkv.isEmpty()) all &= R::rechorkv == filter.rechorkv;
  if (!filter.numkreis.isEmpty()) all &= R::numkreis == filter.numkreis;
  if (!filter.withCancelled) all &= R::storno == false;
  if (filter.basisprint > 0) all &= R::basisprint == filter.basisprint;
  if (filter.kvkasse) all &= R::kvkasse == *filter.kvkasse;
  return all;
}

std::map<QString, Decimal> depositsOf(const Session& session, const Rows<R>& invoices) {
  constexpr size_t keysPerQuery = 500;
  std::map<QString, Decimal> deposits;
  std::vector<QString> keys;
  for (const auto& invoice : invoices) {
    keys.push_back(invoice[R::rech_id]);
    // The last invoice, told by its address, sends off a batch that is not full: 1200 invoices
    // make 500, 500 and 200. A loop over copies would lose that rest.
    if (keys.size() < keysPerQuery && &invoice != &invoices.back()) continue;
    for (const auto& line : session.rows<Rechpos>(Rechpos::rech_id.in(keys) && Rechpos::kurznam.beginsWith("A-")).all())
      deposits[line[Rechpos::rech_id]] += line[Rechpos::betrag];
    keys.clear();
  }
  return deposits;
}

}  // namespace

Condition hasState(PaymentFilter state, const FieldOf<QDate>& paymentDate) {
  if (state == PaymentFilter::All) return {};
  return state == PaymentFilter::Open ? paymentDate.isEmpty() : paymentDate.isFilled();
}

InvoiceSelection selectInvoices(const Session& session, const InvoiceFilter& filter, qint64 limit) {
  InvoiceSelection selection{
      session.rows<R>(conditionOf(filter)).orderBy({R::datumrech}).reversed().limit(limit).all()};
  // Counted before the sieve below drops rows. Exactly `limit` rows count as cut off, even if no
  // more exist; -1 equals no size.
  selection.isComplete = qint64(selection.rows.size()) != limit;
  if (!filter.kd_nr) {
    // The database ignores letter case.
    const auto field = searchedField(filter.search);
    std::erase_if(selection.rows, [&](const Row<R>& row) { return !row[field].contains(filter.search); });
  }
  return selection;
}

std::vector<SortKey> listOrder(const InvoiceFilter& filter) {
  std::vector<SortKey> keys;
  if (filter.rechorkv.isEmpty()) keys = {R::printtype, R::reparatur, R::kvkasse};
  keys.insert(keys.end(), {R::datumrech.descending(), R::rechnum.descending()});
  return keys;
}

Rows<CurRechnung> listData(const Session& session, const Rows<R>& invoices) {
  auto deposits = depositsOf(session, invoices);
  Rows<CurRechnung> rows;
  for (const auto& invoice : invoices) {
    Row<CurRechnung>& row = rows.emplace_back();
    row.copyFrom(invoice);
    row.assign({CurRechnung::rechname.to(rechname(invoice)), CurRechnung::lnRecno.to(invoice.recno()),
                CurRechnung::anzahlungen.to(deposits[invoice[R::rech_id]])});
  }
  return rows;
}

}  // namespace money
