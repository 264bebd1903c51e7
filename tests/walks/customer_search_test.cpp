/*
 * Checks that a customer found or added in the search dialog reaches the window that asked: the
 * desktop, the main window or the register. The helpers merely queue what the user will do in the
 * dialogs; the test then presses the key or button that opens them. Results are read from the
 * desktop contract, the main window's grid or the headline.
 */
#include "core/settings.h"
#include "data/tables/customers/stamm.h"
#include "driver/window_test.h"
#include "frame/contracts/desktop.h"
#include "frame/contracts/frame.h"
#include "frame/contracts/money.h"

namespace {

class CustomerSearchWalk : public WindowTest {
 protected:
  void willTake(const QString& name) {
    // The name is captured by value because these steps run later, when the helper has already
    // returned.
    user.inDialog("findcustomer", [name](Screen search) {
      search.type("txtSeek", name, Qt::Key_Return);
      // The first Return may already have taken the customer and closed the search; a second one
      // is pressed just when the dialog is still open.
      if (search.isOpen()) search.press(Qt::Key_Return);
    });
  }
  void willAdd(const QString& name) {
    user.inDialog("custadd", [name](Screen form) {
      form.type("name", name);
      form.click("Speichern");
    });
  }
  void willAddFromSearch(const QString& name) {
    user.inDialog("findcustomer", [](Screen search) { search.click("neuen Kunden anlegen"); });
    // Both dialogs are prepared before either opens, since the click in the search leads straight
    // on to the form.
    willAdd(name);
  }
  // The number of a new customer is not known beforehand, so it is looked up by name. `value()`
  // needs the row to exist: call this after the form was saved.
  qint64 numberOf(const QString& name) { return session.find<Stamm>(Stamm::name == name).value()[Stamm::kd_nr]; }
};

TEST_F(CustomerSearchWalk, TheDesktopShowsWhatTheSearchHasFound) {
  const Screen desk = open(windows::desktop, {100020});
  willTake("müller sab");
  desk.press(Qt::CTRL | Qt::Key_F);
  EXPECT_EQ(oDesktop()->shownCustomer(), 100005);

  user.inDialog("findcustomer", [](Screen search) { search.click("zurück"); });
  desk.press(Qt::CTRL | Qt::Key_F);
  EXPECT_EQ(oDesktop()->shownCustomer(), 100005);

  // The digits after 999 are 100001, and the desktop must then show both that customer and the
  // spectacles order of that number.
  willTake("999100001");
  desk.press(Qt::CTRL | Qt::Key_F);
  EXPECT_EQ(oDesktop()->shownCustomer(), 100001);
  EXPECT_EQ(oDesktop()->shownOrder(), (OrderRef{OrderKind::Spectacles, 100001}));
}

TEST_F(CustomerSearchWalk, TheDesktopShowsANewCustomer) {
  const Screen desk = open(windows::desktop, {100020});
  willAdd("Zauner");
  desk.click("neuer Kunde");
  EXPECT_EQ(oDesktop()->shownCustomer(), numberOf("Zauner"));

  willAddFromSearch("Zechner");
  desk.press(Qt::CTRL | Qt::Key_F);
  EXPECT_EQ(oDesktop()->shownCustomer(), numberOf("Zechner"));
}

TEST_F(CustomerSearchWalk, TheMainWindowChoosesOrAddsACustomer) {
  const Screen main = open(windows::launcher);
  willTake("pichler");
  main.click("Kunde wählen/neu");
  EXPECT_EQ(main.grid("grdClient").currentRow(), "Pichler Stefan");

  willAddFromSearch("Zauner");
  main.click("Kunde wählen/neu");
  EXPECT_EQ(main.grid("grdClient").currentRow(), "Zauner");
}

TEST_F(CustomerSearchWalk, TheMenusCustomerDesktopShowsTheCustomerChosenInTheMainWindow) {
  oSettings.store(&Settings::CustomerId, 200004);  // of the other branch, shown last here
  const Screen main = open(windows::launcher);
  const Screen menu = main.within("startbutton");
  willTake("pichler");
  main.click("Kunde wählen/neu");
  menu.click("Kundenverwaltung");
  // The customer chosen in the main window wins over the 200004 stored as the last one.
  EXPECT_EQ(oDesktop()->shownCustomer(), 100009);
  EXPECT_EQ(window("desktop").text("tsheadlinelabel1"), "Pichler Stefan DI");

  window("desktop").click("zurück");
  willAddFromSearch("Zauner");
  main.click("Kunde wählen/neu");
  menu.click("Kundenverwaltung");
  EXPECT_EQ(oDesktop()->shownCustomer(), numberOf("Zauner"));

  // Asked for no one, it shows the last customer and says so.
  window("desktop").close();
  // Stored again so that this part does not depend on what the customers shown above left in the
  // setting.
  oSettings.store(&Settings::CustomerId, 200004);
  main.click("Hauptmenü");
  menu.click("Kundenverwaltung");
  EXPECT_EQ(oDesktop()->shownCustomer(), 200004);
  EXPECT_EQ(window("desktop").text("tsheadlinelabel1"), "Zuletzt bearbeitet: Köck Verena, Filiale 2");
  window("desktop").picture("desktop-zuletzt-bearbeitet");
  // Going forward and back ends on the same customer, but now by choice, so the headline loses its
  // "Zuletzt bearbeitet" and the branch.
  window("desktop").click("cmdNext");
  window("desktop").click("cmdPrior");
  EXPECT_EQ(window("desktop").text("tsheadlinelabel1"), "Köck Verena") << "now shown by choice";

  // A workstation that has shown nobody opens on the first customer by name, and claims no last one.
  window("desktop").close();
  oSettings.store(&Settings::CustomerId, 0);
  main.click("Hauptmenü");
  menu.click("Kundenverwaltung");
  EXPECT_NE(oDesktop()->shownCustomer(), 0);
  EXPECT_THAT(window("desktop").text("tsheadlinelabel1"), testing::Not(HasText("Zuletzt bearbeitet")));
}

TEST_F(CustomerSearchWalk, TheRegisterTakesARepurchaseOnItsReceipt) {
  const Screen till = open(windows::dIzaraZiDuviz);
  user.inDialog("findcustomer", [](Screen search) {
    // No Return here, unlike in `willTake`: the search has to stay open for "Nachkauf" and the
    // quantity.
    search.typeOnly("txtSeek", "müller sab");
    search.click("Nachkauf");
    search.type("stk_r", "4");
    search.click("cmdok");
  });
  till.click("cmdKunde");
  EXPECT_THAT(till.text("lblKunde"), HasText("Müller"));
  EXPECT_THAT(till.texts(), HasText("252,00"));
}

}  // namespace
