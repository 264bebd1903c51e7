/*
 * Lists a customer's purchases with the totals below and the slip of the current one beside them.
 * showCustomer loads the account into account_, fills the entry cursor from it and rebuilds the
 * slip, while a change of row rebuilds the slip alone. The total fields read account_ through
 * callbacks, so they need no filling of their own. Detaching a receipt ends in a full reload.
 */
#include "accounts/account/windows/account_view.h"

#include <QHeaderView>

#include "core/text.h"
#include "frame/ui.h"

namespace accounts {

// entryGrid() runs while the members are still being set up and binds curKonto_, so curKonto_ has
// to stay declared before entries_.
AccountView::AccountView(Session& session) : session_(session), entries_(entryGrid()) {
  setObjectName("contkonto1");
  ui::fill(this, ui::row({ui::grow(ui::column({ui::grow(entries_), totals()}, 6), 14), ui::grow(slipGrid(), 6)}));
}

Grid* AccountView::entryGrid() {
  using C = CurKonto;
  auto* grid = new Grid("grdcursorshow", curKonto_,
                        {{.caption = "Kauf", .field = C::art, .chars = 17},
                         {.caption = "Datum", .field = C::kaufdat},
                         {.caption = "Artikel", .field = C::ztext, .chars = 18, .stretch = true},
                         {.caption = "Betrag", .field = C::haben, .chars = 8},
                         {.caption = "offen", .value = stillOpen, .chars = 8, .alignment = Qt::AlignRight},
                         {.caption = "Zahlart", .field = C::zahlart, .chars = 9},
                         {.caption = "Bon", .field = C::bonnum, .chars = 11},
                         {.caption = "Art.Nr.", .field = C::art_nr, .chars = 8, .blankZero = true},
                         {.caption = "Text", .field = C::begr, .chars = 10}});
  return grid->setEmptyText("Noch keine Käufe")->setVisibleRows(3)->onRowChanged([this] {
    showSlip();
    // Orders can be listed without a receipt number; a receipt is looked up by it.
    if (showsReceipt() && isBlank(curKonto_[C::bonnum])) waitwindow("nicht gefunden");
  });
}

Grid* AccountView::slipGrid() {
  using S = CurSelect;
  auto* grid = new Grid("grdbon", curSelect_,
                        {{.field = S::csstk, .chars = 2, .alignment = Qt::AlignRight},
                         {.field = S::csart, .chars = 16, .stretch = true},
                         {.field = S::cspreis, .chars = 8, .alignment = Qt::AlignRight},
                         {.field = S::csbetrag, .chars = 10, .alignment = Qt::AlignRight}});
  // The slip brings its own heads as its second row.
  grid->horizontalHeader()->hide();
  grid->setShowGrid(false);
  grid->setAlternatingRowColors(false);
  return grid->setEmptyText({})->setVisibleRows(3)->setRowLook([](const Record& line) {
    // Row 1 is the title, and a total has no csart. A position without text has none either, but
    // its quantity keeps it from being bold.
    const bool isTitleOrTotal = line.recno() == 1 || line[S::csart].isEmpty();
    return CellLook{.bold = isTitleOrTotal && line[S::csstk].isEmpty()};
  });
}

QWidget* AccountView::totals() {
  const auto total = [](const QString& name, std::function<Value()> amount) {
    return ui::numberInput(name, 10)->showing(std::move(amount));
  };
  const auto caption = [](const QString& name, const QString& text) {
    return ui::label(text, Label::Look::Caption)->named(name);
  };
  return ui::row({ui::stretch(), caption("txtBetrag", "Betrag"), total("txtsollsum", [this] { return account_.debit; }),
                  caption("txtBezahlt", "Bezahlt"), total("txthabensum", [this] { return account_.credit; }),
                  caption("txtDiff", "Differenz"), total("txtsollminus", [this] { return account_.difference(); })});
}

void AccountView::showCustomer(qint64 kd_nr) {
  kd_nr_ = kd_nr;
  account_ = custbgridfull(session_, kd_nr);
  curKonto_.setRows(account_.entries);
  // Also clears the old slip when the new account is empty.
  showSlip();
}

void AccountView::showSlip() {
  curSelect_.setRows(curKonto_.eof() ? Rows<CurSelect>() : purchaseDetail(session_, curKonto_.row()));
}

void AccountView::offerDetaching() {
  entries_->onRightClick([this](int) {
    // Tested at each click, because the current row may have changed since the handler was set.
    if (showsReceipt()) popup({{"Bon vom Kunden lösen", [this] { detach(); }, !isBlank(curKonto_[CurKonto::bonnum])}});
  });
}

void AccountView::detach() {
  // Copied, since the reload in showCustomer replaces the rows under the cursor.
  const QString bonnum = curKonto_[CurKonto::bonnum];
  if (!confirm("Soll der Bon " + bonnum + " vom Kunden gelöst werden?", YOL_LOC, Answer::No)) return;
  detachReceipt(session_, bonnum);
  // Reads the account anew, so that list, totals and slip change together.
  showCustomer(kd_nr_);
}

}  // namespace accounts
