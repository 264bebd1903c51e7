/*
 * Asks for a payment on one invoice and hands it back as a PaymentEntry; nothing is stored here.
 * The amounts shown are worked out from invoice_ and the amount field, so they follow what is
 * typed. On acceptance tssaveback() refuses a future date, asks for confirmation where isMeant()
 * finds the sum unusual, and then finishes the dialog.
 */
#include "core/numbers.h"
#include "frame/contracts/money.h"
#include "frame/form.h"
#include "money/invoices/windows/invoice_controls.h"

namespace money {
namespace {

using windows::PaymentArguments;

/// Asks for a payment of one invoice, which is added to what has been paid by the time it is stored. An open one is
/// proposed as paid in full today.
class PaymentWindow : public Dialog<windows::PaymentEntry> {
 public:
  // For an invoice of 414 with 100 paid and no payment date, 314 is proposed with today's date.
  // One that already has a date starts with no new amount and keeps its date.
  explicit PaymentWindow(const PaymentArguments& invoice)
      : Dialog({.name = "wBezFromAll", .caption = "Rechnung bezahlen"}), invoice_(invoice) {
    const windows::InvoicePayment& present = invoice.present;
    const bool isPaid = present.bezdat.isValid();
    std::vector<ui::Captioned> fields{
        {"Rechnungsbetrag", amountDisplay("txtBtto", [this] { return invoice_.amount; })},
        {"bisher bezahlt", amountDisplay("txtBisher", [this] { return invoice_.present.bezahlt; })},
        {"Zahlung", ui::numberInput("txtZahlung")->withValue(isPaid ? Decimal() : open(0))->keep(amount_)},
        {"bezahlt insgesamt", amountDisplay("txtBezahlt", [this] { return invoice_.present.bezahlt + paidNow(); })},
        {"offener Betrag", amountDisplay("txtOffenBetrag", [this] { return open(paidNow()); })},
        {"bezahlt am", ui::dateInput("txtBezDat", isPaid ? present.bezdat : today())->keep(date_)}};
    // Only customer invoices ask for the kind of payment and the settlement. In other modes kind_
    // and settlement_ stay null, and tssaveback() passes empty texts for them.
    if (invoice.mode == PaymentArguments::Mode::Customer) {
      fields.push_back(
          {"Zahlart",
           ui::comboInput("comboZahlArt", paymentKindChoices(session()))->withValue(present.zahlart)->keep(kind_)});
      fields.push_back({"beglichen mit", ui::comboInput("comboZsZahlart", settlementChoices(session()))
                                             ->withValue(proposedSettlement())
                                             ->keep(settlement_)});
    }
    setContent(ui::column(
        {ui::group(invoice.invoice, ui::fields(fields)),
         ui::label("Bei einer Teilzahlung das Datum leeren: die Rechnung bleibt dann offen.", Label::Look::Note)}));
    setbuttons({{Cmd::SaveBack, "übernehmen", "Zahlung eintragen"}, {Cmd::Back, "abbrechen", "ohne Änderung zurück"}});
  }

 private:
  void FirstActivate() override { amount_->setFocus(); }

  Decimal paidNow() const { return amount_->value().toDecimal(); }
  // The result is negative when more is paid than billed: 414 less 100 less 400 gives -86.
  Decimal open(Decimal paidNow) const { return invoice_.amount - invoice_.present.bezahlt - paidNow; }

  // A stored settlement wins. Otherwise a kind that begins with "Zahlschein", in upper or lower
  // case, proposes "Bank", and any other kind proposes itself.
  QString proposedSettlement() const {
    const windows::InvoicePayment& present = invoice_.present;
    if (!present.zszahlart.isEmpty()) return present.zszahlart;
    return present.zahlart.startsWith("Zahlschein", Qt::CaseInsensitive) ? "Bank" : present.zahlart;
  }

  void tssaveback() override {
    const QDate date = date_->value().toDate();
    // An empty date passes this test, as a part payment needs it.
    if (date > today()) throw Refusal("Das Zahlungsdatum liegt in der Zukunft.");
    const windows::PaymentEntry payment{paidNow(), date, kind_ ? kind_->value().toText() : "",
                                        settlement_ ? settlement_->value().toText() : ""};
    // An entry that changes nothing is accepted without a question. A new date or kind counts as a
    // change even when the amount is 0.
    if (changes(payment) && !isMeant()) return;
    finish(payment);
  }

  bool changes(const windows::PaymentEntry& payment) const {
    const windows::InvoicePayment& present = invoice_.present;
    return payment.amount != 0 || payment.bezdat != present.bezdat || payment.zahlart != present.zahlart ||
           payment.zszahlart != present.zszahlart;
  }

  /// A payment that leaves something open, or takes more than the invoice asks, is confirmed first. Enter keeps the
  /// money open.
  bool isMeant() const {
    // The local variable hides the method of the same name from here on, even in its own
    // initializer, so the call needs this->.
    const Decimal open = this->open(paidNow());
    if (open < 0) {
      return confirm(QString("Bezahlt sind %1 mehr, als die Rechnung ausmacht. Soll der Betrag so eingetragen werden?")
                         .arg(formatMoney(-open)),
                     YOL_LOC, Answer::No);
    }
    const QString question = "Es bleiben %1 offen. Soll die Rechnung trotzdem als bezahlt gelten?";
    // A remainder is questioned only when a date is set, since the date marks the invoice as paid.
    // If 300 of 414 are paid, the question names 114; with the date cleared there is none, and the
    // invoice stays open.
    return !date_->value().toDate().isValid() || open == 0 ||
           confirm(question.arg(formatMoney(open)), YOL_LOC, Answer::No);
  }

  // A copy, because the displays go on reading it after the constructor's argument may be gone.
  PaymentArguments invoice_;
  TextBox* amount_ = nullptr;
  TextBox* date_ = nullptr;
  ComboBox* kind_ = nullptr;
  ComboBox* settlement_ = nullptr;
};

}  // namespace

REGISTER_WINDOW(PaymentWindow, windows::bezfromall, [] {
  return PaymentArguments{.invoice = "26ZS9005 Yilmaz Emre", .amount = 414, .present = {.zahlart = "Zahlschein"}};
});

}  // namespace money
