/*
 * Drives the employee window's weekly roster through simulated mouse presses and checks the
 * outcome in the database, in printed text, in messages and in received mail. Each test opens the
 * roster page for one employee, queues the answers to coming prompts and menus, and then triggers
 * the action that consumes them. Marks made in the week view are checked as boolean half-hour
 * fields of Timework rows, which are told apart by employee, date and kind. A fixed clock makes
 * day column 2 the current day and column 0 a past one.
 */
#include <QAbstractButton>
#include <QLabel>
#include <QMouseEvent>

#include "core/clock.h"
#include "core/messages.h"
#include "core/settings.h"
#include "data/installation/open_shop.h"
#include "data/tables/staff/timeplan.h"
#include "data/tables/staff/timework.h"
#include "driver/rights.h"
#include "driver/window_test.h"
#include "frame/contracts/staff.h"
#include "support/mail_server.h"

namespace {

/// The employee window's duty roster, worked as a person would.
class WorkPlanWalk : public WindowTest {
 protected:
  void SetUp() override {
    // Leftover rows would upset the exact counts and list entries checked later, so this
    // employee's records and all week templates are removed before each test.
    WindowTest::SetUp();
    for (const Row<Timework>& row : session.rows<Timework>(Timework::hkurz == "AB").all()) session.remove(row);
    for (const Row<Timeplan>& row : session.rows<Timeplan>().all()) session.remove(row);
  }
  Screen rosterPage() {
    // The right and the login answer have to be in place before open, which is why tests queue
    // their own login answers only after this method returns.
    askRight("zeiterfass");
    willLogIn(user);
    const Screen window = open(windows::employee);
    window.page("Dienstplan");
    window.choose("Combo1", "Berger Anna");
    return window;
  }
  // Cell names repeat in every day column, so the search starts at the column. The result is null
  // when either the column or the cell is missing.
  static QWidget* cell(const Screen& window, int day, const QString& name) {
    QWidget* column = window.control("contWeekView")->findChild<QWidget*>(QString("contDayBlock0%1").arg(day));
    return column ? column->findChild<QWidget*>(name) : nullptr;
  }
  static void press(const Screen& window, int day, const QString& name, Qt::MouseButton button = Qt::LeftButton) {
    QWidget* target = cell(window, day, name);
    // A failed assertion here leaves only this helper; the calling test carries on.
    ASSERT_TRUE(target) << name.toStdString();
    QMouseEvent event(QEvent::MouseButtonPress, QPointF(3, 3), target->mapToGlobal(QPointF(3, 3)), button, button,
                      Qt::NoModifier);
    // Delivery is synchronous, so a menu choice or dialog handler must be queued before the press.
    QApplication::sendEvent(target, &event);
  }
  // A missing row also gives false, so a negative check passes whether the record is absent or the
  // half hour is unset. The field name must exist in the table, because the lookup result is
  // dereferenced unchecked.
  bool stored(QDate day, const QString& kind, const QString& field) {
    const auto row =
        session.find<Timework>(Timework::hkurz == "AB" && Timework::hdatum == day && Timework::hurlaub == kind);
    return row && row->value(*row->table().find(field)).toBool();
  }

  // 18 March 2026 is a Wednesday, hence column 2 for today and column 0 for Monday, two days
  // earlier. Both dates must be changed together.
  FixedClock clock_{QDateTime({2026, 3, 18}, {8, 0})};
  QDate today_{2026, 3, 18};
};

TEST_F(WorkPlanWalk, CellsAreMarkedAsWorkAndVacationAndStoredWithTheWindow) {
  const Screen window = rosterPage();
  EXPECT_EQ(window.text("combo2"), "von 6.00 bis 21.00");
  EXPECT_TRUE(window.isVisible("chkAMF"));
  // Passes as long as the two controls are not visible together.
  EXPECT_FALSE(window.isVisible("Combo1") && window.isVisible("lstEmploy"));
  // Runs from 510 to 720 minutes, giving eight presses: 510 becomes sphWork08_30 and 720 becomes
  // sphWork12_00.
  for (int end = 8 * 60 + 30; end <= 12 * 60; end += 30)
    press(window, 2, QString("sphWork%1_%2").arg(end / 60, 2, 10, QChar('0')).arg(end % 60 == 0 ? "00" : "30"));
  user.willChoose({ZELLMARKAS_LOC, "Urlaub"});
  press(window, 2, "sphWork10_00", Qt::RightButton);
  window.picture("employee-dienstplan");
  // This widget is looked up in the whole week view rather than in a day column, so press cannot
  // reach it.
  QWidget* background = window.control("contWeekView")->findChild<QWidget*>("sphKalender");
  QMouseEvent event(QEvent::MouseButtonPress, QPointF(2, 2), background->mapToGlobal(QPointF(2, 2)), Qt::LeftButton,
                    Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(background, &event);
  EXPECT_TRUE(window.isVisible("Olecalender71"));
  EXPECT_EQ(window.text("cmdKalender"), "Kalender aus");
  window.click("speichern und zurück");
  EXPECT_TRUE(stored(today_, "", "h0830"));
  EXPECT_TRUE(stored(today_, "", "h1200"));
  EXPECT_FALSE(stored(today_, "", "h1230"));
  // Vacation is looked up under its own kind, in a separate row from the day's work hours.
  EXPECT_TRUE(stored(today_, "URLAUB", "h1000"));
}

TEST_F(WorkPlanWalk, ADayThatAnotherDeskPlannedMeanwhileKeepsOneRecordWithTheHalfHoursOfBoth) {
  const Screen window = rosterPage();
  press(window, 2, "sphWork09_00");
  {
    // A second connection inserts the row after the window has loaded the week and while the 9:00
    // mark is still unsaved. Saving must therefore merge into a row the window has not seen.
    const auto database = openShopDatabase();
    Row<Timework> planned{Timework::hkurz.to("AB"), Timework::hdatum.to(today_), Timework::hurlaub.to("")};
    planned.setValue(*planned.table().find("h1400"), true);
    Session(*database).insert(planned);
  }
  window.click("speichern und zurück");
  EXPECT_EQ(user.told(), "");
  EXPECT_EQ(session.rows<Timework>(Timework::hkurz == "AB" && Timework::hdatum == today_).count(), 1);
  EXPECT_TRUE(stored(today_, "", "h0900"));
  EXPECT_TRUE(stored(today_, "", "h1400")) << "The other desk's half hour stays.";
}

TEST_F(WorkPlanWalk, APastDayNeedsTheRight) {
  const Screen window = rosterPage();
  willCancelLogin(user);
  press(window, 0, "sphWork09_30");
  EXPECT_THAT(user.told(), HasText("Sie sind nicht berechtigt die Zeiterfassungsdaten zu ändern!"));
  // The refused cell still carries its block date, so the cancelled login has not unlocked it.
  EXPECT_FALSE(cell(window, 0, "sphWork09_30")->property("dBlockDate").isNull());
  window.close();
  EXPECT_FALSE(stored(today_.addDays(-2), "", "h0930"));
}

TEST_F(WorkPlanWalk, APastDayGrantedOnThePlanLetsTheStatementPrintWithoutAsking) {
  const Screen window = rosterPage();
  // Only one login is queued for both the past-day press and the later printing.
  willLogIn(user);
  press(window, 0, "sphWork09_30");
  window.page("Zeiterfassung");
  user.willAnswer("Anzeigen");
  window.click("AZ-Aufzeichnung drucken");
  EXPECT_THAT(printed(), HasText("Berger"));
}

TEST_F(WorkPlanWalk, AWeekIsStoredAsATemplatePastedIntoTheNextAndPrinted) {
  const Screen window = rosterPage();
  press(window, 2, "sphWork08_30");
  press(window, 2, "sphWork09_00");
  user.willChoose({TIMEPLANSAVEAS_LOC});
  user.inDialog("getkabu", [](Screen box) { box.type("txtAntwort", "Früh", Qt::Key_Return); });
  press(window, 2, "sphWork08_30", Qt::RightButton);
  // The template takes one row for each of the seven days, although only Wednesday has marks.
  EXPECT_EQ(session.rows<Timeplan>(Timeplan::w_name == "Früh").all().size(), 7u);
  EXPECT_EQ(window.entries("lstWochPlan"), QStringList{"Früh"});

  window.control("contWeekView")->findChild<QAbstractButton*>("cmdNext")->click();
  window.click("cmdAddPlan");
  user.willChoose({ZELLMARKAS_LOC, "Urlaub"});
  press(window, 2, "sphWork09_00", Qt::RightButton);
  user.willAnswer("Anzeigen");
  window.click("cmdDrucken");
  EXPECT_THAT(user.told(), HasText("Wollen Sie die Liste auf dem Bild-"));
  const QString shown = printed();
  EXPECT_THAT(shown, HasText("Urlaub"));
  EXPECT_THAT(shown, HasText("Berger"));
  window.click("speichern und zurück");
  // The pasted Wednesday is 25 March. Its 9:00 work mark is still stored after the same cell was
  // marked as vacation, while 9:30 was never in the template.
  EXPECT_TRUE(stored(today_.addDays(7), "", "h0830"));
  EXPECT_TRUE(stored(today_.addDays(7), "", "h0900"));
  EXPECT_FALSE(stored(today_.addDays(7), "", "h0930"));
}

TEST_F(WorkPlanWalk, TheWeekPlanIsMailedFromTheMessagingWindow) {
  const MailServer server(MailServer::Mode::StartTls);
  oSettings.Pop3Server = server.host();
  oSettings.SmtpPort = QString::number(server.port());
  oSettings.email = "filiale@example.at";
  const Screen window = rosterPage();
  user.inDialog("comunic", [](Screen mail) {
    EXPECT_EQ(mail.text("txtBetreff"), "Wochenplan von Berger Anna");
    EXPECT_THAT(mail.text("edtText"), HasText("Wochenstunden Arbeitsstunden: 0,00"));
    mail.type("txtEmpfaenger", "anna@example.at");
    mail.click("cmdSenden");
  });
  window.click("cmdEmail");
  // Stops the test here if no mail arrived, since the next line indexes the first one.
  ASSERT_EQ(server.mails().size(), 1) << user.told().toStdString();
  EXPECT_THAT(server.mails()[0].text, HasText("Begründung:"));
  EXPECT_THAT(user.told(), HasText("Email wurde versendet!"));

  // Closing the dialog without sending must produce the opposite message.
  user.inDialog("comunic", [](Screen mail) { mail.close(); });
  window.click("cmdEmail");
  EXPECT_THAT(user.told(), HasText("Email wurde nicht versendet!"));
}

}  // namespace
