/*
 * Tests the week rule directly and the room planner through its window, driven like a user would
 * by clicks, menus and typed answers. Menu choices and dialog answers are queued on user before
 * the click that needs them, because the click runs the whole exchange. Results are read from the
 * window's controls or from the session's tables.
 */
#include "calendar/rooms/rules/rooms.h"
#include "core/clock.h"
#include "data/tables/money/todo.h"
#include "driver/window_test.h"
#include "frame/contracts/calendar.h"
#include "frame/controls/month_calendar.h"

namespace calendar {
namespace {

class RoomAppointments : public WindowTest {
 protected:
  // Counts the appointment blocks by the start of their object names, at any depth below the plan.
  static qsizetype blocks(const Screen& rooms) {
    return rooms.control("contRaumPlan")->findChildren<QWidget*>(QRegularExpression("^contRaumTermin")).size();
  }
  static qsizetype roomButtons(const Screen& rooms) {
    return rooms.control("contRaumButtons")->findChildren<QWidget*>(QRegularExpression("^cmdXBUTTON")).size();
  }
};

TEST(RoomWeeks, TheFirstDayOfAWeekFollowsTheWeekRule) {
  EXPECT_EQ(firstDayOfWeek(2026, 1), QDate(2025, 12, 29));
  EXPECT_EQ(firstDayOfWeek(2027, 1), QDate(2027, 1, 4)) << "1 January 2027 is a Friday of week 53";
  // Eleven weeks, or 77 days, after 29 December 2025.
  EXPECT_EQ(firstDayOfWeek(2026, 12), QDate(2026, 3, 16));
}

TEST_F(RoomAppointments, DaysShowEveryRoomAndTheWeekOneRoomWithItsButtons) {
  const Screen rooms = open(windows::raumtermine);
  EXPECT_THAT(rooms.texts(), HasText("Eder Johanna"));
  EXPECT_EQ(blocks(rooms), 3) << "tomorrow's entry is not today's";
  rooms.click("Wochenansicht");
  EXPECT_EQ(rooms.text("cmdXBUTTON3"), "Messkabine");
  EXPECT_EQ(roomButtons(rooms), 3);
  EXPECT_EQ(blocks(rooms), 2) << "both entries of the first room this week";
  // The third button switches to its room, which has a single entry this week.
  rooms.click("cmdXBUTTON3");
  EXPECT_EQ(blocks(rooms), 1);
  // A second press builds the buttons again; if the old ones were kept, there would be six.
  rooms.click("Wochenansicht");
  EXPECT_EQ(roomButtons(rooms), 3) << "made anew each time";
  rooms.click("Tagesansicht");
  EXPECT_FALSE(rooms.isVisible("cmdXBUTTON1"));
}

// The second case is the edge: 1 January 2027 still belongs to week 53 of 2026, so the list is
// that of 2026 and its last week starts on 28 December 2026. The third year has 52 weeks, and 51
// weeks after 4 January 2027 is 27 December.
TEST_F(RoomAppointments, TheWeekListOffersTheWeeksOfTheYearByTheShopsRule) {
  for (const auto& [day, last, shown, picked] :
       {std::tuple(QDate(2026, 3, 17), "KW 53", "KW 12", QDate(2026, 12, 28)),
        std::tuple(QDate(2027, 1, 1), "KW 53", "KW 53", QDate(2026, 12, 28)),
        std::tuple(QDate(2027, 3, 17), "KW 52", "KW 11", QDate(2027, 12, 27))}) {
    // The clock must be set before the window opens, since the window fills its week list once,
    // while it is built.
    const FixedClock clock(QDateTime(day, {10, 0}));
    const Screen rooms = open(windows::raumtermine);
    const QStringList weeks = rooms.entries("comboKalenderWoche");
    EXPECT_EQ(weeks.value(0), "KW 01");
    EXPECT_EQ(weeks.last(), last) << formatDate(day).toStdString();
    EXPECT_EQ(rooms.text("comboKalenderWoche"), shown);
    rooms.choose("comboKalenderWoche", last);
    rooms.picture("raumtermine-" + day.toString("yyyyMMdd"));
    EXPECT_EQ(rooms.widget()->findChild<MonthCalendar*>("Olecalender71")->selectedDate(), picked);
    rooms.widget()->close();
  }
}

TEST_F(RoomAppointments, TheWaitingCustomersOfAnEmployeeAreMarkedDone) {
  const Screen rooms = open(windows::raumtermine);
  EXPECT_EQ(rooms.grid("grdWartezimmer").rows(), QStringList({"AB|Eder Johanna|09:00"}));
  user.willChoose({"Termin erledigt!"});
  rooms.grid("grdWartezimmer").rightClick("Eder Johanna");
  EXPECT_TRUE(rooms.grid("grdWartezimmer").rows().isEmpty());
  // Someone outside this employee's tab still waits, so the command did not clear the whole list.
  EXPECT_EQ(waiting(session).size(), 1u);
  rooms.page("ToDo Liste");
  EXPECT_TRUE(rooms.isVisible("grdToDo"));
}

TEST_F(RoomAppointments, TheToDoListMakesChangesAndDeletesEntries) {
  // Gives the list a known row to right-click before the new entry exists.
  session.insert(Row<Todo>({Todo::vondat.to(today().addDays(-1)), Todo::kurzbez.to("Hörgeräte bestellen")}));
  const Screen rooms = open(windows::raumtermine);
  rooms.page("ToDo Liste");
  // Queues the answers in the order the window asks: date, title, text. Return alone accepts the
  // proposed date.
  const auto answer = [&](const QString& title, const QString& text) {
    user.inDialog("datumhol", [](Screen prompt) { prompt.press(Qt::Key_Return); });
    user.inDialog("getvorwahltext", [title](Screen prompt) { prompt.type("edtText", title, Qt::Key_Return); });
    user.inDialog("getvorwahltext", [text](Screen prompt) { prompt.type("edtText", text, Qt::Key_Return); });
  };
  user.willChoose({"Neue Eintrag anlegen"});
  answer("Batterien", "312er nachbestellen");
  rooms.grid("grdToDo").rightClick("Hörgeräte bestellen");
  const auto made = session.find<Todo>(Todo::kurzbez == "Batterien");
  ASSERT_TRUE(made);
  // A new entry proposes today, not the date of the row that was right-clicked.
  EXPECT_EQ(QDate((*made)[Todo::vondat]), today());
  EXPECT_EQ((*made)[Todo::whattodo], "312er nachbestellen");

  user.willChoose({"Gewählten Eintrag bearbeiten"});
  answer("Batterien 312", "312er nachbestellen");
  rooms.grid("grdToDo").rightClick("Batterien");
  // Looked up by record number, which shows that the same row was changed and no second one made.
  EXPECT_EQ(session.findRecno<Todo>(made->recno()).value()[Todo::kurzbez], "Batterien 312");

  // The empty title is refused only after all three questions, when the entry is stored, so the
  // text prompt needs an answer too.
  user.willChoose({"Gewählten Eintrag bearbeiten"});
  user.inDialog("datumhol", [](Screen prompt) { prompt.press(Qt::Key_Return); });
  user.inDialog("getvorwahltext", [](Screen prompt) { prompt.type("edtText", "", Qt::Key_Return); });
  user.inDialog("getvorwahltext", [](Screen prompt) { prompt.press(Qt::Key_Return); });
  rooms.grid("grdToDo").rightClick("Batterien 312");
  EXPECT_THAT(user.told().toStdString(), testing::HasSubstr("Bitte eine Kurzbezeichnung eingeben!"));
  EXPECT_EQ(session.findRecno<Todo>(made->recno()).value()[Todo::kurzbez], "Batterien 312");

  user.willChoose({"Gewählten Eintrag löschen"});
  user.willAnswer("Ja");
  rooms.grid("grdToDo").rightClick("Batterien 312");
  EXPECT_FALSE(session.findRecno<Todo>(made->recno()));
  EXPECT_THAT(rooms.grid("grdToDo").rows().join('\n').toStdString(), testing::Not(testing::HasSubstr("Batterien")));

  // The panel's button takes the same path as the menu's new entry and asks the same three
  // questions.
  answer("Filter wechseln", "");
  rooms.click("Tscommandbutton1");
  EXPECT_TRUE(session.find<Todo>(Todo::kurzbez == "Filter wechseln"));
}

}  // namespace
}  // namespace calendar
