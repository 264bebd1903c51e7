/*
 * Lists stored supplier documents in two windows, one for a supplier or customer and one for a
 * period, and passes recording and changing on to the document window. Both rest on a common base
 * with one cursor, from which the grid, the buttons and the picture preview take the current row.
 * A filter set on that cursor therefore reaches all of them. The cursor is queried again after the
 * document window closes and after a deletion. Letters come from another table and have a cursor
 * of their own.
 */
#include "data/procedures/linked_files.h"
#include "data/tables/suppliers/linkfiles.h"
#include "data/tables/suppliers/linkliefers.h"
#include "frame/access/purchase_prices.h"
#include "frame/contracts/money.h"
#include "frame/controls/date_range.h"
#include "frame/controls/grid.h"
#include "frame/form.h"
#include "money/documents/windows/linked_file_panel.h"
#include "platform/opener.h"

namespace money {
namespace {

using F = LinkedFile;

// The caption is worked out for the row being drawn, whereas the click reads the cursor and so
// opens the file of the row on which the cursor stands.
GridColumn fileColumn(const Cursor<F>& list) {
  return {.caption = "Datei",
          .button = [](const Record& row) { return QString(row[F::linkfile].isEmpty() ? "" : "öffnen"); },
          .clicked = [list] { openFile(linkedFilePath(list[F::linkfile])); }};
}

/// A list of supplier documents, from which they are recorded, changed and deleted.
class DocumentList : public Form {
 protected:
  DocumentList(const Setup& setup, windows::SupplierDocumentsArguments owner)
      : Form(setup), owner_(std::move(owner)), documents_(session().fileselect<Linkliefers>()) {
    documents_.neworderset(F::by_lfsdatum, Direction::Descending);
    // Changing and deleting act on the cursor's current record, so both buttons are tied to there
    // being one.
    const auto hasRow = [this] { return !documents_.eof(); };
    setbuttons({{Cmd::New, "neu", "neuen Beleg erfassen", [this] { record(); }},
                {Cmd::Lts01, "bearbeiten", "Beleg bearbeiten", [this] { change(); }, "pencil", hasRow},
                {Cmd::Delete, "löschen", "Beleg löschen", [this] { remove(); }, {}, hasRow},
                {Cmd::Close, "Schließen", "Fenster verlassen"}});
  }

  // Called by the derived constructors, which place the result in their own content. The preview
  // next to the grid reads the same cursor and follows its row.
  QWidget* documentGrid() {
    // Its amounts are what the shop paid for goods.
    auto* grid = new Grid("grdBelege", documents_,
                          {{.caption = "Datum", .field = F::lfsdatum},
                           {.caption = "Lieferant", .field = F::kurzname, .chars = 14},
                           {.caption = "Art", .field = F::lfskenn, .chars = 12},
                           {.caption = "Nummer", .field = F::lfsnum, .chars = 14},
                           {.caption = "Warenart", .field = F::lfsart, .chars = 14, .stretch = true},
                           {.caption = "Netto", .field = F::lfsnetto},
                           {.caption = "Brutto", .field = F::lfsbtto},
                           {.caption = "fällig", .field = F::lfsbezbis},
                           {.caption = "bezahlt", .field = F::lfsbezdat},
                           fileColumn(documents_)});
    guardingPurchasePrices(grid)->setSortable()->onActivated([this] { change(); });
    return ui::row(
        {ui::column({ui::grow(grid), ui::row({ui::stretch(), purchasePricesSignIn()})}), linkedPicture(documents_)});
  }

  // Supplies the supplier and customer for a newly recorded document. The list of all suppliers
  // passes an empty owner, so a document recorded there starts without a supplier.
  windows::SupplierDocumentsArguments owner_;
  Cursor<F> documents_;

 private:
  // Goes to the top afterwards, whether or not a document was stored. In the initial order that is
  // the latest document date, which need not be the document just recorded.
  void record() {
    DoForm(windows::dokuslfs, {.kurzname = owner_.kurzname, .kd_nr = owner_.kd_nr});
    documents_.requery();
    documents_.first();
  }

  void change() {
    DoForm(windows::dokuslfs, {.recno = documents_.recno()});
    documents_.requery();
  }

  // The question comes first, so that declining leaves both the record and the cursor untouched.
  void remove() {
    if (!confirm(DELETEREC_LOC, DELETEWARN_LOC)) return;
    session().remove(documents_.record());
    documents_.requery();
  }
};

/// The documents of one supplier or one customer, and the letters kept for suppliers.
class SupplierDocumentsWindow : public DocumentList {
 public:
  explicit SupplierDocumentsWindow(const windows::SupplierDocumentsArguments& owner)
      : DocumentList({.name = "WCUSTLIEFER",
                      .caption = ("Lieferantenbelege " + owner.kurzname).trimmed(),
                      .size = {1040, 560},
                      .modal = true},
                     owner) {
    // An empty supplier or a customer number of 0 leaves its half of the condition out. DANUBIA
    // with 0 gives that supplier's documents for all customers; with both left out the list is not
    // narrowed at all.
    const Condition ofOwner = (owner.kurzname.isEmpty() ? Condition() : F::kurzname.is(owner.kurzname)) &&
                              (owner.kd_nr == 0 ? Condition() : F::kd_nr == owner.kd_nr);
    documents_.setFilter(ofOwner);
    // Letters are offered only when the window was not opened for a customer, and then only those
    // without a customer number.
    setContent(ui::pages({{"Lieferscheine und Rechnungen", documentGrid()},
                          {"Briefe", owner.kd_nr == 0 ? letterGrid(ofOwner && F::kd_nr == 0) : nullptr}}));
  }

 private:
  QWidget* letterGrid(const Condition& filter) {
    const auto letters = session().newCursor<Linkfiles>(filter);
    auto* grid = new Grid("grdBriefe", letters,
                          {{.caption = "Datum", .field = F::datum},
                           {.caption = "Lieferant", .field = F::kurzname, .chars = 14},
                           {.caption = "Bemerkung", .field = F::bem, .stretch = true},
                           fileColumn(letters)});
    return grid->onActivated([letters] {
      // The record number belongs to Linkfiles. Without linkdata the document window would look
      // for it among the supplier documents.
      DoForm(windows::dokuslfs, {.recno = letters.recno(), .linkdata = true});
      letters.requery();
    });
  }
};

/// The documents of all suppliers in a period.
class IncomingInvoicesWindow : public DocumentList {
 public:
  IncomingInvoicesWindow()
      : DocumentList({.name = "WLIEFERS", .caption = "Eingangsrechnungen", .size = {1040, 560}}, {}) {
    auto* dates = new DateRange;
    // Reads the period at the moment it runs, so the same function serves both the date fields and
    // the month choice.
    const auto select = [this, dates] { documents_.setFilter(F::lfsdatum.within(dates->period())); };
    auto* months =
        (new MonthYearRange(dates->onChange(select)))->SetMonth(MonthYearRange::Entry::Year)->onChange(select);
    // Filters once by hand, so that the list starts with the preset period and does not depend on
    // a control reporting a change.
    select();
    setContent(ui::column({ui::row({"Zeitraum", months, dates}), documentGrid()}));
  }
};

}  // namespace

REGISTER_WINDOW(SupplierDocumentsWindow, windows::custliefers);
REGISTER_WINDOW(IncomingInvoicesWindow, windows::liefers);

}  // namespace money
