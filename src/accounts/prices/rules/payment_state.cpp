/*
 * Derives an order's payment fields from its newest invoice and its receipts, and stores them
 * where they differ. `derived` works on a copy of the order and runs up to twice: on the row as
 * shown, to see whether anything would change, and then on the held row within a transaction,
 * whose result is stored. Within it the invoice goes first, because what it leaves in the two
 * payment kinds decides which of them a receipt may set. Along the way an invoice whose payment
 * kind does not fit its number is corrected and stored.
 */
#include "accounts/prices/rules/payment_state.h"

#include "core/text.h"
#include "data/tables/money/bonstati.h"
#include "data/tables/money/rechnung.h"
#include "data/tables/money/zahlart.h"

namespace accounts {
namespace {

using Head = OrderHead;

std::optional<Row<Rechnung>> newestInvoice(const Session& session, qint64 order) {
  return session
      .rows<Rechnung>(Rechnung::lf_nr == order && Rechnung::storno == false && Rechnung::kvkasse == false &&
                      Rechnung::printtype.in({"BR", "ZS", "BU"}))
      .orderBy({Rechnung::datum})
      .last();
}

void takeInvoice(Row<Head>& order, const Row<Rechnung>& invoice) {
  // Only level 0 is raised, so an order that already has a higher dunning level keeps it.
  if (!invoice[Rechnung::bezdat].isValid() && order[Head::mahnstufe] == 0) order.set(Head::mahnstufe, 1);
  const QString kind = invoice[Rechnung::zahlart];
  order.set(Head::zahlart, kind);
  order.set(Head::zszahlart, isBlank(invoice[Rechnung::zszahlart]) ? kind : invoice[Rechnung::zszahlart]);
}

void takeReceipt(Row<Head>& order, const Row<Bonstati>& line) {
  const QString kind = line[Bonstati::zahlart].trimmed();
  order.set(Head::zahlcode, line[Bonstati::bonnum].trimmed())
      .set(Head::datumrech, line[Bonstati::datum])
      .set(Head::abgabe, line[Bonstati::kassier].trimmed());
  // The receipt replaces a payment kind that is there but does not fill a blank one. The
  // settlement below goes the other way: with an invoice settled by "Zahlschein" and a receipt by
  // "Bankomat", `zahlart` becomes "Bankomat" and `zszahlart` stays "Zahlschein".
  if (!isBlank(order[Head::zahlart])) order.set(Head::zahlart, kind);
  if (isBlank(order[Head::zszahlart])) order.set(Head::zszahlart, kind);
}

// Both the comparison and the storing walk this list, so a field that `derived` sets but that is
// missing here would be neither noticed nor stored.
constexpr std::initializer_list<FieldInfo> paymentFields{Head::zahlart,   Head::zszahlart, Head::zahlcode,
                                                         Head::datumrech, Head::abgabe,    Head::mahnstufe};

/// The order's payment fields as its invoices and receipts give them, over what `order` holds.
Row<Head> derived(Session& session, Row<Head> order, PaymentSources& sources) {
  // The second run gets the same object, and receipts from the first must not linger in it.
  sources = {};
  if (order[Head::manuell]) return order.set(Head::zszahlart, order[Head::zahlart]);

  // Emptied so that an earlier settlement does not survive: `takeReceipt` fills this field only
  // when it is blank.
  order.set(Head::zszahlart, "");
  if (auto invoice = newestInvoice(session, order[Head::lf_nr])) {
    const QString kind = (*invoice)[Rechnung::zahlart].trimmed();
    invoice->set(Rechnung::zahlart, checkzahlarttorechnum(session, kind, (*invoice)[Rechnung::rechnum]));
    // Forced: the kind follows from the invoice's own number, so any desk stores the same.
    if (invoice->isChanged()) session.update(*invoice, Force::Yes);
    takeInvoice(order, *invoice);
    sources.invoiceSettlement = (*invoice)[Rechnung::zszahlart].trimmed();
  }
  const auto lines =
      session
          .rows<Bonstati>(Bonstati::lf_nr == order[Head::lf_nr] && Bonstati::kurznam != "XX" &&
                          !Bonstati::gruppe.is("STORNO") && Bonstati::stornob == false && Bonstati::kauf_nr == 0)
          .all();
  if (!lines.empty()) takeReceipt(order, lines.front());
  // `emplace` keeps the first entry, so a receipt with several lines appears once, with the date
  // of its first line.
  for (const auto& line : lines) sources.receipts.emplace(line[Bonstati::bonnum].trimmed(), line[Bonstati::datum]);
  return order;
}

bool differs(const Record& order, const Record& derived) {
  return std::ranges::any_of(paymentFields,
                             [&](const FieldInfo& field) { return order.value(field) != derived.value(field); });
}

}  // namespace

PaymentStatus paymentStatus(const Record& order) {
  // A date up to the first day of 1900 stands for no payment, and an invalid QDate sorts before
  // it. The dunning level matters only once there is a later date.
  if (order[Head::datumrech] <= QDate(1900, 1, 1)) return PaymentStatus::Open;
  return order[Head::mahnstufe] < 1 ? PaymentStatus::Paid : PaymentStatus::HandedOver;
}

QString checkzahlarttorechnum(const Session& session, const QString& paymentKind, const QString& invoiceNumber) {
  const auto kind = session.find<Zahlart>(Zahlart::text.is(paymentKind));
  const QString code = kind ? (*kind)[Zahlart::kurzbez].trimmed() : QString();
  // An empty code has to be ruled out, since `contains` finds an empty string in every number and
  // would confirm any kind.
  if (!code.isEmpty() && invoiceNumber.contains(code)) return paymentKind;
  if (invoiceNumber.contains("ZS")) return "Zahlschein";
  return invoiceNumber.contains("BR") ? "Bar" : paymentKind;
}

PaymentSources updatePaymentState(Session& session, const Row<Head>& shown) {
  PaymentSources sources;
  // An order is shown far more often than its payment changes, so only a change is stored, and only where what the
  // window shows would change.
  if (!differs(shown, derived(session, shown, sources)) || shown.recno() == 0) return sources;
  Transaction transaction{session};
  // Held before its invoice and receipts are read again: a payment and the register hold it before they change them.
  auto held = session.rows<Head>(shown.tablePtr(), Head::lf_nr == shown[Head::lf_nr]).firstHeld();
  if (!held) return sources;
  const Row<Head> present = derived(session, *held, sources);
  for (const FieldInfo& field : paymentFields) {
    // Compared with the held row and not with the shown one, so what another desk stored in the
    // meantime is the basis, and fields that already agree are left alone.
    if (held->value(field) != present.value(field)) held->setValue(field, present.value(field));
  }
  sources.stored = held->isChanged();
  if (sources.stored) session.update(*held);
  transaction.commit();
  return sources;
}

}  // namespace accounts
