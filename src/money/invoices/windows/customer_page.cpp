/*
 * Shows the invoices that a filter finds and the chosen one in full, and stores what is paid or
 * edited on it. select fills list_, and showCurrent carries the choice over to head_, amounts_ and
 * lines_, from which the controls read. Payment fields and the payment dialog both go through
 * book, the other editable fields straight to storeEditedInPlace. After a payment showCurrent must
 * run again, as it also brings changed values back into the list row. At most 5000 rows are
 * listed, so selected queries again when the list was cut.
 */
#include "money/invoices/windows/customer_page.h"

#include "core/settings.h"
#include "frame/contracts/desktop.h"
#include "frame/contracts/money.h"
#include "frame/edited_in_place.h"
#include "frame/windows.h"
#include "money/invoices/rules/invoice_report.h"

namespace money {
namespace {

using R = Rechnung;

/// Nobody scrolls through more, and the list stays quick in a shop of any size.
constexpr qint64 longestList = 5000;

/// The desktop shows the order from cursors of its own, which read again what the payment stored.
void beztoauftrag(const Row<R>& invoice) {
  const OrderRef order = orderOf(invoice);
  // An invoice may have no order and the desktop may not be open, so both are tested before the
  // shown order is compared.
  if (order && oDesktop() && oDesktop()->shownOrder() == order) oDesktop()->reload();
}

}  // namespace

CustomerInvoicePage::CustomerInvoicePage(Session& session, OverviewFilter& filter)
    : OverviewPage(session, filter), head_(session.newCursor<R>()) {
  // No record is current until select finds one; the eof tests rely on this.
  head_.goEof();
  arrange(list(), ui::column({document(), ui::grow(positions()), payment()}));
}

QWidget* CustomerInvoicePage::list() {
  auto* grid = new Grid("grdRechnung", list_,
                        {{.caption = "Rech.Nr.", .field = R::rechnum, .chars = 12},
                         {.caption = "Kunde", .value = rechname, .stretch = true, .sortKeys = {R::name}},
                         {.caption = "Datum", .field = R::datumrech},
                         {.caption = "Art", .field = R::printtype, .chars = 6},
                         {.caption = "Filiale", .field = R::filiale},
                         {.caption = "Betrag", .field = R::btto, .chars = 10}});
  grid->setRowLook(cancellationLook)->setSortable()->onRowChanged([this] { showCurrent(); })->onActivated([this] {
    showCustomer();
  });
  const QString cut = "Angezeigt werden die neuesten %1 Belege. Liste und Export enthalten alle.";
  return ui::column({ui::grow(grid), ui::label(cut.arg(longestList), Label::Look::Alert)->visibleWhen([this] {
                       return !isComplete_;
                     })});
}

// Stores the control's own field as soon as it changes, and returns the control so that the call
// can stand inside a layout. Amount paid, payment date and settlement use storePaymentField
// instead.
template <class Control>
Control* CustomerInvoicePage::stored(Control* control) {
  return control->onChange([this, control] { storeEditedInPlace(head_, {control->field()}); });
}

QWidget* CustomerInvoicePage::document() {
  const auto shown = [this](const FieldInfo& field, const char* name, int chars) {
    return ui::display(head_, field)->named(name)->chars(chars);
  };
  const auto isCreditNote = [this] { return head_[R::printtype] == "BAR" || head_[R::printtype] == "ERL"; };
  Label* mark = ui::label({}, Label::Look::Strong)->named("lblGut");
  mark->showing([=] { return isCreditNote() ? "GUTSCHRIFT" : "AUFTRAGSBESTÄTIGUNG"; })->visibleWhen([this] {
    return head_[R::gutschrift] || head_[R::auftrbest];
  });
  ui::track(mark, [=] { setColours(mark, {}, isCreditNote() ? QColor(0, 128, 0) : QColor(0, 128, 128)); });
  const auto block = [this] { return addressBlock(); };
  QWidget* insured = addressLines({12, 11, 10, 9, 14, 13, 15, 16}, block);
  ui::visibleWhen(insured, [this] { return head_[R::kvkasse]; });

  return ui::group(
      "",
      ui::column(
          {ui::row({ui::fields(
                        {{"", shown(R::rechorkv, "txtRechOrKV", 17)},
                         {"", ui::row({shown(R::rechnum, "txtrechnum", 12), shown(R::printtype, "Tseditbox1", 5)}, 4)},
                         {"", shown(R::bonorgut, "txtBonOrGut", 17)}}),
                    ui::fields({{"", shown(R::datumrech, "txtDatumRech", 10)},
                                {"", stored(ui::edit(head_, R::lieferdat)->named("txtDatumLief"))},
                                {"", stored(ui::edit(head_, R::kvkkname)->named("txtKvKKName")->chars(20))}})},
                   16),
           ui::line(),
           ui::row({ui::grow(addressLines({1, 2, 3, 4, 5, 6, 7, 8}, block)), ui::grow(insured),
                    ui::column({ui::label("STORNO", Label::Look::Alert)->named("lblStorno")->visibleWhen([this] {
                                  return isCancelled();
                                }),
                                mark})})},
          6));
}

QStringList CustomerInvoicePage::addressBlock() const {
  const QStringList customer = customerAddress(head_.row());
  if (!head_[R::kvkasse]) return customer;
  QStringList lines = insurerAddress(head_.row()) << ""
                                                  << "";
  // Reads the entries 0 to 7, so customerAddress must give at least eight lines; a changed order
  // here needs the matching change in document.
  for (const int line : {3, 2, 1, 0, 5, 4, 6, 7}) lines << customer[line];
  return lines;
}

QWidget* CustomerInvoicePage::positions() {
  auto* grid = new Grid("grdRechpos", lines_,
                        {{.caption = "Position", .field = Rechpos::pos_nr, .chars = 8},
                         {.caption = "Stück", .field = Rechpos::menge, .chars = 5},
                         {.caption = "Artikel",
                          .value = [this](const Record& line) { return shownText(head_.row(), line); },
                          .stretch = true},
                         {.caption = "Betrag", .field = Rechpos::betrag, .chars = 10},
                         {.caption = "Aufzahlung", .field = Rechpos::aufzahl, .chars = 10, .hidden = true}});
  // Column 4 is Aufzahlung, counted from 0 in the list above; a column put in before it shifts
  // this number.
  ui::track(grid, [this, grid] { grid->setColumnVisible(4, amounts_.topUp > 0); });
  return grid->setVisibleRows(3);
}

QWidget* CustomerInvoicePage::payment() {
  // Books when the field is left, so that a half-typed amount or date is not stored.
  const auto carried = [this](const FieldInfo& field, const char* name) {
    return ui::edit(head_, field)->named(name)->onLeave([this, field] { storePaymentField(field); });
  };
  const auto hasTopUp = [this] { return amounts_.topUp > 0; };
  const auto isValid = [this] { return !isCancelled(); };
  const auto caption = [](const char* name, const char* text) {
    return ui::label(text, Label::Look::Caption)->named(name);
  };
  ComboBox* settlement =
      ui::combo(head_, R::zszahlart, settlementChoices(session_))->named("comboZsZahlart")->chars(12);
  settlement->onChange([this] { storePaymentField(R::zszahlart); });

  // The open amount is worked out from due and paid: 100 due and 30 paid show 70. A cancelled
  // invoice shows none.
  QWidget* amounts =
      ui::table({{caption("lblBetrag", "")->showing([=] { return hasTopUp() ? "Betrag KK" : "Betrag"; }),
                  amountDisplay("txtBtto", [this] { return amounts_.gross; })->chars(10)},
                 {caption("lblaufzahlung", "Aufzahlung")->visibleWhen(hasTopUp),
                  amountDisplay("txtAufzahl", [this] { return amounts_.topUp; })->chars(10)->visibleWhen(hasTopUp)},
                 {caption("lblBezahltBetrag", "bezahlt"), carried(R::bezahlt, "txtBezahlt")->chars(10)},
                 {caption("lblOffen", "offener Betrag")->visibleWhen(isValid),
                  amountDisplay("txtOffenBetrag", [this] { return amounts_.due - head_[R::bezahlt]; })
                      ->chars(10)
                      ->visibleWhen(isValid)}});
  QWidget* dates = ui::fields({{"", carried(R::bezdat, "txtBezDat")},
                               {"", stored(ui::edit(head_, R::faellig)->named("txtFaellig"))},
                               {"", stored(ui::edit(head_, R::mstufe)->named("txtMstufe"))}});
  QWidget* kinds = ui::fields(
      {{"", ui::combo(head_, R::zahlart, paymentKindChoices(session_))->named("comboZahlArt")->chars(12)->readOnly()},
       {"", settlement}});
  return ui::group("",
                   ui::column({ui::row({ui::column({amounts}), dates, kinds}, 12),
                               ui::fields({{"", stored(ui::memo(head_, R::bemerk)->named("edtBemerk")->lines(2))}})},
                              6));
}

void CustomerInvoicePage::select(OverviewFilter::Change) {
  // Kept so that selected and selectedPeriod answer for the rows listed, even when the filter has
  // been changed since.
  selection_ = filter_.filter();
  const InvoiceSelection found = selectInvoices(session_, selection_, longestList);
  isComplete_ = found.isComplete;
  list_.sortBy(listOrder(selection_));
  list_.setRows(found.rows);
  showCurrent();
}

// A list that was cut is selected again without the limit and sorted by the list's present keys:
// with 6000 matches the list holds 5000 and the answer 6000.
Rows<CurRechnung> CustomerInvoicePage::selected() const {
  if (isComplete_) return listData(session_, list_.rows());
  const Cursor<R> all = workingList<R>(selectInvoices(session_, selection_).rows);
  all.sortBy(list_.sortKeys());
  return listData(session_, all.rows());
}

void CustomerInvoicePage::showCurrent() {
  // Unsaved input is dropped before head_ moves, so a caller must take what it wants to store out
  // of head_ first.
  head_.ftablerevert();
  // The record may be gone since it was listed; head_ then stands at the end, as with an empty
  // list, and amounts and lines come from a blank Invoice.
  if (list_.eof() || !head_.go(list_.recno())) head_.goEof();
  amounts_ = InvoiceAmounts(head_.eof() ? Invoice() : loadInvoice(session_, head_[R::rech_id]));
  lines_.setRows(amounts_.shownLines);
  if (head_.eof()) return;
  // Brings the list row up to date without a new selection, touching only values that differ: a
  // payment of 50 shows there at once.
  for (const FieldInfo& field :
       std::initializer_list<FieldInfo>{R::storno, R::bezdat, R::bezahlt, R::mstufe, R::faellig}) {
    if (list_.value(field) != head_.value(field)) list_.setValue(field, head_.value(field));
  }
}

// Answers what changePayment gave; changed stays false when that call does not complete. The page
// is reread before the desktop is told, so that beztoauftrag gets the invoice as stored.
bool CustomerInvoicePage::book(const PaymentChange& change, PaidIn where) {
  bool changed = false;
  storeOrShowStored([&] { changed = changePayment(session_, head_.row(), change, where); }, [this] { showCurrent(); });
  showCurrent();
  beztoauftrag(head_.row());
  return changed;
}

void CustomerInvoicePage::storePaymentField(const FieldInfo& field) {
  if (head_.eof()) return;
  // A value that was only shown must not replace what another workstation has booked since.
  PaymentChange change;
  if (head_.record().isChanged(field)) change.typed.push_back({field, head_.value(field)});
  book(change, PaidIn::Field);
}

void CustomerInvoicePage::pay() {
  if (!hasChosen(list_)) return;
  showCurrent();
  // A callable and not a value, so that each call reads head_ as book has left it by then.
  const auto shown = [this]() -> windows::PaymentArguments {
    return {.invoice = head_[R::rechnum] + "  " + rechname(head_.record()),
            .amount = amounts_.due,
            .present = {head_[R::bezdat], head_[R::bezahlt], head_[R::zahlart], head_[R::zszahlart]}};
  };
  const auto booked = [this](const windows::PaymentEntry& payment) {
    return book(
        {.added = payment.amount,
         .typed = {R::bezdat.to(payment.bezdat), R::zahlart.to(payment.zahlart), R::zszahlart.to(payment.zszahlart)}},
        PaidIn::Dialog);
  };
  if (!payUntilStored(shown, booked)) return;
  filter_.focusSearch();
  if (confirm("Änderungen wurden übernommen!\nWollen Sie zum Kunden in die Kartei wechseln?")) {
    if (head_[R::lf_nr] == 0) inform("INFO! Diese Rechnung wurde keinem Auftrag zugewiesen!");
    return showCustomer();
  }
  // Taken before select replaces the rows. If the paid invoice no longer matches, the next one
  // moves up to its place: in A, B, C with B paid, position 1 then holds C. When the position lies
  // past the end, the row that select left stays current.
  const size_t position = list_.recordsBefore(&list_.record(), longestList).size();
  select();
  if (const auto rows = list_.records(); position < rows.size()) list_.go(rows[position].recno());
  showCurrent();
}

void CustomerInvoicePage::setCancelled(bool cancelled) {
  // The member hides the free function of the same name, hence the qualification.
  money::setCancelled(session_, head_.row(), cancelled);
  showCurrent();
  if (!cancelled) return;
  inform("Wenn die Rechnung über die PC-Kassa erstellt wurde,\ndann muß auch der Bon: " + head_[R::bonorgut] +
             "\nstorniert werden, da andernfalls die Rechnungen\nmit den PC-Kassendaten nicht mehr übereinstimmen!",
         "Info");
}

// Ends with a message when no invoice is current or kd_nr is 0, which stands for no customer on
// file. Without an open desktop the number goes into the settings before showOnDesktop is called.
void CustomerInvoicePage::showCustomer() {
  if (head_.eof()) return inform("Keine Datengewählt", "Info");
  if (head_[R::kd_nr] == 0) return inform("Dieser Beleg gehört zu keinem Kunden der Kartei.", "Info");
  if (!oDesktop()) oSettings.store(&Settings::CustomerId, int(head_[R::kd_nr]));
  showOnDesktop(head_[R::kd_nr]);
}

}  // namespace money
