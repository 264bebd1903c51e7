/*
 * Offers a choice of what to do with one appointment and carries it out through the appointment
 * and planner rules. The constructor reads the row once to build the choices and the heading, and
 * Init turns the window away when no row was found. carryOut passes on the number from the
 * arguments and not the row read earlier. A completed change is followed by the push of what the
 * online calendar is owed, and then the window closes.
 */
#include "calendar/appointments/rules/appointment_changes.h"
#include "calendar/appointments/windows/owed_pushes.h"
#include "calendar/planner/rules/changes.h"
#include "core/clock.h"
#include "core/dates.h"
#include "data/tables/calendar/termin.h"
#include "frame/contracts/calendar.h"
#include "frame/controls/choices.h"
#include "frame/form.h"
#include "frame/message_box.h"
#include "frame/ui.h"

namespace calendar {
namespace {

// The numbers serve as option values, and their order matters: the date field is enabled from Move
// upwards, so 3 and 4 take a date while 1 and 2 do not.
enum class Change { Delete = 1, RemoveDay, Move, Copy };

/// Deletes an appointment or one day of its series, or moves or copies it to another day with its span.
class DeleteWindow : public Form {
 public:
  explicit DeleteWindow(const windows::DeleteAppointmentArguments& arguments)
      : Form({.name = "wTerminDelete", .caption = "Termin löschen, verschieben oder kopieren", .modal = true}),
        arguments_(arguments) {
    const auto row = session().find<Termin>(Termin::termin_nr == arguments.termin_nr);
    // When nothing is found, row_ stays empty and the rest of the constructor still runs; Init
    // recognises the case by the empty number.
    if (row) row_ = *row;
    // A filled freq marks a series. Only then is RemoveDay offered, and it is preselected, so that
    // deleting the whole series takes a deliberate choice.
    series_ = row && !(*row)[Termin::freq].trimmed().isEmpty();
    // A valid occurrence goes before the shown day. carryOut picks the day by the same rule, so
    // the day named in the choice is the day that is removed.
    const QDate day = arguments.occurrence.isValid() ? arguments.occurrence : arguments.shown;
    Choices choices{{int(Change::Delete), series_ ? "ganze Serie löschen" : "Termin löschen"}};
    if (series_) choices.push_back({int(Change::RemoveDay), "nur den " + formatDate(day) + " löschen"});
    choices.push_back({int(Change::Move), "verschieben auf"});
    choices.push_back({int(Change::Copy), "kopieren auf"});
    change_ =
        ui::optionInput("optAktion", choices)->withValue(int(series_ ? Change::RemoveDay : Change::Delete))->stacked();
    target_ = ui::dateInput("txtZielDatum", day.isValid() ? day : today());
    ui::enabledWhen(target_, [this] { return change_->value().toInt() >= int(Change::Move); });
    setContent(
        ui::column({ui::label(describe(), Label::Look::Strong), change_, ui::row({"Datum", target_, ui::stretch()})}));
    setbuttons({{Cmd::SaveBack, "ausführen", "ausführen und zurück", [this] { carryOut(); }, "check2-circle"},
                {Cmd::Back, "abbrechen", "nichts ändern"}});
  }

 private:
  bool Init() override {
    if (row_[Termin::termin_nr].isEmpty()) {
      inform("Der Termin ist nicht mehr vorhanden. Eine andere Arbeitsstation hat ihn gelöscht.");
      return false;
    }
    return true;
  }

  QString describe() const {
    const QString time =
        row_[Termin::fullday] ? QString("ganztägig") : row_[Termin::begintim] + " - " + row_[Termin::endtim];
    return row_[Termin::ttitel].trimmed() + "\n" + formatDate(row_[Termin::begindat]) + "  " + time;
  }

  void carryOut() {
    const QString number = arguments_.termin_nr;
    const QDate day = arguments_.occurrence.isValid() ? arguments_.occurrence : arguments_.shown;
    const QDate target = target_->value().toDate();
    // Push and Release stand inside the guarded block, so a refusal or an error in a rule skips
    // both and the window stays open.
    guarded([&] {
      switch (Change(change_->value().toInt())) {
        case Change::Delete:
          // Declining returns from the lambda and not just from the switch, so nothing is pushed
          // and another choice can be made.
          if (!confirm(series_ ? "Die ganze Serie löschen?" : "Den Termin löschen?")) return;
          deleteAppointment(session(), number);
          break;
        case Change::RemoveDay: removeOccurrence(session(), number, day); break;
        case Change::Move:
          if (!target.isValid()) throw Refusal("Bitte ein Datum eingeben.");
          moveAppointment(session(), number, target);
          break;
        case Change::Copy:
          if (!target.isValid()) throw Refusal("Bitte ein Datum eingeben.");
          copyAppointment(session(), number, target);
          break;
      }
      pushOwed(session());
      Release();
    });
  }

  windows::DeleteAppointmentArguments arguments_;
  Row<Termin> row_;
  bool series_ = false;
  OptionGroup* change_ = nullptr;
  TextBox* target_ = nullptr;
};

}  // namespace
}  // namespace calendar

REGISTER_WINDOW(calendar::DeleteWindow, windows::termindelete, [] {
  return windows::DeleteAppointmentArguments{.termin_nr = "900003", .shown = today(), .occurrence = today()};
});
