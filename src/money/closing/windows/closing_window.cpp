/*
 * Shows the days of a register with their sums, and either closes them or reprints their reports,
 * depending on whether arguments_.nachdruck is set. The constructor reads a ClosingSheet and
 * builds the controls from it; choosing a date reads a narrower sheet and refills the grid. The
 * sums, the cash count and the payment columns look their figures up in the shared sheet_. Enter
 * collects the date, cashier, count and reason, passes them to runClosing() or reprintClosings(),
 * and closes the window when that call answers true.
 */
#include "core/settings.h"
#include "data/procedures/branches.h"
#include "frame/contracts/money.h"
#include "frame/controls/employee_choice.h"
#include "frame/controls/grid.h"
#include "frame/dialogs/window_user.h"
#include "frame/form.h"
#include "frame/message_box.h"
#include "money/closing/windows/closing_steps.h"
#include "money/windows/follow_ups.h"

namespace money {
namespace {

struct CurLosung {
  FIELDS(CurLosung);
  TEXT_FIELD(kurzname, 50);
  DATE_FIELD(datum);
  DECIMAL_FIELD(einsum, 12, 2);
  DECIMAL_FIELD(aussum, 12, 2);
  // Index into sheet_.days, by which the payment columns find their day. Their number depends on
  // the sheet, so those amounts have no fields in this record.
  INT_FIELD(place, 6);  // among the sheet's days
};

/// Lists the open days of the register and closes them, or prints the reports of past days again.
class ClosingWindow : public Form {
 public:
  explicit ClosingWindow(const windows::ClosingArguments& arguments)
      : Form({.name = "wLosung",
              .caption = arguments.nachdruck ? "Tagesende Nachdruck" : "Tagesende",
              .size = {1120, 520},
              .modal = true}),
        arguments_(arguments),
        sheet_(closingSheet(session(), lines(), counted())),
        twoYears_(arguments.nachdruck ? QString() : spansTwoYears(sheet_)),
        hasDays_(!sheet_.days.empty()) {
    // Qt needs CustomizeWindowHint before single title bar buttons can be switched off.
    setWindowFlags((windowFlags() | Qt::CustomizeWindowHint) &
                   ~(Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint));
    showDays();
    auto* enter = ui::button("cmdBon", "Enter", [this] { closeOrReprint(); })->withIcon("check-lg")->primary();
    auto* back =
        ui::button("cmdAbbrechen", "Zurück", [this] { Release(); })->enabledWhen([this] { return mayLeave(); });
    setContent(
        ui::column({ui::grow(ui::group("Übersicht", ui::column({ui::row({"Datum", dateChoice()}), ui::grow(list())}))),
                    ui::row({sums(), counted() && hasDays_ ? ui::grow(cashCount()) : ui::stretch()}), yearNote(),
                    ui::row({closer(), ui::stretch(), back,
                             enter->enabledWhen([this] { return hasDays_ && twoYears_.isEmpty(); })})}));
    setbuttons({{Cmd::Back, "zurück", "Fenster verlassen"}});
  }

 private:
  /// A stored closing that still owes its report or a hand-over comes first, when the days are to be closed, and the
  /// closings' staff SMS.
  void FirstActivate() override {
    if (arguments_.nachdruck) return;
    outbox::finish(session(), kinds::closingStart, {.user = windowUser()});
    finishClosingSms(session());
  }
  /// Where a difference is booked, Esc does not lead past the count.
  bool mayLeave() const { return oSettings.geldzaehlen != 2 || !hasDays_; }
  void pressEscape() override {
    if (mayLeave()) Release();
  }

  Condition lines() const { return arguments_.nachdruck ? linesOfDays(*arguments_.nachdruck) : openLines(); }
  // Reads date_, so it may be called only after dateChoice() has created the box; the constructor
  // therefore loads its first sheet without it. An empty choice gives a default Condition that
  // names no date.
  Condition chosenDays() const {
    return date_->value().isEmpty() ? Condition() : Bonstati::datum == date_->value().toDate();
  }
  // No count and a count of zero differ: with geldzaehlen at 1 and a zahlsumme of 0 the result
  // holds 0 and the cash count is still shown, while a reprint or a geldzaehlen of 0 gives
  // nullopt.
  std::optional<Decimal> counted() const {
    return oSettings.geldzaehlen > 0 && !arguments_.nachdruck ? std::optional(arguments_.zahlsumme) : std::nullopt;
  }

  QWidget* dateChoice() {
    Choices dates{{"", ALLBRILL_LOC}};
    // The choices come from the first, unrestricted sheet and are not rebuilt by fillgrid(), so
    // the other days stay selectable after one has been picked.
    for (const ClosingDay& day : sheet_.days) dates.push_back({formatDate(day.day), formatDate(day.day)});
    return ui::comboInput("comboDatum", dates)->keep(date_)->chars(12)->tip("Datum")->onChange([this] { fillgrid(); });
  }

  QWidget* list() {
    std::vector<GridColumn> columns{{.caption = "Filiale", .field = CurLosung::kurzname, .chars = 8},
                                    {.caption = "Datum", .field = CurLosung::datum},
                                    {.caption = "Einnahmen", .field = CurLosung::einsum, .chars = 9},
                                    {.caption = "Ausgaben", .field = CurLosung::aussum, .chars = 9}};
    for (const auto& kind : sheet_.kinds) {
      // The column keeps a copy of the kind's name, not its position, because fillgrid() replaces
      // sheet_ and its kinds while the columns stay. A kind absent from the new sheet, or a place
      // past its end (place 3 with three days), gives zero, which blankZero leaves blank.
      const auto amount = [this, name = kind[Zahlart::text]](const Record& row) -> Value {
        const auto place = size_t(row[CurLosung::place]);
        const auto column = kindOfPayment(sheet_.kinds, name);
        return column && place < sheet_.days.size() ? sheet_.days[place].amounts[*column] : Decimal();
      };
      // The caption sets the width, with a minimum of 8: a name of 3 characters gets 8, one of 12
      // gets 12.
      const int chars = std::max<int>(8, kind[Zahlart::text].size());
      columns.push_back({.caption = kind[Zahlart::text], .value = amount, .chars = chars, .blankZero = true});
    }
    return (new Grid("grdCurLosung", days_, columns))
        ->setVisibleRows(4)
        ->setEmptyText(arguments_.nachdruck ? "In diesem Zeitraum gibt es keine Belege."
                                            : "Alle Belege sind abgeschlossen.");
  }

  /// Who closes, where the register has no cashier yet (a closing of a past day before the first receipt): the
  /// closing's postings name who booked them.
  ui::Item closer() {
    // Whenever this returns a stretch, closer_ stays null and cashier() falls back to
    // arguments_.ckassier.
    if (arguments_.nachdruck || !arguments_.ckassier.trimmed().isEmpty() || !hasDays_) return ui::stretch();
    const Rows<Employ> staff = employeesAt(session(), oSettings.ShopNumber);
    if (staff.empty()) return ui::stretch();
    // The leading empty entry means no person is chosen yet; closeOrReprint() refuses to close
    // while it is selected.
    Choices choices{{"", ""}};
    for (const Choice& each : employeeChoices(staff)) choices.push_back(each);
    closer_ = ui::comboInput("comboBearbeiter", choices)->chars(9);
    return ui::row({"Bearbeiter", closer_});
  }
  QString cashier() const { return closer_ ? closer_->value().toText().trimmed() : arguments_.ckassier; }

  QWidget* yearNote() {
    return ui::label({}, Label::Look::Alert)
        ->wrapped()
        ->named("lblJahreswechsel")
        ->showing([this] { return twoYears_; })
        ->visibleWhen([this] { return !twoYears_.isEmpty(); });
  }

  // Takes a function instead of a number, so that a figure evaluated after fillgrid() comes from
  // the new sheet_.
  static TextBox* amount(const char* name, std::function<Value()> value) {
    return ui::numberInput(name)->showing(std::move(value));
  }

  QWidget* sums() {
    return ui::group("Summen",
                     ui::fields({{"Einnahmen", amount("txtEinSum", [this] { return sheet_.cash(); })},
                                 {"Ausgaben", amount("txtAusSum", [this] { return sheet_.payouts(); })},
                                 {"Gesamt Einnahmen", amount("txtGessum", [this] { return sheet_.allTakings(); })}}));
  }

  QWidget* cashCount() {
    auto* state = ui::label({}, Label::Look::Strong)->named("lblexact")->showing([this] {
      // The sign decides the wording: 0.00 is "exakt", 2.50 "Plus-Bestand" and -2.50
      // "Minus-Bestand".
      const Decimal difference = sheet_.difference();
      return difference.isZero() ? "exakt" : difference > 0 ? "Plus-Bestand" : "Minus-Bestand";
    });
    reason_ = ui::memoInput("edtGrund");
    auto* advice =
        ui::label({}, Label::Look::Note)->named("lblBuchen")->wrapped()->showing([this] { return sheet_.advice; });
    return ui::group(
        "Kassensturz",
        ui::column({ui::row({ui::fields({{"Wechselgeld", amount("txtwechsel", [this] { return sheet_.wechselgeld; })},
                                         {"Ausgaben", amount("txtAusgeld", [this] { return sheet_.payouts(); })},
                                         {"Gesamt", amount("txtgesamt", [this] { return sheet_.expected(); })}}),
                             ui::fields({{"Bargeldsumme lt. Zählliste",
                                          amount("txtZahlsum", [this] { return arguments_.zahlsumme; })},
                                         {"Bankeinzahlung", amount("txtBankein", [this] { return sheet_.deposit(); })},
                                         {"Differenz", amount("txtDiff", [this] { return sheet_.difference(); })},
                                         {"", state}}),
                             ui::grow(ui::column({"Begründung", ui::grow(reason_)}, 4))},
                            16),
                    advice},
                   8));
  }

  void fillgrid() {
    // The sheet has to be replaced first, since the year check and showDays() both read it. Until
    // showDays() ends, the grid still holds rows with places from the old sheet, which the bounds
    // check in list() allows for.
    sheet_ = closingSheet(session(), lines(), counted(), chosenDays());
    // Checked again for the narrowed sheet, because the note and the Enter button both depend on
    // this text.
    twoYears_ = arguments_.nachdruck ? QString() : spansTwoYears(sheet_);
    showDays();
  }

  void showDays() {
    const QString branch = branchShortName(session(), oSettings.ShopNumber);
    Rows<CurLosung> rows;
    for (const ClosingDay& day : sheet_.days) {
      // The size is taken before the row is added, so the first day gets place 0 and the second 1,
      // matching their positions in sheet_.days. Skipping or sorting rows here would have to keep
      // that link.
      rows.push_back({CurLosung::kurzname.to(branch), CurLosung::datum.to(day.day), CurLosung::einsum.to(day.cash),
                      CurLosung::aussum.to(day.payouts), CurLosung::place.to(qint64(rows.size()))});
    }
    days_.setRows(rows);
  }

  void closeOrReprint() {
    if (!arguments_.nachdruck) {
      // reason_ is null when the cash count was not built, and the reason is then empty.
      const QString reason = reason_ ? reason_->value().toText() : QString();
      // The check applies only where the box was offered; otherwise closer_ is null.
      if (closer_ && cashier().isEmpty()) {
        warn("Bitte den Bearbeiter des Abschlusses wählen.");
        return closer_->setFocus();
      }
      // The date condition and cashier are read at this moment. On false the window stays open
      // with its entries.
      if (runClosing(session(), {chosenDays(), cashier(), counted(), reason})) Release();
    } else if (oSettings.Gastro == 0) {
      // Reads the sheet again for the chosen date, so the reprint does not rely on figures loaded
      // when the window opened.
      fillgrid();
      if (reprintClosings(session(), sheet_)) Release();
    }
  }

  // Members are initialised in the order declared here: sheet_ needs arguments_ through lines()
  // and counted(), and twoYears_ and hasDays_ need sheet_. Moving one ahead of what it reads would
  // use an object not yet constructed.
  windows::ClosingArguments arguments_;
  ClosingSheet sheet_;
  /// What keeps "Enter" from closing days of two years at once.
  QString twoYears_;
  bool hasDays_;
  Cursor<CurLosung> days_ = workingList<CurLosung>();
  ComboBox* date_ = nullptr;
  MemoBox* reason_ = nullptr;
  ComboBox* closer_ = nullptr;
};

}  // namespace

// These arguments set nachdruck, so a window built from them reprints and does not close days. On
// 20 March the period starts on 6 March.
REGISTER_WINDOW(ClosingWindow, windows::losung, [] {
  return windows::ClosingArguments{.nachdruck = Period{today().addDays(-14), today()}};
});

}  // namespace money
