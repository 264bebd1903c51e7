/*
 * Takes a finished receipt through checkout. Its lines and the job that owes its printout are
 * written in one transaction; the drawer, the printing and an invoice made from the lines follow
 * only after the commit. An error up to that point reaches the caller with nothing committed,
 * while drawer and invoice run through afterStored, which is given the words that tell the cashier
 * how to finish by hand. The report is built from lines alone, so the layout editor can use it for
 * a receipt that is not stored yet.
 */
#include "money/register/windows/checkout.h"

#include "core/files.h"
#include "core/ini_file.h"
#include "core/paths.h"
#include "core/shop_folders.h"
#include "core/text.h"
#include "data/counters.h"
#include "data/database.h"
#include "data/procedures/employees.h"
#include "frame/dialogs/window_user.h"
#include "frame/message_box.h"
#include "frame/printing/print.h"
#include "money/invoices/rules/invoice_report.h"
#include "money/register/rules/receipt_invoice.h"
#include "money/rules/devices.h"
#include "money/windows/follow_ups.h"

namespace money {
namespace {

using B = Bonstati;

std::vector<ReportData> vatRates(const Rows<B>& lines) {
  std::vector<ReportData> rates;
  for (const RateShare& sum : vatByRate(lines).shares()) {
    rates.push_back(
        ReportData{{"brutto", sum.gross}, {"mwst", sum.vat}, {"netto", sum.net()}}.setRate("satz", sum.rate));
  }
  return rates;
}

/// For tracking down a register that hangs; switched on by the workstation's key `pckassenlog`.
class Trace {
 public:
  explicit Trace(const Session& session)
      : on_(localIni().number("DefaultsPCKassa", "pckassenlog") != 0),
        // The number that the receipt is about to draw; only the trace needs it.
        bonnum_(on_ ? previewReceiptNumber(session) : QString()) {}

  // Number and `end` are written without a gap: number 123 with the default end appears as 12300.
  void operator()(const QString& step, const QString& end = "00") const {
    if (!on_) return;
    guarded([&] {
      chosenFolder(resolvePath("..\\zororadi", folders().gcDatabasePath), true)
          ->append("pckassakontrollstring.txt",
                   toWindows1252(now().toString("dd.MM.yyyy HH:mm:ss ") + step + "  " + bonnum_ + end + '\r'));
    });
  }
  // Up to this call the trace lines carry the previewed number, which need not be the one finally
  // stored.
  void drawn(const QString& bonnum) { bonnum_ = bonnum; }

 private:
  // Has to stay declared before bonnum_: members are initialized in this order, and the
  // initializer of bonnum_ reads on_.
  bool on_;
  QString bonnum_;
};

}  // namespace

// Needs at least one line, since the data of the whole receipt is read from the first.
Report receiptReport(const Session& session, const Rows<B>& stored, ReceiptPrint print) {
  Rows<B> sold, shares;
  // Shares are kept apart because the total and the VAT table are reckoned from the sold lines
  // alone.
  for (const auto& line : stored) (isShare(line) ? shares : sold).push_back(line);
  // The first share is not listed, so a receipt with a single share has an empty "teile".
  if (!shares.empty()) shares.erase(shares.begin());
  const ReceiptLine& first = stored.front();
  // If no employee has this code, the code itself is printed in place of the name.
  const auto cashier = findEmployee(session, first[B::kassier]);
  const bool correction = first[B::bemerkung].startsWith("KB zu");
  ReportData data{{"title", correction ? "Korrekturbon" : "Kassenbeleg"},
                  {"korrektur", correction},
                  {"kopie", print == ReceiptPrint::Copy},
                  {"summe", sumOf(sold)},
                  {"bedienung", cashier ? joinFilled({(*cashier)[Employ::em_vorname], (*cashier)[Employ::em_name]})
                                        : first[B::kassier]}};
  return {"kassenbon", data.set("bon", first).set("rows", sold).set("teile", shares).set("saetze", vatRates(sold))};
}

QString saveandprint(Session& session, const Receipt& receipt) {
  // A sale whose outcome a lost answer left in doubt is told first, so that nobody rings it twice.
  if (const QStringList outcomes = session.database().takeOutcomes(); !outcomes.isEmpty())
    throw Refusal(outcomes.join("\n\n") + "\n\nDieser Bon ist noch nicht gespeichert; bitte kassieren Sie ihn jetzt.");
  Trace trace(session);
  trace("vor prebonprint");
  // Guarded, so that a failing display does not keep the sale from being stored.
  guarded([&] { showOnCustomerDisplay(receipt.total(), receipt.payment.given); });
  trace("nach prebonprint");
  trace("vor saveandprint");
  StoredReceipt stored;
  std::optional<outbox::Job> printout;
  // The transaction lives inside the try block, so it has already been destroyed when the handler
  // writes its trace line and passes the error on.
  try {
    Transaction transaction{session};
    stored = storeReceiptLines(session, receipt, vatRatesOfSettings());
    // Printed right after the commit, so begun with it.
    printout = kinds::receiptPrintout.owe(session, ReceiptNumber{stored.lines.front()[B::bonnum]}, {},
                                          outbox::Begin::AtCommit);
    // Lines and owed printout become permanent together; there is no stored receipt without its
    // print job.
    transaction.commit();
  } catch (...) {
    trace("nach saveandprint", " llokay = false");
    throw;
  }
  const QString number = stored.lines.front()[B::bonnum];
  trace.drawn(number);
  // From here on the receipt is stored: whatever fails tells so, and how to finish it.
  const QString reprint = "Der Bon " + number + " ist gespeichert. Bitte nicht nochmals kassieren, sondern";
  // A receipt that moves no cash leaves the drawer shut.
  afterStored(reprint + " die Kassenlade von Hand öffnen.", [&] {
    if (!stored.cash.isZero()) openDrawer();
  });
  // The original, which its receiver prints.
  outbox::finish(session, std::vector{*printout}, {.user = windowUser()});
  // Looked up from the stored lines; if no invoice was made from them, nothing is asked or
  // printed.
  afterStored(reprint + " die Rechnung in der Rechnungsübersicht über \"nachdrucken\" drucken.", [&] {
    if (const auto invoice = invoiceMadeFrom(session, stored.lines))
      print(invoiceReport(session, loadInvoice(session, (*invoice)[Rechnung::rech_id])),
            Destination::asked("die Rechnung"));
  });
  trace("nach saveandprint", " llokay = true");
  return number;
}

void reprintReceipt(Session& session, const QString& bonnum) {
  (void)outbox::reprint(session, kinds::receiptPrintout, ReceiptNumber{bonnum}, windowUser());
}

// The receipt has no number yet, so its lines are built with a previewed one; it needs at least
// one line, as receiptReport() reads the first.
void editReceiptLayout(const Session& session, const Receipt& receipt) {
  editLayout(receiptReport(session, linesToStore(session, receipt, previewReceiptNumber(session), vatRatesOfSettings()),
                           ReceiptPrint::Original));
}

}  // namespace money
