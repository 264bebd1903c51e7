/*
 * Turns clicks, menu choices and drops on the planner into appointment actions and redraws the
 * planner afterwards. Creating, and the menus of cells and blocks, first pass
 * mayChangeAppointments. Redrawing takes two ways: after a form the view calls its own build,
 * while a status change, a move or a step goes through the host's showthreemonth. The menu actions
 * hold copies of day, column, number or entry, because a rebuild deletes the widgets from which
 * the menu was opened.
 */
#include "calendar/appointments/windows/owed_pushes.h"
#include "calendar/planner/rules/changes.h"
#include "calendar/planner/rules/layout.h"
#include "calendar/planner/rules/lookups.h"
#include "calendar/planner/windows/planner_items.h"
#include "calendar/planner/windows/planner_view.h"
#include "core/clock.h"
#include "core/messages.h"
#include "core/settings.h"
#include "data/database.h"
#include "frame/contracts/calendar.h"
#include "frame/contracts/desktop.h"
#include "frame/controls/menu.h"
#include "frame/message_box.h"
#include "frame/windows.h"

// The menus of the planner's cells and blocks, and what their entries do.

namespace calendar {
namespace {

/// The extended editor where it is switched on and participants can be stored.
auto appointmentEditor(const Session& session) {
  return oSettingSeek(&Settings::terminplus) && session.database().hasTable("teiltermin") ? windows::terminics
                                                                                          : windows::termin;
}

}  // namespace

// Shows the reason itself when it answers no, so callers just return. offerMove asks the host
// directly instead, and a refused drop therefore stays without a message.
bool PlannerView::mayChangeAppointments() const {
  if (host_.checkraumaktiv()) return true;
  inform(
      "Solange die Mitarbeitergruppen geöffnet sind, lassen sich hier keine Termine anlegen oder bearbeiten. Bitte "
      "schließen Sie die Mitarbeitergruppen zuerst.");
  return false;
}

// In a day view of rooms the column is handed on as the room and the employee stays empty; in the
// other views it is the employee. blockMenu passes -1 as minutes because a block's menu brings no
// time with it.
void PlannerView::newAppointment(QDate day, int minutes, const QString& column) {
  const bool rooms = options_.rooms && options_.kind == PlannerKind::Day;
  if (!rooms && !toldNoStaff_ && staffColumns(session_, host_.shownBranch()).size() <= 1) {
    toldNoStaff_ = true;
    inform(
        "In dieser Filiale steht noch kein Mitarbeiter im Kalender. Der Termin erhält daher keinen Mitarbeiter und "
        "steht unter „Allgemein“. Damit Termine für einen Mitarbeiter möglich sind, kreuzen Sie in seinen "
        "Mitarbeiterdaten „in Kalender“ an.");
  }
  DoForm(appointmentEditor(session_), {.day = day,
                                       .minutes = minutes,
                                       .employee = rooms ? QString() : column,
                                       .rooms = rooms,
                                       .room = rooms ? column : QString()});
  // Rebuilds the day the view stands on, not the day of the new appointment, and does so however
  // the form was left.
  build(day_);
}

// The entries that vacationDays makes exist only in memory and have no appointment number for the
// editor to open. Their id is the sole mark that tells them apart, so this text must stay the same
// there, here and in blockMenu.
void PlannerView::openAppointment(const Entry& entry) {
  if (entry.row[Termin::id] == "urlaubfromarbeitsplan") {
    inform(
        "Dieser Urlaubs-Eintrag kommt aus dem Arbeitsplan,\nein Bearbeiten ist hier daher nicht möglich!\n"
        "Änderungen bitte in der Stundenverwaltung durchführen!");
    return;
  }
  DoForm(appointmentEditor(session_), {.termin_nr = entry.row[Termin::termin_nr], .day = entry.day});
  build(day_);
}

// The guard comes last on purpose: going from a week or month to the day's page changes nothing
// and stays possible while new appointments are refused.
void PlannerView::cellDoubleClicked(const PlannerCell& cell, int minutes) {
  if (workTime_) return;
  if (options_.kind != PlannerKind::Day) return host_.showDayPage(cell.day());
  if (mayChangeAppointments()) newAppointment(cell.day(), minutes, cell.column());
}

void PlannerView::cellMenu(const PlannerCell& cell, int minutes) {
  if (!mayChangeAppointments()) return;
  // In the week, times before 6:00 and from 22:00 on get no menu: 359 and 1320 are refused, 360
  // and 1319 pass. Negative minutes, as for the full-day strip, skip the test and keep their menu.
  if (options_.kind == PlannerKind::Week && minutes >= 0 && (minutes < 6 * 60 || minutes >= 22 * 60)) return;
  const QDate day = cell.day();
  const QString column = cell.column();
  popup({{ADDNEWTERMIN_LOC, [=, this] { newAppointment(day, minutes, column); }, true, false, "plus-circle"},
         {EDITTERMIN_LOC, {}, false, false, "folder2-open"},
         {"Termin auf erledigt setzen", {}, false},
         {DELTERMIN_LOC, {}, false, false, "trash"},
         {},
         {TODAYTERMIN_LOC, [this] { host_.showthreemonth(today()); }},
         {PRIORTERMIN_LOC, [this] { step(-1); }, true, false, "chevron-left"},
         {NEXTTERMIN_LOC, [this] { step(1); }, true, false, "chevron-right"}});
}

void PlannerView::blockMenu(const AppointmentBlock& block) {
  if (!mayChangeAppointments()) return;
  const Entry entry = block.entry();
  if (entry.row[Termin::id] == "urlaubfromarbeitsplan") return;
  const QString number = entry.row[Termin::termin_nr];
  const bool dayView = options_.kind == PlannerKind::Day;
  // A new appointment starts in the block's own column: its room, or the first of its employees,
  // which is empty when it has none. Week and month pass no column.
  const QString column = !dayView         ? QString()
                         : options_.rooms ? entry.row[Termin::tort].trimmed()
                                          : entry.staff.value(0);
  Menu menu{{ADDNEWTERMIN_LOC, [=, this] { newAppointment(entry.day, -1, column); }, true, false, "plus-circle"},
            {EDITTERMIN_LOC, [=, this] { openAppointment(entry); }, true, false, "folder2-open"}};
  // The second day view puts a fixed "erledigt" before the stored states, so its submenu has a
  // choice even when the list is empty.
  if (options_.extended || options_.secondDay) {
    Menu states;
    if (options_.secondDay) states.push_back({"erledigt", [=, this] { chooseStatus(number, "erledigt"); }});
    for (const QString& status : statuses(session_))
      states.push_back({status, [=, this] { chooseStatus(number, status); }});
    menu.push_back(submenu("Termin auf erledigt setzen", states));
  } else {
    menu.push_back({});
  }
  menu.push_back({"löschen/verschieben/copy",
                  [=, this] {
                    // The form gets both dates because they can differ: in a week shown for the
                    // 16th, a block on the 18th passes 16 as shown and 18 as occurrence.
                    DoForm(windows::termindelete, {.termin_nr = number, .shown = day_, .occurrence = entry.day});
                    build(day_);
                  },
                  true, false, "trash"});
  menu.push_back({});
  menu.push_back({TODAYTERMIN_LOC, [this] { host_.showthreemonth(today()); }});
  menu.push_back({PRIORTERMIN_LOC, [this] { step(-1); }, true, false, "chevron-left"});
  menu.push_back({NEXTTERMIN_LOC, [this] { step(1); }, true, false, "chevron-right"});
  const qint64 customer = entry.row[Termin::kd_nr];
  if (customer > 0) {
    const qint64 order = entry.row[Termin::lf_nr];
    menu.push_back({});
    menu.push_back({OPENORDER_LOC,
                    [=] {
                      // Without an order number the desktop is asked for the customer alone, and a
                      // failure then gives no warning, since the message concerns an order.
                      if (!showOnDesktop(customer, order > 0 ? OrderRef{.lf_nr = order} : OrderRef{}) && order > 0)
                        warn(ORDERNOFOUND_LOC);
                    },
                    true, false, options_.extended ? QString() : QString("person-vcard")});
  }
  popup(menu);
}

void PlannerView::chooseStatus(const QString& number, const QString& status) {
  // The second day view writes a status as it is: no question about the reminder, no stamp.
  const bool stamp = !options_.secondDay;
  // The conditions run from left to right, so the question appears only when a reminder is
  // pending. Answering no keeps the reminder, but the status is still written.
  const bool clear = stamp && hasPendingReminder(session_, number) && confirm("SMS Benachrichtigung löschen?");
  setStatus(session_, number, status, clear, stamp);
  host_.showthreemonth(day_);
}

// The day is the one dropped on; after the move the planner still shows day_. Blocks without a
// number offer nothing.
void PlannerView::offerMove(const QString& number, QDate day) {
  if (!host_.checkraumaktiv() || number.isEmpty()) return;
  popup({{"Hierher verschieben",
          [=, this] {
            moveAppointment(session_, number, day);
            pushOwed(session_);
            host_.showthreemonth(day_);
          }},
         {"abbrechen", [] {}}});
}

}  // namespace calendar
