/*
 * Edits one task through controls bound to a cursor. The constructor puts the cursor on the
 * requested task or on a new blank one and makes it the form's main table before the controls are
 * built. Saving passes through Save(), which checks the title before the form's own saving runs.
 */
#include "calendar/appointments/rules/appointment_records.h"
#include "core/clock.h"
#include "core/settings.h"
#include "data/tables/calendar/tasks.h"
#include "frame/contracts/calendar.h"
#include "frame/controls/choices.h"
#include "frame/form.h"
#include "frame/ui.h"

namespace calendar {
namespace {

/// Makes or changes one task: title, due date, priority, the employee's colour and whether it is done.
class TaskWindow : public Form {
 public:
  explicit TaskWindow(const windows::TaskArguments& arguments)
      : Form({.name = "wTasks", .caption = "Aufgabe", .modal = true}), task_(session().fileselect<Tasks>()) {
    task_.neworderset(Tasks::by_task_nr);
    // A number of 0 or less is not looked up; it starts a new task, as does a number that is not
    // found.
    if (arguments.task_nr <= 0 || !task_.newseek(Tasks::by_task_nr, arguments.task_nr)) {
      task_.newappendblank();
      // The colour -1 matches the "kein Mitarbeiter" entry below, so a new task starts without an
      // employee.
      task_.set(Tasks::begindat, today()).set(Tasks::enddat, today()).set(Tasks::tcolor, -1);
    }
    setMainTable(task_);
    Choices colours{{qint64(-1), "kein Mitarbeiter"}};
    for (const CalendarEmployee& employee : calendarEmployees(session(), int(oSettings.ShopNumber))) {
      // The task stores the employee's colour and not the code. A negative colour is left out,
      // since -1 already means no employee.
      if (employee.colour >= 0) colours.push_back({employee.colour, employee.code + "  " + employee.name});
    }
    setContent(ui::fields({{"Aufgabe", ui::edit(task_, Tasks::ttitel)->named("txtTtitel")},
                           {"fällig am", ui::edit(task_, Tasks::enddat)->named("txtEnddat")},
                           {"Priorität", ui::combo(task_, Tasks::prioritat,
                                                   {{"0", "keine"}, {"1", "niedrig"}, {"2", "mittel"}, {"3", "hoch"}})
                                             ->named("comboPrioritat")},
                           {"Mitarbeiter", ui::combo(task_, Tasks::tcolor, colours)->named("comboTcolor")},
                           {"", ui::check(task_, Tasks::erledigt, "erledigt")->named("chkErledigt")}}));
    setbuttons({{Cmd::SaveBack, "speichern", "Aufgabe speichern"},
                {Cmd::Back, "abbrechen", "Aufgabe ohne speichern verlassen"}});
  }

 private:
  // Without a current record there is nothing to write, which counts as success. A title of blanks
  // alone is refused by an exception, so Form::Save() is not reached.
  bool Save() override {
    if (task_.eof()) return true;
    if (task_[Tasks::ttitel].trimmed().isEmpty()) throw Refusal("Bitte einen Titel für die Aufgabe eingeben.");
    return Form::Save();
  }

  Cursor<Tasks> task_;
};

}  // namespace
}  // namespace calendar

REGISTER_WINDOW(calendar::TaskWindow, windows::tasks);
