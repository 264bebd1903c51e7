#include <QContextMenuEvent>
#include <QLabel>
#include <QMouseEvent>

#include "calendar/planner/windows/planner_view.h"
#include "core/clock.h"
#include "core/messages.h"
#include "driver/input_events.h"
#include "driver/rights.h"
#include "driver/window_test.h"

namespace calendar {
namespace {

/// The least that edits an employee's plan: one employee, the plan pending in the test's session.
class PlanHost : public PlannerHost, public WorkPlanHost {
 public:
  explicit PlanHost(Session& session) : session_(session), plan_(session.fileselect<Timework>()) {}

  int shownBranch() const override { return 1; }
  PlannerFilter plannerFilter() const override { return {}; }
  bool checkraumaktiv() const override { return true; }
  void showthreemonth(QDate day) override { view->build(day); }
  void showDayPage(QDate) override {}
  void lockScreen(bool) override {}
  void shownOpening(const QString&, const QString&) override {}
  void custerweiterung(int) override {}

  std::optional<Row<Employ>> planEmployee() const override { return session_.find<Employ>(Employ::em_kurz == "AB"); }
  Cursor<Timework> workPlan() const override { return plan_; }
  bool workblockaccess() const override { return access; }
  void grantWorkblockaccess() override { access = true; }
  void timeplansChanged() override { ++templates; }

  PlannerView* view = nullptr;
  bool access = false;
  int templates = 0;

 private:
  Session& session_;
  Cursor<Timework> plan_;
};

class WorkTime : public WindowTest {
 protected:
  /// On an employee without a plan and a shop without templates.
  Screen show() {
    for (const Row<Timework>& row : session.rows<Timework>(Timework::hkurz == "AB").all()) session.remove(row);
    for (const Row<Timeplan>& row : session.rows<Timeplan>().all()) session.remove(row);
    auto* view = new PlannerView(session, host_, {.kind = PlannerKind::Week, .workPlan = &host_});
    view->resize(900, 600);
    host_.view = view;
    const Screen screen = host(view);
    view->build(monday_);
    return screen;
  }
  QWidget* cell(int day, const QString& name) {
    return host_.view->findChild<QWidget*>(QString("contDayBlock0%1").arg(day))->findChild<QWidget*>(name);
  }
  void click(int day, const QString& name, Qt::MouseButton button = Qt::LeftButton) {
    QWidget* target = cell(day, name);
    ASSERT_TRUE(target) << name.toStdString();
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(3, 3), target->mapToGlobal(QPointF(3, 3)), button, button,
                      Qt::NoModifier);
    QApplication::sendEvent(target, &press);
  }
  bool flag(QDate day, const QString& kind, const QString& field) {
    const Cursor<Timework> plan = host_.workPlan();
    if (!plan.newseek(Timework::by_hdatum, day, QString("AB"), kind)) return false;
    return plan.value(*plan.table().find(field)).toBool();
  }
  QString label(int day, const QString& name) { return cell(day, name)->findChild<QLabel*>("lblText")->text(); }

  FixedClock clock_{QDateTime({2026, 3, 18}, {8, 0})};
  QDate monday_{2026, 3, 16};
  PlanHost host_{session};
};

TEST_F(WorkTime, HalfHourCellsSpanTheGridAndAClickMarksTheWorkedTimePending) {
  const Screen week = show();
  EXPECT_TRUE(week.isVisible("lblWeekHours"));
  EXPECT_FALSE(week.isVisible("comboAnsicht"));
  EXPECT_EQ(week.get<QComboBox>("comboAnsicht").itemText(0), "Arbeitszeiten");
  const HourGrid& hours = host_.view->hours();
  EXPECT_TRUE(cell(3, QString("sphWork%1_30").arg(hours.fromHour, 2, 10, QChar('0'))));
  EXPECT_FALSE(cell(3, QString("sphWork%1_00").arg(hours.fromHour, 2, 10, QChar('0'))));
  EXPECT_TRUE(cell(3, QString("sphWork%1_00").arg(hours.toHour, 2, 10, QChar('0'))));
  EXPECT_EQ(cell(3, "sphWork09_30")->property("dBlockDate").toDate(), QDate(2026, 3, 19));

  click(3, "sphWork09_30");
  click(3, "sphWork10_00");
  EXPECT_TRUE(flag({2026, 3, 19}, "", "h0930"));
  EXPECT_TRUE(flag({2026, 3, 19}, "", "h1000"));
  EXPECT_EQ(week.text("lblWeekHours"), "Arbeitsstunden: 1,00");
  EXPECT_FALSE(session.find<Timework>(Timework::hkurz == "AB")) << "nothing is stored before the host saves";
  click(3, "sphWork10_00");
  EXPECT_FALSE(flag({2026, 3, 19}, "", "h1000"));
  host_.view->build(monday_);
  EXPECT_EQ(week.text("lblWeekHours"), "Arbeitsstunden: 0,50");
}

TEST_F(WorkTime, ADayIsMarkedThenACellTakenAsVacationAndAClickGivesItBack) {
  const Screen week = show();
  user.willChoose({DAYPLANMARK_LOC});
  click(2, "sphWork12_00", Qt::RightButton);
  const int cells = 2 * host_.view->hours().hours();
  EXPECT_EQ(week.text("lblWeekHours"), QString("Arbeitsstunden: %1,00").arg(cells / 2));
  EXPECT_TRUE(flag({2026, 3, 18}, "", "h1200"));

  user.willChoose({ZELLMARKAS_LOC, "Urlaub"});
  click(2, "sphWork12_00", Qt::RightButton);
  EXPECT_EQ(label(2, "sphWork12_00"), "Urlaub");
  EXPECT_TRUE(flag({2026, 3, 18}, "URLAUB", "h1200"));
  EXPECT_EQ(week.text("lblWeekHours"), QString("Arbeitsstunden: %1,50").arg(cells / 2 - 1))
      << "a kind without a factor takes its half hour off again";

  click(2, "sphWork12_00");
  EXPECT_FALSE(flag({2026, 3, 18}, "URLAUB", "h1200"));
  EXPECT_TRUE(flag({2026, 3, 18}, "", "h1200")) << "the worked time stays";
  EXPECT_EQ(label(2, "sphWork12_00"), "");

  user.willChoose({DAYPLANDEMARK_LOC});
  click(2, "sphWork12_00", Qt::RightButton);
  EXPECT_EQ(week.text("lblWeekHours"), "Arbeitsstunden: 0,00");
  EXPECT_FALSE(flag({2026, 3, 18}, "", "h0900"));
}

TEST_F(WorkTime, PastDaysNeedTheRightOnceAWindow) {
  askRight("zeiterfass");
  const Screen week = show();
  willCancelLogin(user);
  click(0, "sphWork09_30");
  EXPECT_THAT(user.told(), HasText("Sie sind nicht berechtigt die Zeiterfassungsdaten zu ändern!"));
  EXPECT_FALSE(flag(monday_, "", "h0930"));
  willLogIn(user);
  click(0, "sphWork09_30");
  EXPECT_TRUE(flag(monday_, "", "h0930"));
  click(1, "sphWork09_30");
  EXPECT_TRUE(flag(monday_.addDays(1), "", "h0930")) << "asked no more";
}

TEST_F(WorkTime, TheShownWeekIsStoredAsATemplateUnderAName) {
  const Screen week = show();
  click(4, "sphWork08_30");
  user.willChoose({TIMEPLANSAVEAS_LOC});
  user.inDialog("getkabu", [](Screen box) { box.press(Qt::Key_Return); });
  click(4, "sphWork08_30", Qt::RightButton);
  EXPECT_THAT(user.told(), HasText(NONAME_LOC));
  EXPECT_TRUE(session.rows<Timeplan>().all().empty());

  user.willChoose({TIMEPLANSAVEAS_LOC});
  user.inDialog("getkabu", [](Screen box) { box.type("txtAntwort", "Frühdienst", Qt::Key_Return); });
  click(4, "sphWork08_30", Qt::RightButton);
  const Rows<Timeplan> rows = session.rows<Timeplan>(Timeplan::w_name == "Frühdienst").all();
  ASSERT_EQ(rows.size(), 7u);
  EXPECT_EQ(host_.templates, 1);
  for (const Row<Timeplan>& row : rows) {
    EXPECT_EQ(row[Timeplan::w0830], row[Timeplan::w_day] == 5) << row[Timeplan::w_day];
  }
}

TEST_F(WorkTime, AClickOnACellOfTwoKindsGivesBackBoth) {
  show();
  for (const QString kind : {"", "URLAUB", "KRANK"})
    addtimework(host_.workPlan(), {2026, 3, 18}, "AB", 12 * 60, true, kind, 0);
  host_.view->build(monday_);
  EXPECT_EQ(label(2, "sphWork12_00"), "Urlaub,Krank");
  click(2, "sphWork12_00");
  EXPECT_FALSE(flag({2026, 3, 18}, "URLAUB", "h1200"));
  EXPECT_FALSE(flag({2026, 3, 18}, "KRANK", "h1200"));
  EXPECT_TRUE(flag({2026, 3, 18}, "", "h1200"));
  EXPECT_FALSE(session.find<Timework>(Timework::hurlaub == "URLAUB,KRAN")) << "no record of the joined label";
}

TEST_F(WorkTime, ATemplateOfAStoredNameIsReplacedAfterAsking) {
  show();
  click(4, "sphWork08_30");
  const auto saveAs = [this](std::optional<QString> answer) {
    user.willChoose({TIMEPLANSAVEAS_LOC});
    user.inDialog("getkabu", [](Screen box) { box.type("txtAntwort", "Früh", Qt::Key_Return); });
    if (answer) user.willAnswer(*answer);
    click(4, "sphWork08_30", Qt::RightButton);
  };
  saveAs(std::nullopt);
  click(4, "sphWork09_00");
  saveAs("Nein");
  ASSERT_EQ(session.rows<Timeplan>().all().size(), 7u);
  EXPECT_FALSE(session.rows<Timeplan>(Timeplan::w0900 == true).first());
  saveAs("Ja");
  const Rows<Timeplan> rows = session.rows<Timeplan>(Timeplan::w_name == "Früh").all();
  ASSERT_EQ(rows.size(), 7u);
  for (const Row<Timeplan>& row : rows) EXPECT_EQ(row[Timeplan::w0900], row[Timeplan::w_day] == 5);
}

class WorkPlanRules : public ShopTest {
 protected:
  void SetUp() override {
    ShopTest::SetUp();
    for (const Row<Timework>& row : session.rows<Timework>(Timework::hkurz == "AB").all()) session.remove(row);
  }
  Cursor<Timework> plan_ = session.fileselect<Timework>();
  QDate monday_{2026, 3, 16};
  bool flag(QDate day, const QString& kind, const QString& field) {
    if (!plan_.newseek(Timework::by_hdatum, day, QString("AB"), kind)) return false;
    return plan_.value(*plan_.table().find(field)).toBool();
  }
  void storeTemplate(const QString& name, int fromHour, int toHour, std::vector<int> marked) {
    std::vector<DayPlan> days(7);
    for (DayPlan& day : days) {
      for (int end : halfHourEnds(fromHour, toHour)) day[end].marked = std::ranges::count(marked, end) > 0;
    }
    savetimeplan(session, name, monday_, days);
  }
};

TEST_F(WorkPlanRules, APasteSetsTheWorkedTimeWithinTheRangeAndClearsASingleKind) {
  storeTemplate("Früh", 7, 20, {8 * 60 + 30, 9 * 60});
  addtimework(plan_, monday_, "AB", 6 * 60 + 30, true, {}, 0);  // before the range of the paste
  addtimework(plan_, monday_, "AB", 7 * 60 + 30, true, {}, 0);  // inside it, not in the template
  addtimework(plan_, monday_, "AB", 9 * 60, true, "Urlaub", 0);  // one kind: given back
  addtimework(plan_, monday_, "AB", 10 * 60, true, "Urlaub", 0);  // two kinds: kept
  addtimework(plan_, monday_, "AB", 10 * 60, true, "Krank", 0);
  std::vector<DayPlan> shown;
  for (int day = 0; day < 7; ++day)
    shown.push_back(dayPlan(plan_, monday_.addDays(day), "AB", absenceKinds(session), halfHourEnds(7, 20)));
  saveplantowork(session, plan_, " Früh ", monday_, "ab", halfHourEnds(7, 20), shown);

  EXPECT_TRUE(flag(monday_, "", "h0630")) << "outside the range";
  EXPECT_FALSE(flag(monday_, "", "h0730"));
  EXPECT_TRUE(flag(monday_, "", "h0830"));
  EXPECT_TRUE(flag(monday_, "", "h0900"));
  EXPECT_FALSE(flag(monday_, "URLAUB", "h0900"));
  EXPECT_TRUE(flag(monday_, "URLAUB", "h1000"));
  EXPECT_TRUE(flag(monday_.addDays(6), "", "h0830")) << "a day without a record gets one";
  EXPECT_FALSE(session.find<Timework>(Timework::hkurz == "AB")) << "pending until the window saves";
}

TEST_F(WorkPlanRules, TemplatesAreListedRenamedAndDeletedByTheirTrimmedName) {
  for (const Row<Timeplan>& row : session.rows<Timeplan>().all()) session.remove(row);
  storeTemplate("Spät", 7, 20, {});
  storeTemplate("Früh", 7, 20, {});
  EXPECT_EQ(timeplanNames(session), (QStringList{"Früh", "Spät"}));
  EXPECT_FALSE(renameTimeplan(session, "Früh", " Früh "));
  EXPECT_FALSE(renameTimeplan(session, "Früh", " "));
  EXPECT_TRUE(renameTimeplan(session, "Früh", " Mittag "));
  EXPECT_EQ(timeplanNames(session), (QStringList{"Mittag", "Spät"}));
  deleteTimeplan(session, "Spät");
  EXPECT_EQ(session.rows<Timeplan>().all().size(), 7u);
  EXPECT_FALSE(hasTimeplan(session, "spät")) << "names keep their letter case";
}

TEST_F(WorkPlanRules, ThePrintGetsEachCellsColourAndKindsAsData) {
  std::vector<DayPlan> days(7);
  for (DayPlan& day : days) {
    for (int end : halfHourEnds(7, 20)) day[end];
  }
  days[0][8 * 60 + 30] = {.marked = true, .worked = true, .kinds = {"Urlaub"}};
  const ReportData data = weekPlanReport(monday_, days, QColor(255, 0, 0), "KW 12", "Arbeitsstunden: 0,50");
  const auto text = [&](const QString& name) { return std::get<ReportItem::Scalar>(data.find(name)->content).value; };
  EXPECT_EQ(text("T00_08_30").toText(), "#ff0000");
  EXPECT_EQ(text("L00_08_30").toText(), "Urlaub");
  EXPECT_EQ(text("T01_08_30").toText(), "#ffffff");
  EXPECT_TRUE(text("S08_30").toBool());
  EXPECT_FALSE(text("S06_30").toBool()) << "outside the shown hours";
  EXPECT_TRUE(data.find("T06_24_00")) << "every cell of the layout has its value";
}

}  // namespace
}  // namespace calendar
