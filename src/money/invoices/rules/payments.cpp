#include "money/invoices/rules/payments.h"

#include "core/error.h"
#include "core/numbers.h"
#include "core/text.h"
#include "data/errors.h"
#include "data/procedures/histories.h"
#include "data/procedures/selection_lists.h"
#include "data/tables/accounts/konto.h"
#include "data/tables/frame/popdat.h"
#include "data/tables/money/kassenabrech.h"
#include "data/tables/money/zahlart.h"
#include "data/typed_change.h"
#include "money/rules/paid_orders.h"

namespace money {
namespace {

using R = Rechnung;

/// An invoice of an order that is not the order's own invoice has an account record of its own.
void carryPaymentToInvoiceRecord(Session& session, const Row<R>& invoice) {
  if (!orderOf(invoice) || invoice[R::ordmark] || isBlank(invoice[R::rechnum])) return;
  session.rows<Konto>(Konto::rechnum == invoice[R::rechnum] && Konto::filiale == invoice[R::filiale])
      .limit(1)
      .update({Konto::bezdat.to(invoice[R::bezdat]), Konto::zahlsum.to(invoice[R::bezahlt]),
               Konto::zahlart.to(invoice[R::zahlart])});
}

/// A settled invoice has level 0; one that is open again goes on where its dunning stopped.
qint64 dunningLevel(const Row<R>& invoice) {
  if (invoice[R::bezdat].isValid() || !isInvoice().matches(invoice)) return 0;
  return invoice[R::mahn2dat].isValid() ? 3 : invoice[R::mahn1dat].isValid() ? 2 : 1;
}

/// The order's head, which the payment writes too, is held before the invoice: the register holds it so before the
/// invoice that it settles.
void holdOrderOf(const Session& session, const Row<R>& invoice) {
  if (const OrderRef order = orderOf(invoice); order && invoice[R::ordmark]) holdOrder(session, order);
}

/// Held until the payment is stored, so that two payments of one invoice at once are both added.
Invoice stored(const Session& session, const Row<R>& invoice) {
  holdOrderOf(session, invoice);
  session.rows<R>(R::rech_id == invoice[R::rech_id]).held();
  return loadInvoice(session, invoice[R::rech_id]);
}

/// An amount added over what is open now, where another workstation has paid meanwhile: the user agreed to it against
/// what was open then, not to paying twice. `due` is what the invoice asks in all.
bool paysPastOpen(const Record& held, const Record& before, Decimal added, const BilledFields& fields, Decimal due) {
  const bool paidMeanwhile =
      held.value(fields.paid) != before.value(fields.paid) || held.value(fields.paidOn) != before.value(fields.paidOn);
  const Decimal open = held[fields.paidOn].isValid() ? Decimal(0) : due - held[fields.paid];
  return added > 0 && paidMeanwhile && added > open;
}

QString changedMeanwhile(const Record& stored, const BilledFields& fields) {
  const QDate paidOn = stored[fields.paidOn];
  return QString(
             "Die Zahlung wurde inzwischen an anderer Stelle geändert: bezahlt sind jetzt %1%2. "
             "Es wurde nichts gespeichert; angezeigt wird, was jetzt gespeichert ist.")
      .arg(formatMoney(stored[fields.paid]),
           paidOn.isValid() ? ", am " + formatDate(paidOn) : QString(", die Rechnung ist offen"));
}

/// Holds the row that `shown` was read from, as the window showed it, and applies the change to it as it is stored
/// now; `due` tells from the row held what the invoice asks in all.
Record applied(const Session& session, const Record& shown, const PaymentChange& change, const BilledFields& fields,
               const std::function<Decimal(const Record& held)>& due) {
  const Record before = shown.stored();
  // Paid either way: the closing stored first stands.
  const auto isOfClosing = [&](const Record& stored, const FieldInfo& field) {
    const bool closedMeanwhile = before.value(fields.paidOn).isEmpty() && !stored.value(fields.paidOn).isEmpty();
    return closedMeanwhile &&
           (field.hash == fields.paidOn.hash || (fields.settledBy && field.hash == fields.settledBy->hash));
  };
  // With an amount added, what was typed beside it is the payment's date, kind and settlement, picked as any desk
  // picks them for that payment: two part payments at once both choose the same, and neither is a conflict.
  Record held =
      holdTyped(session, shown,
                {.values = change.typed,
                 .compare = change.added != 0 ? Compare::Derived : Compare::Typed,
                 .keepsStored = isOfClosing,
                 .refusal = [&](const Record& stored, const FieldInfo&) { return changedMeanwhile(stored, fields); },
                 .gone = "Rechnung wurde nicht gefunden"});
  const Record present = held.stored();
  if (paysPastOpen(present, before, change.added, fields, due(present)))
    throw ConflictError(changedMeanwhile(present, fields), held.table().name, held.recno());
  if (change.added != 0) held.setValue(fields.paid, held[fields.paid] + change.added);
  return held;
}

const BilledFields invoiceFields{.amount = R::btto, .paid = R::bezahlt, .paidOn = R::bezdat, .settledBy = R::zszahlart};

struct StoredPayment {
  Row<R> invoice;
  bool changed;
};

/// The invoice's side of `changePayment`.
StoredPayment storePayment(Session& session, const Row<R>& shown, const PaymentChange& change) {
  holdOrderOf(session, shown);
  Row<R> invoice(applied(session, shown, change, invoiceFields, [&](const Record& held) {
    return InvoiceAmounts(loadInvoice(session, held[R::rech_id])).due;
  }));
  if (invoice.isChanged(R::bezdat)) invoice.set(R::mstufe, dunningLevel(invoice));
  const bool changed = invoice.isChanged();
  session.update(invoice);
  carryPaymentToInvoiceRecord(session, invoice);
  return {invoice, changed};
}

}  // namespace

std::optional<Row<R>> openInvoiceOfOrder(const Session& session, OrderRef order) {
  const auto invoice = invoiceOfOrder(session, order);
  return invoice && !(*invoice)[R::bezdat].isValid() ? invoice : std::nullopt;
}

std::vector<Assignment> orderPaymentFields(const Row<R>& invoice) {
  return {OrderHead::datumrech.to(invoice[R::bezdat]), OrderHead::zahlart.to(invoice[R::zahlart]),
          OrderHead::mahnstufe.to(invoice[R::mstufe])};
}

accounts::OrderBooking paymentBooking(const Row<R>& invoice, bool changed, PaidIn where) {
  accounts::OrderBooking booking{.order = orderOf(invoice), .stamped = false, .rebuildsAccount = false};
  if (!booking.order) return booking;
  if (invoice[R::ordmark]) {
    booking.head = orderPaymentFields(invoice);
    booking.positions = {Konto::bezdat.to(invoice[R::bezdat]), Konto::zahlsum.to(invoice[R::bezahlt]),
                         Konto::zahlart.to(invoice[R::zahlart])};
  }
  if (!changed) return booking;
  if (booking.order.kind == OrderKind::HearingAids && !invoice[R::gutschrift]) {
    const auto event = where == PaidIn::Dialog ? DeviceEvent::PaymentEntered : DeviceEvent::PaymentCarried;
    booking.devices = accounts::SaleOnPayment{invoice[R::bezdat], event};
  }
  if (where == PaidIn::Dialog) booking.head.push_back(OrderHead::zszahlart.to(invoice[R::zszahlart]));
  return booking;
}

bool changePayment(Session& session, const Row<R>& shown, const PaymentChange& change, PaidIn where) {
  Transaction transaction{session};
  const StoredPayment stored = storePayment(session, shown, change);
  accounts::bookOrder(session, paymentBooking(stored.invoice, stored.changed, where));
  transaction.commit();
  return stored.changed;
}

void storeBilledPayment(Session& session, const Record& shown, const PaymentChange& change,
                        const BilledFields& fields) {
  Transaction transaction{session};
  // Held, so that the open amount follows from the amount as it is stored: a collective invoice that is still being
  // drawn up is summed up again meanwhile.
  Record row = applied(session, shown, change, fields, [&](const Record& held) { return held[fields.amount]; });
  // Both tables have it under this name.
  row.setValue(Kassenabrech::nochoffen, row[fields.amount] - row[fields.paid]);
  session.update(row);
  transaction.commit();
}

accounts::OrderBooking settleInvoice(Session& session, const Row<R>& invoice, QDate date, Decimal amount,
                                     const QString& settledBy) {
  Transaction transaction{session};
  const Row<R> present = stored(session, invoice).head;
  PaymentChange change{.added = amount};
  // One that another desk has closed meanwhile keeps its date and its settlement.
  if (!present[R::bezdat].isValid())
    change.typed = {R::bezdat.to(date), R::zszahlart.to(isBlank(settledBy) ? present[R::zahlart] : settledBy)};
  const StoredPayment paid = storePayment(session, present, change);
  transaction.commit();
  return paymentBooking(paid.invoice, paid.changed, PaidIn::Dialog);
}

accounts::OrderBooking takeBackPayment(Session& session, const Row<R>& invoice, Decimal amount) {
  Transaction transaction{session};
  const Row<R> present = stored(session, invoice).head;
  const Decimal stillPaid = std::max<Decimal>(present[R::bezahlt] - amount, 0);
  const StoredPayment open =
      storePayment(session, present, {.typed = {R::bezdat.to({}), R::bezahlt.to(stillPaid), R::zszahlart.to("")}});
  transaction.commit();
  return paymentBooking(open.invoice, open.changed, PaidIn::Field);
}

void setCancelled(Session& session, const Row<R>& invoice, bool cancelled) {
  std::vector<Assignment> values{R::storno.to(cancelled), R::ordmark.to(false)};
  if (cancelled) values.push_back(R::storndat.to(today()));
  session.rows<R>(R::rech_id == invoice[R::rech_id]).update(values);
}

void fillSettlementKinds(Session& session) {
  if (!selectionList(session, Popdat::zszahlart).isEmpty()) return;
  Transaction transaction{session};
  constexpr qint64 firstRecord = 4;
  for (qint64 recno = firstRecord; const auto& kind : session.rows<Zahlart>(Zahlart::text.isFilled()).all()) {
    if (auto cell = session.findRecno<Popdat>(recno++))
      session.update(cell->set(Popdat::zszahlart, kind[Zahlart::text]));
  }
  const Condition unsettled = R::zszahlart.isEmpty() && R::bezdat.isFilled();
  for (const QString& kind : session.rows<R>(unsettled).distinct(R::zahlart)) {
    session.rows<R>(unsettled && R::zahlart == kind)
        .update({R::zszahlart.to(beginsWith(kind, u"Zahlschein") ? "Bank" : kind)});
  }
  transaction.commit();
}

}  // namespace money
