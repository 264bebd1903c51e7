/*
 * Plays a hearing measurement from both sides: the desktop starts it with a click, and the test or
 * a helper process answers through files in a temporary folder. The first three tests use the
 * native exchange, the later ones the ZIZO 4 link with its own database and ini files. A session
 * shows itself in zizoRuns, the info window, the desktop's enabled state and its attention text,
 * so the tests check these before and after the end. The signals that a click waits for must be
 * arranged before that click.
 */
#include <QProcess>
#include <QTemporaryDir>

#include "core/files.h"
#include "core/ini_file.h"
#include "core/paths.h"
#include "core/settings.h"
#include "data/installation/open_shop.h"
#include "data/tables/hearing/action.h"
#include "data/tables/hearing/actionpublic.h"
#include "data/tables/hearing/client.h"
#include "data/tables/hearing/sessions.h"
#include "desktop/commands/windows/zizo_session.h"
#include "desktop/shell/tests/desktop_test.h"
#include "frame/contracts/customers.h"
#include "frame/zizo_session.h"
#include "hearing/audiograms/rules/native_exchange.h"
#include "hearing/audiograms/rules/public_data.h"
#include "hearing/audiograms/windows/audiogram_chart.h"
#include "hearing/audiograms/windows/zizo_info_window.h"
#include "platform/waiting.h"
#include "support/folders.h"
#include "support/postgres_server.h"
#include "support/zizo4_database.h"

#include <QTimer>

namespace desktop {
namespace {

// Both exchange settings point into a temporary folder of the test's own, so no signal file of one
// test can reach another.
class ZizoSession : public ShellTest {
 protected:
  ZizoSession() {
    oSettings.exportpath = daemon.path();
    oSettings.YolZizo4path = daemon.path() + "/";
  }
  // Gives null when the window is not open, which the tests use as the sign that it has closed.
  hearing::ZizoInfoWindow* info() const { return dynamic_cast<hearing::ZizoInfoWindow*>(findWindow("zizoinfo4")); }

  QTemporaryDir daemon;
};

TEST_F(ZizoSession, TheNativeExchangeHandsOverWaitsAndTakesBack) {
  oSettings.Zizo30 = 1;
  show(huber, hearingAids);
  QProcess daemonProgram;
  daemonProgram.start("python3", {sourcePath("tests/standins/zizo_daemon.py"), daemon.path(), "20"});
  // Stops here if the helper cannot start, rather than letting the wait below run its full ten
  // seconds.
  ASSERT_TRUE(daemonProgram.waitForStarted());
  screen.click("cmdZizo");
  ASSERT_TRUE(info());
  EXPECT_TRUE(info()->text().endsWith("ZIZO wurde gestartet")) << info()->text();
  EXPECT_TRUE(zizoRuns(desk()));
  // The click has returned although the session is still running, so the waiting goes on in the
  // event loop and the disabled window is what keeps the user out.
  EXPECT_FALSE(desk().window.isEnabled()) << "the desktop waits for ZIZO";

  EXPECT_TRUE(waitUntil([] { return !zizoRuns(desk()); }, std::chrono::seconds(10)));
  // The exit code means something only after the process has ended, and the session may be over a
  // moment earlier.
  daemonProgram.waitForFinished();
  EXPECT_EQ(daemonProgram.exitCode(), 0) << daemonProgram.readAllStandardError().toStdString();
  // What the daemon found, which it may have answered and set back before the click's checks above.
  EXPECT_EQ(readFile(daemon.filePath("handed-over")), QByteArray::number(huber));
  EXPECT_TRUE(info()->text().endsWith("Zizo wurde ordnungsgemäß beendet")) << info()->text();
  EXPECT_TRUE(desk().window.isEnabled());
  const auto created = session.rows<Sessions>(Sessions::clientid == huber).last();
  ASSERT_TRUE(created);
  EXPECT_EQ((*created)[Sessions::sessionid], 1000002) << "after the sample's session and action 1000001";
  // Follows the import down its chain: the session's number finds the action, and the action's
  // number finds the public data with the curve.
  const auto action = session.find<Action>(Action::sessionid == (*created)[Sessions::sessionid]);
  ASSERT_TRUE(action);
  EXPECT_EQ((*action)[Action::actionid], 1000002);
  const auto data = session.find<Actionpublic>(Actionpublic::actionid == (*action)[Action::actionid]);
  const auto curves = hearing::readPublicData((*data)[Actionpublic::publicdata], 200, 0, {hearing::AudioArt::Tone, 3});
  ASSERT_EQ(curves.size(), 1u);
  EXPECT_EQ(curves.front().points.size(), 3u) << "the daemon's audiogram came over";

  screen.page("Audiogrammdaten");
  EXPECT_EQ(screen.get<QTabBar>("pgfsessions").count(), 2);
  EXPECT_EQ(screen.get<QTabBar>("pgfsessions").currentIndex(), 0) << "the newest first";
  // The same chart object serves whichever session tab is current, so this reference is checked
  // again after the tab changes: one curve for the new session, three for the sample's.
  const auto& chart = screen.get<hearing::AudiogramChart>("toneaudiogrammre");
  ASSERT_EQ(chart.curves().size(), 1u);
  EXPECT_EQ(chart.curves().front().points.size(), 3u);
  screen.get<QTabBar>("pgfsessions").setCurrentIndex(1);
  EXPECT_EQ(chart.curves().size(), 3u) << "the sample's air, bone and discomfort curves";
  screen.picture("desktop-sample-audiogram");
  screen.picture("desktop-audiogram");
}

TEST_F(ZizoSession, EndingTheWaitImportsNothing) {
  oSettings.Zizo30 = 1;
  // The client row is removed first, so that finding it after the click proves that the hand-over
  // wrote it.
  session.rows<Client>(Client::clientid == huber).remove();
  show(huber, hearingAids);
  screen.click("cmdZizo");
  EXPECT_TRUE(session.find<Client>(Client::clientid == huber)) << "the customer is handed over as a client";
  const Screen window(info());
  // No helper runs here, so the session is still waiting when the button ends it. The info window
  // stays open to show the outcome and is closed separately.
  window.click("cmdZizoWartenBeenden");
  EXPECT_TRUE(info()->text().endsWith("es wird nichts übernommen.")) << info()->text();
  window.close();
  EXPECT_FALSE(zizoRuns(desk()));
  EXPECT_TRUE(desk().window.isEnabled());
  EXPECT_EQ(session.rows<Sessions>().count(), 1) << "the sample's own";
}

TEST_F(ZizoSession, ADesktopThatClosesEndsItsSession) {
  oSettings.Zizo30 = 1;
  show(huber, hearingAids);
  screen.click("cmdZizo");
  ASSERT_TRUE(info());
  // The waiting session has disabled the desktop, so the test enables it again before closing it.
  desk().window.setEnabled(true);
  screen.close();
  EXPECT_FALSE(info());
  EXPECT_FALSE(zizoInfo().exit) << "the journal has no session to end";
}

/// A ZIZO 4 database with its patient table, as the link writes it.
class ZizoFour : public ZizoSession {
 protected:
  // The base class has already set the exchange folder. This adds a fresh database for each test
  // and copies its login into the settings that the link reads.
  ZizoFour() {
    const ServerLogin login = PostgresServer::shared().newDatabase();
    oSettings.Zizo40 = 1;
    oSettings.pgServer = login.host;
    oSettings.pgPort = QString::number(login.port);
    oSettings.pgZizoDatabase = login.database;
    oSettings.pgZizoUserName = login.user;
    oSettings.pgZizoPassword = login.password;
    // The installation knows the server's root, as `to-server` leaves it.
    copyFile(login.rootCertificate, serverRootCertificate());
    zizo4Database(login, "zizo4-side");
  }
  // Qt keeps database connections in a process-wide list by name, so this one is taken out before
  // the next test uses the same name.
  ~ZizoFour() override { QSqlDatabase::removeDatabase("zizo4-side"); }
  QString status(const QString& key) const {
    return iniFileAt(daemon.filePath("Status.ini")).value("BusinessSystem", key);
  }
};

TEST_F(ZizoFour, TheDesktopWaitsWhileZizoRuns) {
  show(huber, hearingAids);
  // ZIZO's side raises the key a little after the hand-over.
  QTimer::singleShot(300, [this] { iniFileAt(daemon.filePath("Status.ini")).write("BusinessSystem", "IsAlive", "1"); });
  // The start waits for IsAlive inside this click, and the timer fires during that wait. That is
  // why it is set beforehand.
  screen.click("cmdZizo");
  EXPECT_TRUE(zizoRuns(desk()));
  EXPECT_EQ(desk().attention, "Zizo Anwendung ist aktiv...");
  EXPECT_EQ(status("PatientID"), QString::number(huber));

  // The end is signalled through the file alone. The desktop has to notice it by itself within
  // five seconds, without a click.
  iniFileAt(daemon.filePath("Status.ini")).write("BusinessSystem", "finished", "1");
  EXPECT_TRUE(waitUntil([] { return !zizoRuns(desk()); }, std::chrono::seconds(5)));
  EXPECT_FALSE(info()) << "the info window closes with the session";
  EXPECT_EQ(desk().attention, "");
}

TEST_F(ZizoFour, ClosingTheJournalEndsTheSessionOnceTheDaemonIsDone) {
  show(huber, hearingAids);
  QTimer::singleShot(100, [this] { iniFileAt(daemon.filePath("Status.ini")).write("BusinessSystem", "IsAlive", "1"); });
  screen.click("cmdZizo");
  ASSERT_TRUE(zizoRuns(desk()));
  // A client number in this file means that the daemon still holds the client, and 0 means that it
  // has let go. The journal is therefore closed twice: with the number set the session survives,
  // with 0 it ends.
  iniFileAt(daemon.filePath("ZizoDaemon.ini")).write("Defaults", "ClientID", huber);
  Screen(info()).click("cmdVordergrund");
  DoForm(windows::zizojour, {huber, {OrderKind::HearingAids, 0}});
  window("wZizoJour").widget()->window()->move(100, 80);
  // The offset counts from the top of the journal's frame: a frame at 80 puts the info window at
  // 105.
  EXPECT_EQ(info()->pos().y(), window("wZizoJour").widget()->window()->frameGeometry().top() + 25)
      << "the info window keeps beside the journal";
  window("wZizoJour").close();
  EXPECT_TRUE(zizoRuns(desk())) << "the daemon still holds the client";
  iniFileAt(daemon.filePath("ZizoDaemon.ini")).write("Defaults", "ClientID", 0);
  DoForm(windows::zizojour, {huber, {OrderKind::HearingAids, 0}});
  window("wZizoJour").close();
  EXPECT_FALSE(zizoRuns(desk()));
  EXPECT_FALSE(info());
}

TEST_F(ZizoFour, AStartWithoutZizosSideReturnsToNormal) {
  show(huber, hearingAids);
  // Nothing raises IsAlive in this test, so the start gives up, tells the user and has to undo
  // everything it set, down to the key in the status file.
  screen.click("cmdZizo");
  EXPECT_EQ(user.told(), "Weiter mit Taste");
  EXPECT_FALSE(info());
  EXPECT_FALSE(zizoRuns(desk()));
  EXPECT_TRUE(desk().window.isEnabled());
  EXPECT_EQ(desk().attention, "");
  EXPECT_EQ(status("IsAlive"), "0");
}

}  // namespace
}  // namespace desktop
