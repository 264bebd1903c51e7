/*
 * Drives the planner's day, week and month views through a real widget and a test database, and
 * checks what they show, where blocks lie and what a click or drag writes back. A small host
 * stands in for the surrounding window: it records the view's callbacks and answers some by
 * building the view again. The fixture's show() creates a view, gives it to the host and builds 17
 * March 2026; tests then build other days, send events or read the blocks. Menu choices and dialog
 * handlers must be queued before the event that needs them, because events are delivered
 * synchronously.
 */
#include <QContextMenuEvent>
#include <QLabel>
#include <QSpinBox>

#include "calendar/planner/rules/planner_geometry.h"
#include "calendar/planner/windows/planner_items.h"
#include "calendar/planner/windows/planner_view.h"
#include "core/messages.h"
#include "core/settings.h"
#include "data/database.h"
#include "data/tables/calendar/arbeitsplan.h"
#include "data/tables/calendar/teiltermin.h"
#include "data/tables/frame/employ.h"
#include "driver/input_events.h"
#include "driver/window_test.h"
#include "support/web_server.h"

namespace calendar {
namespace {

/// A host as small as the planner allows: all branches, no staff condition.
class SmallHost : public PlannerHost {
 public:
  // The appointments these tests insert carry branch 1 too, so they belong to the branch the host
  // shows.
  int shownBranch() const override { return 1; }
  PlannerFilter plannerFilter() const override { return {}; }
  // With menusOpen false the planner refuses both the context menu and a new appointment, and
  // tells the user why.
  bool checkraumaktiv() const override { return menusOpen; }
  // Builds the view itself, as the view leaves a change of day to its host. It needs view to be
  // set, so show() must have run first.
  void showthreemonth(QDate day) override {
    shown = day;
    view->build(day);
  }
  void showDayPage(QDate day) override { dayPage = day; }
  // Counts only the locking calls and keeps the last state apart from the count. One complete
  // build therefore reads as locks one higher and locked_ false again.
  void lockScreen(bool locked) override {
    locks += locked ? 1 : 0;
    locked_ = locked;
  }
  void shownOpening(const QString& from, const QString& to) override { opening = from + "-" + to; }
  // The bar counts from one: bar 1 adds no hours, bar 2 adds one. New options show only after a
  // build, so the day on display is built again.
  void custerweiterung(int bar) override {
    PlannerOptions options = view->options();
    options.extraHours = bar - 1;
    view->setOptions(options);
    view->build(view->shownDay());
  }

  // Not owned here. It points to the view of the latest show() and is null before the first one.
  PlannerView* view = nullptr;
  bool menusOpen = true;
  int locks = 0;
  bool locked_ = false;
  QString opening;
  QDate shown;
  QDate dayPage;
};

// Common ground for the planner tests. The googletest framework makes a new fixture for each test,
// so the host's counters and flags start afresh every time.
class PlainWeek : public WindowTest {
 protected:
  // May be called several times in a test; host_.view and the helpers below then follow the newest
  // view, while an earlier Screen still belongs to its own.
  Screen show(PlannerOptions options) {
    auto* view = new PlannerView(session, host_, options);
    view->resize(900, 600);
    // Set before the build, so that a host callback made during it already finds the view.
    host_.view = view;
    const Screen screen = host(view);
    // A Tuesday, so in a week view its cell is contDayBlock01, with Monday as 00.
    view->build({2026, 3, 17});
    return screen;
  }
  /// A right click into a day cell at a time.
  void rightClickAt(const Screen& screen, const QString& cell, int minutes) {
    auto* target = screen.control(cell);
    // Minutes count from midnight, so 9 * 60 + 40 is 09:40. Cutting the fraction can put the point
    // just above the line of that time; two more pixels bring it back below.
    const QPoint at(10, int(host_.view->hours().yOf(minutes)) + 2);
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, target->mapToGlobal(at));
    // sendEvent returns only after the event is handled, so a test can check the menu and the
    // dialog directly after this call.
    QApplication::sendEvent(target, &event);
  }
  void doubleClickAt(const Screen& screen, const QString& cell, int minutes) {
    // The double click is sent alone, without the press and release a real mouse gives first, so
    // only the double click handler is exercised.
    auto* target = screen.control(cell);
    const QPointF at(10, host_.view->hours().yOf(minutes) + 2);
    QMouseEvent event(QEvent::MouseButtonDblClick, at, target->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(target, &event);
  }
  // Gives the first block with this number, although an appointment of several days has one block
  // per day, and null if none is shown. Callers test the result and ask again after a build.
  AppointmentBlock* blockOf(const QString& number) {
    for (AppointmentBlock* block : blocksIn(*host_.view)) {
      if (block->number() == number) return block;
    }
    return nullptr;
  }

  SmallHost host_;
};

// The plain week leaves series out, while a stored range appears once on each of its days.
TEST_F(PlainWeek, ShowsStoredRangesWithoutSeriesAndSelectsAllDaysOfOne) {
  const Screen week = show({.kind = PlannerKind::Week});
  EXPECT_EQ(week.text("lblWoche"), "KW 12: 16. - 22. März 2026");
  EXPECT_EQ(week.text("lblDay00"), "Montag-16");
  QStringList days;
  for (const Entry& entry : host_.view->entries()) {
    // The range runs from 17 to 19 March and begins at 14:00. Only its first day keeps that time;
    // the following days begin at 00:00, which gives "17.14:00", "18.00:00" and "19.00:00".
    if (entry.row[Termin::termin_nr] == "900004") days << entry.day.toString("dd.") + timeText(entry.from);
  }
  EXPECT_EQ(days, QStringList({"17.14:00", "18.00:00", "19.00:00"}));
  for (const Entry& entry : host_.view->entries()) EXPECT_NE(entry.row[Termin::ttitel], "Linsensprechstunde");

  week.click("contDayBlock01");
  AppointmentBlock* first = blockOf("900004");
  ASSERT_TRUE(first);
  sendClick(first, {5, 5});
  int selected = 0;
  // A frame two pixels wide marks a selected block. Each comparison adds 0 or 1, and the click on
  // one block must mark all three days of the range.
  for (AppointmentBlock* block : blocksIn(*host_.view)) selected += block->lineWidth() == 2;
  EXPECT_EQ(selected, 3);
}

// Both appointments begin on Wednesday evening, but 920201 runs past midnight to Thursday 01:00
// and 920202 ends at 23:30. They overlap from 22:30, so they may not cover each other.
TEST_F(PlainWeek, ANightStandsBesideTheEveningOfItsFirstDayAndKeepsItsBeginOnTheSecond) {
  for (const auto& [number, end, from, to] : {std::tuple("920201", QDate(2026, 3, 19), "22:00", "01:00"),
                                              std::tuple("920202", QDate(2026, 3, 18), "22:30", "23:30")}) {
    session.insert<Termin>({Termin::termin_nr.to(number), Termin::filiale.to(1),
                            Termin::begindat.to(QDate(2026, 3, 18)), Termin::enddat.to(end), Termin::begintim.to(from),
                            Termin::endtim.to(to), Termin::ttitel.to("Inventur"), Termin::tkurz.to("AB")});
  }
  // The twelve added hours bring the late evening and the hour after midnight into the grid;
  // otherwise these blocks would lie outside the usual day.
  const Screen week = show({.kind = PlannerKind::Week, .extraHours = 12});
  host_.view->resize(1800, 600);
  // The second build lays the blocks out at the new width.
  host_.view->build({2026, 3, 17});
  week.picture("planner-week-night");
  std::map<QString, const AppointmentBlock*> wednesday;
  for (const AppointmentBlock* block : blocksIn(*week.control("contDayBlock02"))) wednesday[block->number()] = block;
  // Checked before the lookups below, since operator[] on a map would insert a null pointer for a
  // missing number.
  ASSERT_TRUE(wednesday.contains("920201") && wednesday.contains("920202"));
  EXPECT_NE(wednesday["920201"]->x(), wednesday["920202"]->x()) << "The night and the evening stand side by side.";
  std::vector<AppointmentBlock*> thursday = blocksIn(*week.control("contDayBlock03"));
  std::erase_if(thursday, [](const AppointmentBlock* block) { return block->number() != "920201"; });
  ASSERT_EQ(thursday.size(), 1u);
  // The entry for Thursday starts at midnight, yet the caption takes the time from the appointment
  // as a whole.
  EXPECT_EQ(thursday[0]->caption()->time, "22:00") << "The night began at 22:00, not at midnight.";
}

// Covers the two menu entries of an empty place and the double click on a day's heading.
TEST_F(PlainWeek, AnEmptyPlaceOffersANewAppointmentAndTheNextWeek) {
  const Screen week = show({.kind = PlannerKind::Week});
  // Both the menu choice and the editor's handler are queued first, because the right click runs
  // through menu and dialog before it returns.
  user.willChoose({ADDNEWTERMIN_LOC});
  user.inDialog("wTermin", [](Screen editor) {
    // The click at 09:40 is taken back to 09:30, and the date comes from the column that was
    // clicked.
    EXPECT_EQ(editor.text("comboBegintim"), "09:30");
    EXPECT_EQ(editor.text("oleBeginDat"), "17.03.2026");
    // The editor has to be closed by the handler, or the right click would not come back.
    editor.click("abbrechen");
  });
  rightClickAt(week, "contDayBlock01", 9 * 60 + 40);
  EXPECT_EQ(user.lastMenu().value(0), ADDNEWTERMIN_LOC);

  user.willChoose({NEXTTERMIN_LOC});
  rightClickAt(week, "contDayBlock01", 9 * 60 + 30);
  // The next week opens on its Monday: from Tuesday 17 March it goes to the 23rd, not to the 24th.
  EXPECT_EQ(host_.shown, QDate(2026, 3, 23));
  EXPECT_EQ(week.text("lblWoche"), "KW 13: 23. - 29. März 2026");

  week.doubleClick("lblDay03");
  // The heading now belongs to the new week, so column 3 is 23 plus 3, Thursday the 26th.
  EXPECT_EQ(host_.dayPage, QDate(2026, 3, 26));
}

// A double click into the day view begins an appointment as the menu's "Neuer Termin" does; in the week it shows the
// day. What keeps an appointment from being made, or from having an employee, is said.
TEST_F(PlainWeek, ADoubleClickInTheDayBeginsAnAppointmentAndWhatIsMissingIsSaid) {
  const Screen day = show({.kind = PlannerKind::Day});
  const QString column = host_.view->columns().front().code;
  QString begin, employee;
  // Queues a handler for one editor, which notes the preset time and employee and then cancels. It
  // is called again before each click that should open an editor.
  const auto editorOpens = [&] {
    user.inDialog("wTermin", [&](Screen editor) {
      begin = editor.text("comboBegintim");
      employee = editor.text("comboTkurz");
      editor.click("abbrechen");
    });
  };
  editorOpens();
  doubleClickAt(day, "contDayBlock00", 11 * 60 + 10);
  EXPECT_EQ(begin, "11:00");
  // The employee is preset from the column that was clicked, here the first one.
  EXPECT_TRUE(employee.startsWith(column)) << employee.toStdString();
  EXPECT_EQ(user.told(), "");

  host_.menusOpen = false;
  // Both ways to a new appointment are tried while the host says no. No editor is queued, and the
  // menu list must stay empty.
  doubleClickAt(day, "contDayBlock00", 11 * 60);
  rightClickAt(day, "contDayBlock00", 11 * 60);
  EXPECT_THAT(user.told(), HasText("Solange die Mitarbeitergruppen geöffnet sind"));
  EXPECT_TRUE(user.lastMenu().isEmpty());
  host_.menusOpen = true;

  // Takes every employee out of the calendar. The change is in the database only, so the build
  // that follows has to bring it into the view.
  session.rows<Employ>().update({Employ::inkalend.to(false)});
  host_.view->build(host_.view->shownDay());
  // The missing employee does not stop the editor, which opens both times; only the message is
  // held back on the second click.
  for (int time = 0; time < 2; ++time) {
    editorOpens();
    doubleClickAt(day, "contDayBlock00", 10 * 60);
  }
  EXPECT_EQ(user.told().count("noch kein Mitarbeiter im Kalender"), 1) << "said once";

  const Screen week = show({.kind = PlannerKind::Week});
  doubleClickAt(week, "contDayBlock02", 10 * 60);
  // In the week, column 2 is Wednesday, so the double click leads to the day page of the 18th
  // rather than to the editor.
  EXPECT_EQ(host_.dayPage, QDate(2026, 3, 18));
}

// The row is changed behind the view's back before the drag. A move that wrote the whole row it
// had loaded would undo the foreign title.
TEST_F(PlainWeek, AMoveWritesOnlyTheDates) {
  const Screen week = show({.kind = PlannerKind::Week});
  Row<Termin> other = session.find<Termin>(Termin::termin_nr == "900004").value();
  other.set(Termin::ttitel, "von anderswo");
  // Stored after show(), so the block still carries the old title when it is dragged.
  session.update(other);
  AppointmentBlock* block = blockOf("900004");
  ASSERT_TRUE(block);
  const QWidget* thursday = host_.view->findChild<QWidget*>("contDayBlock03");
  // Dropping opens a menu, and this answer must be waiting when it does.
  user.willChoose({"Hierher verschieben"});
  // The drag takes its end point in the block's own coordinates, so the point in Thursday's cell
  // goes through global coordinates first.
  week.drag(block->objectName(), {6, 6}, block->mapFromGlobal(thursday->mapToGlobal(QPoint(10, 40))));
  const Row<Termin> moved = session.find<Termin>(Termin::termin_nr == "900004").value();
  // The whole range moves by two days, from 17 to 19 March to 19 to 21 March, and keeps its
  // length. Begin time, employee and the foreign title stay as stored.
  EXPECT_EQ(QDate(moved[Termin::begindat]), QDate(2026, 3, 19));
  EXPECT_EQ(QDate(moved[Termin::enddat]), QDate(2026, 3, 21));
  EXPECT_EQ(moved[Termin::begintim], "14:00");
  EXPECT_EQ(moved[Termin::tkurz], "TS");
  EXPECT_EQ(moved[Termin::ttitel], "von anderswo");
}

// Dropped on another day, an appointment that the online calendar holds is pushed there with its new days.
TEST_F(PlainWeek, AMoveByDragAndDropReachesTheOnlineCalendar) {
  // A local web server plays the bridge, so the test can read exactly what the planner sends.
  WebServer bridge;
  bridge.answer("/push/update", "");
  // Switch and address are stored before the view exists, so the move finds them whenever they are
  // read.
  oSettings.store(&Settings::onlinekalender, 1);
  oSettings.store(&Settings::CalendarBridgeHost, bridge.address());
  // The id marks the appointment as one the online calendar already knows, which is why the move
  // is expected as an update.
  session.update(session.find<Termin>(Termin::termin_nr == "900004").value().set(Termin::id, QString("evt-4711")));
  const Screen week = show({.kind = PlannerKind::Week});
  AppointmentBlock* block = blockOf("900004");
  ASSERT_TRUE(block);
  const QWidget* thursday = host_.view->findChild<QWidget*>("contDayBlock03");
  user.willChoose({"Hierher verschieben"});
  week.drag(block->objectName(), {6, 6}, block->mapFromGlobal(thursday->mapToGlobal(QPoint(10, 40))));
  // One move makes one request, however many days the appointment covers.
  ASSERT_EQ(bridge.requests().size(), 1);
  EXPECT_EQ(bridge.requests()[0].path, "/push/update");
  EXPECT_TRUE(bridge.requests()[0].body.contains(R"(["event_date_start","19.03.2026"])"));
  EXPECT_TRUE(bridge.requests()[0].body.contains(R"(["event_date_end","21.03.2026"])"));
}

TEST_F(PlainWeek, TheRowSpinnerIsStoredAndEachBuildLocksTheHostAndHidesIt) {
  const Screen week = show({.kind = PlannerKind::Week});
  EXPECT_FALSE(week.isVisible("spi_in_einer_reihe"));
  host_.view->showRowSpinner();
  EXPECT_EQ(week.get<QSpinBox>("spi_in_einer_reihe").value(), 5);
  // Taken after show(), whose own build has already locked the host.
  const int locks = host_.locks;
  // Changing the value stores it and goes through the host, which builds the shown day again. That
  // is one more lock, released at the end.
  week.get<QSpinBox>("spi_in_einer_reihe").setValue(3);
  EXPECT_EQ(oSettingSeek(&Settings::ineinerzeile), 3);
  EXPECT_EQ(host_.shown, QDate(2026, 3, 17));
  EXPECT_EQ(host_.locks, locks + 1);
  EXPECT_FALSE(host_.locked_);
  // The build that the spinner itself causes must leave it visible, or the user could not step on
  // to the next value. Any other build hides it, as the one below shows.
  EXPECT_TRUE(week.isVisible("spi_in_einer_reihe"));
  host_.view->build({2026, 3, 17});
  EXPECT_FALSE(week.isVisible("spi_in_einer_reihe"));
}

// In the extended day a block without a neighbour takes 65 percent of the column, which leaves
// room beside it for a click on the empty place.
TEST_F(PlainWeek, LoneBlocksOfTheExtendedDayLeaveTheirColumnPartlyFree) {
  show({.kind = PlannerKind::Day, .extended = true});
  int lone = 0;
  for (AppointmentBlock* block : blocksIn(*host_.view)) {
    // Cells for the whole day follow other rules and are skipped. The cast to a reference throws
    // if a block's parent is not a planner cell.
    if (dynamic_cast<const PlannerCell&>(*block->parentWidget()).isFullDay()) continue;
    const int column = block->parentWidget()->width();
    if (block->entry().places == 1) {
      ++lone;
      // The width is cut to whole pixels: a column of 150 gives 97, from 97.5. Only left and width
      // are fixed here, as top and height are taken from the block.
      EXPECT_EQ(block->geometry(), QRect(2, block->y(), int(0.65 * column), block->height())) << block->number();
    } else {
      EXPECT_LE(block->geometry().right(), column) << block->number();
    }
  }
  // Keeps the loop from passing without having checked a lone block.
  EXPECT_GT(lone, 1);
}

// Work plan rows are matched to a column by its code, so a row that holds a room's name where an
// employee's code would stand marks the room.
TEST_F(PlainWeek, ARoomColumnCarriesTheWorkPlanOfItsName) {
  // The table may be absent from the test database, so it is created on demand.
  if (!session.database().hasTable("arbeitsplan")) session.database().createTable(tableOf<Arbeitsplan>());
  session.insert(Row<Arbeitsplan>({Arbeitsplan::mitkurz.to("Linsenraum"), Arbeitsplan::arbdat.to(QDate(2026, 3, 17)),
                                   Arbeitsplan::arbbeginn.to("10:00"), Arbeitsplan::arbende.to("12:00"),
                                   Arbeitsplan::arbart.to("Krankenstand "), Arbeitsplan::incfil.to("Filiale 1")}));
  const Screen day = show({.kind = PlannerKind::Day, .extended = true, .rooms = true});
  const std::vector<PlannerColumn>& columns = host_.view->columns();
  // The room's position depends on the columns built, so it is searched for and not assumed.
  const auto room = std::find_if(columns.begin(), columns.end(),
                                 [](const PlannerColumn& column) { return column.code == "Linsenraum"; });
  ASSERT_NE(room, columns.end());
  // Cell names carry the column index in two digits: index 1 gives contDayBlock01.
  const QString cell = QString("contDayBlock%1").arg(int(room - columns.begin()), 2, 10, QChar('0'));
  const auto* mark = day.within(cell).control("tsUrlaubShape1");
  // Two blanks are right here: the stored kind ends in one, and another separates it from the
  // branch.
  EXPECT_EQ(mark->toolTip(), "Krankenstand  Filiale 1");
  EXPECT_EQ(mark->width(), 10);
  // QRect::right() is left plus width minus 1, so a mark flush with the edge of a cell 200 wide
  // ends at 199 and begins at 190.
  EXPECT_EQ(mark->geometry().right(), day.control(cell)->width() - 1);
  EXPECT_EQ(mark->y(), int(host_.view->hours().yOf(10 * 60)));
  EXPECT_THAT(mark->styleSheet().toStdString(), testing::HasSubstr(QColor(255, 128, 128).name().toStdString()));
  // The first column must stay without a mark unless the room happens to be the first column
  // itself.
  EXPECT_EQ(day.control("contDayBlock00")->findChildren<QFrame*>(QRegularExpression("tsUrlaubShape")).size(),
            room == columns.begin() ? 1 : 0);
}

// Follows one appointment pushed beyond closing time: it is left out, counted, announced, and
// shown once the display is widened.
TEST_F(PlainWeek, TheDayViewPutsGeneralAppointmentsLastAndCountsHiddenOnes) {
  Row<Termin> late = session.find<Termin>(Termin::termin_nr == "900005").value();
  late.set(Termin::begintim, "21:00");
  late.set(Termin::endtim, "21:30");
  session.update(late);
  const Screen day = show({.kind = PlannerKind::Day});
  // Changes the day through the host, the way the planner's own navigation does.
  host_.showthreemonth({2026, 3, 19});
  EXPECT_EQ(day.text("lblWoche"), "Donnerstag, 19. März 2026    Woche: 12");
  // The host joins both times with a hyphen. Hours and minutes are plain numbers, without leading
  // zeros.
  EXPECT_EQ(host_.opening, QString("%1:%2-%3:%4")
                               .arg(oSettings.openfrom)
                               .arg(oSettings.openmin)
                               .arg(oSettings.openbis)
                               .arg(oSettings.bismin));
  const std::vector<PlannerColumn>& columns = host_.view->columns();
  ASSERT_FALSE(columns.empty());
  EXPECT_EQ(columns.back().caption, "Allgemein");
  EXPECT_EQ(host_.view->hiddenCount(), 1);
  EXPECT_THAT(day.texts(),
              HasText("Es wurden 1 Termin nicht angezeigt, da diese ausserhalb der Öffnungszeiten liegen!"));
  day.click("Anzeige erweitern");
  EXPECT_EQ(host_.view->hiddenCount(), 0);
}

// Sunday is the telling day: counted from Sunday it would already open the next week, while these
// views still give it the week of the Monday before.
TEST_F(PlainWeek, TheMonthRowsAndTheDayCountWeeksFromMondayWhereTheShopCountsFromSunday) {
  // One view, the day it is built for, and the text that one of its labels must then show.
  struct Case {
    PlannerKind kind;
    QDate day;
    const char* label;
    QString text;
  };
  const std::vector<Case> cases{
      {PlannerKind::Month, {2026, 12, 28}, "lblWeek04", "53"},  // the row of Monday 28.12. to Sunday 03.01.
      {PlannerKind::Month, {2027, 1, 4}, "lblWeek00", "53"},
      {PlannerKind::Month, {2027, 1, 4}, "lblWeek01", "1"},
      {PlannerKind::Day, {2027, 1, 3}, "lblWoche", "Sonntag, 3. Januar 2027    Woche: 53"},
      {PlannerKind::Day, {2026, 12, 27}, "lblWoche", "Sonntag, 27. Dezember 2026    Woche: 52"},
  };
  // The rule is shared by the whole program, so it is kept and put back for the tests that follow.
  // The loop uses EXPECT, which does not leave the function, so the last line is reached.
  const WeekRule kept = weekRule();
  weekRule() = {.gnFirstWeek = 2, .gnFirstDayOfWeek = 1};
  for (const Case& c : cases) {
    const Screen view = show({.kind = c.kind});
    host_.view->build(c.day);
    EXPECT_EQ(view.text(c.label), c.text) << c.label << ' ' << formatDate(c.day).toStdString();
  }
  weekRule() = kept;
}

TEST_F(PlainWeek, TheMonthShowsSeriesInLaterMonthsAndCrowdedDaysEndInPoints) {
  // Twelve appointments at the same time are more than one month cell can show as blocks.
  for (int n = 0; n < 12; ++n) {
    session.insert<Termin>({Termin::termin_nr.to(QString::number(910000 + n)), Termin::filiale.to(1),
                            Termin::begindat.to(QDate(2026, 4, 14)), Termin::enddat.to(QDate(2026, 4, 14)),
                            Termin::begintim.to("09:00"), Termin::endtim.to("09:30"), Termin::ttitel.to("Andrang")});
  }
  const Screen month = show({.kind = PlannerKind::Month});
  host_.showthreemonth({2026, 4, 1});
  EXPECT_EQ(month.text("lblWoche"), "April 2026");
  EXPECT_EQ(month.text("lblDay00"), "Montag");
  int teamMondays = 0;
  int linsen = 0;
  for (const Entry& entry : host_.view->entries()) {
    teamMondays += entry.row[Termin::ttitel] == "Teamrunde";
    linsen += entry.row[Termin::ttitel] == "Linsensprechstunde";
  }
  // The page runs from Monday 30 March, so the Mondays are 30 March and 6, 13, 20 and 27 April.
  EXPECT_EQ(teamMondays, 5) << "the plain month does not leave out removed days; the page runs to 3 May";
  EXPECT_EQ(linsen, 1) << "only on 20 April";
  // Cells count from the first day of the page: 30 March is 00, 1 April is 02, and 14 April is 15.
  const QWidget* crowded = month.control("contDayBlock15");
  int points = 0;
  // The object name tells the two forms apart: imgTerm for a point, contTerm for a full block.
  for (const AppointmentBlock* block : blocksIn(*crowded)) points += block->objectName().startsWith("imgTerm");
  EXPECT_GT(points, 0);
}

}  // namespace
}  // namespace calendar

namespace calendar {
namespace {

/// The second day view on the small host, on Tuesday 17 March 2026.
class SecondDayView : public PlainWeek {
 protected:
  // The room layout of the second day view needs all three flags together.
  Screen showRooms() { return show({.kind = PlannerKind::Day, .extended = true, .rooms = true, .secondDay = true}); }
  // Books on the day show() builds, so the appointment must be in the database before the view is
  // made.
  void book(const QString& number, const QString& room, const QString& employee, const QString& from,
            const QString& to) {
    session.insert<Termin>({Termin::termin_nr.to(number), Termin::filiale.to(1),
                            Termin::begindat.to(QDate(2026, 3, 17)), Termin::enddat.to(QDate(2026, 3, 17)),
                            Termin::begintim.to(from), Termin::endtim.to(to), Termin::ttitel.to("Probe " + number),
                            Termin::tort.to(room), Termin::tkurz.to(employee), Termin::tstatus.to("bestätigt")});
  }
};

TEST_F(SecondDayView, RoomsTakeTheirDayColoursAndEndInASpareColumn) {
  const Screen day = showRooms();
  QStringList captions;
  for (const PlannerColumn& column : host_.view->columns()) captions << column.caption;
  // The order matters to the other room tests: Linsenraum has index 1 and therefore lies in
  // contDayBlock01.
  EXPECT_EQ(captions, QStringList({"Refraktionsraum", "Linsenraum", "Hörkabine", "-"}));
  EXPECT_EQ(day.text("lblDay03"), "-");
  // The spare column has a heading and a cell for the whole day, but no visible hours.
  EXPECT_FALSE(day.isVisible("contDayBlock03"));
  EXPECT_TRUE(day.isVisible("contDayFullBlock03"));
  EXPECT_FALSE(day.isVisible("cmdrefresh"));
  // The colour is read from the painted cell, so the check covers what is drawn and not just a
  // setting.
  const QImage picture = day.control("contDayBlock00")->grab().toImage();
  EXPECT_EQ(picture.pixelColor(picture.width() / 2, 3), QColor(186, 214, 246)) << "colorrgb, not colorraum";
}

// 920001 meets an appointment of the sample in its room, while 920002 lies at the same time in
// another room. Only a shared room may narrow a block.
TEST_F(SecondDayView, RoomBlocksAreWhiteAndOverlapPerRoomWhateverTheEmployee) {
  book("920001", "Refraktionsraum", "AB", "10:30", "11:00");
  book("920002", "Linsenraum", "MH", "10:30", "11:00");
  showRooms();
  std::map<QString, const AppointmentBlock*> blocks;
  for (const AppointmentBlock* block : blocksIn(*host_.view)) blocks[block->number()] = block;
  ASSERT_TRUE(blocks.count("920001") && blocks.count("920002"));
  const AppointmentBlock* other = nullptr;
  // The neighbour comes from the sample and is found by its title, as its number is not fixed
  // here.
  for (const auto& [number, block] : blocks) {
    if (block->entry().row[Termin::ttitel] == "Zöhrer Paul") other = block;
  }
  ASSERT_TRUE(other);
  EXPECT_EQ(blocks["920001"]->entry().places, 2) << "two employees in one room";
  EXPECT_EQ(other->entry().places, 2);
  EXPECT_EQ(blocks["920002"]->entry().places, 1) << "MH in another room at the same time is no overlap there";
  EXPECT_EQ(blocks["920002"]->palette().color(QPalette::Window), QColor(Qt::white));
  // In this view the block's ground no longer carries its colour; the strip does.
  EXPECT_EQ(blocks["920002"]->strip(), QColor("#3f7d91"));
  const int width = blocks["920002"]->parentWidget()->width();
  EXPECT_EQ(blocks["920002"]->geometry().left(), 2);
  EXPECT_EQ(blocks["920002"]->width(), int(0.65 * width));
  // Which of the two stands left is read from the view, so the test fixes the two places but not
  // their order.
  const AppointmentBlock* left = other->x() < blocks["920001"]->x() ? other : blocks["920001"];
  const AppointmentBlock* right = left == other ? blocks["920001"] : other;
  EXPECT_EQ(left->x(), 1);
  // With two places the second begins at half the column: in a column of 200, at 101.
  EXPECT_EQ(right->x(), 1 + right->parentWidget()->width() / 2);
  EXPECT_EQ(left->palette().color(QPalette::Window), QColor(228, 228, 228));
  EXPECT_EQ(right->palette().color(QPalette::Window), QColor(Qt::white));
}

// Compares two Mondays of one series, the 16th, which was removed from it, and the 23rd, which was
// not.
TEST_F(SecondDayView, ARemovedDayOfASeriesStaysOutOfTheRooms) {
  Row<Termin> series = session.find<Termin>(Termin::termin_nr == "900001").value();
  // The series needs a room first, or it would have no column in this layout and both days would
  // look alike.
  series.set(Termin::tort, "Linsenraum");
  session.update(series);
  showRooms();
  // Builds the given day and tells whether the series has a block on it.
  const auto shows = [&](QDate day) {
    host_.view->build(day);
    for (const AppointmentBlock* block : blocksIn(*host_.view)) {
      if (block->number() == "900001") return true;
    }
    return false;
  };
  EXPECT_FALSE(shows({2026, 3, 16}));
  EXPECT_TRUE(shows({2026, 3, 23}));
}

// Covers the collecting column at the end and the week number in the heading, which here follows
// the shop's rule, unlike in the plain day view.
TEST_F(SecondDayView, StaffColumnsEndInSonstigeAndWeeksFollowTheShopsRule) {
  book("920003", "", "Sonstige", "10:00", "10:30");
  const Screen day = show({.kind = PlannerKind::Day, .extended = true, .secondDay = true});
  const std::vector<PlannerColumn>& columns = host_.view->columns();
  ASSERT_FALSE(columns.empty());
  EXPECT_EQ(columns.back().caption, "Sonstige");
  // The last index is the count less one, padded to two digits for the cell's name.
  const QString last = QString("contDayBlock%1").arg(int(columns.size()) - 1, 2, 10, QChar('0'));
  bool inLast = false;
  for (const AppointmentBlock* block : blocksIn(*day.control(last))) inLast |= block->number() == "920003";
  EXPECT_TRUE(inLast);

  const WeekRule kept = weekRule();
  weekRule() = {.gnFirstWeek = 2, .gnFirstDayOfWeek = 1};
  host_.view->build({2024, 1, 7});
  // 7 January 2024 is a Sunday. Counted from Sunday it opens week 2; counted from Monday, as
  // below, it closes week 1.
  EXPECT_THAT(day.text("lblWoche").toStdString(), testing::EndsWith("Woche: 2"));
  weekRule() = {.gnFirstWeek = 2, .gnFirstDayOfWeek = 2};
  host_.view->build({2024, 1, 7});
  EXPECT_THAT(day.text("lblWoche").toStdString(), testing::EndsWith("Woche: 1"));
  // Put back because the rule outlives this test.
  weekRule() = kept;
}

// The night also crosses the year, so each layout must find it from both sides of the date change
// and draw only that day's part.
TEST_F(SecondDayView, ANightStandsOnBothItsDaysInTheRoomAndTheExtendedLayouts) {
  // An inventory night, outside the opening hours.
  session.insert<Termin>({Termin::termin_nr.to("920101"), Termin::filiale.to(1),
                          Termin::begindat.to(QDate(2026, 12, 31)), Termin::enddat.to(QDate(2027, 1, 1)),
                          Termin::begintim.to("22:00"), Termin::endtim.to("01:00"), Termin::ttitel.to("Inventur"),
                          Termin::tort.to("Linsenraum"), Termin::tkurz.to("AB")});
  struct Case {
    const char* what;
    PlannerOptions options;
  };
  // Twelve added hours in each layout, because both parts of the night lie outside the opening.
  const Case cases[] = {
      {"rooms", {.kind = PlannerKind::Day, .rooms = true, .extraHours = 12}},
      {"extended", {.kind = PlannerKind::Day, .extended = true, .extraHours = 12}},
      {"second-rooms",
       {.kind = PlannerKind::Day, .extended = true, .rooms = true, .extraHours = 12, .secondDay = true}},
  };
  for (const Case& c : cases) {
    const Screen view = show(c.options);
    // Each day comes with its part of the night in minutes: 1320 to 1440 on the first and 0 to 60
    // on the second.
    for (const auto& [day, from, to] :
         {std::tuple(QDate(2026, 12, 31), 22 * 60, 24 * 60), std::tuple(QDate(2027, 1, 1), 0, 60)}) {
      SCOPED_TRACE(std::string(c.what) + ' ' + formatDate(day).toStdString());
      host_.view->build(day);
      view.picture(QString("planner-night-%1-%2").arg(c.what).arg(day.day()));
      // Looked up after each build, as a block belongs to the build that made it.
      const AppointmentBlock* night = blockOf("920101");
      ASSERT_NE(night, nullptr);
      const HourGrid& hours = host_.view->hours();
      // Two pixels are allowed for rounding and for the block's small offset from the hour line.
      EXPECT_NEAR(night->y(), hours.yOf(from), 2);
      EXPECT_NEAR(night->y() + night->height(), hours.yOf(to), 2);
    }
  }
}

// Setting a status may touch nothing else: neither the stamp of the last access, nor the reminder
// flag, nor its send date.
TEST_F(SecondDayView, AStatusIsWrittenWithoutQuestionStampOrReminderChange) {
  show({.kind = PlannerKind::Day, .extended = true, .secondDay = true});
  host_.view->build({2026, 3, 18});
  // Read once before the loop, so the second status is also compared with the untouched row.
  const Row<Termin> before = session.find<Termin>(Termin::termin_nr == "900003").value();
  AppointmentBlock* block = blockOf("900003");
  ASSERT_TRUE(block);
  for (const QString& status : {QString("erledigt"), QString("abgesagt")}) {
    // Two choices for one click: the entry itself and then the status in its submenu. No further
    // question is answered, so none may come.
    user.willChoose({"Termin auf erledigt setzen", status});
    QContextMenuEvent event(QContextMenuEvent::Mouse, {4, 4}, block->mapToGlobal(QPoint(4, 4)));
    // Sent to the block and not to its cell, since the cell's menu offers other entries.
    QApplication::sendEvent(block, &event);
    const Row<Termin> after = session.find<Termin>(Termin::termin_nr == "900003").value();
    EXPECT_EQ(after[Termin::tstatus], status);
    EXPECT_EQ(after[Termin::zugriffdat], before[Termin::zugriffdat]);
    EXPECT_EQ(after[Termin::zugrifftim], before[Termin::zugrifftim]);
    EXPECT_TRUE(after[Termin::llerinner]);
    EXPECT_EQ(after[Termin::senddate], before[Termin::senddate]);
    // The pointer need not survive the status change, so the block is fetched again before the
    // next round.
    block = blockOf("900003");
    ASSERT_TRUE(block);
  }
}

}  // namespace
}  // namespace calendar

namespace calendar {
namespace {

// The room comes from the column that was clicked, just as the employee does in a staff column.
TEST_F(SecondDayView, ANewAppointmentInARoomColumnTakesTheRoom) {
  const Screen day = showRooms();
  user.willChoose({ADDNEWTERMIN_LOC});
  QString place;
  user.inDialog("wTermin", [&](Screen editor) {
    place = editor.text("comboTort");
    editor.click("abbrechen");
  });
  // Queued choice and handler come first again; column 1 is Linsenraum in this layout.
  rightClickAt(day, "contDayBlock01", 12 * 60);
  EXPECT_EQ(place, "Linsenraum");
}

// The options are worked out anew on each call from the setting and the tables present, so the
// test changes one of them at a time.
TEST_F(SecondDayView, IsExtendedOnlyWithTheExtendedPlannerAndParticipants) {
  oSettings.store(&Settings::kalenderplus, 0);
  EXPECT_FALSE(secondDayOptions(session, true).extended);
  EXPECT_FALSE(secondDayOptions(session, true).rooms) << "rooms come with the extended planner";
  oSettings.store(&Settings::kalenderplus, 1);
  // The setting alone is not enough: without the table of participants the view stays plain. The
  // expectation follows the database, so it holds whether or not the table exists already.
  EXPECT_EQ(secondDayOptions(session, true).extended, session.database().hasTable("teiltermin"));
  if (!session.database().hasTable("teiltermin")) session.database().createTable(tableOf<Teiltermin>());
  const PlannerOptions plus = secondDayOptions(session, true);
  // With setting and table both there, asking for rooms gives the full layout.
  EXPECT_TRUE(plus.extended && plus.rooms && plus.secondDay);
  EXPECT_EQ(plus.kind, PlannerKind::Day);
}

}  // namespace
}  // namespace calendar

namespace calendar {
namespace {

// Checks the bars of three kinds of absence on one employee's day; only the place of the break
// depends on the firm.
TEST_F(SecondDayView, AbsencesAreATenthOfTheColumnAndBreaksLieWhereTheFirmWantsThem) {
  if (!session.database().hasTable("arbeitsplan")) session.database().createTable(tableOf<Arbeitsplan>());
  // Adds an entry for AB, whose column is the first, on the day that show() builds.
  const auto plan = [&](const QString& kind, const QString& from, const QString& to) {
    session.insert(
        Row<Arbeitsplan>({Arbeitsplan::mitkurz.to("AB"), Arbeitsplan::arbdat.to(QDate(2026, 3, 17)),
                          Arbeitsplan::arbbeginn.to(from), Arbeitsplan::arbende.to(to), Arbeitsplan::arbart.to(kind)}));
  };
  // The bars are numbered from 1. Insertion and time of day give the same order here: vacation is
  // 1, the break 2 and the training 3.
  plan("Urlaub", "10:00", "12:30");
  plan("Mittag", "12:30", "13:00");
  plan("Fortbildung", "16:00", "17:00");
  struct Case {
    QString firm;
    // Gives the expected bar for a column width. Top and height are copied from the bar itself, so
    // only its horizontal place is tested.
    std::function<QRect(int width, const QWidget& bar)> pause;
  };
  // In a column 200 wide the break covers 185 to 200 in the first case, 85 to 115 in the second,
  // and 40 to 160 in the third.
  const std::vector<Case> cases{
      {"", [](int w, const QWidget& bar) { return QRect(w - 15, bar.y(), 15, bar.height()); }},
      {"KESTRANOVA", [](int w, const QWidget& bar) { return QRect(w / 2 - 15, bar.y(), 30, bar.height()); }},
      {"QUISTEL", [](int w, const QWidget& bar) { return QRect(w / 5, bar.y(), w - 2 * (w / 5), bar.height()); }}};
  for (const Case& test : cases) {
    // Set before the view is made, so its first build already follows the firm.
    oSettings.ClientToCode = test.firm;
    const Screen day = show({.kind = PlannerKind::Day, .extended = true, .secondDay = true});
    const Screen column = day.within("contDayBlock00");
    const int w = day.control("contDayBlock00")->width();
    const QWidget* vacation = column.control("tsUrlaubShape1");
    // The tenth is cut to whole pixels and lies at the right edge: a column of 205 gives a bar of
    // 20 that begins at 185.
    EXPECT_EQ(vacation->geometry(), QRect(w - w / 10, vacation->y(), w / 10, vacation->height())) << test.firm;
    EXPECT_THAT(vacation->styleSheet().toStdString(), testing::HasSubstr(QColor(255, 255, 128).name().toStdString()));
    EXPECT_THAT(column.control("tsUrlaubShape3")->styleSheet().toStdString(), testing::HasSubstr("#ffffff"));
    const QWidget* pause = column.control("tsUrlaubShape2");
    EXPECT_EQ(pause->geometry(), test.pause(w, *pause)) << test.firm;
  }
}

}  // namespace
}  // namespace calendar

namespace calendar {
namespace {

/// The views' geometry, on Saturday 21 March 2026, which the sample leaves free.
class PlannerGeometryView : public PlainWeek {
 protected:
  // Changes only number, time and day; everything else is equal, so differences in geometry come
  // from the times.
  void book(const QString& number, const QString& from, const QString& to, QDate day = {2026, 3, 21}) {
    session.insert<Termin>({Termin::termin_nr.to(number), Termin::filiale.to(1), Termin::begindat.to(day),
                            Termin::enddat.to(day), Termin::begintim.to(from), Termin::endtim.to(to),
                            Termin::ttitel.to("Probe " + number), Termin::tart.to("Beratung"), Termin::tkurz.to("AB")});
  }
  // Looks in the newest view and dereferences at once, so the name must be one that the current
  // layout has.
  const QWidget& control(const QString& name) const { return *host_.view->findChild<QWidget*>(name); }
};

// Blocks linked by overlaps share the cell as one group. 930002 and 930003 do not meet, but both
// overlap 930001, so all three get a third.
TEST_F(PlannerGeometryView, WeekBlocksShareTheirCellInEqualPartsAndTheExtendedOnesEndAPixelEarlier) {
  book("930001", "09:00", "12:00");
  book("930002", "09:30", "10:00");
  book("930003", "10:30", "11:00");
  book("930004", "13:00", "14:00");
  book("930005", "13:30", "14:30");
  book("930006", "16:00", "17:00");
  for (const bool extended : {false, true}) {
    show({.kind = PlannerKind::Week, .extended = extended});
    const HourGrid& hours = host_.view->hours();
    std::map<QString, QRect> placed;
    for (const AppointmentBlock* block : blocksIn(control("contDayBlock05")))
      placed[block->number()] = block->geometry();
    const int w = control("contDayBlock05").width();
    // Gives top and height for a span of time. Both ends are cut to pixels first: lines at 100.6
    // and 150.4 give top 101 and height 50, or 49 in the extended week.
    const auto down = [&](int from, int to) {
      const int begin = int(hours.yOf(from));
      const int end = int(hours.yOf(to));
      return std::pair(begin + 1, extended ? end - begin - 1 : end - begin);
    };
    const auto [top, height] = down(13 * 60 + 30, 14 * 60 + 30);
    EXPECT_EQ(placed["930003"], QRect(1 + 2 * (w / 3), placed["930003"].y(), w / 3, placed["930003"].height()));
    EXPECT_EQ(placed["930005"], QRect(1 + w / 2, top, w / 2, height)) << extended;
    EXPECT_EQ(placed["930006"], QRect(1, placed["930006"].y(), w, placed["930006"].height())) << "alone";
    // The cell for the whole day covers rows 22 to 38, and the hours begin at row 38, so the two
    // share one line of pixels.
    EXPECT_EQ(control("contDayFullBlock05").geometry(), QRect(control("contDayBlock05").x(), 22, w, 17));
    EXPECT_EQ(control("contDayBlock05").y(), 22 + 16);
  }
}

// The course lasts from Friday to Sunday, and each of its days is laid out against Friday's
// appointments.
TEST_F(PlannerGeometryView, AWeekLaysOutALongAppointmentWithTheDayItBegins) {
  session.insert<Termin>({Termin::termin_nr.to("930601"), Termin::filiale.to(1),
                          Termin::begindat.to(QDate(2026, 3, 20)), Termin::enddat.to(QDate(2026, 3, 22)),
                          Termin::begintim.to("09:00"), Termin::endtim.to("17:00"), Termin::ttitel.to("Kurs"),
                          Termin::tkurz.to("AB")});
  book("930602", "10:00", "11:00");
  book("930603", "14:00", "15:00");
  for (const bool extended : {false, true}) {
    show({.kind = PlannerKind::Week, .extended = extended});
    // The course's days are laid out among Friday's appointments, each by its own part of its day: Saturday's
    // overlaps none of Friday's and keeps the whole width, as Saturday's own appointments do.
    std::map<QString, QRect> friday;
    for (const AppointmentBlock* block : blocksIn(control("contDayBlock04")))
      friday[block->number()] = block->geometry();
    // at() throws if the course is missing on Friday, so a lost block cannot pass as a narrow one.
    EXPECT_LT(friday.at("930601").width(), control("contDayBlock04").width() - 2) << "Friday's part overlaps Friday's.";
    const QWidget& saturday = control("contDayBlock05");
    QStringList placed;
    for (const AppointmentBlock* block : blocksIn(saturday)) {
      placed << block->number();
      const QRect across(1, 0, saturday.width(), 0);
      EXPECT_EQ(std::pair(block->x(), block->width()), std::pair(across.x(), across.width()))
          << block->number().toStdString() << (extended ? " extended" : "");
    }
    // Sorted because the order of the blocks in the cell is not part of the rule.
    placed.sort();
    EXPECT_EQ(placed, QStringList({"930601", "930602", "930603"})) << extended;
  }
}

// The same bookings give other widths in each layout: plain columns are shared in halves, rooms
// are filled whole, and extended staff columns use 65 percent.
TEST_F(PlannerGeometryView, DayBlocksTakeTheirColumnWholeOrInParts) {
  book("930701", "09:00", "10:00");
  book("930702", "09:30", "11:00");
  book("930703", "14:00", "15:00");
  session.insert<Termin>({Termin::termin_nr.to("930704"), Termin::filiale.to(1),
                          Termin::begindat.to(QDate(2026, 3, 21)), Termin::enddat.to(QDate(2026, 3, 21)),
                          Termin::begintim.to("16:00"), Termin::endtim.to("17:00"), Termin::ttitel.to("Raum"),
                          Termin::tort.to("Linsenraum"), Termin::tkurz.to("AB")});
  struct Case {
    PlannerOptions options;
    QString number;
    std::function<QRect(int)> across;  // left and width in a column so wide
  };
  // For a column of 200: the plain pair lies at 1 and 100, each 100 wide. The extended pair lies
  // at 1 and 101, each 130 wide, so the two partly cover each other.
  const std::vector<Case> cases{
      {{.kind = PlannerKind::Day}, "930703", [](int w) { return QRect(1, 0, w, 0); }},
      {{.kind = PlannerKind::Day}, "930701", [](int w) { return QRect(1, 0, w / 2, 0); }},
      {{.kind = PlannerKind::Day}, "930702", [](int w) { return QRect(w / 2, 0, w / 2, 0); }},
      {{.kind = PlannerKind::Day, .extended = true, .rooms = true}, "930704", [](int w) { return QRect(2, 0, w, 0); }},
      {{.kind = PlannerKind::Day, .rooms = true}, "930704", [](int w) { return QRect(2, 0, w, 0); }},
      {{.kind = PlannerKind::Day, .extended = true}, "930703", [](int w) { return QRect(2, 0, int(0.65 * w), 0); }},
      {{.kind = PlannerKind::Day, .extended = true}, "930701", [](int w) { return QRect(1, 0, int(0.65 * w), 0); }},
      {{.kind = PlannerKind::Day, .extended = true},
       "930702",
       [](int w) { return QRect(1 + w / 2, 0, int(0.65 * w), 0); }},
  };
  for (const Case& test : cases) {
    show(test.options);
    host_.view->build({2026, 3, 21});
    AppointmentBlock* block = blockOf(test.number);
    ASSERT_TRUE(block) << test.number.toStdString();
    const QRect expected = test.across(block->parentWidget()->width());
    // Compares left and width only; the zeros in the expected rectangles stand for values not
    // tested here.
    EXPECT_EQ(std::pair(block->x(), block->width()), std::pair(expected.x(), expected.width()))
        << test.number.toStdString() << (test.options.extended ? " extended" : "")
        << (test.options.rooms ? " rooms" : "");
  }
}

// From 7 to 19 are twelve hours. The area of 758 less a head of 38 leaves 720, so an hour is
// exactly 60 pixels high.
TEST_F(PlannerGeometryView, AnHourIsTheDayAreaBelowTheHeadOverTheHours) {
  oSettings.store(&Settings::fromhour, 7);
  oSettings.store(&Settings::tohour, 19);
  book("930801", "10:20", "11:00");
  for (const PlannerKind kind : {PlannerKind::Day, PlannerKind::Week}) {
    show({.kind = kind});
    // The view is higher than its day area by its other parts. That difference is added, so the
    // area itself comes to 758, which the assertion below confirms.
    host_.view->resize(900, 758 + host_.view->height() - control("sphKalender").height());
    host_.view->build({2026, 3, 21});
    ASSERT_EQ(control("sphKalender").height(), 758);
    EXPECT_DOUBLE_EQ(host_.view->hours().hourHeight, 60);
    const QWidget& cell = control(kind == PlannerKind::Day ? "contDayBlock00" : "contDayBlock05");
    EXPECT_EQ(cell.y() + cell.height(), 758) << "the grid reaches the bottom of the day area";
    // 10:20 is 200 minutes after 7:00, so 200 pixels, and the block starts one pixel below its
    // line.
    EXPECT_EQ(blockOf("930801")->y(), 201);
  }
}

TEST_F(PlannerGeometryView, AMonthCellTakesBlocksAndThenPointsOrNothing) {
  // Nine appointments begin hourly from 09:00 to 17:00 and all end at 18:00.
  for (int n = 1; n <= 9; ++n)
    book(QString::number(930100 + n), QString("%1:00").arg(8 + n, 2, 10, QChar('0')), "18:00");
  for (const bool extended : {false, true}) {
    show({.kind = PlannerKind::Month, .extended = extended});
    const QWidget& cell = control("contDayBlock26");  // the page begins on Monday 23 February
    ASSERT_EQ(dynamic_cast<const PlannerCell&>(cell).day(), QDate(2026, 3, 21));
    // The expected places come from the geometry rules for the cell's real size, so the test holds
    // at any font or window size; the fixed numbers below pin the rules themselves.
    const MonthCell expected = monthCell(cell.size(), 9, extended);
    std::vector<QRect> blocks;
    std::vector<QPoint> points;
    for (const AppointmentBlock* block : blocksIn(cell)) {
      if (block->objectName().startsWith("contTerm")) blocks.push_back(block->geometry());
      if (block->objectName().startsWith("imgTerm")) points.push_back(block->pos());
    }
    EXPECT_EQ(blocks, expected.blocks);
    EXPECT_EQ(points, expected.points);
    ASSERT_FALSE(blocks.empty());
    EXPECT_EQ(blocks.front().top(), extended ? 20 : 21);
    if (!extended) {
      EXPECT_EQ(points.at(0), QPoint(20, 6));
    }
  }
}

// The opening is 9 to 18 in a grid that begins at 7, and the column is built once without and once
// with an added hour.
TEST_F(PlannerGeometryView, TheExtendedDayColumnCoversTheOpeningWithTheAddedHoursAndMarksAVacationByItsKind) {
  if (!session.database().hasTable("arbeitsplan")) session.database().createTable(tableOf<Arbeitsplan>());
  session.insert(Row<Arbeitsplan>({Arbeitsplan::mitkurz.to("AB"), Arbeitsplan::arbdat.to(QDate(2026, 3, 21)),
                                   Arbeitsplan::arbbeginn.to("14:00"), Arbeitsplan::arbende.to("16:00"),
                                   Arbeitsplan::arbart.to("Urlaub")}));
  oSettings.store(&Settings::fromhour, 7);
  oSettings.store(&Settings::tohour, 20);
  oSettings.store(&Settings::openfrom, 9);
  oSettings.store(&Settings::openmin, 0);
  oSettings.store(&Settings::openbis, 18);
  oSettings.store(&Settings::bismin, 0);
  book("930201", "08:30", "09:15");
  for (const int extra : {0, 1}) {
    show({.kind = PlannerKind::Day, .extended = true, .extraHours = extra});
    host_.view->build({2026, 3, 21});
    const HourGrid& hours = host_.view->hours();
    EXPECT_EQ(hours.fromHour, 7 - extra);
    const QWidget& column = control("contDayBlock00");
    // The grid and the column both start an hour earlier with the added hour, from 7 and 9 to 6
    // and 8, so the distance stays two hours.
    EXPECT_EQ(column.y(), 38 + int((9 - 7) * hours.hourHeight)) << "at the opening less the added hours";
    // Measured from the grid's bottom, so up to the rounding of the hour.
    EXPECT_NEAR(column.height(), (9 + 2 * extra) * hours.hourHeight, 2) << "to the closing plus them";
    bool block = false;
    bool point = false;
    for (const AppointmentBlock* shown : blocksIn(*host_.view)) {
      if (shown->number() != "930201") continue;
      (shown->objectName().startsWith("imgTerm") ? point : block) = true;
    }
    EXPECT_EQ(block, extra == 1) << "08:30 lies in the column only with an added hour";
    EXPECT_EQ(point, extra == 0);
    const QWidget* mark = column.findChild<QWidget*>("tsUrlaubShape1");
    ASSERT_TRUE(mark);
    // Here the vacation takes the right half of the column, not the tenth of the second day view.
    // The height is cut from the difference, not from both ends: 49.8 gives 49.
    EXPECT_EQ(mark->geometry(), QRect(column.width() - column.width() / 2, int(hours.yOf(14 * 60)), column.width() / 2,
                                      int(hours.yOf(16 * 60) - hours.yOf(14 * 60))));
    EXPECT_THAT(mark->styleSheet().toStdString(), testing::HasSubstr(QColor(255, 255, 128).name().toStdString()));
    EXPECT_EQ(dynamic_cast<const QLabel*>(column.findChild<QWidget*>("tsUrlaubLabel1"))->text(), "URLAUB");
  }
}

// Widths are rounded, so the sum over the columns is what can go wrong; the test follows them from
// neighbour to neighbour to the edge.
TEST_F(PlannerGeometryView, TheLastColumnEndsAtTheDayArea) {
  for (const PlannerOptions& options :
       {PlannerOptions{.kind = PlannerKind::Day, .extended = true, .rooms = true, .secondDay = true},
        PlannerOptions{.kind = PlannerKind::Week}, PlannerOptions{.kind = PlannerKind::Day}}) {
    show(options);
    const int count = options.kind == PlannerKind::Week ? 7 : int(host_.view->columns().size());
    const auto cell = [&](int index) {
      return control(QString("contDayFullBlock%1").arg(index, 2, 10, QChar('0'))).geometry();
    };
    // As right() is the last pixel inside, equal values mean that neighbouring cells share one
    // pixel column for their border.
    for (int index = 1; index < count; ++index) EXPECT_EQ(cell(index).left(), cell(index - 1).right());
    EXPECT_EQ(cell(count - 1).left() + cell(count - 1).width(), control("sphKalender").width() - 1);
  }
}

// Three appointments at 14:00 share the day, and the one at 16:00 has it alone. All four have a
// customer, so only the width decides about the picture.
TEST_F(PlannerGeometryView, ANarrowBlockDropsTheCustomersPictureBeforeItCutsTheTime) {
  for (const char* number : {"930401", "930402", "930403", "930404"}) {
    book(number, number == QString("930404") ? "16:00" : "14:00", number == QString("930404") ? "17:00" : "15:00");
    session.update(session.find<Termin>(Termin::termin_nr == number).value().set(Termin::kd_nr, 100016));
  }
  const Screen week = show({.kind = PlannerKind::Week});
  week.widget()->window()->resize(1340, 700);  // the desk's week: days some 140 wide, blocks side by side 46
  // The new window size has to reach the view before the build, which measures the cells.
  settle();
  host_.view->build({2026, 3, 21});
  for (const AppointmentBlock* block : blocksIn(control("contDayBlock05"))) {
    const auto shown = block->caption();
    ASSERT_TRUE(shown);
    const bool alone = block->number() == "930404";
    EXPECT_EQ(shown->picture, alone) << block->width();
    EXPECT_EQ(shown->time, alone ? "16:00" : "14:00") << "the time stays whole";
    // The title is the part that may be shortened, and it must then say so with an ellipsis.
    EXPECT_TRUE(shown->title.endsWith("…") || shown->title == block->entry().row[Termin::ttitel].trimmed());
  }
}

// Needs no view: the text is made from the entry alone.
TEST_F(PlannerGeometryView, ATooltipNamesTitleKindBeginAndEnd) {
  book("930301", "10:00", "10:30");
  Row<Termin> row = session.find<Termin>(Termin::termin_nr == "930301").value();
  row.set(Termin::ttext, "mit Brille");
  Entry entry{.row = row, .day = {2026, 3, 21}};
  EXPECT_EQ(describe(entry, false), "Probe 930301\nBeratung\n21.03.2026   10:00\n21.03.2026   10:30");
  // The second argument adds the appointment's text, between title and kind.
  EXPECT_EQ(describe(entry, true), "Probe 930301\nmit Brille\nBeratung\n21.03.2026   10:00\n21.03.2026   10:30");
  entry.row.set(Termin::ttitel, "");
  // Without a title there is no tooltip at all, although kind and times are still set.
  EXPECT_EQ(describe(entry, false), "");
}

}  // namespace
}  // namespace calendar
