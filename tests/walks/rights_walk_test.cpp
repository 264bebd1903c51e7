#include <QtWidgets>

#include "core/clock.h"
#include "core/settings.h"
#include "data/tables/customers/stamm.h"
#include "data/tables/money/buch.h"
#include "driver/rights.h"
#include "driver/window_test.h"
#include "frame/contracts/frame.h"
#include "frame/contracts/money.h"
#include "frame/contracts/staff.h"
#include "frame/contracts/stock.h"

namespace {

/// Every way to what a right guards, taken with the right switched on and the login cancelled. A guarded dialog that
/// opened all the same would come unannounced and fail the test; the rest is seen in what the windows show.
class RightsWalk : public WindowTest {
 protected:
  Screen page(const QString& caption) {
    main.page(caption);
    settle();
    return Screen(main.get<QTabWidget>("pgfExtras").currentWidget());
  }

  const Screen main = open(windows::launcher);
};

void addsANewCustomer(Screen search) {
  search.click("neuen Kunden anlegen");
  if (search.isOpen()) search.click("zurück");
}

struct Way {
  const char* name;
  const char* right;
  /// Takes the way and answers whether the user was kept out.
  std::function<bool()> keptOut;
  /// Announces the dialogs that come before the login.
  std::function<void()> before = [] {};
};

TEST_F(RightsWalk, EveryWayAsksTheRightOfWhatItLeadsTo) {
  session.insert<Buch>({Buch::datum.to(today()), Buch::filiale.to(oSettings.ShopNumber), Buch::text.to("Porto"),
                        Buch::soll.to(Decimal(5))});
  const auto customers = [this] { return session.rows<Stamm>().count(); };
  const qint64 before = customers();
  const auto told = [this](const char* text) { return user.told().contains(text); };
  const std::vector<Way> ways{
      {"opening hours from the employee window", "progeinst",
       [&] {
         open(windows::employee).click("Öffnungszeiten");
         return !findWindow("timeopen");
       }},
      {"opening hours from the settings page", "progeinst",
       [&] {
         page("Einstellungen").click("Öffnungszeiten");
         return !findWindow("timeopen");
       }},
      {"an expense at the register", "editbuch",
       [&] {
         user.willChoose({"Ausgabe buchen"});
         open(windows::dIzaraZiDuviz).click("Kassabuch");
         return !findWindow("ausgabe");
       }},
      {"an expense in the cash book", "editbuch",
       [&] {
         open(windows::deskkabu).click("Ausgaben");
         return !findWindow("ausgabe");
       }},
      {"the note of a cash-book entry", "editbuch",
       [&] {
         window("deskkabu").grid("grdBuch").choose("Porto").click("Notiz");
         return !findWindow("memos");
       }},
      {"a new customer from the main window's choice", "newkun",
       [&] {
         main.click("Kunde wählen/neu");
         return customers() == before;
       },
       [this] { user.inDialog("findcustomer", addsANewCustomer); }},
      {"a new customer from the register's search", "newkun",
       [&] {
         window("dIzaraZiDuviz").click("cmdKunde");
         return customers() == before;
       },
       [this] { user.inDialog("findcustomer", addsANewCustomer); }},
      {"the open invoices of the main window", "rechsicht",
       [&] {
         main.click("Offene Posten");
         return !main.isVisible("grdRechnung");
       }},
      {"a portal catalogue from the orders page", "lieferant",
       [&] {
         page("Bestellungen").click("Portal - Brillenfassungen");
         return !told("UserId");
       }},
      {"the portal's login from the orders page", "lieferant",
       [&] {
         page("Bestellungen").click("Einstellungen Portaldaten");
         return !findWindow("portaldata");
       }},
      {"another branch's labels", "lagprtfil",
       [&] {
         const Screen labels = open(windows::etiketten, {StockKind::Frames});
         const QString own = labels.text("comboFiliale");
         labels.choose("comboFiliale", "Alle Filialen");
         return labels.text("comboFiliale") == own;
       }},
  };
  for (const Way& way : ways) {
    askRight(way.right);
    way.before();
    willCancelLogin(user);
    EXPECT_TRUE(way.keptOut()) << way.name;
    user.told();
  }
}

TEST_F(RightsWalk, FiledLabelsOfAnotherBranchAskBothRights) {
  for (const char* right : {"lagprtfil", "etinach"}) askRight(right);
  const Screen labels = open(windows::etiketten, {StockKind::Frames});
  willLogIn(user);
  labels.choose("optStatus", "abgelegte Etiketten");
  willCancelLogin(user);
  labels.choose("comboFiliale", "Alle Filialen");
  EXPECT_NE(labels.text("comboFiliale"), "Alle Filialen") << "the filed labels of all branches need \"etinach\"";
  willLogIn(user);
  labels.choose("comboFiliale", "Alle Filialen");
  EXPECT_EQ(labels.text("comboFiliale"), "Alle Filialen");
  labels.choose("optStatus", "vorhandene Etiketten");
  EXPECT_EQ(labels.text("comboFiliale"), "Alle Filialen") << "held already";
}

TEST_F(RightsWalk, YolInternClosesWhenTheMainWindowShowsAnotherPage) {
  askRight("zelto");
  willLogIn(user);
  page("Einstellungen");
  auto& tabs = main.get<QTabWidget>("Tspageframe1");
  tabs.setCurrentIndex(2);
  ASSERT_EQ(tabs.currentIndex(), 2);
  page("Verwaltung");
  page("Einstellungen");
  EXPECT_EQ(tabs.currentIndex(), 0) << "another way back in would show the internal page unasked";

  willCancelLogin(user);
  tabs.setCurrentIndex(2);
  EXPECT_EQ(tabs.currentIndex(), 0);
}

}  // namespace
