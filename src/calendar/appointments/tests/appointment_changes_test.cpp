/*
 * Drives the window that deletes, moves and copies an appointment, and the customer's list of
 * appointments, as a user would, then reads the database to see what was stored. Each dialog's
 * steps are registered before `DoForm` opens the window that they work in. Rows such as "900001"
 * must exist before the tests start.
 */
#include "calendar/appointments/rules/appointment_changes.h"
#include "core/clock.h"
#include "data/database.h"
#include "data/tables/calendar/loschtermine.h"
#include "data/tables/calendar/teiltermin.h"
#include "data/tables/calendar/termin.h"
#include "driver/window_test.h"
#include "frame/contracts/calendar.h"

namespace calendar {
namespace {

class AppointmentChanges : public WindowTest {
 protected:
  // `choose` runs before the window is told to carry out, so an empty one accepts what the window
  // preselects for these arguments.
  void carryOut(const windows::DeleteAppointmentArguments& arguments, std::function<void(Screen)> choose) {
    user.inDialog("wTerminDelete", [&](Screen window) {
      choose(window);
      window.click("ausführen");
    });
    DoForm(windows::termindelete, arguments);
  }
  // Throws where the row is gone, which fails the test; a deleted row is looked up with `find`
  // instead.
  Row<Termin> row(const QString& number) { return session.find<Termin>(Termin::termin_nr == number).value(); }
};

TEST_F(AppointmentChanges, OneDayOfASeriesGoesToTheRemovedDays) {
  const QDate day = QDate(row("900001")[Termin::begindat]).addDays(7);
  carryOut({.termin_nr = "900001", .shown = day, .occurrence = day}, [](Screen) {});
  EXPECT_TRUE(session.find<Loschtermine>(Loschtermine::termin_nr == "900001" && Loschtermine::loschdat == day));
  // "1" is no event id but the mark of a series with removed days.
  EXPECT_EQ(row("900001")[Termin::id], "1");

  Row<Termin> online = row("900002");
  // With an event id in `id`, the mark "1" would overwrite the link to the online calendar, so the
  // removal is refused and the id must survive.
  online.set(Termin::id, QString("evt-4711"));
  session.update(online);
  EXPECT_THROW(removeOccurrence(session, "900002", today()), Refusal) << "the online calendar keeps its id";
  EXPECT_EQ(row("900002")[Termin::id], "evt-4711");
}

TEST_F(AppointmentChanges, MoveCopyAndDeleteKeepTheSpan) {
  const QDate target = today().addDays(30);
  carryOut({.termin_nr = "900004", .shown = today()}, [&](Screen window) {
    window.choose("optAktion", "kopieren auf");
    window.type("txtZielDatum", formatDate(target));
  });
  const Rows<Termin> copies = session.rows<Termin>(Termin::begindat == target).all();
  ASSERT_EQ(copies.size(), 1u);
  // The appointment ends two days after its begin. The copy keeps that distance, and the move
  // below to one day later ends three days after `target`.
  EXPECT_EQ(QDate(copies[0][Termin::enddat]), target.addDays(2));
  EXPECT_EQ(copies[0][Termin::ttitel], "Eder Johanna");
  EXPECT_NE(copies[0][Termin::termin_nr], "900004");

  carryOut({.termin_nr = "900004", .shown = today()}, [&](Screen window) {
    window.choose("optAktion", "verschieben auf");
    window.type("txtZielDatum", formatDate(target.addDays(1)));
  });
  EXPECT_EQ(QDate(row("900004")[Termin::enddat]), target.addDays(3));

  user.willAnswer("Ja");
  carryOut({.termin_nr = "900004", .shown = today()}, [](Screen) {});
  EXPECT_FALSE(session.find<Termin>(Termin::termin_nr == "900004"));
}

}  // namespace
}  // namespace calendar

namespace calendar {
namespace {

using CustomerAppointmentList = WindowTest;

TEST_F(CustomerAppointmentList, ListsTheCustomersAppointmentsMakesOneForTodayAndDeletesOne) {
  const qint64 before = session.rows<Termin>(Termin::kd_nr == 100001).count();
  // Declared outside the dialog, because the row is looked up again once the list is closed.
  QString made;
  user.inDialog("wcustterm", [&](Screen list) {
    EXPECT_EQ(list.grid("grdTermin").rows().size(), before);
    EXPECT_THAT(list.grid("grdTermin").cutOff("Termindaten"), testing::IsEmpty()) << "begin and end can be read";
    user.inDialog("wTermin", [](Screen editor) {
      EXPECT_EQ(editor.text("comboBegintim"), "08:00");
      editor.click("Termin speichern");
    });
    list.click("cmdNew");
    EXPECT_EQ(list.grid("grdTermin").rows().size(), before + 1);
    // The highest number among the customer's appointments is taken for the one just made.
    const Row<Termin> row =
        session.rows<Termin>(Termin::kd_nr == 100001).orderBy({Termin::termin_nr.descending()}).first().value();
    made = row[Termin::termin_nr];
    EXPECT_EQ(QDate(row[Termin::begindat]), today());

    user.willAnswer("Ja");
    list.click("Termin löschen");
    EXPECT_EQ(list.grid("grdTermin").rows().size(), before);

    list.click("height");
    EXPECT_TRUE(list.isVisible("grdTerminHoch"));
    EXPECT_EQ(list.text("cmdHeight"), "small");
    user.willAnswer("Anzeigen");
    list.click("drucken");
    list.click("schließen");
  });
  DoForm(windows::custterm, {.kd_nr = 100001});
  EXPECT_FALSE(session.find<Termin>(Termin::termin_nr == made));
  EXPECT_THAT(printed(), HasText("Terminübersicht"));
}

}  // namespace
}  // namespace calendar
