/*
 * Walks the launcher through its stored entries, the right asked before a stock is shown, the
 * customer search and the shutdown. Each test opens the launcher first and then judges by what a
 * step leaves behind: the form that is found or active, the shown message, or the rows in the
 * session's tables. Answers to menus and logins are laid down before the step that asks for them.
 */
#include <QApplication>
#include <QTimer>

#include "core/text.h"
#include "data/tables/customers/stamm.h"
#include "data/tables/launcher/launchernew.h"
#include "data/tables/suppliers/firmen.h"
#include "driver/rights.h"
#include "driver/window_test.h"
#include "frame/application.h"
#include "frame/contracts/desktop.h"
#include "frame/contracts/frame.h"
#include "frame/contracts/launcher.h"
#include "frame/contracts/stock.h"

namespace {

using MainMenuWalk = WindowTest;

TEST_F(MainMenuWalk, EveryEntryOfAnInstalledWindowOpensIt) {
  open(windows::launcher);
  bool sawDialog = false;
  user.cancelsTheRest([&](Screen) { sawDialog = true; });
  for (const auto& entry : session.rows<Launchernew>(Launchernew::type == "F").all()) {
    // The window's name stands between the first two single quotes of the stored text: x'firmen'y
    // gives firmen, and a text without quotes gives an empty name.
    const QString name = entry[Launchernew::file].section('\'', 1, 1);
    if (!isRegistered(name)) continue;
    // The dialog handler is set once for the whole loop, so without this reset a dialog of an
    // earlier entry would count for this one.
    sawDialog = false;
    oLauncher()->openprog(entry[Launchernew::key]);
    Form* desk = findWindow(name);
    EXPECT_TRUE(desk || sawDialog) << name << ": " << user.told();
    if (desk) desk->Release();
  }
}

TEST_F(MainMenuWalk, ReturningToTheStockDeskAsksForTheNamedStock) {
  open(windows::launcher);
  oLauncher()->openprog("lagsonne");
  // The cast throws if the active form is no StockDesk. The reference is read again after each
  // later openprog, so the same desk has to stay open throughout.
  const auto& desk = dynamic_cast<StockDesk&>(*Form::active());
  EXPECT_EQ(desk.flstartlager(), StockKind::Sunglasses);
  askRight("laghoer");
  willCancelLogin(user);
  oLauncher()->openprog("laghoer");
  // A cancelled login must leave the desk on the stock that it showed; the login below is what
  // switches it.
  EXPECT_EQ(desk.flstartlager(), StockKind::Sunglasses);
  willLogIn(user);
  oLauncher()->openprog("laghoer");
  EXPECT_EQ(desk.flstartlager(), StockKind::HearingAids);
}

TEST_F(MainMenuWalk, EnterInTheSearchOpensOnlyACustomerThatTheTextNames) {
  const Screen main = open(windows::launcher);
  // Beginnings of the names are enough, and a comma or a double space does not matter: "huber
  // mar" opens Huber Maria. A name that differs, such as "Hubr", opens nobody.
  const std::pair<const char*, const char*> cases[] = {
      {"Huber Franz", "Huber Franz"},
      {"huber  mar", "Huber Maria"},
      {"Huber, Lena", "Huber Lena"},
      {"Hu", "Huber Franz"},
      {"Tischlerei Brand", "Tischlerei Brandstätter GmbH"},
      {"Huber Fritz", "Kein Kunde „Huber Fritz“ gefunden."},
      {"Hubr", "Kein Kunde „Hubr“ gefunden."},
      {"Köck, Vera", "Kein Kunde „Köck, Vera“ gefunden."},
  };
  for (const auto& [typed, outcome] : cases) {
    main.typeOnly("txtSuchName", typed);
    main.press(Qt::Key_Return);
    // Message and opened customer go into one string, so a case that gives both fails too.
    QString seen = main.isVisible("lblNotFound") ? main.text("lblNotFound") : QString();
    if (CustomerDesktop* desktop = oDesktop()) {
      const auto customer = session.find<Stamm>(Stamm::kd_nr == desktop->shownCustomer());
      seen += joinFilled({(*customer)[Stamm::name], (*customer)[Stamm::vorname]});
      // Without this the next case would find the desktop of this customer and take it for its own
      // result.
      findWindow(windows::desktop.name)->Release();
    }
    EXPECT_EQ(seen, QString(outcome)) << typed;
  }
  main.picture("launcher-customer-not-found");
}

TEST_F(MainMenuWalk, ClosingTheMainWindowSavesTheSupplierAndEndsTheProgram) {
  const Screen main = open(windows::launcher);
  main.typeOnly("txtSuchName", "Huber, F");
  main.press(Qt::Key_Return);
  EXPECT_THAT(window("desktop").texts(), HasText("Franz"));
  user.willChoose({"Lieferanten"});
  main.click("cmdMenu");
  // The street is typed but not saved here; the last check finds it in the table only if closing
  // the main window stores it.
  window("firmen").type("strasse", "Neue Gasse 7");

  // run() blocks until the program ends, so the closing is queued and fires inside its event loop.
  QTimer::singleShot(0, [&] { main.close(); });
  QObject watchdog;
  // A program that does not end within 30 seconds exits with a failure instead of hanging the
  // test. The timer is bound to the watchdog object and lapses with it when the test is left.
  QTimer::singleShot(30'000, &watchdog, [] { QCoreApplication::exit(EXIT_FAILURE); });
  EXPECT_EQ(oApp.run(), EXIT_SUCCESS);
  EXPECT_TRUE(Form::openForms().empty());
  EXPECT_TRUE(session.find<Firmen>(Firmen::strasse == "Neue Gasse 7"));
}

}  // namespace
