/*
 * Tests the time arithmetic, the appointment editor, the warnings after saving and the push of
 * appointments to the online calendar. The editor tests open real windows with a fixed clock, let
 * registered steps work in them and then compare the stored rows. The push tests add a local web
 * server in place of the calendar's bridge and compare three things: the requests it received, the
 * jobs still owed in the outbox and what the user was told. Failures are produced by unreachable
 * addresses, broken answers, interrupted commits and a killed child process. A bare `user.told()`
 * drops earlier messages, so that the next check sees new ones.
 */
#include <sys/wait.h>
#include <unistd.h>

#include "calendar/appointments/rules/appointment_records.h"
#include "calendar/appointments/rules/appointment_times.h"
#include "calendar/appointments/rules/online_push.h"
#include "calendar/appointments/windows/owed_pushes.h"
#include "calendar/desk/rules/calendar_refresh.h"
#include "core/clock.h"
#include "core/files.h"
#include "core/paths.h"
#include "core/settings.h"
#include "data/installation/open_shop.h"
#include "data/outbox/as_stored.h"
#include "data/tables/calendar/loschtermine.h"
#include "data/tables/calendar/teiltermin.h"
#include "data/tables/calendar/termin.h"
#include "data/tables/customers/stamm.h"
#include "data/tables/desktop/letztdat.h"
#include "data/tables/orders/auftrag.h"
#include "data/tables/staff/timework.h"
#include "driver/window_test.h"
#include "shop/kill_at_commit.h"
#include "support/secure_web_server.h"
#include "support/web_server.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include "frame/contracts/calendar.h"

namespace calendar {
namespace {

TEST(AppointmentTimes, AddAndRound) {
  EXPECT_EQ(minzu("09:50", 14), "10:04");
  EXPECT_EQ(minzu("09:00", 59), "09:59");
  EXPECT_EQ(minzu("23:50", 14), "24:04") << "no wrap at midnight";
  EXPECT_EQ(endAfter("09:00", 59), "09:59");
  EXPECT_EQ(endAfter("23:50", 14), "23:59") << "an appointment's end stays on its day";
  // The limit itself is allowed: 2359 is not above 2359, so the time comes back as it was.
  EXPECT_EQ(endAfter("23:59", 0), "23:59");
  EXPECT_EQ(nexttime("08:30"), "09:30");
  EXPECT_EQ(nexttime("23:15"), "23:15");
  // Minute 40 is at or past the half hour and gives :30, while minute 29 falls back to the full
  // hour.
  EXPECT_EQ(halfHourBelow({10, 40}), "10:30");
  EXPECT_EQ(halfHourBelow({10, 29}), "10:00");
  // A limit belongs to the kind above it: 99999 is still a hearing aid order, 100000 already a
  // spectacle order.
  EXPECT_EQ(orderKindOf(99999), OrderKind::HearingAids);
  EXPECT_EQ(orderKindOf(100000), OrderKind::Spectacles);
  EXPECT_EQ(orderKindOf(1000000), OrderKind::ContactLenses);
  EXPECT_EQ(orderKindOf(10000000), OrderKind::None);
}

// Fixture for the tests that work in the editor window. `make` opens it for a new appointment,
// lets the test fill it in, saves and hands back the stored row. The fixed clock keeps expected
// dates and proposed times the same on each run.
class AppointmentEditor : public WindowTest {
 protected:
  /// Makes an appointment in the editor and answers the stored row.
  Row<Termin> make(const windows::AppointmentArguments& arguments, std::function<void(Screen)> work) {
    // The steps are registered first, since `DoForm` returns after the window has closed. The save
    // click follows the test's own work, so `work` must leave the editor open.
    user.inDialog("wTermin", [&](Screen editor) {
      work(editor);
      editor.click("Termin speichern");
    });
    DoForm(windows::termin, arguments);
    // The row with the highest number is taken for the one just saved. That holds as long as
    // `work` makes a new appointment and nothing else inserts one with a higher number.
    return session.rows<Termin>().orderBy({Termin::termin_nr.descending()}).first().value();
  }

  // The minute matters: an appointment made without a time begins on the half hour below 10:40, at
  // 10:30. `tuesday_` lies exactly a week after this day.
  FixedClock clock_{QDateTime({2026, 5, 19}, {10, 40})};
  QDate tuesday_{2026, 5, 26};
};

// 9 * 60 + 30 is the clicked cell's time in minutes since midnight, 570, which the editor shows as
// 09:30. The proposed end is an hour later.
TEST_F(AppointmentEditor, ANewOneFromTheDayViewTakesCellTimeAndEmployeeAndTheQuickButtons) {
  const Row<Termin> row = make({.day = tuesday_, .minutes = 9 * 60 + 30, .employee = "AB"}, [](Screen editor) {
    EXPECT_EQ(editor.text("comboBegintim"), "09:30");
    EXPECT_EQ(editor.text("comboEndTim"), "10:30");
    EXPECT_EQ(editor.text("txtTemploy"), "Berger Anna Mag.");
    editor.type("txtTtitel", "Brillenberatung");
    editor.click("30 +");
  });
  EXPECT_EQ(row[Termin::ttitel], "Brillenberatung");
  EXPECT_EQ(QDate(row[Termin::begindat]), tuesday_);
  EXPECT_EQ(row[Termin::begintim], "09:30");
  // The button for 30 minutes puts the end 29 minutes after the begin: 09:30 gives 09:59, not
  // 10:00.
  EXPECT_EQ(row[Termin::endtim], "09:59");
  EXPECT_EQ(row[Termin::tkurz], "AB");
  EXPECT_EQ(row[Termin::filiale], oSettings.ShopNumber);

  user.told();
  // 09:45 lies inside the first appointment of the same employee, 09:30 to 09:59, so saving this
  // one must report a collision. The messages of the first save were dropped just before.
  make({.day = tuesday_, .minutes = 9 * 60 + 45, .employee = "AB"}, [](Screen) {});
  EXPECT_THAT(user.told(), HasText("ACHTUNG Terminkollision -Mitarbeiter - mit einem weiteren Termin!"));
}

TEST_F(AppointmentEditor, ASeriesCollidesOnTheDaysThatThePlannerShowsItOn) {
  // From Monday 18 May, without end, on Mondays as well as on the Wednesdays and Fridays it names; not on 29 May.
  const Row<Termin> series = session.insert(
      Row<Termin>({Termin::tkurz.to("AB"), Termin::freq.to("WEEKLY"), Termin::byday.to("BYDAY=MI,FR"),
                   Termin::id.to("1"), Termin::begindat.to(QDate(2026, 5, 18)), Termin::enddat.to(QDate(2026, 5, 18)),
                   Termin::begintim.to("09:30"), Termin::endtim.to("10:30")}));
  // One day is taken out of the series by its own row in the table of removed days; the series row
  // itself carries the mark "1" for it.
  session.insert(Row<Loschtermine>{Loschtermine::termin_nr.to(series[Termin::termin_nr]),
                                   Loschtermine::loschdat.to(QDate(2026, 5, 29))});
  const QString collision = "ACHTUNG Terminkollision -Mitarbeiter - mit einem weiteren Termin!";
  // 25 May is a Monday, the weekday of the begin, and 27 May a Wednesday that the series names. 26
  // May is a Tuesday. 29 May is a Friday, but removed, and 15 May is a Friday before the series
  // begins.
  const std::pair<QDate, bool> cases[] = {{{2026, 5, 25}, true},
                                          {{2026, 5, 26}, false},
                                          {{2026, 5, 27}, true},
                                          {{2026, 5, 29}, false},
                                          {{2026, 5, 15}, false}};
  for (const auto& [day, collides] : cases) {
    // 09:45 to 10:15 lies within the series' 09:30 to 10:30, so the day alone decides whether the
    // two collide.
    const Row<Termin> row =
        session.insert(Row<Termin>({Termin::tkurz.to("AB"), Termin::begindat.to(day), Termin::enddat.to(day),
                                    Termin::begintim.to("09:45"), Termin::endtim.to("10:15")}));
    EXPECT_EQ(appointmentWarnings(session, row).contains(collision), collides) << day.toString().toStdString();
    // Removed again, so that each case is held against the series alone.
    session.remove(row);
  }
}

TEST_F(AppointmentEditor, AnAppointmentOverMidnightCollidesOnBothItsDays) {
  // Books for one employee throughout, as the collisions expected here are those between
  // appointments of the same employee. `freq` is empty for a single appointment and "DAILY" for
  // the nightly series.
  const auto book = [&](QDate from, const QString& begin, QDate to, const QString& end, const QString& freq = {}) {
    return session.insert(Row<Termin>({Termin::tkurz.to("NZ"), Termin::freq.to(freq), Termin::begindat.to(from),
                                       Termin::enddat.to(to), Termin::begintim.to(begin), Termin::endtim.to(end)}));
  };
  const QDate eve{2026, 12, 31};
  const QDate newYear{2027, 1, 1};
  book(eve, "23:30", eve, "23:45");
  book(newYear, "00:30", newYear, "00:45");
  // Every night from 2 January, 22:00 to 02:00.
  book({2027, 1, 2}, "22:00", {2027, 1, 2}, "02:00", "DAILY");
  const QString one = "ACHTUNG Terminkollision -Mitarbeiter - mit einem weiteren Termin!";
  const QString two = "ACHTUNG Terminkollision - Mitarbeiter - mit 2 weiteren Terminen!";
  // One appointment to try against the three booked above, and the single warning expected for it.
  struct Case {
    QDate from;
    const char* begin;
    QDate to;
    const char* end;
    QString told;  // empty: no collision
  };
  // 23:00 to 01:00 meets the bookings at 23:30 and at 00:30, hence two. 23:40 to 00:10 meets the
  // first alone, and 00:00 to 00:15 ends before the second begins. The night from 30 December ends
  // at 00:10, long before 23:30. On 3 January, 01:00 still belongs to the series' night that began
  // on the 2nd, while 02:30 to 21:30 fits between two nights.
  const Case cases[] = {
      {eve, "23:00", newYear, "01:00", two},
      {eve, "23:40", newYear, "00:10", one},
      {newYear, "00:00", newYear, "00:15", {}},
      {{2026, 12, 30}, "23:50", eve, "00:10", {}},
      {eve, "20:00", eve, "21:00", {}},
      {{2027, 1, 3}, "01:00", {2027, 1, 3}, "01:30", one},  // in the night from the 2nd
      {{2027, 1, 3}, "02:30", {2027, 1, 3}, "21:30", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(formatDate(c.from).toStdString() + ' ' + c.begin);
    const Row<Termin> row = book(c.from, c.begin, c.to, c.end);
    const QStringList warnings = appointmentWarnings(session, row);
    // The whole list is compared, so an additional warning, about the working time for instance,
    // would fail the case too.
    EXPECT_EQ(warnings, c.told.isEmpty() ? QStringList() : QStringList{c.told});
    session.remove(row);
  }
}

TEST_F(AppointmentEditor, ANightIsHeldAgainstTheWorkPlansOfBothItsDays) {
  const QDate eve{2026, 12, 31};
  const QDate newYear{2027, 1, 1};
  // Planned on New Year's Eve from 22:00 to midnight; on New Year's Day from midnight up to the given half hour.
  const auto plan = [&](int halfHoursOfNewYear) {
    // The plan is replaced as a whole: rows left from the case before would keep their half hours
    // and cover the night by mistake.
    for (const Row<Timework>& row : session.rows<Timework>(Timework::hkurz == "NZ").all()) session.remove(row);
    Row<Timework> evening({Timework::hkurz.to("NZ"), Timework::hdatum.to(eve)});
    // Half hours are numbered from 1 at midnight, so number n begins (n - 1) * 30 minutes into the
    // day. 45 begins at 1320 minutes, which is 22:00, and 48 ends at 24:00.
    for (int half = 45; half <= 48; ++half) evening.setValue(halfHourFlag('h', half), true);
    session.insert(evening);
    Row<Timework> morning({Timework::hkurz.to("NZ"), Timework::hdatum.to(newYear)});
    // With 0 the loop sets no flag, but the row for New Year's Day is still stored: a planned day
    // without working time, not a day without a plan.
    for (int half = 1; half <= halfHoursOfNewYear; ++half) morning.setValue(halfHourFlag('h', half), true);
    session.insert(morning);
  };
  const Row<Termin> night =
      session.insert(Row<Termin>({Termin::tkurz.to("NZ"), Termin::begindat.to(eve), Termin::enddat.to(newYear),
                                  Termin::begintim.to("22:00"), Termin::endtim.to("01:00")}));
  const QString outside = "Angegebener Termin fällt ausserhalb der Arbeitszeit des Mitarbeiters!";
  // The night lasts until 01:00 and needs two half hours of New Year's Day. One covers it up to
  // 00:30, none not at all, and in both cases the evening's full plan does not help.
  const std::pair<int, QStringList> cases[] = {{2, {}}, {1, {outside}}, {0, {outside}}};
  for (const auto& [halfHours, told] : cases) {
    plan(halfHours);
    EXPECT_EQ(appointmentWarnings(session, night), told) << halfHours;
  }
}

// The editor must compare begin and end together with their days. By the clock alone, 01:00 would
// lie before 22:30 and be moved.
TEST_F(AppointmentEditor, ALaterBeginKeepsTheEndOfAnAppointmentOverMidnight) {
  const Row<Termin> night = session.insert(Row<Termin>(
      {Termin::filiale.to(1), Termin::begindat.to(QDate(2026, 12, 31)), Termin::enddat.to(QDate(2027, 1, 1)),
       Termin::begintim.to("22:00"), Termin::endtim.to("01:00"), Termin::ttitel.to("Inventur")}));
  user.inDialog("wTermin", [&](Screen editor) {
    editor.type("comboBegintim", "22:30");
    EXPECT_EQ(editor.text("comboEndTim"), "01:00");
    EXPECT_FALSE(editor.isVisible("lblStartError"));
    // With the end day moved to the begin's day, 01:00 lies before the begin. The next change of
    // the begin therefore computes a new end 29 minutes later: 22:40 gives 23:09.
    editor.type("oleEndDat", "31.12.2026");
    editor.type("comboBegintim", "22:40");
    EXPECT_EQ(editor.text("comboEndTim"), "23:09") << "on one day an end before the begin moves";
    // The end is put back over midnight first, so that the button has an end day to correct. 59
    // minutes after 22:40 is 23:39, on the begin's own day.
    editor.type("oleEndDat", "01.01.2027");
    editor.click("60 +");
    EXPECT_EQ(editor.text("oleEndDat"), "31.12.2026") << "a duration ends on the begin's day";
    EXPECT_EQ(editor.text("comboEndTim"), "23:39");
    editor.click("Termin speichern");
  });
  DoForm(windows::termin, windows::AppointmentArguments{.termin_nr = night[Termin::termin_nr]});
  // Read again by its number, because this test changes an existing row and does not go through
  // `make`.
  const Row<Termin> stored = session.find<Termin>(Termin::termin_nr == night[Termin::termin_nr]).value();
  EXPECT_EQ(QDate(stored[Termin::enddat]), QDate(2026, 12, 31));
  EXPECT_EQ(stored[Termin::endtim], "23:39");
}

TEST_F(AppointmentEditor, ACustomersAppointmentAndTheMonthsFourArgumentForm) {
  // Opened with a customer and no day, the editor proposes today from 08:00 to 09:00 and takes the
  // customer's name as the title.
  const Row<Termin> customer = make({.kd_nr = 100001}, [](Screen) {});
  EXPECT_EQ(customer[Termin::ttitel], "Huber Franz");
  EXPECT_EQ(customer[Termin::name], "Huber Franz");
  EXPECT_EQ(QDate(customer[Termin::begindat]), today());
  EXPECT_EQ(customer[Termin::begintim], "08:00");
  EXPECT_EQ(customer[Termin::endtim], "09:00");

  // Opened with a day but no time, the begin comes from the fixed clock: 10:40 gives 10:30. The
  // end is emptied by hand, so that the store has to fill it in with 11:00.
  const Row<Termin> month = make({.day = tuesday_}, [](Screen editor) {
    editor.type("comboEndTim", "");
    editor.tick("chkFullDay", false);
  });
  EXPECT_EQ(month[Termin::begintim], "10:30");
  EXPECT_EQ(month[Termin::endtim], "11:00") << "an empty end is the begin and 30 minutes";
}

TEST_F(AppointmentEditor, TheLastCustomersAreThoseOfTheListThatHoldOne) {
  // Every branch keeps its rows of the list; one that holds no customer yet offers nothing.
  session.insert(Row<Letztdat>{Letztdat::filiale.to(1)});
  session.insert(Row<Letztdat>{Letztdat::filiale.to(2), Letztdat::kd_nr.to(100001), Letztdat::name.to("Huber"),
                               Letztdat::vorname.to("Franz"), Letztdat::strasse.to("Kastanienweg 17"),
                               Letztdat::ort.to("Linz")});
  const Row<Termin> row = make({.day = tuesday_}, [&](Screen editor) {
    user.willChoose({"Huber Franz"});
    editor.click("cmdzuletzt");
    // The menu is compared as a whole: the row without a customer must not add a line. The number
    // after the colon is the customer's, which the saved appointment then carries.
    EXPECT_EQ(user.lastMenu(), QStringList{"Huber Franz Kastanienweg 17 Linz :100001"});
  });
  EXPECT_EQ(row[Termin::kd_nr], 100001);
}

// The customer's name is a proposal for the title: a title typed before the customer is picked stays, one that still
// holds the name proposed before takes the new customer's.
TEST_F(AppointmentEditor, PickingTheCustomerProposesTheNameOnlyWhereNoTitleWasTyped) {
  session.insert(Row<Stamm>{Stamm::kd_nr.to(100099), Stamm::name.to("Müller-Lüdenscheidt"),
                            Stamm::vorname.to("Maximiliane Charlotte")});
  // The list of last customers holds a shorter first name than the customer's record above. The
  // expected title has the long one, which shows that the name is read from the record and not
  // from the list.
  session.insert(Row<Letztdat>{Letztdat::filiale.to(1), Letztdat::kd_nr.to(100099),
                               Letztdat::name.to("Müller-Lüdenscheidt"), Letztdat::vorname.to("Maximiliane")});
  const QString picked = "Müller-Lüdenscheidt Maximiliane Charlotte";
  // One way of reaching the title field before the customer is picked. `typed` distinguishes a
  // field left alone (no value) from one that was emptied (an empty text).
  struct Case {
    qint64 openedFor;  // the customer the editor was opened for, 0 none
    std::optional<QString> typed;
    QString title;
  };
  // Typed titles stay, with or without an earlier customer. An emptied field, an untouched one,
  // and one still holding the proposal "Huber Franz" of customer 100001 take the picked name.
  for (const Case& test :
       {Case{0, "Kontaktlinsenanpassung", "Kontaktlinsenanpassung"}, Case{0, "", picked}, Case{0, std::nullopt, picked},
        Case{100001, std::nullopt, picked}, Case{100001, "Kontrolle", "Kontrolle"}}) {
    SCOPED_TRACE(test.typed.value_or("-"));
    const Row<Termin> row = make({.day = tuesday_, .kd_nr = test.openedFor}, [&](Screen editor) {
      if (test.typed) editor.type("txtTtitel", *test.typed);
      if (test.openedFor) editor.tick("chkCustDel", true);
      user.willChoose({"Müller-Lüdenscheidt"});
      editor.click("cmdzuletzt");
      editor.picture("termin-customer-picked");
      // The headline grew with the long name; the command's caption stays whole.
      const auto& save = editor.get<QToolButton>("cmdSaveBack");
      // A button narrower than its size hint would cut its caption. The long name in the headline
      // must not push it below that width.
      EXPECT_GE(save.width(), save.sizeHint().width());
      // The headline shows that it is cut, and its tool tip holds it whole.
      const auto& headline = editor.get<QLabel>("tsheadlinelabel1");
      EXPECT_TRUE(headline.toolTip().endsWith(picked)) << headline.toolTip();
      EXPECT_TRUE(headline.text().endsWith("…")) << headline.text();
      // `chopped(1)` takes off the ellipsis. What is left has to be the beginning of the full text
      // in the tool tip, so the headline is shortened at its end and not in the middle.
      EXPECT_TRUE(headline.toolTip().startsWith(headline.text().chopped(1))) << headline.text();
    });
    EXPECT_EQ(row[Termin::kd_nr], 100099);
    EXPECT_EQ(row[Termin::ttitel], test.title);
  }
}

TEST_F(AppointmentEditor, TheTimePickerSetsHourAndMinuteOfItsField) {
  // The editor opens at 09:30. Picking hour 11 changes the hour alone and gives 11:30, and the
  // picker stays open for the minute. Picking minute 05 completes the time and closes it.
  const Row<Termin> row = make({.day = tuesday_, .minutes = 9 * 60 + 30}, [](Screen editor) {
    editor.press("comboBegintim", Qt::ALT | Qt::Key_Down);
    EXPECT_TRUE(editor.isVisible("contTime"));
    editor.picture("time-picker");
    editor.click("lblHour11");
    EXPECT_EQ(editor.text("comboBegintim"), "11:30");
    EXPECT_TRUE(editor.isVisible("contTime"));
    editor.click("lblMin05");
    EXPECT_FALSE(editor.isVisible("contTime"));
    editor.press("comboEndTim", Qt::ALT | Qt::Key_Down);
    // The same button would otherwise leave the editor. `make` still clicks the save command
    // afterwards, which works because this press closed no more than the picker.
    editor.click("abbrechen");
    EXPECT_FALSE(editor.isVisible("contTime")) << "the first press only closes the picker";
  });
  EXPECT_EQ(row[Termin::begintim], "11:05");
}

TEST_F(AppointmentEditor, TheTimePickerClosesWhenItsFieldTurnsFullDay) {
  // Both time fields share the one picker, so each is tried as the field that opened it.
  for (const char* field : {"comboBegintim", "comboEndTim"}) {
    const Row<Termin> row = make({.day = tuesday_, .minutes = 9 * 60 + 30}, [field](Screen editor) {
      editor.press(field, Qt::ALT | Qt::Key_Down);
      ASSERT_TRUE(editor.isVisible("contTime")) << field;
      // Ticking the box makes the time fields read-only. A picker left open could still write into
      // its field and spoil the times 00:00 and 24:00 that a full day is stored with.
      editor.tick("chkFullDay", true);
      EXPECT_FALSE(editor.isVisible("contTime")) << field;
      editor.press(field, Qt::ALT | Qt::Key_Down);
      EXPECT_FALSE(editor.isVisible("contTime")) << field << " opens no more on a read-only field";
    });
    EXPECT_TRUE(row[Termin::fullday]) << field;
    EXPECT_EQ(row[Termin::begintim], "00:00") << field;
    EXPECT_EQ(row[Termin::endtim], "24:00") << field;
  }
}

TEST_F(AppointmentEditor, APickFromAListMovesTheInputOn) {
  make({.day = tuesday_, .minutes = 10 * 60}, [](Screen editor) {
    // Each step names the field, the entry to pick and the field that has to hold the input
    // afterwards. `value(1)` takes the second entry of a list, and yields an empty text instead of
    // failing where the list is shorter.
    const std::vector<std::tuple<const char*, QString, const char*>> steps{
        {"comboTart", "Sehtest", "comboTkurz"},
        {"comboTkurz", editor.entries("comboTkurz").value(1), "oleBeginDat"},
        {"comboTgruppe", editor.entries("comboTgruppe").value(1), "comboTort"},
        {"comboTort", "Linsenraum", "comboTstatus"}};
    for (const auto& [from, entry, to] : steps) {
      editor.choose(from, entry);
      // `EXPECT` and not `ASSERT`, so that one wrong step does not hide the result of the ones
      // after it.
      EXPECT_TRUE(editor.hasFocus(to)) << from;
    }
  });
}

// 23:50 lies after the proposed end of 11:00, so a new end is computed: 29 minutes later would be
// 24:19, which is held at 23:59. The button meets the same limit, as 23:40 and 29 minutes would
// make 24:09.
TEST_F(AppointmentEditor, AComputedEndStaysOnTheAppointmentsDay) {
  const Row<Termin> row = make({.day = tuesday_, .minutes = 10 * 60}, [](Screen editor) {
    editor.type("comboBegintim", "23:50");
    EXPECT_EQ(editor.text("comboEndTim"), "23:59") << "a begin after the end";
    editor.type("comboBegintim", "23:40");
    editor.click("30 +");
  });
  EXPECT_EQ(row[Termin::endtim], "23:59");
}

TEST_F(AppointmentEditor, EndBeforeBeginWarnsAndWholeDayLocksTheTimes) {
  make({.day = tuesday_, .minutes = 10 * 60}, [](Screen editor) {
    EXPECT_FALSE(editor.isVisible("lblStartError"));
    // An end typed by hand is left as it is and marked by the error label; it is a change of the
    // begin that moves an end.
    editor.type("comboEndTim", "09:00");
    EXPECT_TRUE(editor.isVisible("lblStartError"));
    editor.type("comboBegintim", "10:00");
    // The full day overwrites both times, including the end of 09:00 that was in error, and locks
    // the fields against typing.
    editor.tick("chkFullDay");
    EXPECT_EQ(editor.text("comboBegintim"), "00:00");
    EXPECT_EQ(editor.text("comboEndTim"), "24:00");
    EXPECT_FALSE(editor.isEditable("comboBegintim"));
  });
}

TEST_F(AppointmentEditor, AnOrdersDateFollowsAndAbsencesAreTold) {
  // A day of leave in the employee's work plan, on the day of the appointment.
  session.insert(
      Row<Timework>({Timework::hkurz.to("AB"), Timework::hdatum.to(tuesday_), Timework::hurlaub.to("URLAUB")}));
  // Switched off, so that no push is owed and its messages do not mix with the warning checked at
  // the end.
  oSettings.store(&Settings::onlinekalender, 0);
  // Order number 100001 is at or above 100000 and below a million, which makes it a spectacle
  // order. From that follow the group "Brille" and the table whose row is read below.
  const Row<Termin> row =
      make({.day = tuesday_, .minutes = 9 * 60, .employee = "AB", .kd_nr = 100001, .lf_nr = 100001}, [](Screen editor) {
        EXPECT_EQ(editor.text("txtName"), "Huber Franz");
        EXPECT_EQ(editor.text("tsheadlinelabel1"), "Termin - Huber Franz");
      });
  EXPECT_TRUE(row[Termin::fullday]);
  EXPECT_EQ(row[Termin::tgruppe], "Brille") << "the group of a spectacle order";
  // Storing the appointment also writes its first day into the linked order.
  EXPECT_EQ(QDate(session.find<Auftrag>(Auftrag::lf_nr == 100001).value()[Auftrag::akbis1]), tuesday_);
  EXPECT_THAT(user.told(), HasText("ACHTUNG URLAUB zum angegebenen Termin eingetragen!"));
}

TEST_F(AppointmentEditor, WithTheOnlineCalendarAnAppointmentIsPushedAndKeepsItsEventId) {
  // The server answers with a fixed text, which the push takes as the id of the new event.
  const SecureWebServer bridge("evt-4711");
  oSettings.store(&Settings::onlinekalender, 1);
  oSettings.store(&Settings::CalendarBridgeHost, bridge.host());
  oSettings.store(&Settings::CalendarBridgeUser, QString("laden"));
  oSettings.store(&Settings::CalendarBridgePassword, QString("geheim"));
  const Row<Termin> row = make({.day = tuesday_, .minutes = 9 * 60}, [](Screen) {});
  // No employee was chosen. The row is stored under "ALL", because a push needs an employee to be
  // owed at all, and the user is told of it.
  EXPECT_EQ(row[Termin::tkurz], "ALL");
  EXPECT_THAT(user.told(), HasText("Sie haben keinen gültigen Mitarbeiter ausgewählt.Darum wird dieser Termin in den "
                                   "Googlekalender 'ALL' engetragen."));
  EXPECT_EQ(row[Termin::id], "evt-4711");
  // `ASSERT`, since the lines below index into the list of requests and must not run on an empty
  // one.
  ASSERT_EQ(bridge.requests().size(), 1);
  const QJsonObject created = bridge.requests()[0];
  EXPECT_EQ(created["path"].toString(), "/push/new");
  EXPECT_TRUE(created["authorization"].toString().startsWith("Basic "));
  const QByteArray body = created["body"].toString().toUtf8();
  const QJsonArray properties = QJsonDocument::fromJson(body)["properties"].toArray();
  // The properties go out in the order of `pushValues`: five that are sent with each action, at 0
  // to 4, then the event's own, so the start date stands at 5.
  EXPECT_EQ(properties[0].toArray()[0].toString(), "zelto_event_termin_nr");
  EXPECT_EQ(properties[5].toArray()[0].toString(), "event_date_start");
  // The password belongs in the authorization header and must not turn up in the body.
  EXPECT_FALSE(body.contains("geheim"));

  // Saved a second time, the row already has an event id, so the push goes out as an update under
  // that id instead of making another event.
  user.inDialog("wTermin", [](Screen editor) { editor.click("Termin speichern"); });
  DoForm(windows::termin, {.termin_nr = row[Termin::termin_nr]});
  ASSERT_EQ(bridge.requests().size(), 2);
  EXPECT_EQ(bridge.requests()[1]["path"].toString(), "/push/update");
  EXPECT_TRUE(bridge.requests()[1]["body"].toString().contains("evt-4711"));

  // Nothing is expected to listen on port 1, so the connection fails at once and without a real
  // server being involved.
  oSettings.store(&Settings::CalendarBridgeHost, QString("127.0.0.1:1"));
  user.told();
  user.inDialog("wTermin", [](Screen editor) { editor.click("Termin speichern"); });
  DoForm(windows::termin, {.termin_nr = row[Termin::termin_nr]});
  const QString told = user.told();
  EXPECT_THAT(told, HasText("Der Server 127.0.0.1 ist nicht erreichbar."));
  // The password must appear neither in the message to the user nor in the error log, even though
  // the failed request was made with it.
  EXPECT_THAT(told, testing::Not(HasText("geheim")));
  EXPECT_THAT(takeErrorLog(), testing::Not(HasText("geheim")));
  // A failed update leaves the event id alone. Without it the next push would be a "NEW" and enter
  // the appointment twice.
  EXPECT_EQ(session.find<Termin>(Termin::termin_nr == row[Termin::termin_nr]).value()[Termin::id], "evt-4711");
}

using Moment = Connection::CommitMoment;

// Fixture for the pushes: the editor's fixture with a web server that plays the online calendar's
// bridge. Tests change what the server answers, or point the bridge setting to a dead address, and
// then look at `owed` for what the outbox still holds. `openTheCalendar` is the next chance at
// which owed pushes are sent.
class OnlinePush : public AppointmentEditor {
 protected:
  void SetUp() override {
    // "evt-1" becomes the id of each event that is newly entered, so finding it in a row proves
    // that a "NEW" went through and was settled.
    bridge.answer("/push/new", "evt-1");
    bridge.answer("/push/update", "");
    bridge.answer("/push/del", "");
    oSettings.store(&Settings::onlinekalender, 1);
    oSettings.store(&Settings::CalendarBridgeHost, bridge.address());
  }

  /// The new events pushed since the last call.
  qsizetype newEvents() {
    qsizetype count = 0;
    // `seen` runs over all requests, but only those for new events are counted. A call therefore
    // also moves the starting point for the next one.
    for (; seen < bridge.requests().size(); ++seen) count += bridge.requests()[seen].path == "/push/new";
    return count;
  }
  // Throws where no row has the title, so the tests give their appointments titles of their own.
  Row<Termin> titled(const QString& title) const { return session.find<Termin>(Termin::ttitel == title).value(); }
  /// What the outbox holds of the pushes, by appointment, those begun and not known done marked "*".
  QStringList owed() {
    QStringList pushes;
    // A deletion's subject keeps its mark in front, so it reads "DEL 990001" where a push of the
    // row reads "990001".
    for (const outbox::Job& job : outbox::owedJobs(session, {calendarPush}))
      pushes << outbox::subjectAsStored(job) + (job.inDoubt() ? "*" : "");
    return pushes;
  }
  /// The calendar's next opening.
  QString openTheCalendar() {
    // Opening the desk sends what is owed, so the messages belong to that, together with whatever
    // was told before and not yet taken.
    open(windows::deskkalender).close();
    return user.told();
  }

  /// An appointment of Franz Huber that the online calendar holds.
  QString online(const QString& number, const QString& event) {
    // Inserted directly and not through the editor, so no push is owed for it and the server has
    // seen no request.
    session.insert(Row<Termin>{Termin::termin_nr.to(number), Termin::filiale.to(1), Termin::kd_nr.to(100001),
                               Termin::ttitel.to("Anpassung " + number), Termin::tkurz.to("AB"),
                               Termin::begindat.to(tuesday_), Termin::enddat.to(tuesday_), Termin::begintim.to("11:00"),
                               Termin::endtim.to("11:30"), Termin::id.to(event)});
    return number;
  }
  /// Carries out a choice of the window that deletes, moves and copies an appointment.
  void change(const QString& number, const QString& choice, QDate target = {}) {
    user.inDialog("wTerminDelete", [&](Screen window) {
      window.choose("optAktion", choice);
      // Deleting needs no target day, and an invalid date stands for that.
      if (target.isValid()) window.type("txtZielDatum", formatDate(target));
      window.click("ausführen");
    });
    DoForm(windows::termindelete, {.termin_nr = number, .shown = tuesday_});
  }
  /// Deletes an appointment in the customer's list of appointments.
  void deleteInTheCustomersList(const QString& number) {
    user.inDialog("wcustterm", [&](Screen list) {
      // The list shows times and not numbers, so the entry is picked by its text. It fits the rows
      // made by `online`, on 26 May from 11:00 to 11:30.
      list.grid("grdTermin").choose("Dienstag, 26. Mai 2026 11:00 - Dienstag, 26. Mai 2026 11:30");
      user.willAnswer("Ja");
      list.click("Termin löschen");
      list.click("schließen");
    });
    DoForm(windows::custterm, {.kd_nr = 100001});
    // Checks that the row itself is gone here, whether or not the online calendar could be told.
    EXPECT_FALSE(session.find<Termin>(Termin::termin_nr == number));
  }
  const WebServer::Request& last() const { return bridge.requests().last(); }
  /// Hands events in as a companion does, into its folder, and takes them in by the desk's "Check"; answers what the
  /// desk told.
  QString takeIn(const QByteArray& events, const QString& folder) {
    writeFileWhole(folder + "Kalenderdaten.xml", events);
    const Screen desk = open(windows::deskkalender);
    // Drops what opening the desk told, such as the results of owed pushes, so that the answer
    // holds the messages of "Check" and of closing.
    user.told();
    desk.click("Check");
    desk.close();
    return user.told();
  }
  /// Saves the appointment in the editor under a new title.
  void retitle(const QString& number, const QString& title) {
    user.inDialog("wTermin", [&](Screen editor) {
      editor.type("txtTtitel", title);
      editor.click("Termin speichern");
    });
    DoForm(windows::termin, {.termin_nr = number});
  }
  /// Whether a request to the online calendar named the id.
  bool named(const QString& id) const {
    // Looks through all requests so far for the id as the value of "event_guid" in the JSON text.
    // Quotes and brackets are part of the search, so "evt-1" is not found inside "evt-10".
    return std::ranges::any_of(bridge.requests(), [&](const WebServer::Request& request) {
      return request.body.contains(QString(R"(["event_guid","%1"])").arg(id).toUtf8());
    });
  }

  WebServer bridge;
  // Index of the first request that `newEvents` has not looked at yet.
  qsizetype seen = 0;
};

// A move and a copy reach the online calendar as every change does: owed with the change, pushed after its commit, and
// where the online calendar cannot be reached, pushed at the next chance.
TEST_F(OnlinePush, AMovedOrCopiedAppointmentIsPushedOwedWithItsChange) {
  const QString number = online("990001", "evt-4711");
  const QDate later = tuesday_.addDays(7);
  // The row holds an event id, so its move is an update of that event with the new date, not a
  // deletion followed by a new entry.
  change(number, "verschieben auf", later);
  ASSERT_EQ(bridge.requests().size(), 1);
  EXPECT_EQ(last().path, "/push/update");
  EXPECT_TRUE(last().body.contains("evt-4711") && last().body.contains(later.toString("dd.MM.yyyy").toUtf8()));

  change(number, "kopieren auf", later.addDays(1));
  ASSERT_EQ(bridge.requests().size(), 2);
  EXPECT_EQ(last().path, "/push/new");
  // The copy stands on a day of its own and can be found by it. It must get its own event: had it
  // taken over "evt-4711", later changes of the copy would alter the original's event.
  const Row<Termin> copy = session.find<Termin>(Termin::begindat == later.addDays(1)).value();
  EXPECT_EQ(copy[Termin::id], "evt-1");
  EXPECT_EQ(session.find<Termin>(Termin::termin_nr == number).value()[Termin::id], "evt-4711");
  EXPECT_EQ(owed(), QStringList());

  oSettings.store(&Settings::CalendarBridgeHost, QString("http://127.0.0.1:1"));
  user.told();
  change(number, "verschieben auf", later.addDays(2));
  EXPECT_THAT(user.told(), HasText("Der Termin „Anpassung 990001“ am " + formatDate(later.addDays(2)) +
                                   " um 11:00 ist gespeichert. In den Online-Kalender"));
  // The move is stored here although the push failed; what remains owed is the push alone.
  EXPECT_EQ(QDate(session.find<Termin>(Termin::termin_nr == number).value()[Termin::begindat]), later.addDays(2));
  EXPECT_EQ(owed(), QStringList{number});
  oSettings.store(&Settings::CalendarBridgeHost, bridge.address());
  openTheCalendar();
  EXPECT_EQ(last().path, "/push/update");
  // The request is built from the row when it is sent, so it carries the date of the latest move.
  EXPECT_TRUE(last().body.contains(later.addDays(2).toString("dd.MM.yyyy").toUtf8()));
  EXPECT_EQ(owed(), QStringList());
}

// A deletion is owed with it, wherever the user deletes, and an import never brings back an event whose deletion the
// online calendar has not heard of yet.
TEST_F(OnlinePush, ADeletionReachesTheOnlineCalendarFromEveryPlaceAndIsNeverImportedAgain) {
  // The places from which a user can delete, each with the steps to do so. The same checks run for
  // both, as each has to owe the deletion by itself.
  const struct {
    const char* place;
    std::function<void(const QString&)> remove;
  } places[] = {
      {"delete window",
       [this](const QString& number) {
         user.willAnswer("Ja");
         change(number, "Termin löschen");
       }},
      {"customer's list", [this](const QString& number) { deleteInTheCustomersList(number); }},
  };
  int made = 0;
  for (const auto& place : places) {
    SCOPED_TRACE(place.place);
    // A number and an event of its own for each place, so that no request or job of the first
    // round can satisfy a check of the second.
    const QString event = QString("evt-%1").arg(++made);
    const QString number = online(QString("99000%1").arg(made), event);
    place.remove(number);
    ASSERT_FALSE(bridge.requests().isEmpty());
    EXPECT_EQ(last().path, "/push/del");
    EXPECT_TRUE(last().body.contains(R"(["event_guid",")" + event.toUtf8() + R"("])")) << last().body.toStdString();
    EXPECT_EQ(owed(), QStringList());

    // Not reached, it is deleted here and owed there; an import meanwhile leaves the event out.
    oSettings.store(&Settings::CalendarBridgeHost, QString("http://127.0.0.1:1"));
    const QString kept = online(QString("99001%1").arg(made), event + "-b");
    user.told();
    place.remove(kept);
    EXPECT_THAT(user.told(), HasText("Der Termin „Anpassung " + kept +
                                     "“ am 26.05.2026 um 11:00 ist gelöscht. Aus dem "
                                     "Online-Kalender wird er"));
    // The row is gone by now, so the job itself must hold what the deletion needs. The mark keeps
    // it apart from a push of the same number.
    EXPECT_EQ(owed(), QStringList{"DEL " + kept});
    const QByteArray events =
        "<feed><event><id>" + event.toUtf8() + "-b</id><title>Anpassung AB</title></event></feed>";
    // The online calendar still lists the event, because it has not heard of the deletion. The
    // import must count 0 new appointments, or the deleted one would return.
    EXPECT_EQ(importEvents(session, events, 1, EventsOf::OnlineCalendar), 0);
    oSettings.store(&Settings::CalendarBridgeHost, bridge.address());
    openTheCalendar();
    EXPECT_EQ(last().path, "/push/del");
    EXPECT_TRUE(last().body.contains(event.toUtf8() + "-b"));
    EXPECT_EQ(owed(), QStringList());
  }
}

// An appointment that an import brought is changed and deleted online under the id that the online calendar listed it
// by; a booking companion's id names nothing there. Deleted here, it never comes back by an import, however long the
// event is still listed.
TEST_F(OnlinePush, AnImportedAppointmentIsPushedUnderItsEventAndNeverImportedAgainOnceDeleted) {
  const QString booking = folders().gcLocalIniDir + "booking/";
  QDir().mkpath(booking);
  oSettings.store(&Settings::CituroPath, booking);
  // `booking` tells whether the events come from the booking companion, and `changed` whether the
  // appointment is saved here before it is deleted. The third case thus deletes one that the
  // online calendar has never held.
  const struct {
    const char* source;
    bool booking;
    bool changed;
  } sources[] = {
      {"online calendar", false, true},
      {"booking companion", true, true},
      {"booking companion, never pushed", true, false},
  };
  int made = 0;
  for (const auto& source : sources) {
    SCOPED_TRACE(source.source);
    oSettings.store(&Settings::UseCituro, source.booking ? 1 : 0);
    const QString event = QString("imp-%1").arg(++made);
    const QByteArray events = "<feed><event><id>" + event.toUtf8() +
                              "</id><title>Anpassung AB</title><startTime>26.05.2026 11:00:00</startTime>"
                              "<endTime>26.05.2026 11:30:00</endTime></event></feed>";
    const QString folder = source.booking ? booking : folders().gcLocalIniDir;
    EXPECT_THAT(takeIn(events, folder), HasText("Es wurden 1 neue Termine eingelesen!"));
    Row<Termin> row = session.find<Termin>(Termin::termin_id == event).value();
    // Both sources leave their id in `termin_id`, by which the row is found. Only an event of the
    // online calendar fills `id` too, which makes later pushes updates of it.
    EXPECT_EQ(row[Termin::id], source.booking ? "" : event);
    const QString number = row[Termin::termin_nr];
    // Franz Huber's, as the shop gave it to him.
    session.update(row.set(Termin::kd_nr, 100001).set(Termin::name, QString("Huber Franz")));

    const qsizetype before = bridge.requests().size();
    // The id that the online calendar is expected to know the appointment by; empty while it knows
    // none.
    QString online = source.booking ? QString() : event;
    if (source.changed) {
      retitle(number, "Anpassung Huber");
      ASSERT_EQ(bridge.requests().size(), before + 1);
      EXPECT_EQ(last().path, source.booking ? "/push/new" : "/push/update") << "one event, never a double";
      // The first save of a booking enters it as a new event, and from then on the id given by the
      // server counts, not the booking's.
      if (source.booking) online = "evt-1";
      EXPECT_EQ(session.find<Termin>(Termin::termin_nr == number).value()[Termin::id], online);
    }
    deleteInTheCustomersList(number);
    // Without an event id a deletion owes nothing, so the number of requests must stand where it
    // was before.
    if (online.isEmpty()) {
      EXPECT_EQ(bridge.requests().size(), before) << "nothing of it stands in the online calendar";
    } else {
      EXPECT_EQ(last().path, "/push/del");
      EXPECT_TRUE(last().body.contains(R"(["event_guid",")" + online.toUtf8() + R"("])")) << last().body.toStdString();
    }
    EXPECT_FALSE(named(event) && source.booking) << "a booking's id is no event of the online calendar";
    EXPECT_EQ(owed(), QStringList());
    // The same events are handed in once more after the deletion. They are recognised by their id,
    // so none is taken in again.
    EXPECT_THAT(takeIn(events, folder), HasText("Es wurden 0 neue Termine eingelesen!")) << "still listed there";
  }

  // Moved, it is moved online.
  oSettings.store(&Settings::UseCituro, 0);
  const QByteArray moved =
      "<feed><event><id>imp-move</id><title>Sehtest AB</title><startTime>26.05.2026 "
      "09:00:00</startTime><endTime>26.05.2026 09:30:00</endTime></event></feed>";
  takeIn(moved, folders().gcLocalIniDir);
  change(session.find<Termin>(Termin::termin_id == "imp-move").value()[Termin::termin_nr], "verschieben auf",
         tuesday_.addDays(7));
  // Seven days after 26 May is 2 June. An update that names the imported id moves the existing
  // event.
  EXPECT_EQ(last().path, "/push/update");
  EXPECT_TRUE(last().body.contains(R"(["event_guid","imp-move"])") && last().body.contains("02.06.2026"));
}

// A series with removed days stands in no online calendar, and saving or moving it pushes nothing there under its mark.
TEST_F(OnlinePush, ASeriesWithRemovedDaysIsNeverPushed) {
  const QString number = "990201";
  session.insert(Row<Termin>{Termin::termin_nr.to(number), Termin::filiale.to(1),
                             Termin::ttitel.to("Kontaktlinsenkurs"), Termin::tkurz.to("AB"),
                             Termin::begindat.to(tuesday_), Termin::enddat.to(tuesday_.addDays(28)),
                             Termin::begintim.to("11:00"), Termin::endtim.to("11:30"), Termin::freq.to("WEEKLY")});
  // Removing a day of the series puts the mark "1" into the empty `id`. From here on a push sees
  // the mark and sends nothing.
  change(number, "nur den 26.05.2026 löschen");
  EXPECT_EQ(session.find<Termin>(Termin::termin_nr == number).value()[Termin::id], "1");
  user.told();
  retitle(number, "Kontaktlinsenkurs Gruppe");
  change(number, "verschieben auf", tuesday_.addDays(1));
  // Saving and moving still owe a push each, but the receiver settles them as done with a message,
  // so there is no request and nothing stays owed.
  EXPECT_EQ(bridge.requests().size(), 0);
  EXPECT_THAT(user.told(), HasText("Der Termin „Kontaktlinsenkurs Gruppe“ am 26.05.2026 um 11:00 ist gespeichert. In "
                                   "den Online-Kalender wird diese Serie nicht eingetragen"));
  EXPECT_EQ(owed(), QStringList());
  // The mark must outlast the save and the move, or the next push would enter the series with its
  // removed days.
  EXPECT_EQ(session.find<Termin>(Termin::termin_nr == number).value()[Termin::id], "1");
}

// An event deleted in the online calendar first: its deletion here is done, and a change of it is told once by name,
// after which the appointment's next save enters it there anew.
TEST_F(OnlinePush, AnEventGoneOnlineIsADoneDeletionAndAChangeOfItIsToldOnce) {
  // Status 404 stands for an event that the online calendar no longer has.
  bridge.answer("/push/del", "", 404);
  bridge.answer("/push/update", "", 404);
  const QString deleted = online("990301", "evt-gone-1");
  user.willAnswer("Ja");
  change(deleted, "Termin löschen");
  EXPECT_EQ(last().path, "/push/del");
  EXPECT_EQ(owed(), QStringList());
  // What the user wanted is already so, hence no word about the online calendar.
  EXPECT_THAT(user.told(), testing::Not(HasText("Online-Kalender")));

  const QString changed = online("990302", "evt-gone-2");
  retitle(changed, "Anpassung links");
  EXPECT_EQ(last().path, "/push/update");
  EXPECT_THAT(user.told(), HasText("Der Termin „Anpassung links“ am 26.05.2026 um 11:00 steht nicht mehr im "
                                   "Online-Kalender: Dort wurde er gelöscht."));
  EXPECT_EQ(owed(), QStringList());
  // The lost id is cleared when the push is settled. If it stayed, each later save would try to
  // update an event that does not exist.
  EXPECT_EQ(session.find<Termin>(Termin::termin_nr == changed).value()[Termin::id], "");
  const qsizetype pushed = bridge.requests().size();
  // Nothing is owed after the refusal, so opening the calendar neither tells it again nor sends a
  // request.
  EXPECT_EQ(openTheCalendar(), "");
  EXPECT_EQ(bridge.requests().size(), pushed);

  // Without an id the next save is a "NEW", and the row takes the id of the event entered in place
  // of the lost one.
  retitle(changed, "Anpassung rechts");
  EXPECT_EQ(last().path, "/push/new");
  EXPECT_EQ(session.find<Termin>(Termin::termin_nr == changed).value()[Termin::id], "evt-1");

  // Refused otherwise, a deletion stays owed.
  bridge.answer("/push/del", "kaputt", 500);
  const QString refused = online("990303", "evt-3");
  user.willAnswer("Ja");
  change(refused, "Termin löschen");
  EXPECT_EQ(owed(), QStringList{"DEL " + refused});
}

// The line to the database breaks with the commit that settles a push. What the online calendar answered is kept in
// that commit, so nothing of it is stored: the user reads what is so, never to try again, and the next chance finishes
// it: a new event is asked about by name, an event lost there is found lost again, a row without an employee is done.
TEST_F(OnlinePush, APushWhoseSettlingTheDatabaseCannotRecordIsFinishedByTheNextChance) {
  // One kind of push, the commit at which the connection breaks, and what must be so right
  // afterwards and after the next chance. `begun` tells whether the job was already claimed, and
  // `answer` is what the user presses if asked.
  struct Case {
    const char* push;
    QString event;
    QString employee;
    int settlingCommit;  // from the one after the push is owed: its claim, then its settling
    QString told;
    bool begun;
    QString answer;
    QString toldNext;
    QString eventAtLast;
  };
  const QString recordedNot =
      "Das konnte in der Datenbank nicht vermerkt werden; der nächste Start fragt darum, ob "
      "es geschehen ist.";
  // The first two cases break at commit 2, after the claim, and are left in doubt. The row without
  // an employee has nothing to push and is settled without a claim, so its first commit is the
  // settling one and the job is not begun.
  const std::vector<Case> cases{
      {"new event", "", "AB", 2,
       "Der Termin „Anpassung new event“ am 26.05.2026 um 11:00 ist in den Online-Kalender eingetragen. " + recordedNot,
       true, "Eintragen", "wurde vielleicht schon in den Online-Kalender eingetragen", "evt-1"},
      {"event lost there", "evt-lost", "AB", 2,
       "steht nicht mehr im Online-Kalender: Dort wurde er gelöscht. Hier bleibt er gespeichert; beim nächsten "
       "Speichern wird er dort wieder eingetragen.",
       true, "", "steht nicht mehr im Online-Kalender", ""},
      {"no employee", "", "", 1, "Ohne Mitarbeiter kann kein Termin eingetragen werden!\n" + recordedNot, false, "",
       "Ohne Mitarbeiter kann kein Termin eingetragen werden!", ""},
  };
  bridge.answer("/push/update", "", 404);
  int made = 0;
  for (const Case& test : cases) {
    SCOPED_TRACE(test.push);
    const QString number = QString("99040%1").arg(++made);
    {
      // Row and push are recorded in one transaction: `owePush` writes into the one that is open,
      // so neither can be stored without the other.
      Transaction transaction{session};
      const Row<Termin> row{Termin::termin_nr.to(number),
                            Termin::filiale.to(1),
                            Termin::ttitel.to(QString("Anpassung ") + test.push),
                            Termin::tkurz.to("AB"),
                            Termin::begindat.to(tuesday_),
                            Termin::enddat.to(tuesday_),
                            Termin::begintim.to("11:00"),
                            Termin::endtim.to("11:30"),
                            Termin::id.to(test.event)};
      session.insert(row);
      owePush(session, row);
      transaction.commit();
    }
    // Its employee taken away after the push was owed, by a save that owes none.
    session.rows<Termin>(Termin::termin_nr == number).update({Termin::tkurz.to(test.employee)});
    int commits = 0;
    // Counts commits at the moment of sending; the count is not raised for other moments, because
    // `&&` stops before it. The connection breaks when the count reaches the case's number.
    session.database().connection().breakInAtCommit(
        [&](Moment moment) { return moment == Moment::Sending && ++commits == test.settlingCommit; });
    pushOwed(session);
    session.database().connection().breakInAtCommit({});
    // Makes sure that the break happened at the intended commit. With fewer commits the checks
    // below would look at a run without a failure.
    ASSERT_EQ(commits, test.settlingCommit);
    const QString told = user.told();
    EXPECT_THAT(told, HasText(test.told));
    EXPECT_THAT(told, testing::Not(HasText("erneut")));
    EXPECT_EQ(owed(), QStringList{number + (test.begun ? "*" : "")});
    // The id is written in the same commit as the settling, so with that commit lost the row still
    // holds what it held before.
    EXPECT_EQ(session.find<Termin>(Termin::termin_nr == number).value()[Termin::id], test.event);

    // Only the new event leads to a question. An update in doubt is sent again unasked, and a row
    // without an employee is settled with its message.
    if (!test.answer.isEmpty()) user.willAnswer(test.answer);
    EXPECT_THAT(openTheCalendar(), HasText(test.toldNext));
    EXPECT_EQ(owed(), QStringList());
    EXPECT_EQ(session.find<Termin>(Termin::termin_nr == number).value()[Termin::id], test.eventAtLast);
  }
  EXPECT_EQ(newEvents(), 2) << "the new event once by the broken run, once more as the user said";
  takeErrorLog();
}

// A workstation killed at each moment after an appointment's commit. Its push is never lost: the calendar's next
// opening sends it, and a new event that may have reached the online calendar is pushed again only where the user,
// asked by the appointment's name, says so.
TEST_F(OnlinePush, AKillAfterTheSaveLeavesThePushOwedAndNeverPushesANewEventTwiceUnasked) {
  // The commits are counted from the save on: 1 stores the appointment, 2 claims its push, 3
  // stores the event id with the settling. `at` tells whether the kill comes before the commit is
  // carried out or after its answer.
  struct Case {
    const char* moment;
    int commit;  // the appointment's, the push begun, its event id stored
    Moment at;
    qsizetype pushedByTheKilled;
    bool inDoubt;
    QString answer;
    qsizetype pushedAfterwards;
  };
  // In the second case no request went out, yet the claim is on record, so the push counts as in
  // doubt and the user is asked. In the third the event was entered but its id was lost, and
  // "Später" must not enter it again.
  const std::vector<Case> cases{
      {"after the appointment's commit, before the push", 1, Moment::Answered, 0, false, "", 1},
      {"after the push is begun, before the request", 2, Moment::Answered, 0, true, "Eintragen", 1},
      {"after the new event is pushed, before its id is stored", 3, Moment::Sending, 1, true, "Später", 0},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.moment);
    const QString title = QString("Sehtest %1").arg(test.commit);
    int pushed[2];
    // Parent and child share no memory after the fork, so the child reports through this pipe how
    // many events it had pushed.
    ASSERT_EQ(pipe(pushed), 0);
    const pid_t child = fork();
    if (child == 0) {
      // The child opens a database connection of its own. Using the parent's from two processes
      // would mix up their traffic, and the kill would take the parent's session with it.
      const auto own = openShopDatabase();
      Session desk{*own};
      Cursor<Termin> termin = desk.fileselect<Termin>();
      termin.newappendblank();
      termin.set(Termin::ttitel, title).set(Termin::tkurz, QString("AB")).set(Termin::begindat, tuesday_);
      termin.set(Termin::enddat, tuesday_)
          .set(Termin::begintim, QString("09:00"))
          .set(Termin::endtim, QString("09:30"));
      // The callback sends its digit just before the kill, as nothing can be reported afterwards.
      // One character suffices for the counts 0 and 1.
      killAtCommit(desk, test.commit, test.at, [&] {
        const char count = char('0' + newEvents());
        [[maybe_unused]] const ssize_t written = write(pushed[1], &count, 1);
      });
      storeAppointment(desk, termin, OrderKind::None);
      // Nobody sits at the killed workstation: questions get the answer 0 and messages are
      // dropped.
      finishOwedPushes(desk, {[](const QString&, const QStringList&) { return 0; }, [](const QString&) {}});
      // Reached only if the kill did not happen. `_exit` ends the child without running the
      // parent's clean-up or the remaining tests in it, and the check for a signal then fails.
      _exit(0);
    }
    // The parent gives up its writing end, so that `read` reports the end of the pipe, instead of
    // waiting forever, if the child wrote nothing.
    close(pushed[1]);
    int status = 0;
    waitpid(child, &status, 0);
    // The child must have died by a signal. A normal exit would mean that the chosen commit was
    // not reached.
    ASSERT_TRUE(WIFSIGNALED(status));
    char count = '0';
    ASSERT_EQ(read(pushed[0], &count, 1), 1);
    close(pushed[0]);
    EXPECT_EQ(count - '0', test.pushedByTheKilled);
    const QString number = titled(title)[Termin::termin_nr];
    EXPECT_EQ(owed(), QStringList{number + (test.inDoubt ? "*" : "")});

    if (test.inDoubt) user.willAnswer(test.answer);
    const QString told = openTheCalendar();
    EXPECT_EQ(told.contains("Der Termin „" + title + "“ am 26.05.2026 um 09:00 wurde vielleicht schon"), test.inDoubt)
        << told;
    EXPECT_EQ(newEvents(), test.pushedAfterwards);
    // The id is there exactly when this run of the calendar pushed the event; put off, the row
    // stays without one although the event may exist online.
    EXPECT_EQ(titled(title)[Termin::id], test.pushedAfterwards ? "evt-1" : "");
    EXPECT_EQ(owed().size(), test.pushedAfterwards ? 0 : 1) << "what the user put off stays owed";
    // Once pushed and settled, a further opening must neither ask nor send anything.
    if (test.pushedAfterwards) {
      EXPECT_EQ(openTheCalendar(), "");
      EXPECT_EQ(newEvents(), 0);
    }
    session.rows<Termin>(Termin::termin_nr == number).remove();
  }
}

// A push that fails says that the appointment is stored, and follows by the next save. Where the online calendar
// refused it or was not reached, it is sent again; where its answer broke off, the user is asked first.
TEST_F(OnlinePush, AFailedPushSaysTheAppointmentIsStoredAndFollowsByTheNextSave) {
  // `reached` is the number of requests that arrive in spite of the failure. `inDoubt` is true
  // where the server took the request but its answer cannot be read.
  struct Case {
    const char* failure;
    std::function<void()> fail;
    qsizetype reached;
    bool inDoubt;
  };
  // Status 500 is a clear refusal. The broken answer announces 90 bytes and delivers 3, so it
  // remains open whether the event was entered. At the dead address no request arrives at all.
  const std::vector<Case> cases{
      {"refused", [this] { bridge.answer("/push/new", "kaputt", 500); }, 1, false},
      {"broken off", [this] { bridge.answerRaw("/push/new", "HTTP/1.1 200 OK\r\nContent-Length: 90\r\n\r\nevt"); }, 1,
       true},
      {"not reached", [] { oSettings.store(&Settings::CalendarBridgeHost, QString("http://127.0.0.1:1")); }, 0, false},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.failure);
    test.fail();
    const Row<Termin> first = make({.day = tuesday_, .minutes = 9 * 60, .employee = "AB"}, [&](Screen editor) {
      editor.type("txtTtitel", QString("Anpassung ") + test.failure);
    });
    // The address is restored for all cases, though only the last one changed it, so that the next
    // save can reach the server.
    oSettings.store(&Settings::CalendarBridgeHost, bridge.address());
    EXPECT_EQ(newEvents(), test.reached);
    EXPECT_THAT(user.told(), HasText("Der Termin „Anpassung " + QString(test.failure) +
                                     "“ am 26.05.2026 um 09:00 ist gespeichert. In den Online-Kalender wird er beim "
                                     "nächsten Speichern eines Termins oder beim nächsten Öffnen des Kalenders "
                                     "eingetragen."));
    EXPECT_EQ(owed(), QStringList{first[Termin::termin_nr] + (test.inDoubt ? "*" : "")});

    bridge.answer("/push/new", "evt-1");
    if (test.inDoubt) user.willAnswer("Eintragen");
    make({.day = tuesday_, .minutes = 11 * 60, .employee = "AB"}, [](Screen) {});
    // The second save sends its own push and the one left over from the first, which makes two new
    // events.
    EXPECT_EQ(newEvents(), 2) << "the one owed and the one saved";
    EXPECT_EQ(titled(first[Termin::ttitel])[Termin::id], "evt-1");
    EXPECT_EQ(owed(), QStringList());
    // Clears the rows of this case, so that the appointments of the next one, at the same times
    // and for the same employee, do not collide with them.
    session.rows<Termin>(Termin::ttitel.isFilled()).remove();
    user.told();
  }

  // A change that the online calendar did not hear of follows the same way.
  const Row<Termin> row = make({.day = tuesday_, .minutes = 9 * 60, .employee = "AB"}, [](Screen) {});
  oSettings.store(&Settings::CalendarBridgeHost, QString("http://127.0.0.1:1"));
  user.inDialog("wTermin", [](Screen editor) {
    editor.type("txtTtitel", "Hörtest");
    editor.click("Termin speichern");
  });
  DoForm(windows::termin, {.termin_nr = row[Termin::termin_nr]});
  EXPECT_THAT(user.told(), HasText("ist gespeichert. In den Online-Kalender"));
  oSettings.store(&Settings::CalendarBridgeHost, bridge.address());
  openTheCalendar();
  ASSERT_EQ(bridge.requests().last().path, "/push/update");
  EXPECT_TRUE(bridge.requests().last().body.contains("Hörtest"));
  EXPECT_EQ(owed(), QStringList());

  // One that the online calendar refuses for good leaves the others to go.
  bridge.answer("/push/update", "", 500);
  user.inDialog("wTermin", [](Screen editor) { editor.click("Termin speichern"); });
  DoForm(windows::termin, {.termin_nr = row[Termin::termin_nr]});
  // Called for its effect: it moves the starting point past the requests so far, so that the next
  // count covers the following save alone.
  newEvents();
  make({.day = tuesday_, .minutes = 14 * 60, .employee = "AB"},
       [](Screen editor) { editor.type("txtTtitel", "Nachkontrolle"); });
  // A refusal with status 500 concerns one appointment, so the outbox goes on to the next job.
  // Only an online calendar that cannot be reached makes the others wait.
  EXPECT_EQ(newEvents(), 1);
  EXPECT_EQ(titled("Nachkontrolle")[Termin::id], "evt-1");
  EXPECT_EQ(owed(), QStringList{row[Termin::termin_nr]});
  EXPECT_THAT(user.told(), HasText("Status 500"));
}

// An appointment saved again before its push went owes it twice, and is pushed once. One in doubt is asked about once
// at each chance, and what the user puts off is not pushed by the second save.
TEST_F(OnlinePush, AnAppointmentSavedTwiceBeforeItsPushWentIsAskedAboutAndPushedOnce) {
  // The answer breaks off after 3 of 90 announced bytes, which leaves the first push in doubt.
  bridge.answerRaw("/push/new", "HTTP/1.1 200 OK\r\nContent-Length: 90\r\n\r\nevt");
  const Row<Termin> row = make({.day = tuesday_, .minutes = 9 * 60, .employee = "AB"},
                               [](Screen editor) { editor.type("txtTtitel", "Anpassung"); });
  const QString number = row[Termin::termin_nr];
  EXPECT_EQ(newEvents(), 1);
  EXPECT_EQ(owed(), QStringList{number + "*"});
  user.told();

  const QString question = "Der Termin „Anpassung“ am 26.05.2026 um 09:00 wurde vielleicht schon";
  user.willAnswer("Später");
  user.inDialog("wTermin", [](Screen editor) { editor.click("Termin speichern"); });
  DoForm(windows::termin, {.termin_nr = number});
  // Two jobs are owed for the same appointment, but the user is asked once. Putting it off holds
  // back the second job as well, or it would enter the event that the first may have entered.
  EXPECT_EQ(user.told().count(question), 1);
  EXPECT_EQ(newEvents(), 0);
  // The job in doubt comes first, then the one owed by the second save, not yet begun and so
  // without the star.
  EXPECT_EQ(owed(), (QStringList{number + "*", number}));

  bridge.answer("/push/new", "evt-1");
  user.willAnswer("Eintragen");
  // One answer settles both jobs: the event is entered a single time, and nothing remains owed for
  // the second save.
  EXPECT_EQ(openTheCalendar().count(question), 1);
  EXPECT_EQ(newEvents(), 1);
  EXPECT_EQ(titled("Anpassung")[Termin::id], "evt-1");
  EXPECT_EQ(owed(), QStringList());
  EXPECT_EQ(openTheCalendar(), "");
  EXPECT_EQ(newEvents(), 0);
}

}  // namespace
}  // namespace calendar

namespace calendar {
namespace {

TEST_F(AppointmentEditor, TheExtendedEditorKeepsParticipantsAndTheSeries) {
  user.inDialog("wTermin", [](Screen editor) {
    // Codes may be typed in small letters; they are stored and shown again in capitals.
    editor.type("txtTeilnehmer", "ts mh");
    editor.choose("comboFreq", "monatlich");
    editor.type("txtByday", "3MO");
    editor.click("Termin speichern");
  });
  DoForm(windows::terminics, {.termin_nr = "900003"});
  const Row<Termin> row = session.find<Termin>(Termin::termin_nr == "900003").value();
  EXPECT_EQ(row[Termin::freq], "MONTHLY");
  EXPECT_EQ(row[Termin::byday], "BYDAY=3MO") << "stored in the record's form";
  QStringList codes;
  // Participants are kept in a table of their own, one row for each. It holds the appointment's
  // number as a number, while the appointment itself holds it as text.
  for (const Row<Teiltermin>& participant : session.rows<Teiltermin>(Teiltermin::termin_nr == 900003).all())
    codes << participant[Teiltermin::tt_em_kurz];
  EXPECT_EQ(codes, QStringList({"TS", "MH"}));

  user.inDialog("wTermin", [](Screen editor) {
    EXPECT_EQ(editor.text("txtTeilnehmer"), "TS MH");
    // The new list replaces the old one: TS is dropped and MH stays. AB is the appointment's own
    // employee and is left out, so one row remains of the two codes typed.
    editor.type("txtTeilnehmer", "AB MH");
    editor.click("Termin speichern");
  });
  DoForm(windows::terminics, {.termin_nr = "900003"});
  EXPECT_EQ(session.rows<Teiltermin>(Teiltermin::termin_nr == 900003).count(), 1)
      << "the own employee is no participant";
}

}  // namespace
}  // namespace calendar
