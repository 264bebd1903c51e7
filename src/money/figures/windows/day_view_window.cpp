/*
 * Lists receipt lines with their takings by kind of payment and their payouts, for today or for a
 * chosen period. A change of branch or dates runs reload, which filters both cursors, resets the
 * sort order and then calls berechne for the sums. Activate and the split box need less: the first
 * requeries under the same filters before summing, the second only sums again. The buttons for
 * prints and the journal go through a DayViewOutput made from the current controls.
 */
#include "core/settings.h"
#include "core/text.h"
#include "core/variants.h"
#include "data/database.h"
#include "frame/contracts/money.h"
#include "frame/controls/date_range.h"
#include "frame/controls/grid.h"
#include "frame/dialogs/progress.h"
#include "frame/form.h"
#include "money/cashbook/rules/cash_book.h"
#include "money/cashbook/windows/guarded_branch_choice.h"
#include "money/figures/windows/day_view_output.h"

namespace money {
namespace {

using B = Bonstati;

// Counts from the left, so columns 0 to 8, "Fil." to "Preis", can be sorted and those from
// "Gegeben" on cannot. A column inserted into lineColumns shifts this limit.
constexpr int sortableColumns = 9;
// Zero-based position of "Bonnummer" in lineColumns; it has to move along if a column is put in
// front of it.
constexpr int receiptNumberColumn = 5;
// The largest distance in days between the first and last date that still loads without a progress
// display. 1 July to 1 October is exactly 92 and stays quick; 1 January to 31 December is at least
// 364 and does not.
constexpr int quickDays = 92;

/// What is still open at the tables, in hospitality mode. Another program keeps the table.
Decimal openAtTables(const Session& session) {
  const TablePtr bontab = session.database().table("bontab");
  // If there is no such table, or it lacks the price column, the result is 0 rather than a failed
  // query.
  const FieldInfo* price = bontab ? bontab->find("vk_preis") : nullptr;
  return price ? AnyQuery(session.database(), bontab, {}).sum(*price) : 0;
}

std::vector<GridColumn> lineColumns() {
  return {{.caption = "Fil.", .field = B::filiale},
          {.caption = "Betrag", .field = B::betrag, .chars = 8},
          {.caption = "Stk.", .field = B::stk, .chars = 3},
          {.caption = "Gruppe", .field = B::gruppe, .chars = 12},
          {.caption = "Artikel / Bez.",
           .value =
               [](const Record& line) {
                 // Joined from two fields, so the column has no single field to sort by; setgrid
                 // uses its sortKeys instead, the article first and then the model.
                 return joinFilled({line[B::artikel], line[B::modell]});
               },
           .chars = 18,
           .stretch = true,
           .sortKeys = {B::artikel, B::modell}},
          {.caption = "Bonnummer", .field = B::bonnum, .chars = 8},
          {.caption = "VK", .field = B::kassier, .chars = 3},
          {.caption = "Zahlart", .field = B::zahlart, .chars = 9},
          {.caption = "Preis", .field = B::preis, .chars = 8},
          {.caption = "Gegeben", .field = B::gegeben, .chars = 8},
          {.caption = "Retour", .field = B::retour, .chars = 6},
          {.caption = "BonSum",
           .value = [](const Record& line) { return line[B::gegeben] - line[B::retour]; },
           .chars = 8,
           .alignment = Qt::AlignRight},
          {.caption = "KK", .field = B::kk, .chars = 8, .blankZero = true},
          oSettings.Gastro > 0 ? GridColumn{.caption = "Zeit", .field = B::zeit}
                               : GridColumn{.caption = "Kommission", .field = B::name, .chars = 10},
          {.caption = "RechNr.", .field = B::rechnum, .chars = 9},
          {.caption = "Datum", .field = B::datum}};
}

/// The receipt lines, takings and payouts of today or of a period.
class DayViewWindow : public Form {
 public:
  explicit DayViewWindow(const windows::DayViewArguments& arguments)
      : Form({.name = "WTAGSICHT",
              .caption = "Tagesübersicht 2",
              .headline = "PC-Kassenübersicht",
              .size = {1340, 690},
              .right = arguments.kind == windows::DayViewArguments::Kind::Overview ? "gessicht" : "tagsicht"}),
        lines_(session().fileselect<B>()),
        payouts_(session().fileselect<Buch>()) {
    grid_ = (new Grid("grdSicht", lines_, lineColumns()))->setEmptyText("Keine Belege");
    grid_->onHeaderClicked([this](const HeaderClick& click) { setorderinheader(click.column); });
    setContent(ui::column({selection(arguments.kind == windows::DayViewArguments::Kind::Overview), ui::grow(grid_, 3),
                           ui::grow(ui::row({ui::grow(takings()), ui::grow(payouts()), totals()}), 2)}));
    setbuttons({{Cmd::SaveBack, "speichern"}, {Cmd::Back, "zurück"}, {Cmd::Close, "Schließen"}});
    // Reads branch_, dates_ and split_, which exist only once selection() and takings() have run
    // above.
    reload();
  }

 private:
  /// The register may have sold meanwhile.
  void Activate() override {
    const auto progress = showProgress();
    // Filters and sort order stay as they are. Both cursors are refreshed before berechne, because
    // it sums the payouts from payouts_.
    lines_.requery();
    payouts_.requery();
    berechne();
  }

  ReceiptSelection selected() const { return {dates_->period(), branch_->value().toInt()}; }
  SplitByRate split() const { return split_->value().toBool() ? SplitByRate::Yes : SplitByRate::No; }
  // Made anew at each click, so a print covers the branch and period that the controls show at
  // that moment.
  DayViewOutput output() const { return {session(), selected(), branch_->currentText()}; }

  QWidget* selection(bool withPeriod) {
    const auto again = [this] { reload(); };
    const auto shift = [this](int days) {
      return [=, this] {
        // Both ends move by the same number of days, which keeps the length of the period: 1 to 7
        // May becomes 2 to 8 May.
        dates_->setdate({dates_->GetDateFrom().addDays(days), dates_->GetDateTo().addDays(days)});
        reload();
      };
    };
    branch_ = guardedBranchChoice(session(), "filchange", AskRight::Always)->onChange(again);
    // Must be created before the row below, since MonthYearRange is given this control to work on.
    dates_ = (new DateRange)->named("contrDaterange")->onChange(again);
    auto* period = ui::row({(new MonthYearRange(dates_))
                                ->SetMonth(MonthYearRange::Entry::Today)
                                ->named("contrMonthYearRange")
                                ->onChange(again),
                            dates_, ui::iconButton("cmdAuf", "arrow-up", "Ein Tag dazu", shift(1)),
                            ui::iconButton("cmdAb", "arrow-down", "Ein Tag weg", shift(-1))});
    // The row is built for both kinds of window, because selected() takes the period from dates_
    // even where the user cannot see or change it.
    ui::visibleWhen(period, [=] { return withPeriod; });
    auto* day =
        withPeriod ? nullptr : ui::label(weekdayName(today()) + ", " + formatDate(today()), Label::Look::Strong);

    const auto printMenu = [this] {
      popup({{"Zahlart...", [this] { output().printzahlart(); }},
             {"Zahlart Liste", [this] { output().printzahlliste(); }}});
    };
    return ui::group(
        "",
        ui::row(
            {branch_, day, period, ui::stretch(), ui::button("cmdWeiter", "Zahlart drucken..", printMenu),
             ui::button("Tscommandbutton2", "Liste drucken...", [this] { output().printorderzahlart(split()); }),
             ui::button("cmdbonbuch", "Kontoübersicht", [this] { output().printBookingSummary(); })
                 ->tip("Statistik ausführen"),
             ui::button("Tscommandbutton1", "Fiskaljournal", [this] { output().exportFiscalJournal(); }),
             ui::button("cmdrzlexport", "Fibu - Datenexport", [this] { DoForm(windows::rzldatei, dates_->period()); })
                 ->visibleWhen([] { return isFirm("DORVANT") || oSettings.yolproject == 1; })},
            6));
  }

  QWidget* takings() {
    // The split changes only how the takings are grouped, not which lines are listed, so summing
    // again is enough and the grid keeps its order.
    split_ = ui::checkInput("Tscheckbox1", "gesplitet")->onChange([this] { berechne(); });
    auto* grid = new Grid("grdCurZahlArt", kinds_,
                          {{.caption = "Zahlart", .field = KindSum::zahlart, .chars = 12, .stretch = true},
                           {.caption = "Summe", .field = KindSum::summe, .chars = 11},
                           {.caption = "% Proz.", .field = KindSum::p_mwst},
                           {.caption = "Sum.Mwst", .field = KindSum::b_mwst, .chars = 10}});
    return ui::group("Einnahmen pro Zahlart", ui::column({ui::grow(grid->setVisibleRows(4)), split_}, 4));
  }

  QWidget* payouts() {
    auto* grid = new Grid("grdCurBeleg", payouts_,
                          {{.caption = "Belegnummer", .field = Buch::belegnr},
                           {.caption = "Text", .field = Buch::text, .chars = 16, .stretch = true},
                           {.caption = "Betrag", .field = Buch::soll, .chars = 10}});
    return ui::group("Ausgaben", grid->setVisibleRows(4));
  }

  QWidget* totals() {
    // The boxes are given functions instead of amounts, so they can show what berechne last stored
    // in taken_ and paidOut_.
    const auto sum = [](const char* name, std::function<Value()> value) {
      return ui::numberInput(name, 14)->chars(12)->showing(std::move(value));
    };
    std::vector<ui::Captioned> sums{{"Einnahmen", sum("txtSumBetrag", [this] { return taken_; })},
                                    {"Ausgaben", sum("txtSumAusgabe", [this] { return paidOut_; })},
                                    {"Differenz", sum("txtDifferenz", [this] { return taken_ - paidOut_; })}};
    // Queried once while the window is built; the lambda keeps that amount, so neither reload nor
    // Activate changes it.
    if (oSettings.Gastro > 0)
      sums.push_back({"Offene Tische", sum("txtSumBontab", [open = openAtTables(session())] { return open; })});
    return ui::group("Summen", ui::fields(sums));
  }

  /// A long period is summed by one query, during which no window could come up.
  std::unique_ptr<Progress> showProgress() const {
    const Period period = selected().period;
    // Short periods return a null pointer, which callers just hold and never use. For long ones
    // the caller's local variable keeps the display alive until its work is done.
    if (period.from.daysTo(period.to) <= quickDays) return {};
    auto progress = std::make_unique<Progress>("Belege werden summiert", Progress::Escape::Ignored, 0);
    progress->pulse();
    return progress;
  }

  void reload() {
    const auto progress = showProgress();
    const ReceiptSelection selection = selected();
    // Filters come first, then the order, then the sums, as berechne adds up whatever payouts_
    // selects. Each reload also drops a sort order the user has clicked and goes back to ascending
    // receipt numbers.
    lines_.setFilter(selection.lines());
    payouts_.setFilter(entriesOf(selection.period, selection.branch) && isPayout(session()));
    setgrid(receiptNumberColumn, Direction::Ascending);
    berechne();
  }

  void berechne() {
    // The rows have to be set before the next line, because the total of the takings is the sum of
    // these rows and not of the listed lines.
    kinds_.setRows(sumsByKind(session(), selected(), split()));
    taken_ = kinds_.sum(KindSum::summe);
    paidOut_ = payouts_.sum(Buch::soll);
  }

  /// The first click on a column sorts downwards.
  void setorderinheader(int column) {
    // A click on a column that cannot be sorted, such as "Gegeben" at 9, only marks the column and
    // direction that are still in force.
    if (column >= sortableColumns) return grid_->showSorted(sortedColumn_, direction_);
    // Only a second click on a column already sorted downwards turns it upwards. After a reload
    // the receipt number stands ascending, so the first click on it gives descending.
    const bool turns = column == sortedColumn_ && direction_ == Direction::Descending;
    setgrid(column, turns ? Direction::Ascending : Direction::Descending);
  }

  void setgrid(int column, Direction direction) {
    const GridColumn& sorted = grid_->columns()[column];
    // The column must have a field or sortKeys; with neither, the list of keys would be empty.
    std::vector<SortKey> keys = sorted.field ? std::vector<SortKey>{*sorted.field} : sorted.sortKeys;
    // The direction applies to each key, so an article sorted downwards has its models downwards
    // too.
    for (SortKey& key : keys) key.descending = direction == Direction::Descending;
    lines_.sortBy(keys);
    lines_.first();
    // The assignments inside the call store the new state, which setorderinheader compares with
    // the next click.
    grid_->showSorted(sortedColumn_ = column, direction_ = direction);
  }

  Cursor<B> lines_;
  Cursor<Buch> payouts_;
  Cursor<KindSum> kinds_ = workingList<KindSum>();
  Decimal taken_, paidOut_;
  int sortedColumn_ = receiptNumberColumn;
  Direction direction_ = Direction::Ascending;
  Grid* grid_ = nullptr;
  ComboBox* branch_ = nullptr;
  DateRange* dates_ = nullptr;
  CheckBox* split_ = nullptr;
};

}  // namespace

REGISTER_WINDOW(DayViewWindow, windows::tagsicht,
                [] { return windows::DayViewArguments{windows::DayViewArguments::Kind::Overview}; });

}  // namespace money
