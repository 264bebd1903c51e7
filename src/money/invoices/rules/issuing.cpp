#include "money/invoices/rules/issuing.h"
#include "money/invoices/rules/drafts.h"

#include "accounts/prices/rules/order_totals.h"
#include "core/error.h"
#include "core/numbers.h"
#include "core/settings.h"
#include "core/text.h"
#include "data/assignments.h"
#include "data/tables/accounts/konto.h"
#include "data/tables/money/rechkreis.h"
#include "money/invoices/rules/payments.h"
#include "money/rules/paid_orders.h"
#include "money/rules/takings.h"

namespace money {
namespace {

using R = Rechnung;

void check(const Invoice& draft) {
  const Row<R>& head = draft.head;
  if (draft.lines.empty()) throw Refusal("Bitte mindestens eine Position eingeben.");
  if (!head[R::datumrech].isValid()) throw Refusal("Bitte ein Belegdatum eingeben.");
  if (head[R::kvkasse] && isBlank(head[R::kvkkname])) throw Refusal("Bitte die Krankenkasse eingeben.");
  if (!head[R::bezdat].isValid() && isBlank(head[R::name])) throw Refusal("Bitte den Namen des Kunden eingeben.");
}

/// A draft that was to be the order's own invoice, made before another workstation took the order onto a collective
/// invoice: the user was never asked whether the customer is to get a further one.
void requireNoCollectiveInvoice(const Session& session, const Row<R>& head) {
  if (!head[R::ordmark] || !isOnCollectiveInvoice(session, orderOf(head))) return;
  throw Refusal(QString("Der Auftrag %1 wurde inzwischen an einem anderen Arbeitsplatz auf eine Sammelrechnung "
                        "genommen. Es wurde nichts gespeichert; bitte beginnen Sie die Rechnung neu.")
                    .arg(head[R::lf_nr]));
}

/// Another workstation may have been quicker, and a repair invoice may be about something else than the order.
bool staysOrderInvoice(const Session& session, const Row<R>& head) {
  if (!head[R::ordmark] || invoiceOfOrder(session, orderOf(head))) return false;
  return !head[R::reparatur] || head[R::btto] == accounts::orderTotals(session, orderOf(head)).rest();
}

void storeLines(Session& session, const Row<R>& head, const Rows<Rechpos>& lines) {
  for (int position = 1; Row<Rechpos> line : lines) {
    line.assign({Rechpos::rech_id.to(head[R::rech_id]), Rechpos::kd_nr.to(head[R::kd_nr]),
                 Rechpos::lf_nr.to(head[R::lf_nr]), Rechpos::filiale.to(head[R::filiale]),
                 Rechpos::pos_nr.to(QString::number(position++))});
    // The total allows for the deposit already; this text would have it deducted a second time.
    QString text = line[Rechpos::artikel];
    if (text.startsWith(separateDepositText))
      line.set(Rechpos::artikel, text.insert(separateDepositText.size() - 1, ' '));
    session.insert(line);
  }
}

void noteInAccount(Session& session, const Row<R>& head) {
  const int channel = head[R::printtype] == "ZS" ? 2 : head[R::printtype] == "BU" ? 3 : 1;
  session.rows<Konto>(Konto::lf_nr == head[R::lf_nr])
      .update({Konto::rechnum.to(head[R::rechnum]), Konto::datumrech.to(head[R::datumrech]), Konto::zart.to(channel)});
}

/// An order that was rung up on account before it had an invoice reaches the booking export only by this number.
void noteOnReceipt(Session& session, const Row<R>& head) {
  using B = Bonstati;
  if (isBlank(head[R::bonorgut]) || (head[R::printtype] != "ZS" && head[R::printtype] != "BU")) return;
  const auto lines =
      session.rows<B>(B::bonnum == head[R::bonorgut] && B::lf_nr == head[R::lf_nr] && B::rechnum.isEmpty());
  if (const auto first = lines.first(); first && isOnAccount(session, (*first)[B::zahlart]))
    lines.update({B::rechnung.to(true), B::rechnum.to(head[R::rechnum]), B::reform.to(head[R::printtype])});
}

}  // namespace

QString drawInvoiceNumber(Session& session, const QString& numkreis, const QString& code, QDate date) {
  using K = Rechkreis;
  const qint64 branch = oSettings.ShopNumber;
  const Condition ofThis = K::numkreis == numkreis && K::filiale == branch && K::jahr == date.year();
  // Held until the invoice is stored, so that a workstation that issues one meanwhile counts on from this number; a
  // counter that does not exist yet is made once.
  Transaction transaction{session};
  auto counter = session.rows<K>(ofThis).firstHeld();
  if (!counter) {
    transaction.lock(topicOf<Rechkreis>(),
                     QString("%1/%2/%3").arg(numkreis.trimmed().toUpper()).arg(branch).arg(date.year()));
    counter = session.rows<K>(ofThis).firstHeld();
    if (!counter)
      counter = session.insert<K>({K::numkreis.to(numkreis), K::filiale.to(branch), K::jahr.to(date.year())});
  }
  QString number;
  do {
    counter->set(K::nummer, (*counter)[K::nummer] + 1);
    number = date.toString("yy") + code + zeroPadded(branch, 2) + zeroPadded((*counter)[K::nummer], 4);
  } while (findInvoiceNumber(session, number));
  session.update(*counter);
  transaction.commit();
  return number;
}

Invoice issueInvoice(Session& session, Invoice draft) {
  check(draft);
  Transaction transaction{session};
  Row<R>& head = draft.head;
  const Decimal due = InvoiceTotals(draft.lines).due();
  const QDate paidOn = head[R::bezdat];
  // An order gets one invoice, also from two workstations at once, and none beside a collective invoice that takes it
  // under the same lock. Its head first, as there.
  if (head[R::ordmark]) {
    holdOrder(session, orderOf(head));
    transaction.lock(topicOf(Rechnung::ordmark), head[R::lf_nr]);
    requireNoCollectiveInvoice(session, head);
  }
  head.assign({R::btto.to(due), R::bezdat.to({})});
  head.assign(changeStamp("N"));
  head.set(R::ordmark, staysOrderInvoice(session, head));
  head.set(R::rechnum, drawInvoiceNumber(session, head[R::numkreis], templateOf(session, head)[Repofile::kurzbez],
                                         head[R::datumrech]));
  transaction.names("Rechnung " + head[R::rechnum]);
  head = session.insert(head);
  storeLines(session, head, draft.lines);
  if (head[R::ordmark]) {
    noteInAccount(session, head);
    noteOnReceipt(session, head);
  }
  if (paidOn.isValid()) accounts::bookOrder(session, settleInvoice(session, head, paidOn, due, head[R::zszahlart]));
  // Read before the commit: a read that failed after it would leave the window with a draft of what is stored.
  Invoice issued = loadInvoice(session, head[R::rech_id]);
  transaction.commit();
  return issued;
}

}  // namespace money
