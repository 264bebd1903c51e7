/*
 * Shows an employee's hours account beside the vacation account, both worked out from one plan of
 * Timework records. A change to a start value runs recompute, which refills two working lists. The
 * grids are bound to these lists, the balance boxes read their rows when shown, and the printed
 * lists take the same rows. When the employee cursor is at its end, both lists are emptied.
 */
#include "staff/worktime/windows/accounts_panel.h"

#include "core/clock.h"
#include "core/text.h"
#include "frame/printing/print.h"

namespace staff {

AccountsPanel::AccountsPanel(Session& session, const Cursor<Employ>& employee, Starts starts,
                             std::function<void()> save)
    : session_(session), employee_(employee), save_(std::move(save)) {
  setObjectName("pageStdVerw");
  const bool editable = starts == Starts::Editable;
  Label* name = ui::label({}, Label::Look::Strong)->named("txtShowName")->showing([this] {
    return employee_.eof() ? QString() : joinFilled({employee_[Employ::em_name], employee_[Employ::em_vorname]});
  });
  ui::fill(
      this,
      ui::column({name, ui::grow(ui::row({ui::grow(hoursSide(editable), 3), ui::grow(vacationSide(editable), 2)}))}));
  // Neither side loads rows while it is built, so this call fills both lists for the employee the
  // cursor stands on.
  recompute();
}

// The box is bound straight to the employee's field and recomputes on change, so the accounts
// follow the cursor's current value without waiting for a save. A read-only box keeps the same
// binding and still shows the value.
TextBox* AccountsPanel::start(const FieldInfo& field, const QString& name, bool editable) {
  TextBox* box = ui::edit(employee_, field)->named(name)->onChange([this] { recompute(); });
  if (!editable) box->readOnly();
  return box;
}

QWidget* AccountsPanel::hoursSide(bool editable) {
  // Two columns are worked out per row and have no field in AccountWeek. With istw 38 and sollw
  // 40, "Std" shows -2; with ists 120 and solls 118, "Differenz" shows 2. A week number of zero is
  // left blank.
  hoursGrid_ = new Grid(
      "grdCurStd", hours_,
      {{.caption = "KW", .field = AccountWeek::woche, .chars = 3, .blankZero = true},
       {.caption = "von", .field = AccountWeek::atdat},
       {.caption = "bis", .field = AccountWeek::todat},
       {.caption = "Ist Std", .field = AccountWeek::istw},
       {.caption = "Ist Summe", .field = AccountWeek::ists},
       {.caption = "Std",
        .value = [](const Record& week) { return Value(week[AccountWeek::istw] - week[AccountWeek::sollw]); },
        .headerTip = "Ist weniger Soll der Woche"},
       {.caption = "Soll Summe", .field = AccountWeek::solls},
       {.caption = "Differenz",
        .value = [](const Record& week) { return Value(week[AccountWeek::ists] - week[AccountWeek::solls]); }}});
  hoursGrid_->setReadOnly(true);
  // Worked out from the list's rows whenever it is shown, so there is no stored balance to keep in
  // step with recompute.
  TextBox* balance = ui::numberInput("txtDifferenz", 9, 2)->showing([this] { return hoursBalance(hours_.rows()); });
  return ui::group(
      "Stundenverwaltung",
      ui::column({ui::row({ui::fields({{"Beginn", start(Employ::em_begstd, "txtEm_BegStd", editable)},
                                       {"Std./Woche", start(Employ::em_anzstd, "txtEm_AnzStd", editable)}}),
                           ui::fields({{"Übertrag Std.", start(Employ::em_begustd, "txtEm_BegUstd", editable)},
                                       {"Differenz", balance}}),
                           ui::stretch()}),
                  ui::grow(hoursGrid_), ui::row({ui::stretch(), ui::button("cmdStdPrint", "Liste drucken", [this] {
                                                                  print(hours_, "ALIS");
                                                                })->withIcon("printer")})}));
}

QWidget* AccountsPanel::vacationSide(bool editable) {
  vacationGrid_ = new Grid("grdCurUrl", vacation_,
                           {{.caption = "KW", .field = AccountWeek::woche, .chars = 3},
                            {.caption = "von", .field = AccountWeek::atdat},
                            {.caption = "bis", .field = AccountWeek::todat},
                            {.caption = "Std", .field = AccountWeek::istw, .places = 1},
                            {.caption = "Summe", .field = AccountWeek::ists, .places = 1}});
  vacationGrid_->setReadOnly(true);
  TextBox* begin = start(Employ::em_begurl, "txtEm_BegUrl", editable);
  // Only an editable panel gets this handler, because it writes to the employee's record.
  if (editable) {
    begin->onLeave([this] {
      if (employee_.eof()) return;
      // vacationStart may give back another date than the one entered. An unchanged date ends
      // here, so merely leaving the box neither touches the record nor loads the plan again.
      const QDate kept = vacationStart(employee_[Employ::em_begurl], today());
      if (kept == employee_[Employ::em_begurl]) return;
      employee_.set(Employ::em_begurl, kept);
      // Both lists were last worked out from the date that has just been replaced.
      recompute();
    });
  }
  // Without an employee there is no row to hand to vacationLeft, so the box shows zero.
  TextBox* left = ui::numberInput("txtDiffUrl", 9, 2)->showing([this] {
    return employee_.eof() ? Decimal() : vacationLeft(employee_.row(), vacation_.rows());
  });
  return ui::group(
      "Urlaubsverwaltung",
      ui::column({ui::fields({{"Beginn", begin},
                              {"Urlaub Std./Jahr", start(Employ::em_anzurl, "txtEm_AnzUrl", editable)},
                              {"Resturlaub Std.", left}}),
                  ui::grow(vacationGrid_), ui::row({ui::stretch(), ui::button("cmdUrlPrint", "Liste drucken", [this] {
                                                                     print(vacation_, "ULIS");
                                                                   })->withIcon("printer")})}));
}

void AccountsPanel::recompute() {
  // The lists must be emptied, or the former employee's weeks would stay on view and could be
  // printed under a blank name.
  if (employee_.eof()) {
    hours_.setRows({});
    vacation_.setRows({});
    return;
  }
  const Row<Employ> employee = employee_.row();
  // The plan is loaded once and handed to both accounts, so they rest on the same records. The
  // absence factors enter the hours account only.
  const Rows<Timework> plan = accountPlan(session_, employee);
  hours_.setRows(hoursAccount(employee, plan, AbsenceFactors(session_)));
  vacation_.setRows(vacationAccount(employee, plan));
}

// printtype is the last part of the report key: "ALIS" goes with the hours list, "ULIS" with the
// vacation list. Inside the class the plain name print means this method, so the shared print
// function needs its leading "::".
void AccountsPanel::print(const Cursor<AccountWeek>& weeks, const QString& printtype) {
  // The callback is optional, and calling an empty std::function would throw. It runs before the
  // name and code are read, so the heading carries the values as they stand after saving.
  if (save_) save_();
  const QString name =
      employee_.eof() ? QString() : joinFilled({employee_[Employ::em_name], employee_[Employ::em_vorname]});
  const ReportData data =
      ReportData{{"subtitle", name}, {"em_kurz", employee_.eof() ? QString() : employee_[Employ::em_kurz]}}.set(
          "rows", weeks.rows());
  ::print([&] { return reportOf(ReportKey{"ARBL", "KALE", printtype}, data); }, Destination::asked("die Liste"));
}

}  // namespace staff
