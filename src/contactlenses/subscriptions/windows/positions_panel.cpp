/*
 * Shows and edits the positions of the package that the PackageView holds, with the sums and
 * deductions below them. Edits go straight into the view's cursors; after changes to amounts,
 * prices or rows the view's newsum() is called, and after a deduction its abobzhlgeintrag(). The
 * sum boxes hold no data of their own but are filled from the view. Editing mode and width are the
 * only state kept here, and the host learns of a new width through a callback.
 */
#include "contactlenses/subscriptions/windows/positions_panel.h"

#include "contactlenses/subscriptions/rules/packages.h"
#include "core/clock.h"
#include "frame/contracts/customers.h"
#include "frame/controls/grid.h"
#include "frame/field_labels.h"
#include "frame/ui.h"
#include "frame/windows.h"

namespace contactlenses {

using P = Abopos;

PositionsPanel::PositionsPanel(PackageView& view, std::function<void(bool)> widened)
    : view_(view), widened_(std::move(widened)) {
  setObjectName("contabobrowser1");
  // The columns ask this again for a record, so switching editing_ is enough to open or lock the
  // cells. The "heute" and memo buttons do not depend on it.
  const auto editable = [this](const Record&) { return editing_; };
  const auto amountLeft = [this] { view_.newsum(); };
  // The three amount columns are worked out for display and have no field behind them. With 2
  // pieces at 30 instead of 35, "Abo Betrag" gives 60, "Norm. Betrag" 70 and "Ersparnis" 2 * (35 -
  // 30) = 10.
  grid_ = new Grid(
      "grdAboPos", view_.positions,
      {{.caption = "Stück", .field = P::menge, .chars = 5, .editable = editable, .left = amountLeft},
       {.caption = "Bezeichnung", .field = P::bez, .chars = 24, .stretch = true, .editable = editable},
       {.caption = "Abo Preis", .field = P::preis, .chars = 9, .editable = editable, .left = amountLeft},
       {.caption = "Abo Betrag", .value = [](const Record& row) { return Decimal(row[P::menge]) * row[P::preis]; }},
       {.caption = "Norm. Preis",
        .field = P::preisn,
        .chars = 9,
        .editable = editable,
        .left =
            [this] {
              // On a "GM" line the normal price is also kept in the package's guwert, set before
              // newsum() runs; blanks and lower case in the code do not matter.
              if (view_.positions[P::linecode].trimmed().toUpper() == "GM")
                view_.abo.set(Abo::guwert, view_.positions[P::preisn]);
              view_.newsum();
            }},
       {.caption = "Norm. Betrag", .value = [](const Record& row) { return Decimal(row[P::menge]) * row[P::preisn]; }},
       {.caption = "Ersparnis",
        .value = [](const Record& row) { return Decimal(row[P::menge]) * (row[P::preisn] - row[P::preis]); }},
       {.caption = "Bezugstermin", .field = P::bezug, .editable = editable},
       {.caption = "Geliefert", .field = P::abgabe, .editable = editable},
       {.caption = "Lieferant", .field = P::lieferant, .chars = 12, .editable = editable},
       {.caption = "", .button = "heute", .clicked = [this] { view_.positions.set(P::abgabe, today()); }},
       {.caption = "M",
        .button = [](const Record& row) { return QString(row[P::posbem].isEmpty() ? "○" : "●"); },
        .clicked = [this] { openMemo(); }}});
  grid_->setVisibleRows(6);
  grid_->onRightClick([this](int) {
    popup({{ADDITEMPOS_LOC, [this] { gridpop(1); }},
           {REMOVEITEMPOS_LOC, [this] { gridpop(2); }},
           {"in nächstes Abo verschieben", [this] { gridpop(3); }},
           {"in vorheriges Abo verschieben", [this] { gridpop(4); }}});
  });
  grid_->onActivated([this] { edit_->click(); });
  edit_ = ui::button("cmdbearbeiten", "bearbeiten", [this] {
    // If the grid cannot finish the open cell, the mode and the button's text stay as they are.
    // Leaving the mode calculates the sums once more.
    if (!grid_->finishEditing()) return;
    editing_ = !editing_;
    edit_->setText(editing_ ? "fertig" : "bearbeiten");
    if (!editing_) view_.newsum();
  });
  ui::enabledWhen(edit_, [this] { return !view_.abonochleer(); });
  expand_ = ui::button("cmdexpand", "<< maximize >>", [this] { setWide(!wide_); });
  // The grid's menu needs a row; the first position of a new package comes from the plus button. The grid's own
  // commands stand above it, so that the amounts below need no more than the head's width.
  auto* add = ui::iconButton("cmdAddPos", "plus-lg", ADDITEMPOS_LOC, [this] { gridpop(1); });
  ui::enabledWhen(add, [this] { return !view_.abonochleer(); });
  ui::fill(this,
           ui::group("Positionen",
                     ui::column({ui::row({ui::stretch(), add, edit_, expand_}, 6), ui::grow(grid_), amounts()}, 4)));
  ContainerInit(*this);
}

QWidget* PositionsPanel::amounts() {
  const Cursor<Abo>& abo = view_.abo;
  const auto money = [](TextBox* box) { return box->places(2)->chars(9); };
  // The leave callback captures only this, because it runs long after amounts() has returned and
  // its locals are gone.
  const auto deduction = [this, &abo, money](const FieldInfo& field, const char* name) {
    return money(ui::edit(abo, field)->named(name)->onLeave([this] { view_.abobzhlgeintrag(false); }));
  };
  auto* amount = money(ui::numberInput("txtBetrag")->readOnly());
  auto* normal = money(ui::numberInput("txtNormBetrag")->readOnly())->tip("bisherige Kaufsumme");
  auto* saving = money(ui::numberInput("txtErsparnis")->readOnly())->tip("bisherige Kaufsumme");
  auto* rest = money(ui::numberInput("txtRest")->readOnly());
  // The four come from one reading of the positions.
  ui::track(amount, [this, amount, normal, saving, rest] {
    const PackageTotals totals = view_.totals();
    amount->setValue(totals.amount);
    normal->setValue(totals.normal);
    saving->setValue(totals.saving());
    // The rest is reckoned from totals.amount, not from the normal price, together with the
    // package row that holds the deductions.
    rest->setValue(restOf(view_.abo.row(), totals.amount));
  });
  auto* deductions = money(
      ui::numberInput("txttextbox1")->showing([this] { return view_.konzept() ? Decimal() : view_.abo[Abo::nachl]; }));
  QWidget* sums = ui::table(
      {{"Betrag", "Norm. Betrag", "Ersparnis", "Nachlass", "KK-Zahlung", "Anzahlung", "Depot", "Abzüge", "Rest"},
       {amount, normal, saving, deduction(Abo::nachl, "txtNL"), deduction(Abo::kkzahlg, "txtkkzahlg"),
        deduction(Abo::anzahlung, "txtAnzahlung"), deduction(Abo::depot, "txtDepot"), deductions, rest}});
  ui::visibleWhen(sums, [this] { return !view_.konzept(); });
  // A concept has no amounts; what an earlier use of the record left there is cleared.
  ui::track(sums, [this] {
    // Without a package there is no row to write to. Only amounts above zero are reset, so that
    // once they are cleared a further run writes nothing.
    if (!view_.konzept() || view_.abonochleer()) return;
    for (const Field<Abo, Decimal>& field : {Abo::nachl, Abo::depot}) {
      if (view_.abo[field] > Decimal()) view_.abo.set(field, Decimal());
    }
  });
  return ui::row({sums, ui::stretch()}, 6);
}

void PositionsPanel::setWide(bool wide) {
  wide_ = wide;
  expand_->setText(wide ? ">> minimize <<" : "<< maximize >>");
  // Widened, the grid reads a point larger, and its columns share the new width as before.
  QFont font;
  // The size starts from the panel's font, not the grid's, so widening again and again does not
  // let it grow: 9 becomes 10 each time. When narrowed, the default QFont drops the grid's own
  // setting and it inherits its font again.
  if (wide) {
    font = this->font();
    font.setPointSize(font.pointSize() + 1);
  }
  grid_->setFont(font);
  // The host is told last, so that isWide() already gives the new state when its callback runs; an
  // empty callback is allowed.
  if (widened_) widened_(wide);
}

// Adding and removing go on to the common newsum() at the end. The two moves return early, because
// movePosition() calls it itself, and only when a position was really moved.
void PositionsPanel::gridpop(int entry) {
  if (view_.abonochleer()) return;
  switch (entry) {
    case 1: appendPosition(view_.positions, view_.abo.row()); break;
    case 2:
      if (view_.positions.eof()) return;
      view_.positions.newtabledelete();
      break;
    case 3: movePosition(1); return;
    case 4: movePosition(-1); return;
  }
  view_.newsum();
}

void PositionsPanel::movePosition(int step) {
  if (view_.positions.eof()) return;
  const std::vector<qint64> packages = view_.aaboarr();
  const auto shown = std::find(packages.begin(), packages.end(), view_.abo[Abo::abo_nr]);
  // With packages 11, 12 and 15 and 12 shown, step 1 gives index 2, package 15, and step -1 gives
  // index 0, package 11. From 15, step 1 gives 3, which is past the end. A shown package missing
  // from the list has to be caught separately, since end() with step -1 would point at the last
  // package.
  const auto target = shown - packages.begin() + step;
  if (shown == packages.end() || target < 0 || target >= qint64(packages.size())) {
    return inform(step > 0 ? "Es gibt kein nächstes Abo." : "Es gibt kein vorheriges Abo.");
  }
  // The position moves by taking the other package's number; no copy is made and its other fields
  // stay.
  view_.positions.set(P::abo_nr, packages[target]);
  view_.newsum();
}

void PositionsPanel::openMemo() {
  if (view_.positions.eof()) return;
  // Only a position with changes of its own may have its memo changed.
  const bool changed = view_.positions.isNew() || view_.positions.record().isChanged();
  // The memo form works on the same cursor, and the flag is the reverse of changed: a new or
  // altered position passes false.
  DoForm(windows::memos,
         {.cursor = view_.positions, .field = P::posbem, .prompt = ABOMEMO_LOC, .schonbestellt = !changed});
}

}  // namespace contactlenses
