/*
 * Builds the tables of bonuses, factors and price steps as grids over cursors of the session. The
 * factor tables share one row layout, LineFactor, so the same columns and the same check serve
 * them. Edits of further factors are stored at once, while the other editable tables leave storing
 * to the window. For line factors a text beside the table also tells how the current line has
 * sold.
 */
#include "suppliers/master/windows/price_views.h"

#include <QRegularExpression>

#include "core/numbers.h"
#include "data/current_branch.h"
#include "data/procedures/selection_lists.h"
#include "data/tables/frame/popdat.h"
#include "data/tables/stock/liste.h"
#include "data/tables/stock/xfaktor.h"
#include "data/tables/suppliers/firmen.h"
#include "frame/edited_in_place.h"
#include "frame/ui.h"
#include "suppliers/master/rules/turnover.h"

namespace suppliers {
namespace {

// A zero shows as an empty cell.
GridColumn amount(const QString& caption, const FieldInfo& field) {
  return {.caption = caption, .field = field, .chars = 10, .blankZero = true, .editable = true};
}

// Upper case comes first, so "liste2" is accepted and kept as "LISTE2". "LISTE6" fails the
// pattern, is no number either and is refused, as is "-1". An empty entry is valid and clears the
// factor.
Value checkedFactor(const Value& entered) {
  const QString text = entered.toText().trimmed().toUpper();
  if (text.isEmpty() || text.contains(QRegularExpression("^LISTE[1-5]$"))) return text;
  const auto number = Decimal::parse(text);
  if (!number || *number < 0) throw Refusal("Der Faktor ist eine Zahl oder LISTE1 bis LISTE5.");
  // The factor is kept as text, so the number is written with the local decimal separator: with a
  // comma, "2.8" is kept as "2,8".
  return number->toString().replace('.', decimalSeparator());
}

GridColumn factor(const QString& caption, const FieldInfo& field) {
  return {.caption = caption, .field = field, .alignment = Qt::AlignRight, .editable = true, .validate = checkedFactor};
}

std::vector<GridColumn> factorColumns() {
  return {{.caption = "Lieferant", .field = LineFactor::fknam, .editable = true},
          {.caption = "Linie", .field = LineFactor::fkunf, .stretch = true, .editable = true},
          factor("Faktor", LineFactor::fakto),
          amount("Bonus %", LineFactor::bonus),
          amount("Aufschlag", LineFactor::aufschlag)};
}

Cursor<LineFactor> openFactors(Session& session, const TablePtr& table) {
  const Cursor<LineFactor> factors(session.fileselect(table));
  // The order is set before first(), so the cursor starts on the first row by supplier name.
  factors.neworderset(LineFactor::by_fknam);
  factors.first();
  return factors;
}

// The text begins with "Tagen:" because it completes the row on screen: "Diese Linie in den
// letzten", the box with the number of days, then this label.
QString salesOf(const Session& session, const TablePtr& stock, const Row<LineFactor>& factor, int days) {
  const QString line = factor[LineFactor::fkunf];
  const Decimal rate = spinberech(session, days, stock, factor[LineFactor::fknam], line, currentBranch());
  return QString("Tagen:  %1 verkauft, Lagerumschlag %2")
      .arg(vkberech(session, stock, line, days))
      .arg(formatNumber(rate));
}

}  // namespace

Grid* bonusView(Session& session) {
  // The grid runs on the session's supplier cursor, so choosing a row here also changes the
  // supplier that the window shows on return.
  return new Grid("grdBoni", session.fileselect<Firmen>(),
                  {{.caption = "Kurzname", .field = Firmen::kurzname},
                   amount("Gläser", Firmen::gmbonus),
                   amount("Fassungen", Firmen::fbonus),
                   amount("Sobri", Firmen::sbonus),
                   amount("Linsen", Firmen::clbonus),
                   amount("Pflege", Firmen::pfbonus),
                   amount("Handel", Firmen::hbonus),
                   amount("Hörgeräte", Firmen::hgbonus),
                   amount("Reparatur", Firmen::repbonus),
                   {.caption = "schon abgezogen", .field = Firmen::schonweg, .editable = true},
                   {.caption = "Einkaufsgemeinschaft",
                    .field = Firmen::einkaufsg,
                    .chars = 20,
                    .editable = true,
                    .choices = QStringList{""} + selectionList(session, Popdat::einkaufsg)}});
}

// The handlers outlive this call, so they hold copies of the cursors and pointers. The session is
// captured by reference and must outlive the widget.
QWidget* lineFactorView(Session& session, const TablePtr& table, const TablePtr& stock) {
  const Cursor<LineFactor> factors = openFactors(session, table);
  std::vector<GridColumn> columns = factorColumns();
  columns.push_back(factor("2. Faktor", LineFactor::kfakto));
  columns.push_back(amount("2. Aufschlag", LineFactor::kaufsch));
  // The name follows the table, which gives "grdfaktor" for the table faktor. The check box and
  // the days box are named the same way, so two of these views can be told apart.
  auto* grid = new Grid("grd" + table->name, factors, columns);

  const Cursor<Firmen> supplier = session.fileselect<Firmen>();
  CheckBox* onlyShown = ui::checkInput("chk" + table->name, "nur der angezeigte Lieferant");
  // With the box unticked an empty condition lifts the filter and shows the factors of all
  // suppliers.
  const auto faktorshow = [=] {
    factors.setFilter(onlyShown->isChecked() ? LineFactor::fknam.is(supplier[Firmen::kurzname]) : Condition());
  };
  // Only a move to another supplier matters, and only while the box is ticked; edits of the
  // supplier leave the filter alone.
  supplier.changed().listen(grid, [=](AnyCursor::Change change) {
    if (change == AnyCursor::Change::Moved && onlyShown->isChecked()) faktorshow();
  });
  TextBox* days = ui::numberInput("txtTage" + table->name, 4, 0)->withValue(365);
  // The figures are worked out only while the grid is visible and has a current row. That spares
  // the sales queries for a hidden view, and row() is not read past the end. Otherwise the plain
  // word "Tagen" finishes the sentence.
  Label* sales = ui::label()->showing([=, &session] {
    return grid->isVisible() && !factors.eof() ? salesOf(session, stock, factors.row(), int(days->value().toInt()))
                                               : "Tagen";
  });
  return ui::column({ui::grow(grid), ui::row({onlyShown->onChange(faktorshow), ui::stretch(),
                                              "Diese Linie in den letzten", days, sales})});
}

Grid* furtherFactorView(Session& session) {
  const Cursor<LineFactor> factors = openFactors(session, tableOf<Xfaktor>());
  std::vector<GridColumn> columns = factorColumns();
  // Each column stores the change as soon as its cell has been edited, so these factors do not
  // wait for the window to be saved.
  for (GridColumn& column : columns) column.edited = [factors] { storeEditedInPlace(factors); };
  return new Grid("grdxfaktor", factors, columns);
}

Grid* priceLadderView(Session& session) {
  std::vector<GridColumn> columns;
  for (const auto& field : {Liste::list1, Liste::list2, Liste::list3, Liste::list4, Liste::list5, Liste::list6}) {
    // The caption comes from the number of columns so far: none gives "EK-Preis" for list1, one
    // gives "VK-Preis 1" for list2, and list6 ends as "VK-Preis 5".
    const QString caption = columns.empty() ? "EK-Preis" : QString("VK-Preis %1").arg(columns.size());
    columns.push_back({.caption = caption, .field = field, .stretch = true});
  }
  return new Grid("contEKVKLISTE1", session.fileselect<Liste>(), columns);
}

}  // namespace suppliers
