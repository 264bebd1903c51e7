#include "bench/bench.h"
#include "bench/bench_shop.h"
#include "calendar/appointments/rules/appointment_records.h"
#include "core/settings.h"
#include "data/tables/calendar/teiltermin.h"
#include "data/tables/calendar/termin.h"
#include "frame/contracts/calendar.h"
#include "frame/contracts/messaging.h"

namespace {

/// The planner of one employee, or of all when `staff` is empty, on its page of day, week or month.
void showPlanner(const QString& staff, int page) {
  oSettings.store(&Settings::FilterArt, staff.isEmpty() ? 0 : 1);
  oSettings.store(&Settings::FilterLokal, staff);
  oSettings.store(&Settings::kalenderstart, page);
}

}  // namespace

BENCH(planner) {
  const std::tuple<QString, QString, int> views[] = {{"open the planner: day of one employee", "AB", 3},
                                                     {"open the planner: week of one employee", "AB", 2},
                                                     {"open the planner: month of one employee", "AB", 1},
                                                     {"open the planner: week of all", "", 2}};
  for (const auto& [name, staff, page] : views) {
    showPlanner(staff, page);
    bench.measure(
        name, 150, 7, [&](int) { EXPECT_TRUE(DoForm(windows::deskkalender_plus_month)); },
        [&](int) { bench.closeWindows(); });
  }
  showPlanner("", 2);
  const Screen planner = bench.open(windows::deskkalender_plus_month);
  const Screen week = planner.within("contWeekView");
  bench.measure("step to the next week in the planner", 100, 11, [&](int) { bench.click(week, "cmdNext"); });
  bench.closeWindows();
  showPlanner("", 2);
}

// An employee who takes part in another's appointment: the planner seeks the period's appointments of the other
// branches by the indexes on the dates to find those he takes part in, not every appointment of all years.
BENCH(plannerOfAParticipant) {
  const Row<Termin> taken = *bench.session.rows<Termin>().last();
  const qint64 number = taken[Termin::termin_nr].toLongLong();
  bench.session.insert(Row<Teiltermin>{Teiltermin::termin_nr.to(number), Teiltermin::tt_em_kurz.to("AB")});
  showPlanner("AB", 2);
  bench.measure(
      "open the planner: week of one employee who takes part in another's appointment", 150, 7,
      [&](int) { EXPECT_TRUE(DoForm(windows::deskkalender_plus_month)); }, [&](int) { bench.closeWindows(); });
  bench.closeWindows();
  bench.session.rows<Teiltermin>(Teiltermin::termin_nr == number && Teiltermin::tt_em_kurz == QString("AB")).remove();
  showPlanner("", 2);
}

BENCH(appointments) {
  bench.measure(
      "open the appointment desk", 150, 7, [&](int) { EXPECT_TRUE(DoForm(windows::deskkalender)); },
      [&](int) { bench.closeWindows(); });
  bench.measure("show a customer's appointments", 150, 11, [&](int round) {
    bench.user.inDialog("wcustterm", [&](Screen appointments) {
      bench.stopClock();
      appointments.close();
    });
    DoForm(windows::custterm, {.kd_nr = benchCustomer(round)});
  });
}

BENCH(notifications) {
  bench.measure("open the list of notifications due today", 300, 7, [&](int) {
    bench.user.inDialog("wBenach", [&](Screen desk) {
      bench.stopClock();
      desk.close();
    });
    DoFormRetVal(windows::benach);
  });
}

// What the appointment editor does when it saves: the row stored, then the employee's absences, working time and
// collisions with the ten years of appointments read.
BENCH(appointmentSave) {
  const qint64 before = bench.session.rows<Termin>().count();
  bench.measure("save an appointment with its warnings", 50, 11, [&](int round) {
    Cursor<Termin> termin = bench.session.fileselect<Termin>();
    termin.newappendblank();
    const QString begin = QString("%1:00").arg(8 + round, 2, 10, QChar('0'));
    termin.set(Termin::ttitel, QString("Anpassung")).set(Termin::tkurz, QString("AB"));
    termin.set(Termin::begindat, today()).set(Termin::enddat, today()).set(Termin::begintim, begin);
    calendar::storeAppointment(bench.session, termin, calendar::OrderKind::None);
    calendar::appointmentWarnings(bench.session, termin.row());
  });
  EXPECT_EQ(bench.session.rows<Termin>().count(), before + bench.rounds(11));
}
