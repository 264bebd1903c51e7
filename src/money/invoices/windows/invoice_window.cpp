/*
 * Drafts an invoice or a related document for an order, lets it be edited, and stores it when it
 * is printed or saved as PDF. `Init` loads either a stored document or a new draft into `head_`
 * and `lines_`, which all fields, the preview and the report read. An empty `rechnum` marks the
 * draft. `issue` stores it and loads the result back, and the number it then carries locks the
 * form. Preview skips that step and so uses up no number.
 */
#include "frame/contracts/money.h"
#include "frame/form.h"
#include "frame/printing/print.h"
#include "money/invoices/rules/drafts.h"
#include "money/invoices/rules/invoice_report.h"
#include "money/invoices/rules/issuing.h"
#include "money/invoices/windows/invoice_controls.h"
#include "money/invoices/windows/invoice_lines.h"
#include "money/rules/paid_orders.h"

namespace money {
namespace {

using R = Rechnung;

/// The form of a new document. Printing it or saving it as PDF stores it; from then on it is only shown.
class InvoiceWindow : public Form {
 public:
  // Builds only the controls; the cursors are still empty here and are filled by `Init`.
  explicit InvoiceWindow(const windows::InvoiceArguments& arguments)
      : Form({.name = "wRechnung", .caption = "Rechnung", .size = {1120, 690}}), arguments_(arguments) {
    // The lines have a stricter lock than the rest: in a draft that mirrors its order the texts
    // stay open, but amounts are fixed.
    QWidget* content = ui::column(
        {ui::row({ui::grow(addressee()), ui::grow(insurer()), dates()}),
         ui::grow(new InvoiceLines(session(), head_, lines_, [this] { return !isDraft() || mirrorsOrder(); })),
         ui::row(
             {ui::grow(text("Text über den Positionen", R::kopftext)), ui::grow(text("Schlusstext", R::fusstext))})});
    ui::editableWhen(content, [this] { return isDraft(); });
    setContent(ui::column({ui::label({}, Label::Look::Note)->named("lblHinweis")->showing([this] { return note(); }),
                           ui::grow(content)}));
    setbuttons({{Cmd::Print, "Drucken", "speichern und drucken", [this] { print(); }},
                {Cmd::Lts01, "Vorschau", "ansehen, ohne eine Nummer zu vergeben",
                 [this] { ::print(report(), Destination::screen()); }, "eye"},
                {Cmd::Lts02, "PDF", "speichern und als PDF-Datei sichern", [this] { savePdf(); }, "file-earmark-pdf"},
                {Cmd::Close, "Schließen", "Schließen"}});
  }

 private:
  // A given `rech_id` opens that stored document and skips the questions below. For a new draft,
  // an order already billed, by its own or a collective invoice, leads to a question with No as
  // the preset answer. Only a draft that counts as an invoice and is no repair is asked about;
  // other documents open at once.
  bool Init() override {
    if (!arguments_.rech_id.isEmpty()) {
      load(loadInvoice(session(), arguments_.rech_id));
      return true;
    }
    load(newDraft());
    const auto earlier = invoiceOfOrder(session(), arguments_.order);
    if (!earlier && !isOnCollectiveInvoice(session(), arguments_.order)) return true;
    if (!isInvoice().matches(head_.record()) || head_[R::reparatur]) return true;
    const QString billed = earlier ? "die Rechnung " + (*earlier)[R::rechnum] : QString("eine Sammelrechnung");
    return confirm("Zu diesem Auftrag gibt es bereits " + billed + ".\nWollen Sie trotzdem eine weitere schreiben?",
                   YOL_LOC, Answer::No);
  }

  // Asks only when a draft has changes in its head or its lines. A stored document or an untouched
  // draft closes without a question.
  bool QueryUnload() override {
    if (!isDraft() || (!head_.hasChanges() && !lines_.hasChanges())) return true;
    return confirm("Der Beleg wurde noch nicht gedruckt. Wollen Sie die Eingaben verwerfen?", YOL_LOC, Answer::No);
  }

  // Built from the order as it is now. `Init` uses it to start the form, `issue` to see whether
  // the order has moved on since.
  Invoice newDraft() {
    return draftInvoice(session(), invoiceTemplate(session(), arguments_.rechkurz), arguments_.kd_nr, arguments_.order,
                        vatRatesOfSettings());
  }

  // The rows must be set before `bookingNote` is called, because that asks `isDraft`, which reads
  // `head_`. The other way round it would judge the document loaded before.
  void load(const Invoice& invoice) {
    head_.setRows({invoice.head});
    lines_.setRows(invoice.lines);
    booking_ = bookingNote(invoice.head);
    setWindowTitle(titleOf(invoice.head));
    contsteuerbutton().setHeadline(titleOf(invoice.head) + " " + invoice.number());
  }

  bool isDraft() const { return head_[R::rechnum].isEmpty(); }
  /// The order's own invoice asks for exactly what the order and the account say.
  bool mirrorsOrder() const { return head_[R::ordmark] && !head_[R::reparatur]; }
  // Takes the rows as they stand in the form, so the preview shows input that is not stored yet.
  Report report() const { return invoiceReport(session(), {head_.row(), lines_.rows()}); }

  QString note() const {
    if (!isDraft()) return "Der Beleg ist gespeichert und kann nicht mehr geändert werden." + booking_;
    return QString("Die Nummer wird beim Drucken vergeben.") +
           (mirrorsOrder() ? " Mengen und Preise ändern Sie im Auftrag." : "") + booking_;
  }

  /// The exports to the accounting program read the register's receipts: an invoice on account gets there with the
  /// receipt of its order, which then carries its number.
  QString bookingNote(const Row<R>& head) const {
    // Only these two print types get a note; for the others it stays empty.
    if (head[R::printtype] != "ZS" && head[R::printtype] != "BU") return {};
    if (head[R::lf_nr] == 0)
      return " Ohne Auftrag kommt die Rechnung in keinen Export zur Buchhaltung; bitte buchen Sie sie dort selbst.";
    // A draft has no number to look for, so any receipt of its order counts. A stored invoice
    // counts as carried only when a receipt bears its number.
    const bool carried = isDraft() ? !receiptsOfOrder(session(), head[R::lf_nr]).empty()
                                   : session().rows<Bonstati>(Bonstati::rechnum == head[R::rechnum]).exists();
    if (carried) return {};
    return QString(" In die Buchhaltung kommt die Rechnung, sobald ihr Auftrag an der Kassa mit „%1“ kassiert ist.")
        .arg(head[R::zahlart]);
  }

  // Does nothing for a stored document, so printing and then saving as PDF gives one number, not
  // two.
  void issue() {
    if (!isDraft()) return;
    // Works on a copy, so the form keeps its lines when the draft is refused below.
    Invoice draft{head_.row(), lines_.rows()};
    // Drops lines with neither text nor amount, such as one added and never filled. A line with
    // only a text stays, and so does one with only an amount.
    std::erase_if(draft.lines,
                  [](const auto& line) { return line[Rechpos::artikel].isEmpty() && line[Rechpos::betrag] == 0; });
    // The order may have changed while the form was open. If it came to 120 at the start and to
    // 150 now, the totals differ and the draft is refused before it gets a number. The same
    // happens when a fresh draft is no longer marked as the order's own invoice.
    if (mirrorsOrder()) {
      const Invoice present = newDraft();
      if (!present.head[R::ordmark] || InvoiceTotals(present.lines).due() != InvoiceTotals(draft.lines).due())
        throw Refusal("Der Auftrag wurde inzwischen geändert oder verrechnet. Bitte beginnen Sie die Rechnung neu.");
    }
    // Loading the stored invoice brings its number into `head_`, which locks the form and changes
    // title and note.
    load(issueInvoice(session(), draft));
  }

  // Storing comes first, so the printout carries the number. If the dialog ends without a
  // printout, the window stays open with the stored document and can print it again.
  void print() {
    issue();
    if (::print(report(), Destination::dialog())) Release();
  }

  // The invoice is stored before a file is chosen, so it stays stored even if no file is picked.
  // The window stays open.
  void savePdf() {
    issue();
    saveAsPdf(report());
  }

  TextBox* edit(const FieldInfo& field, int chars = 12) { return ui::edit(head_, field)->chars(chars); }

  QWidget* addressee() {
    return ui::group("Kunde",
                     ui::fields({{"Anrede / Titel", ui::row({edit(R::anrede, 8), edit(R::titel, 8)->wide()})},
                                 {"Vorname / Name", ui::row({edit(R::vorname, 8)->wide(), edit(R::name, 8)->wide()})},
                                 {"Straße", edit(R::strasse)->wide()},
                                 {"Plz / Ort", ui::row({edit(R::plz, 6), edit(R::ort)->wide()})},
                                 {"Land / UID", ui::row({edit(R::adress6, 8)->wide(), edit(R::uidnr, 13)})}}));
  }

  QWidget* insurer() {
    QWidget* group =
        ui::group("Krankenkasse", ui::fields({{"Name", edit(R::kvkkname)->wide()},
                                              {"Abteilung", edit(R::kvtitel2)->wide()},
                                              {"Straße", edit(R::kvkkstrass)->wide()},
                                              {"Plz / Ort", ui::row({edit(R::kvplz, 6), edit(R::kvkkort)->wide()})},
                                              {"Vers.-Nr.", edit(R::vers_nr)}}));
    // Shown only for documents whose head has `kvkasse` set; the fields keep their values while
    // hidden.
    ui::visibleWhen(group, [this] { return head_[R::kvkasse]; });
    return group;
  }

  QWidget* dates() {
    QWidget* payment = ui::fields(
        {{"Zahlart", ui::display(head_, R::zahlart)->chars(12)},
         {"bezahlt am",
          ui::edit(head_, R::bezdat)->hint("offen")->tip("nur ausfüllen, wenn der Betrag schon bezahlt ist")},
         {"beglichen mit", ui::combo(head_, R::zszahlart, settlementChoices(session()))}});
    // Without a payment kind in the head there is nothing to settle, so the whole block is hidden.
    ui::visibleWhen(payment, [this] { return !head_[R::zahlart].isEmpty(); });
    return ui::group("Beleg", ui::row({ui::fields({{"Datum", ui::edit(head_, R::datumrech)},
                                                   {"Lieferdatum", ui::edit(head_, R::lieferdat)},
                                                   {"fällig / gültig bis", ui::edit(head_, R::faellig)},
                                                   {"Auftrag", ui::display(head_, R::lf_nr)->blankZero()},
                                                   {"Auftr.Dat.", ui::display(head_, R::datum)}}),
                                       payment},
                                      16));
  }

  QWidget* text(const QString& caption, const FieldInfo& field) {
    return ui::column({caption, ui::memo(head_, field)->lines(2)}, 2);
  }

  // Kept beyond the constructor because `Init` and each later `newDraft` read it.
  windows::InvoiceArguments arguments_;
  /// How the invoice reaches the bookings, where it does not yet.
  QString booking_;
  Cursor<R> head_ = workingList<R>();
  Cursor<Rechpos> lines_ = workingList<Rechpos>();
};

// Leaves `rech_id` out, so a window opened with it starts a new draft.
windows::InvoiceArguments sampleOrder(const char* rechkurz) {
  return {100001, {OrderKind::Spectacles, 100009}, rechkurz};
}

}  // namespace

// One class serves three windows; `rechkurz` picks the template and with it the kind of document.
REGISTER_WINDOW(InvoiceWindow, windows::rechnunga, [] { return sampleOrder("ZAHLSCHEIN"); });
REGISTER_WINDOW(InvoiceWindow, windows::rechnung, [] { return sampleOrder("KVKASSE"); });
REGISTER_WINDOW(InvoiceWindow, windows::rechnungde, [] { return sampleOrder("GUTSCHRIFT"); });

}  // namespace money
