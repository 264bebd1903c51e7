/*
 * Shows the purchases of an account summed up by article and price, with the totals below.
 * Whenever the shared cursor changes other than by moving, refresh computes the summary anew and
 * refills the working list behind the grid. The two buttons act on the current line: "+" buys one
 * more piece of it, "MR" marks its open purchases as counted for the discount. Both translate the
 * line into a condition with salesOf and change the purchases, not the line, so the new figures
 * arrive by way of the cursor.
 */
#include "accounts/accessories/windows/summary_panel.h"

#include "accounts/accessories/rules/accessory_sales.h"
#include "core/variants.h"
#include "frame/controls/grid.h"
#include "frame/ui.h"

namespace accounts {

SummaryPanel::SummaryPanel(Session& session, const CareAccount& account, const Cursor<Konto>& sales, bool allowsSelling)
    : session_(session), account_(account), sales_(sales) {
  // The listener reports later changes only, so the first figures have to be computed here.
  refresh();
  ui::fill(this,
           ui::group("Bereits vorhandene Artikel hinzufügen", ui::column({ui::grow(grid(allowsSelling)), totals()})));
  sales_.changed().listen(this, [this](AnyCursor::Change change) {
    // Moving to another purchase leaves the sums as they are.
    if (change != AnyCursor::Change::Moved) refresh();
  });
}

QWidget* SummaryPanel::grid(bool allowsSelling) {
  using L = CurBatterie;
  auto* grid =
      new Grid("grdcurBatterie", curBatterie_,
               {{.caption = "Artikel", .field = L::artikel, .chars = 26, .stretch = true},
                {.caption = "Preis", .field = L::preis, .chars = 9, .places = 2, .toolTip = "Einzelpreis/Artikel"},
                {.caption = "Stk.", .field = L::stksum, .chars = 5, .toolTip = "Stücksumme/Artikel"},
                {.caption = "Summe", .field = L::summe, .chars = 9, .toolTip = "Kaufsumme/Artikel"},
                {.caption = "MRStk.", .field = L::rstk, .chars = 6, .toolTip = "Mengenrabatt offenen Stück"},
                {.caption = "MRSumme", .field = L::rsum, .chars = 9, .toolTip = "Mengenrabatt offenen Summe"},
                {.caption = "Neu",
                 .chars = 5,
                 .button = "+",
                 .clicked = [this] { buttonnewclicked(); },
                 .toolTip = "Neuen Atikel anlegen",
                 .hidden = !allowsSelling},
                {.caption = "MR",
                 .chars = 5,
                 .clicked = [this] { buttoncmdrabokclicked(); },
                 .icon = icon("check2-square"),
                 .toolTip = "Mengenrabatt eintragen"}});
  return grid->setEmptyText("Noch keine Käufe")->setVisibleRows(4);
}

QWidget* SummaryPanel::totals() {
  // Takes a function instead of a value, so that a field reads summary_ when it is shown and not
  // the figures from the time of construction.
  const auto amount = [](const QString& name, const QString& meaning, std::function<Value()> value) {
    return ui::numberInput(name, 9)->showing(std::move(value))->tip(meaning);
  };
  std::vector<ui::Item> line{"Kaufsumme",
                             amount("txtGesamt", "bisherige Kaufsumme", [this] { return summary_.amount; }),
                             ui::stretch(),
                             ui::label("Summen", Label::Look::Strong),
                             "Stk.",
                             ui::numberInput("txtStkSum", 5, 0)->showing([this] { return summary_.pieces; }),
                             "Summe",
                             amount("txtSumme", "Summe aller Käufe", [this] { return summary_.amount; }),
                             "MR offen",
                             amount("txtStkRab", "für den Mengenrabatt offene Summe", [this] { return summary_.openAmount; }),
                             "ohne PR",
                             amount("txtSumRab", "offene Summe ohne die Warengruppe PR", [this] { return summary_.openPurchases; })};
  if (isFirm("PELMORA")) {
    line.insert(line.end(), {"Rest", amount("txtKoBurg", "offene Summe nach Abzug der offenen PR-Stücke",
                                            [this] { return summary_.premiumBalance(); })});
  }
  return ui::row(line);
}

void SummaryPanel::refresh() {
  // The rows are about to be replaced, so the position is remembered by record number. If there
  // are fewer lines afterwards and it is gone, the first line becomes current.
  const qint64 line = curBatterie_.recno();
  summary_ = summarise(sales_.rows());
  curBatterie_.setRows(summary_.lines);
  if (!curBatterie_.go(line)) curBatterie_.first();
}

void SummaryPanel::buttonnewclicked() {
  const Condition ofLine = salesOf(curBatterie_.row());
  const Rows<Konto> sales = sales_.rows();
  // Searched from the end, so the latest matching row of the cursor is the model. Purchases of the
  // same name and price can differ in article number, and the last one decides.
  const auto last =
      std::find_if(sales.rbegin(), sales.rend(), [&](const Record& sale) { return ofLine.matches(sale); });
  // Without a matching purchase there is nothing to copy.
  if (last == sales.rend()) return;
  sales_.append(repeatedSale(session_, account_, *last));
  // Stored at once, along with other pending changes of the cursor. Stock is not booked on this
  // way, unlike when a quantity is left in the purchase grid.
  sales_.newtableupdate();
}

void SummaryPanel::buttoncmdrabokclicked() {
  // Taken before anything is stored, since storing can refresh the list and with it the current
  // line.
  const Condition ofLine = salesOf(curBatterie_.row());
  Transaction transaction{session_};
  // The marks are set in the table, so purchases still pending have to be there first or they
  // would be passed over. One transaction holds both steps: either the purchases are stored and
  // marked, or neither happens.
  sales_.newtableupdate();
  session_.rows<Konto>(account_.openPurchases() && ofLine).update({Konto::rabatt.to(true)});
  transaction.commit();
  // The update went past the cursor, which shows the marks only after reading again; that in turn
  // refreshes the sums.
  sales_.requery();
}

}  // namespace accounts
