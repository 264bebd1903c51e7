#include "data/tables/customers/stamm.h"
#include "driver/window_test.h"
#include "frame/contracts/desktop.h"
#include "frame/contracts/frame.h"

namespace {

class CustomerSearchWalk : public WindowTest {
 protected:
  static CustomerDesktop& shown() { return dynamic_cast<CustomerDesktop&>(*findWindow(windows::desktop.name)); }

  void willTake(const QString& name) {
    user.inDialog("findcustomer", [name](Screen search) {
      search.type("txtSeek", name, Qt::Key_Return);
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
    willAdd(name);
  }
  qint64 numberOf(const QString& name) { return session.find<Stamm>(Stamm::name == name).value()[Stamm::kd_nr]; }
};

TEST_F(CustomerSearchWalk, TheDesktopShowsWhatTheSearchHasFound) {
  const Screen desk = open(windows::desktop, {100020});
  willTake("müller sab");
  desk.press(Qt::CTRL | Qt::Key_F);
  EXPECT_EQ(shown().shownCustomer(), 100005);

  user.inDialog("findcustomer", [](Screen search) { search.click("zurück"); });
  desk.press(Qt::CTRL | Qt::Key_F);
  EXPECT_EQ(shown().shownCustomer(), 100005);

  willTake("999100001");
  desk.press(Qt::CTRL | Qt::Key_F);
  EXPECT_EQ(shown().shownCustomer(), 100001);
  EXPECT_EQ(shown().shownOrder(), (OrderRef{OrderKind::Spectacles, 100001}));
}

TEST_F(CustomerSearchWalk, TheDesktopShowsANewCustomer) {
  const Screen desk = open(windows::desktop, {100020});
  willAdd("Zauner");
  desk.click("neuer Kunde");
  EXPECT_EQ(shown().shownCustomer(), numberOf("Zauner"));

  willAddFromSearch("Zechner");
  desk.press(Qt::CTRL | Qt::Key_F);
  EXPECT_EQ(shown().shownCustomer(), numberOf("Zechner"));
}

TEST_F(CustomerSearchWalk, TheMainWindowChoosesOrAddsACustomer) {
  const Screen main = open(windows::launcher);
  willTake("pichler");
  main.click("Kunde wählen/neu");
  EXPECT_THAT(main.texts(), HasText("Pichler"));

  willAddFromSearch("Zauner");
  main.click("Kunde wählen/neu");
  EXPECT_THAT(main.texts(), HasText("Zauner"));
}

}  // namespace
