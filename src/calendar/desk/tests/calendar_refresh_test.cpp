/*
 * Plays the companion's part in the calendar handshake and checks what the shop takes in. The
 * companion is imitated by two files in the local folder: the handshake file with its status and
 * the XML file with the events. The monthly fetch talks to a local web server instead, whose
 * recorded requests show which calendar and month were asked for.
 */
#include "calendar/desk/rules/calendar_refresh.h"
#include "core/files.h"
#include "core/ini_file.h"
#include "core/paths.h"
#include "core/settings.h"
#include "data/tables/calendar/termin.h"
#include "shop/test_shop.h"
#include "support/deep_xml.h"
#include "support/folders.h"
#include "support/web_server.h"

namespace calendar {
namespace {

class CalendarRefresh : public ShopTest {
 protected:
  // Opened anew at each use, so a test sees what the code under test has written since.
  IniFile handshake() const { return iniFileAt(folders().gcLocalIniDir + "InterfaceControl.ini"); }
  void handIn(const QByteArray& events) { writeFileWhole(folders().gcLocalIniDir + "Kalenderdaten.xml", events); }
};

TEST_F(CalendarRefresh, TheRequestIsAnsweredOrTimesOutAfterFiftyReadings) {
  resetCalendarRequest(1);
  EXPECT_EQ(handshake().value("Calendar", "ToDoStatus"), "0");
  requestRefresh(3);
  EXPECT_EQ(handshake().value("Calendar", "Filiale"), "3");
  EXPECT_EQ(handshake().value("Calendar", "ToDoStatus"), "1");
  EXPECT_EQ(handshake().value("Calendar", "ResultCode"), "-1");
  QList<int> waits;
  // A step of one millisecond keeps the full run of 50 readings short. There are 49 waits, since
  // none follows the last reading.
  EXPECT_EQ(awaitRefresh([&](int reading) { waits << reading; }, std::chrono::milliseconds(1)), RefreshEnd::TimedOut);
  ASSERT_EQ(waits.size(), 49);
  EXPECT_EQ(waits.back(), 49);

  waits.clear();
  EXPECT_EQ(awaitRefresh(
                [&](int reading) {
                  waits << reading;
                  // The answer is written during the third wait, so the fourth reading finds it
                  // and no further wait is told.
                  if (reading == 3) handshake().write("Calendar", {{"ToDoStatus", "0"}, {"ResultCode", "1"}});
                },
                std::chrono::milliseconds(1)),
            RefreshEnd::Done);
  EXPECT_EQ(waits.size(), 3);
}

TEST_F(CalendarRefresh, HandedInEventsAreTakenOnceWithTheEmployeeOfTheirTitle) {
  // An appointment of the test shop gets the id in `id`, not in `termin_id`, so that the skipped
  // event below proves the check of that field.
  Row<Termin> known = session.rows<Termin>().first().value();
  known.set(Termin::id, QString("evt-known"));
  session.update(known);
  const QByteArray events = R"(<?xml version="1.0"?>
<feed>
  <event><id>evt-1</id><title>Kontrolle Huber AB</title><content>mit Brille</content><location>Linsenraum</location>
    <startTime>24.03.2026 09:30:00</startTime><endTime>24.03.2026 10:00:00</endTime><allDay>False</allDay></event>
  <event><id>evt-2</id><title>Lieferung</title><startTime>morgen</startTime></event>
  <event><id>evt-known</id><title>schon da</title></event>
</feed>)";
  handIn(events);
  // Three events are handed in and one is known, which leaves two.
  EXPECT_EQ(importCalendarData(session, 2), 2);
  const Row<Termin> first = session.find<Termin>(Termin::termin_id == "evt-1").value();
  // The title "Kontrolle Huber AB" ends in the employee's code, which also fills in the name.
  EXPECT_EQ(first[Termin::tkurz], "AB");
  EXPECT_EQ(first[Termin::temploy], "Berger Anna Mag.");
  EXPECT_EQ(QDate(first[Termin::begindat]), QDate(2026, 3, 24));
  EXPECT_EQ(first[Termin::begintim], "09:30");
  EXPECT_EQ(first[Termin::endtim], "10:00");
  EXPECT_EQ(first[Termin::tort], "Linsenraum");
  // The branch comes from the call, as the events name none.
  EXPECT_EQ(first[Termin::filiale], 2);
  const Row<Termin> second = session.find<Termin>(Termin::termin_id == "evt-2").value();
  // "morgen" is no date: the event is still added, only without a day. Its title ends in no code,
  // so it has no employee either.
  EXPECT_FALSE(QDate(second[Termin::begindat]).isValid());
  EXPECT_TRUE(second[Termin::tkurz].isEmpty());
  EXPECT_FALSE(session.find<Termin>(Termin::ttitel == "schon da"));
  EXPECT_FALSE(QFile::exists(folders().gcLocalIniDir + "Kalenderdaten.xml")) << "taken once";

  // The first file was renamed, so this one is read afresh, and the ids alone keep its events out.
  handIn(events);
  EXPECT_EQ(importCalendarData(session, 2), 0) << "a repeated hand-in adds nothing";
}

TEST_F(CalendarRefresh, ALateAnswerIsTakenInByTheNextExtendedBuild) {
  oSettings.store(&Settings::onlinekalender, 2);
  // Marks a refresh as asked for; without it `finishPendingRefresh` takes in nothing.
  requestRefresh(1);
  handIn(R"(<feed><event><id>late-1</id><title>Spät</title></event></feed>)");
  // The file is already there, but the status still says 1, so it has to wait.
  EXPECT_EQ(finishPendingRefresh(session, 1), 0) << "the companion is still at work";
  handshake().write("Calendar", {{"ToDoStatus", "0"}, {"ResultCode", "1"}});
  EXPECT_EQ(finishPendingRefresh(session, 1), 1);
  // A new file alone is not enough: the request was used up by the call before, so this one stays
  // where it is.
  handIn(R"(<feed><event><id>late-2</id><title>Später</title></event></feed>)");
  EXPECT_EQ(finishPendingRefresh(session, 1), 0) << "seen finished once";
}

TEST_F(CalendarRefresh, AMonthIsFetchedFromTheBranchsCalendarInTheList) {
  WebServer bridge;
  // Entries count from 0, so "Alle" is 0, "Linz" is branch 1 and "Wels" branch 2. The element is
  // spelled `calender` in this list.
  bridge.answer("/calendars", R"(<feed><calender><title>Alle</title><feedstring>all</feedstring></calender>
      <calender><title>Linz</title><feedstring>linz-01</feedstring></calender>
      <calender><title>Wels</title><feedstring>wels-02</feedstring></calender></feed>)");
  bridge.answer("/events", R"(<feed><event><id>g-1</id><title>Sehtest TS</title>
      <startTime>05.05.2026 08:00:00</startTime><endTime>05.05.2026 08:30:00</endTime></event></feed>)");
  oSettings.store(&Settings::CalendarBridgeHost, bridge.address());
  // The bridge is set but the feed address is not, and the call is refused.
  EXPECT_THROW(fetchmonat(session, 5, 2), Refusal) << "no feed address";
  oSettings.store(&Settings::CalendarFeedHost, QString("https://feeds.example"));
  EXPECT_EQ(fetchmonat(session, 5, 2), 1);
  // One request for the list and one for the events; the refused call before has sent none.
  ASSERT_EQ(bridge.requests().size(), 2);
  // Branch 2 has been turned into its own calendar `wels-02`, and month 5 into a range that starts
  // on the first of May.
  EXPECT_TRUE(bridge.requests()[1].body.contains("https://feeds.example/wels-02/private/full"));
  EXPECT_TRUE(bridge.requests()[1].body.contains("01.05.2026"));
  EXPECT_EQ(session.find<Termin>(Termin::termin_id == "g-1").value()[Termin::tkurz], "TS");
  // The only entry is number 0, so branch 1 finds nothing and gets an empty text.
  EXPECT_EQ(calendarOfBranch("<feed><calender><feedstring>only</feedstring></calender></feed>", 1), "")
      << "a single entry belongs to no branch";
}

TEST_F(CalendarRefresh, ADocumentNestedDeeperThanARealOneIsRefused) {
  // The excess depth sits inside the title of an otherwise ordinary event, after its id.
  const QByteArray deep = "<feed><event><id>t-1</id><title>" + nestedXml() + "</title></event></feed>";
  EXPECT_THAT(errorOf([&] { importEvents(session, deep, 1, EventsOf::OnlineCalendar); }),
              HasText("tiefer verschachtelt"));
  // The calendar list is read by a different function, which has to refuse the same document.
  EXPECT_THAT(errorOf([&] { calendarOfBranch(deep, 1); }), HasText("tiefer verschachtelt"));
  // The refusal has to come before a row is written, though the id could be read.
  EXPECT_FALSE(session.find<Termin>(Termin::termin_id == "t-1"));
}

}  // namespace
}  // namespace calendar
