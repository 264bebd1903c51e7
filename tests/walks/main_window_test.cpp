/*
 * Drives the main window's tab pages, order list, customer details and start buttons, and checks
 * which windows they lead to. The fixture opens the launcher for each test, and its helpers turn
 * to a page, search a customer, or run an action and return the texts of the window that it
 * opened. Dialogs are answered by handlers that are set before the click that brings them up.
 */
#include <QtWidgets>

#include "driver/rights.h"
#include "driver/window_test.h"
#include "frame/contracts/desktop.h"
#include "frame/contracts/frame.h"

namespace {

class MainWindowWalk : public WindowTest {
 protected:
  // The launcher is brought to the front first, since a window opened earlier may cover it. Only
  // the current tab's widget is returned, so a following click looks for its caption on that page
  // and not in the whole window.
  Screen page(const QString& caption) {
    showDesk(windows::launcher);
    main.page(caption);
    settle();
    return Screen(main.get<QTabWidget>("pgfExtras").currentWidget());
  }

  // The search has to be run first, as its button leads on to the detail page. The returned screen
  // is limited to that page.
  Screen details(const QString& name) {
    main.click("cmdSuche");
    main.typeOnly("txtFindString", name);
    main.within("pageSuchen").click("Weiter >");
    return main.within("pageDetail");
  }

  /// The texts of the window that an action opens, which is closed again.
  QString look(const QString& name, const std::function<void()>& action) {
    QString texts;
    // A dialog's texts have to be read while its handler runs, because it is cancelled afterwards.
    // The comparison with openedAs keeps other dialogs from passing for the expected one.
    user.cancelsTheRest([&](Screen dialog) {
      if (dialog.widget()->property("openedAs") == name) texts = dialog.texts();
    });
    action();
    // A window that is no dialog is still open after the action. It is released once read, so that
    // a later call cannot find it again.
    if (Form* desk = findWindow(name)) {
      texts = Screen(desk).texts();
      desk->Release();
    }
    // Empty texts mean that neither a dialog nor a form of this name came up.
    EXPECT_FALSE(texts.isEmpty()) << name << ": " << user.told();
    return texts;
  }

  const Screen main = open(windows::launcher);
};

TEST_F(MainWindowWalk, ThePagesOpenTheirWindows) {
  const std::array<const char*, 3> tiles[] = {{"Verwaltung", "Lieferanten", "firmen"},
                                              {"Verwaltung", "Mitarbeiter", "employee"},
                                              {"Verwaltung", "Passwörter", "passwortneu"},
                                              {"Buchhaltung", "AR Rechnungen", "rechall"},
                                              {"Buchhaltung", "Mahnungen", "mahnung"},
                                              {"Buchhaltung", "Tagessicht PC-Kassa", "tagsicht"},
                                              {"Einstellungen", "Rechnungseinstellungen", "setdefault"},
                                              {"Einstellungen", "Feldvorgaben", "feldvorgaben"},
                                              {"Einstellungen", "Layout", "schemata"}};
  // Turning the page belongs to the action: the first tile turns to Verwaltung, clicks Lieferanten
  // and expects the window firmen.
  for (const auto& tile : tiles) look(tile[2], [&] { page(tile[0]).click(tile[1]); });
}

TEST_F(MainWindowWalk, AnOrdersMenuLeadsToHistoryAndMessages) {
  main.click("cmdAuftrag");
  user.willChoose({"Status ändern", "Gläser bestellt"});
  main.grid("grdAktiv").rightClick("Moser Lukas");
  user.willChoose({"Kunden Historie"});
  EXPECT_THAT(look("custhist", [&] { main.grid("grdAktiv").rightClick("Moser Lukas"); }), HasText("Moser"));

  user.willChoose({"SMS - "});
  main.grid("grdAktiv").rightClick("Moser Lukas");
  // Where the message window is registered the walk ends here; otherwise the menu entry has to
  // tell that the module is missing.
  if (isRegistered("comunic")) return;
  EXPECT_THAT(user.told(), HasText(NOMODULE_LOC));
  takeErrorLog();
}

TEST_F(MainWindowWalk, TheDetailPageOpensDocumentsAndInvoices) {
  const Screen customer = details("Leitner");
  look("custfiles", [&] { customer.click("Bild..."); });

  customer.page("Rechnungen");
  customer.grid("grdVie_Ubersicht").doubleClick("26ZS9004");
  const Screen invoice(Form::active());
  EXPECT_THAT(invoice.texts(), HasText("26ZS9004"));
  invoice.close();
  settle();
  // Closing the invoice must leave the window rechall open behind it.
  EXPECT_TRUE(findWindow("rechall"));
}

TEST_F(MainWindowWalk, AClosingIsReprintedForTheChosenPeriod) {
  main.click("Kassenführung");
  // The period is confirmed without typing, so the reprint runs with the dates that the dialog
  // proposes.
  user.inDialog("datvonbis", [](Screen period) { period.click("weiter"); });
  EXPECT_THAT(look("losung", [&] { main.click("Tagesende Nachdruck"); }), HasText("Nachdruck"));
}

TEST_F(MainWindowWalk, TheBranchWindowAsksItsRight) {
  askRight("verfil");
  main.click("Stammdaten");
  willCancelLogin(user);
  main.within("startbutton").click("Filialen");
  EXPECT_FALSE(findWindow("filialen"));
  willLogIn(user);
  // The group opened by Stammdaten is still unfolded after the refused login, so the entry is
  // clicked again directly.
  main.within("startbutton").click("Filialen");
  EXPECT_TRUE(findWindow("filialen"));
}

TEST_F(MainWindowWalk, TheDesktopOffersOpenWindowsAndHelpOnTheShownOrder) {
  // The help text checked below speaks of a right and a left device, so the shown order has to be
  // one for hearing aids.
  ASSERT_TRUE(showOnDesktop(100001, {OrderKind::HearingAids, 10002}));
  const Screen desk = window("desktop");
  EXPECT_FALSE(desk.isVisible("cmdfirmen"));
  user.inDialog("help", [](Screen help) {
    EXPECT_THAT(help.text("edtinfo"), HasText("das rechte und das linke Gerät"));
    help.click("zurück");
  });
  desk.click("cmdHilfe");

  // Lieferanten is opened first, so that it is not the latest window when its button is clicked. A
  // button that merely went back to the last window would fail the final check.
  page("Verwaltung").click("Lieferanten");
  page("Verwaltung").click("Mitarbeiter");
  page("Buchhaltung").click("Mahnungen");
  showDesk(windows::desktop);
  settle();
  desk.picture("desktop-with-open-window");
  desk.click("cmdfirmen");
  EXPECT_EQ(Form::active(), findWindow("firmen"));
}

}  // namespace
