/*
 * Clocks work, breaks and errands through six buttons and lists the clocked records beside them,
 * with the time of day above. A button calls run, which has clock write the record or refuse, and
 * filterset then refreshes the list. Page mode needs a chosen employee and can allow editing in
 * the grid; Panel mode locks the date range, keeps its buttons enabled and shows messages in a
 * box. The employee is handed in through setEmployee.
 */
#include "staff/worktime/windows/time_clock_panel.h"

#include <QTimer>

#include "core/clock.h"
#include "core/settings.h"
#include "frame/contracts/staff.h"
#include "frame/edited_in_place.h"
#include "frame/form.h"
#include "frame/message_box.h"

namespace staff {

TimeClockPanel::TimeClockPanel(Session& session, Mode mode)
    : session_(session), mode_(mode), records_(session.fileselect<Zeiterfass>()) {
  setObjectName(mode == Mode::Page ? "pageZeiterfass" : "stundenerfassen");
  const bool page = mode == Mode::Page;
  dates_ = (new DateRange(page ? Period{QDate(today().year(), 1, 1), today()} : Period{today(), today()}));
  QWidget* range = dates_;
  if (page) {
    range = ui::row({dates_, (new MonthYearRange(dates_))->named("contrMonthYearRange")});
  } else {
    dates_->setEnabled(false);
  }
  Label* name = ui::label()->named("txtShowName")->showing([this] { return clocker_.shownName; });
  Label* time = ui::label("Uhrzeit", Label::Look::Large)->named("lblUhrzeit");
  // The panel owns the timer. The label is the context of the connection, so Qt drops the
  // connection when the label is destroyed and the captured pointer is not used afterwards.
  timer_ = new QTimer(this);
  connect(timer_, &QTimer::timeout, time, [time] { time->setText(now().toString("HH:mm:ss")); });
  timer_->start(page ? 1000 : 5000);
  // The panel's first tick comes only after 5 seconds, so the label is filled at once. On the page
  // the first tick follows after one second.
  if (!page) time->setText(now().toString("HH:mm:ss"));
  // An empty row that keeps the place for buttons added later through addButton.
  extra_ = ui::row({});
  ui::fill(this,
           ui::row({ui::column({ui::group("Mitarbeiter", name), buttons(), ui::stretch()}),
                    ui::grow(ui::column({ui::row({ui::label(formatDate(today()), Label::Look::Strong)->named("Label1"),
                                                  ui::stretch(), time}),
                                         ui::grow(records()), ui::row({range, ui::stretch(), extra_})}))}));
  filterset();
}

// The list is filtered again at once; otherwise it would still show the former employee's records
// while the buttons already clock for the new one.
void TimeClockPanel::setEmployee(const Clocker& clocker) {
  clocker_ = clocker;
  filterset();
}

void TimeClockPanel::addButton(QWidget* button) { extra_->layout()->addWidget(button); }

QWidget* TimeClockPanel::buttons() {
  // On the page the buttons are disabled until an employee is set. In the panel they stay enabled,
  // so run hands clock_ on as it is and shows any refusal.
  const auto clockButton = [this](const QString& name, const QString& caption, const QString& icon,
                                  ClockAction action) {
    return ui::button(name, caption, [this, action] { run(action); })->withIcon(icon)->enabledWhen([this] {
      return mode_ == Mode::Panel || hasEmployee();
    });
  };
  return ui::group(
      "", ui::column({clockButton("Command1", "Arbeitsantritt", "box-arrow-in-right", ClockAction::StartWork),
                      clockButton("Command2", "Arbeitsende", "box-arrow-right", ClockAction::EndWork),
                      clockButton("Command3", "in Pause gehen", "cup-hot", ClockAction::StartBreak),
                      clockButton("Command4", "von Pause kommen", "arrow-return-left", ClockAction::EndBreak),
                      clockButton("Command5", "in Dienstgang", "signpost", ClockAction::StartErrand),
                      clockButton("Command6", "von Dienstgang", "arrow-return-left", ClockAction::EndErrand)}));
}

Grid* TimeClockPanel::records() {
  // Editing needs both the page and a non-zero setting; the panel's list cannot be edited whatever
  // the setting says.
  const bool editable = mode_ == Mode::Page && oSettings.changeZeitfass != 0;
  std::vector<GridColumn> columns;
  // The columns share one editable flag and one handler, so a changed cell is stored straight
  // away, without a separate save step.
  const auto column = [&](const QString& caption, const FieldInfo& field) {
    columns.push_back(
        {.caption = caption, .field = field, .editable = editable, .edited = [this] { storeEditedInPlace(records_); }});
  };
  column("DATUM", Zeiterfass::datum);
  column("GEKOMMEN", Zeiterfass::ankunft);
  column("GEGANGEN", Zeiterfass::abgang);
  column("ARBEIT/PAUSE", Zeiterfass::arborpaus);
  column("STUNDEN", Zeiterfass::arbzeitstd);
  column("MINUTEN", Zeiterfass::arbzeitmin);
  column("PROZENT", Zeiterfass::zuprozent);
  column("ART", Zeiterfass::stdart);
  column("MA", Zeiterfass::employ);
  column("MA", Zeiterfass::kurznam);
  column("Filiale", Zeiterfass::filiale);
  grid_ = new Grid("grdZeitzeig", records_, columns);
  // These are positions in the order of the calls above: DATUM, STUNDEN, MINUTEN and the first of
  // the two "MA" columns. Adding or moving a column means adjusting the numbers.
  for (const int hidden : {0, 4, 5, 8}) grid_->setColumnVisible(hidden, false);
  // The memo text has no column of its own; it appears as the tooltip of the grid for the current
  // row.
  grid_->onRowChanged([this] { grid_->setToolTip(records_.eof() ? QString() : records_[Zeiterfass::memtext]); });
  if (!editable) grid_->setReadOnly(true);
  return grid_;
}

void TimeClockPanel::run(ClockAction action) {
  if (mode_ == Mode::Page && !hasEmployee()) return tell("Bitte zuerst einen Mitarbeiter wählen!");
  try {
    const Row<Zeiterfass> written = clock(session_, action, clocker_);
    // The errand is already written when the reason is asked for, so it stays clocked whatever
    // becomes of the question.
    if (action == ClockAction::StartErrand) askErrandReason(written);
  } catch (const Refusal& refused) {
    tell(refused.what());
  }
  // Also reached after a refusal, so the list is refreshed either way.
  filterset();
}

void TimeClockPanel::askErrandReason(Row<Zeiterfass> errand) {
  const auto reason =
      DoFormRetVal(windows::memotext, {"Bitte Gegründung für den Dienstgang eingeben!", errand[Zeiterfass::memtext]});
  // If the form returns nothing, the memo text is set to an empty string and still stored.
  errand.set(Zeiterfass::memtext, reason.value_or(QString()));
  // This is a transaction of its own, opened only after the form has closed, so none is held here
  // while the user types.
  Transaction transaction{session_};
  session_.update(errand);
  transaction.commit();
}

void TimeClockPanel::tell(const QString& text) const {
  if (mode_ == Mode::Page) {
    waitwindow(text);
  } else {
    inform(text, "Info");
  }
}

void TimeClockPanel::filterset() {
  const bool page = mode_ == Mode::Page;
  const Period days = page ? Period{today(), today()} : dates_->period();
  // Without an employee the filter asks for negative zeit_id values. Leaving the filter out would
  // list the records of all employees.
  records_.setFilter(hasEmployee() ? clockedOn(clocker_.code, days, !page) : Condition(Zeiterfass::zeit_id < 0));
  records_.first();
}

}  // namespace staff
