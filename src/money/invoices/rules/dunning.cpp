/*
 * Lists the invoices open for dunning, composes their letters and records each letter sent. The
 * three letter dates and mstufe together hold the state, and setNextLevel reconciles them in the
 * rows handed out without storing anything. recordDunning writes date, level and owed printout in
 * one transaction. For that printout, recordedLetter turns the level back to the letter last
 * recorded, so that dunningData and dunningLetter describe that one and not the next.
 */
#include "money/invoices/rules/dunning.h"

#include "core/error.h"
#include "core/settings.h"
#include "data/tables/customers/stamm.h"
#include "data/tables/orders/order_head.h"
#include "data/typed_change.h"
#include "money/invoices/rules/drafts.h"
#include "money/invoices/rules/invoice_report.h"
#include "money/rules/owed_jobs.h"

namespace money {
namespace {

using R = Rechnung;

// The date of level n stands at index n - 1, and lastLevel follows the length. dunningFields names
// the dates one by one and does not grow with this array.
constexpr std::array letterDates{R::mahn1dat, R::mahn2dat, R::mahn3dat};
constexpr qint64 lastLevel = letterDates.size();
/// A direct debit that was never pulled, or that came back, is dunned as any invoice is: the program pulls no debit.
const std::vector<QString> payableKinds{"BAR", "ERL", "REP", "BR", "ZS", "BU"};

// Limits the level to one that has a letter: 0 becomes 1, and 4, meaning all are sent, becomes 3.
// recordDunning compares the result with the raw level to notice both cases.
qint64 letterLevel(const Row<R>& invoice) { return std::clamp<qint64>(invoice[R::mstufe], 1, lastLevel); }

/// The stored level is the next one to send; the letters sent tell it where they disagree, and an open invoice that
/// stores none, as older data may, sends the first.
void setNextLevel(Row<R>& invoice) {
  if (invoice[R::mstufe] < 1 && !invoice[R::bezdat].isValid()) invoice.set(R::mstufe, 1);
  // Later rounds overwrite earlier ones, so the highest dated letter decides, even across a gap:
  // with only mahn2dat set the next level is 3, and with mahn3dat set it is 4.
  for (qint64 level = 1; level <= lastLevel; ++level) {
    if (invoice[letterDates[level - 1]].isValid()) invoice.set(R::mstufe, level + 1);
  }
}

std::vector<Assignment> dunningFields(const Row<R>& invoice) {
  return {R::btto.to(invoice[R::btto]),         R::bezahlt.to(invoice[R::bezahlt]),
          R::mahn1dat.to(invoice[R::mahn1dat]), R::mahn2dat.to(invoice[R::mahn2dat]),
          R::mahn3dat.to(invoice[R::mahn3dat]), R::mstufe.to(invoice[R::mstufe])};
}

}  // namespace

Rows<R> dunnableInvoices(const Session& session) {
  Rows<R> invoices = session
                         .rows<R>(R::bezdat.isEmpty() && R::filiale == oSettings.ShopNumber && R::mahnlauf != 1 &&
                                  R::storno == false && R::printtype.in(payableKinds))
                         .all();
  std::ranges::for_each(invoices, setNextLevel);
  // Stable, so invoices of the same day keep the order in which the query gave them.
  std::ranges::stable_sort(invoices, {}, [](const Row<R>& invoice) { return invoice[R::datumrech]; });
  return invoices;
}

qint64 dunningLetter(const Row<R>& invoice) {
  const qint64 step = letterLevel(invoice) - 1;
  switch (orderOf(invoice).kind) {
    // The step counts from zero: the second letter for contact lenses is 10107 + 1 = 10108.
    // Invoices of other kinds get 10100 at every level.
    case OrderKind::Spectacles: return 10100 + step;
    case OrderKind::ContactLenses: return 10107 + step;
    case OrderKind::HearingAids: return 10110 + step;
    default: return 10100;
  }
}

std::optional<ReportData> dunningData(const Session& session, const Row<R>& invoice, Letter letter) {
  const OrderKind kind = orderOf(invoice).kind;
  // An invoice without an order kind is looked up among the spectacle orders, as some table is
  // needed for the query.
  const TablePtr& orders = orderTable(kind == OrderKind::None ? OrderKind::Spectacles : kind);
  const auto order = session.rows<OrderHead>(orders, OrderHead::lf_nr == invoice[R::lf_nr]).first();
  if (!order) return {};
  // The amount due is computed from the invoice as loaded now, while the payment subtracted below
  // comes from the row passed in.
  const Decimal due = InvoiceAmounts(loadInvoice(session, invoice[R::rech_id])).due;
  // A letter printed after the day it was recorded, or again as a copy, keeps its date and its deadline.
  const QDate recorded = invoice[letterDates[letterLevel(invoice) - 1]];
  // The deadline counts from this date and not from the day of printing: a letter recorded on 1
  // June gives 15 June even when printed later.
  const QDate dated = recorded.isValid() ? recorded : today();
  return letterData(session, invoice[R::filiale], customerAddress(withPresentAddress(session, invoice)))
      .add(invoice)
      .add({{"due", due},
            {"open", due - invoice[R::bezahlt]},
            {"today", dated},
            {"deadline", dated.addDays(daysBetweenLetters)},
            {"kopie", letter == Letter::Copy}})
      .set("stamm", session.find<Stamm>(Stamm::kd_nr == invoice[R::kd_nr]))
      .set("order", *order);
}

qint64 daysSinceLastLetter(const Row<R>& invoice) {
  QDate last = invoice[R::datumrech];
  for (const auto& field : letterDates) {
    if (invoice[field].isValid()) last = invoice[field];
  }
  // Without any date the full interval is returned, so the invoice does not count as dunned too
  // recently.
  return last.isValid() ? last.daysTo(today()) : daysBetweenLetters;
}

Dunned recordDunning(Session& session, const Row<R>& invoice) {
  const qint64 level = invoice[R::mstufe];
  // Level 4 is limited to 3 and so differs, which ends the call before a transaction is opened.
  if (level != letterLevel(invoice)) return {};
  const QString notOpen = "Die Rechnung ist nicht mehr offen. Die Mahnung wurde nicht eingetragen.";
  Transaction transaction{session};
  transaction.names("Mahnung zur Rechnung " + invoice[R::rechnum]);
  // The letter's date is what this desk types: another desk that sent the letter of this level meanwhile has set it.
  Row<R> stored(holdTyped(session, invoice,
                          {.values = {letterDates[level - 1].to(today())},
                           .refusal =
                               [&](const Record&, const FieldInfo&) {
                                 return QString(
                                            "Die Rechnung %1 wurde inzwischen an einem anderen Arbeitsplatz "
                                            "gemahnt. Es wurde nichts eingetragen und nichts gedruckt; die Liste "
                                            "zeigt sie jetzt, wie sie gespeichert ist.")
                                     .arg(invoice[R::rechnum]);
                               },
                           .gone = notOpen}));
  // Tests the row as stored, since the invoice may have been paid or cancelled after the caller's
  // list was read.
  if (stored[R::bezdat].isValid() || stored[R::storno]) throw Refusal(notOpen);
  // Checked under the invoice held: a level recorded over a letter that never went out would skip it.
  if (outbox::stillOwed(session, kinds::dunningLetter, InvoiceKey{invoice[R::rech_id]}))
    throw Refusal(QString("Die letzte Mahnung zur Rechnung %1 ist eingetragen, aber nicht als gedruckt vermerkt: ein "
                          "anderer Arbeitsplatz hat ihren Druck begonnen. Es wurde keine weitere eingetragen.")
                      .arg(invoice[R::rechnum]));
  // After the third letter the stored level stays 3; the date just set lets setNextLevel show 4 in
  // the returned row.
  if (level < lastLevel) stored.set(R::mstufe, level + 1);
  session.update(stored);
  // Owed within the transaction, so that a recorded letter and its printout are committed together
  // or not at all.
  outbox::Job letter = kinds::dunningLetter.owe(session, InvoiceKey{invoice[R::rech_id]}, {}, outbox::Begin::AtCommit);
  transaction.commit();
  Row<R> listed = stored;
  // Applied to a copy after the commit, so the level adjusted for display is not stored.
  setNextLevel(listed);
  return {dunningFields(listed), std::move(letter)};
}

std::optional<Row<R>> recordedLetter(const Session& session, const QString& rech_id) {
  auto stored = session.find<R>(R::rech_id == rech_id);
  if (!stored) return {};
  // Goes from the highest level down and stops at the first date: with letters one and two
  // recorded, the row shows level 2. The change stays in memory.
  for (qint64 level = lastLevel; level >= 1; --level) {
    if (!(*stored)[letterDates[level - 1]].isValid()) continue;
    stored->set(R::mstufe, level);
    return stored;
  }
  return {};
}

// Adjusts the level as dunnableInvoices does, so a listed row can be refreshed from it. The result
// is empty when the invoice is gone.
std::vector<Assignment> storedDunning(const Session& session, const Row<R>& invoice) {
  auto stored = session.find<R>(R::rech_id == invoice[R::rech_id]);
  if (!stored) return {};
  setNextLevel(*stored);
  return dunningFields(*stored);
}

void repairInvoiceTotals(Session& session) {
  Transaction transaction{session};
  for (auto& invoice : session.rows<R>(R::btto > 20000 || R::bezahlt > 10000).all()) {
    const auto lines = session.rows<Rechpos>(Rechpos::rech_id == invoice[R::rech_id]);
    // Without lines there is nothing to derive a total from, so such an invoice keeps its amounts.
    if (!lines.exists()) continue;
    const Decimal sum = lines.sum(Rechpos::betrag);
    // The payment is capped at the new total: with lines of 480 and a stored payment of 48000,
    // both fields become 480. A payment below the sum stays as it is.
    session.update(invoice.set(R::btto, sum).set(R::bezahlt, std::min(sum, invoice[R::bezahlt])));
  }
  transaction.commit();
}

}  // namespace money
