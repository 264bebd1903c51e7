/*
 * Shows the cash book of one branch, or of all, over a period, and starts booking, editing,
 * recalculating, printing and exporting from there. The fields for branch, period and text feed
 * `setfilter`, which puts the condition on the cursor and computes carry-over, receipts and
 * expenses into `view_`. The grid, the sums and the output all read `view_`, so whatever changes
 * entries has to run `setfilter` or `reread` afterwards to keep the sums right. Entries are booked
 * and edited in a window of their own; only the note is stored from here.
 */
#include "core/settings.h"
#include "core/text.h"
#include "frame/access/access.h"
#include "frame/contracts/customers.h"
#include "frame/contracts/money.h"
#include "frame/controls/date_range.h"
#include "frame/controls/grid.h"
#include "frame/controls/list_box.h"
#include "frame/dialogs/progress.h"
#include "frame/form.h"
#include "money/cashbook/windows/cash_book_output.h"
#include "money/cashbook/windows/guarded_branch_choice.h"
#include "reports/catalogue.h"

namespace money {
namespace {

using Kind = windows::CashBookEntryArguments::Kind;

// These two stand in the same list as the texts of the entries and are told apart by comparison in
// `setfilter`: this one means no restriction by text, the next one the voucher of the current row.
constexpr char noText[] = "--";
constexpr char chosenVoucher[] = "ausgewählten Bon";

QIcon directionOf(const Record& entry) {
  return entry[Buch::haben].isZero() ? icon("dash-circle-fill", {196, 57, 43})
                                     : icon("plus-circle-fill", {39, 140, 84});
}

/// The cash book of a branch over a period, with its carry-over and balance.
class CashBookWindow : public Form {
 public:
  CashBookWindow()
      : Form({.name = "wDeskKabu", .caption = "Kassabuch", .size = {1240, 680}, .right = "kabuch"}),
        view_{session().fileselect<Buch>()},
        reports_(repolistRows(Repolist::basisprint == "BUCH")) {
    // Runs before the content is built, as `selection` reads AnzMonthYear from the same settings.
    oSettings.DefaultsKassaBuch();
    view_.entries.neworderset(Buch::by_datum);
    // The braces evaluate from left to right, so `selection` creates its fields first. `output`
    // needs `reports_`, which the initialiser list has filled by then.
    setContent(
        ui::column({selection(), ui::grow(ui::row({ui::grow(list()), ui::column({sums(), ui::grow(output())})}))}));
    setbuttons(
        {{Cmd::Lts04, "Saldo neu", "Saldo neu berechnen", [this] { recalculate(); }, "calculator"},
         {Cmd::Lts01, "Ausgaben", "Ausgaben erfassen", [this] { book(Kind::Expense); }, "dash-circle"},
         {Cmd::Lts02, "Einnahme", "Einnahmen erfassen", [this] { book(Kind::Receipt); }, "plus-circle"},
         {Cmd::Lts03, "bearbeiten", "gewählten Eintrag bearbeiten (auch durch Doppelklick auf die gewünschte Zeile)",
          [this] { edit(); }, "pencil-square"},
         {Cmd::Print, "Drucken", "Drucken", [this] { tsprint(); }},
         {Cmd::Back, "schließen", "schließen"}});
  }

 private:
  // Gives `view_` its first period, branch and sums, which the constructor leaves at their
  // defaults.
  bool Init() override {
    setfilter();
    return true;
  }

  /// The register may have booked meanwhile.
  void Activate() override { reread(); }

  QWidget* selection() {
    const auto refilter = [this] { setfilter(); };
    branch_ = guardedBranchChoice(session(), "kabufilum", AskRight::ForOtherBranches)->onChange(refilter);
    dates_ = (new DateRange)->onChange(refilter);
    auto* months = (new MonthYearRange(dates_))->named("contrMonthYearRange")->onChange(refilter);
    // A setting of 2 starts with the whole year, any other value with the current month.
    months->SetMonth(oSettings.AnzMonthYear == 2 ? MonthYearRange::Entry::Year
                                                 : MonthYearRange::month(today().month()));

    text_ = ui::comboInput("Combo1", textChoices(QStringList{noText, chosenVoucher} + entryTexts(session())))
                ->onChange(refilter);
    // Ticking and unticking both reset the text, so a filter whose box is hidden cannot go on
    // narrowing the list.
    auto* filtered = ui::checkInput("chkFilterauf", "Filter auf")->onChange([this] {
      text_->setValue(noText);
      reread();
    });
    text_->visibleWhen([filtered] { return filtered->isChecked(); });
    return ui::group("", ui::row({"Filiale", branch_, ui::space(12), "Zeitraum", months, dates_, ui::space(12),
                                  filtered, text_, ui::stretch()}));
  }

  QWidget* list() {
    const auto hasNote = [](const Record& entry) { return !isBlank(entry[Buch::notiz]); };
    auto* grid = new Grid("grdBuch", view_.entries,
                          {{.chars = 2, .clicked = [this] { edit(); }, .icon = directionOf},
                           {.caption = "Datum", .field = Buch::datum},
                           {.caption = "Beleg Nr.", .field = Buch::belegnr, .chars = 11},
                           {.caption = "Einnahmen", .field = Buch::haben, .chars = 11, .blankZero = true},
                           {.caption = "Ausgaben", .field = Buch::soll, .chars = 11, .blankZero = true},
                           {.caption = "Text", .field = Buch::text, .chars = 20, .stretch = true},
                           {.caption = "CN", .field = Buch::cashnum},
                           {.caption = "Ktnr.", .field = Buch::buchktnr, .chars = 7},
                           {.caption = "Notiz",
                            .chars = 6,
                            .button = [=](const Record& entry) { return QString(hasNote(entry) ? "ok" : " "); },
                            .clicked = [this] { editNote(); },
                            .icon = [=](const Record& entry) { return hasNote(entry) ? icon("check-lg") : QIcon(); }}});
    // The menu offers editing only when the cursor stands on an entry; booking is possible in an
    // empty list too.
    return grid->onActivated([this] { edit(); })->onRightClick([this](int) {
      Menu menu{{ADDEINNAHME_LOC, [this] { book(Kind::Receipt); }}, {ADDAUSGABE_LOC, [this] { book(Kind::Expense); }}};
      if (!view_.entries.eof()) menu.push_back({EDITKABU_LOC, [this] { edit(); }});
      popup(menu);
    });
  }

  QWidget* sums() {
    // Each field asks its function for the value instead of keeping one, so the figures follow
    // `view_`.
    const auto sum = [](const char* name, std::function<Value()> value) {
      return ui::numberInput(name)->chars(10)->showing(std::move(value));
    };
    return ui::group(
        "Summen",
        ui::column({"Übertrag aus Zeitraum zuvor",
                    ui::row({sum("txtUebertrag", [this] { return view_.carried.balance; })}), "Einnahmen/Ausgaben",
                    ui::row({sum("txtHaben", [this] { return view_.receipts; })->tip("Einnahmen mit Übertrag"),
                             sum("txtSoll", [this] { return view_.expenses; })->tip("Ausgaben")}),
                    "Saldo - Übertrag", ui::row({sum("txtNewSaldo", [this] { return view_.balance(); })})},
                   5));
  }

  QWidget* output() {
    QStringList names;
    for (const auto& report : reports_) names << report[Repolist::cfullname];
    choosesLayout_ = ui::checkInput("chkRepChange", "Bericht auswählen");
    excel_ = ui::checkInput("chkExcel", "Excel erstellen");
    reportList_ = (new ListBox("lstReports"))->enabledWhen([this] { return !choosesLayout_->isChecked(); });
    // The order must stay that of `reports_`: `tsprint` uses the selected place both as the index
    // into it and as the CashBookPrint value.
    reportList_->setEntries(names);

    auto* path = ui::textInput("lblPfad")->wide()->readOnly();
    // An export that wrote no entries or failed answers an empty path, which hides the field
    // again.
    path->visibleWhen([path] { return !path->value().isEmpty(); });
    const auto csv = [=, this](const char* name, const char* caption, CsvAmounts amounts) {
      return ui::button(name, caption, [=, this] { path->setValue(exportCashBookCsv(session(), view_, amounts)); })
          ->visibleWhen([] { return beginsWith(oSettings.BuchhaltungSchnittstelle, u"BMDNTCS"); });
    };
    return ui::group("Ausdruck", ui::column({ui::grow(reportList_), choosesLayout_, excel_,
                                             csv("cmdCsvBtto", "CSV Datei erstellen", CsvAmounts::Gross),
                                             csv("cmdCsvNtto", "CSV Netto Datei", CsvAmounts::Net), path},
                                            5));
  }

  // Applies the chosen branch, period and text and computes the sums anew. It does not keep the
  // current row; `reread` does.
  void setfilter() {
    view_.period = dates_->period();
    view_.branch = branch_->value().toInt();
    view_.branchName = branch_->currentText();
    const QString text = text_->value().toText();
    Condition shown = entriesOf(view_.period, view_.branch);
    // Reads number and branch from the current row, so it has to come before the new filter is
    // set. This condition replaces that of period and branch, while a plain text only narrows it.
    if (text == chosenVoucher) {
      // Of the entry's branch: a book that branches shared before their numbers were kept apart holds some twice.
      shown = Buch::belegnr == view_.entries[Buch::belegnr] && Buch::filiale == view_.entries[Buch::filiale];
    } else if (text != noText) {
      shown &= Buch::text == text;
    }
    view_.entries.setFilter(shown);
    // The carry-over depends on branch and period alone, even with a text filter.
    view_.carried = carryOver(session(), view_.branch, view_.period.from);
    // The carry-over counts as a receipt: 500 carried, nothing received and 12 spent give receipts
    // of 500 and a balance of 488.
    view_.receipts = view_.carried.balance + view_.entries.sum(Buch::haben);
    view_.expenses = view_.entries.sum(Buch::soll);
  }

  /// Like `setfilter`, but stays on the current entry if that is still listed.
  void reread() {
    // The row is looked up by its record number before the filter moves the cursor, and tested
    // against the new filter afterwards: an entry that was deleted, or dated out of the period, is
    // not returned to.
    const auto current = session().findRecno<Buch>(view_.entries.recno());
    setfilter();
    if (current && view_.entries.filter().matches(*current)) view_.entries.go(current->recno());
  }

  // A cancelled entry leaves list and position as they are; a booked one refreshes the list and
  // goes to its last row by date.
  void book(Kind kind) {
    if (!DoFormRetVal(windows::ausgabe, {.kind = kind})) return;
    setfilter();
    view_.entries.last();
  }

  void edit() {
    if (view_.entries.eof()) return;
    // The entry window opens as a receipt when nothing was paid out, else as an expense.
    const Kind kind = view_.entries[Buch::soll].isZero() ? Kind::Receipt : Kind::Expense;
    DoForm(windows::ausgabe, {.kind = kind, .recno = view_.entries.recno()});
    reread();
  }

  /// The note is part of the entry, and guarded as the entry is.
  void editNote() {
    if (!granted("editbuch")) return;
    Row<Buch> entry = view_.entries.row();
    // The memo window edits a working copy, so the book stays untouched until `amendEntry` stores
    // the note.
    const auto draft = workingList<Buch>({entry});
    DoForm(windows::memos,
           {draft, Buch::notiz, QString("Kassabuch Notizfeld: ") + ABOMEMO_LOC + ' ' + entry[Buch::belegnr]});
    // A blank draft stores nothing: an existing note cannot be emptied this way.
    if (isBlank(draft[Buch::notiz])) return;
    // The result can be ignored: a changed note alone creates no counter-entry and hands nothing
    // to the fiscal program, even for an entry that a closing has counted.
    amendEntry(session(), entry.set(Buch::notiz, draft[Buch::notiz]), signedIn());
    view_.entries.requery();
  }

  void recalculate() {
    Progress progress("Saldo neu berechnen");
    // For all branches each chain is computed on its own, and the progress runs through once per
    // branch.
    for (const qint64 branch : bookedBranches(session(), view_.branch))
      saldoneu(session(), branch, [&](qint64 done, qint64 total) { progress.step(done, total); });
    // The sums in `view_` were taken before the recalculation, so they are read again.
    reread();
  }

  void tsprint() {
    // The register may have booked while the desk stood open; without this the paper could lack
    // those entries.
    reread();
    const int place = reportList_->currentRow();
    printCashBook(session(), view_,
                  {.report = place < 0 ? std::nullopt : std::optional(reports_[place]),
                   .content = CashBookPrint(place),
                   .choosesLayout = choosesLayout_->isChecked(),
                   .withExcel = excel_->isChecked()});
  }

  CashBookView view_;
  Rows<Repolist> reports_;
  // Null until the constructor builds the content; `setfilter` uses branch, dates and text without
  // checking them.
  ComboBox* branch_ = nullptr;
  DateRange* dates_ = nullptr;
  ComboBox* text_ = nullptr;
  ListBox* reportList_ = nullptr;
  CheckBox* choosesLayout_ = nullptr;
  CheckBox* excel_ = nullptr;
};

}  // namespace

REGISTER_WINDOW(CashBookWindow, windows::deskkabu);

}  // namespace money
