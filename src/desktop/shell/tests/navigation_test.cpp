/*
 * Checks how the desktop moves between orders and customers, and what showing one of them causes
 * in the database. Tabs are tested through their captions and through `desk().order()`, which must
 * agree. Other tests count statements or read tables such as `Konto` and `Letztdat`, because
 * showing a customer also repairs records, rebuilds positions and notes the visit.
 */
#include "data/tables/accounts/konto.h"
#include "data/tables/desktop/letztdat.h"
#include "data/tables/desktop/windowset.h"
#include "data/tables/orders/spectacle_fields.h"
#include "data/tables/suppliers/bestell.h"
#include "desktop/shell/rules/lens_order_status.h"
#include "desktop/shell/tests/desktop_test.h"
#include "frame/contracts/frame.h"
#include "shop/statement_log.h"

namespace desktop {
namespace {

using DesktopTabs = ShellTest;
using DesktopNavigation = ShellTest;

TEST_F(DesktopTabs, EachOrderHasItsTabTheNewestFirst) {
  oSettings.OrdReiter = 1;
  show();
  EXPECT_EQ(tabs(), (QStringList{"11.03.26", "18.09.25", "10.02.25", "16.02.24"}));
  // The colours are only compared with each other, so the theme may change them.
  EXPECT_NE(tabBar().tabTextColor(0), tabBar().tabTextColor(1));
  screen.page("10.02.25");
  EXPECT_EQ(desk().order(), lenses);
  EXPECT_EQ(desk().cauftrag[Cauftrag::lf_nr], lenses.lf_nr);
  // Only the cursor of the shown order's kind holds a row. With lenses shown, the spectacle cursor
  // is at its end.
  EXPECT_TRUE(desk().auftrag.eof());

  oSettings.OrdReiter = 3;
  // The new caption style takes effect at a refresh, which must keep the chosen order.
  desk().navigation.refreshform();
  EXPECT_EQ(tabs().at(0), "Linz - 11.03.26");
  EXPECT_EQ(desk().order(), lenses);

  desk().navigation.seek(withoutOrders);
  // A customer without orders still has one tab, but no order behind it.
  EXPECT_EQ(tabs(), QStringList{"Kundenkonto Übersicht"});
  EXPECT_FALSE(desk().order());
}

TEST_F(DesktopTabs, TheWindowOfTabsMovesByOneAndReachesAnyOrder) {
  oSettings.OrdReiter = 1;
  oSettings.store(&Settings::zeigauftr, 3);
  show();
  // Three of the four orders fit in the row of tabs. Three clicks reach the oldest, and the fourth
  // must change nothing.
  for (int click = 0; click < 4; ++click) screen.click("cmdVor");
  EXPECT_EQ(tabs(), (QStringList{"18.09.25", "10.02.25", "16.02.24"}));
  EXPECT_EQ(desk().order(), paidSpectacles);
  for (int click = 0; click < 3; ++click) screen.click("cmdTabBack");
  EXPECT_EQ(desk().order(), openSpectacles);
  EXPECT_EQ(desk().tabs.movepage(), 0);

  ASSERT_TRUE(showOnDesktop(100009));  // two orders
  screen.click("cmdVor");
  screen.click("cmdVor");
  // Both orders fit in the row, so it must not move at all.
  EXPECT_EQ(desk().tabs.movepage(), 0);

  // The oldest order lies outside the first three tabs, so the row has to move to show it.
  EXPECT_TRUE(showOnDesktop(huber, paidSpectacles));
  EXPECT_EQ(tabBar().tabText(tabBar().currentIndex()).right(8), "16.02.24");
  // Without a kind the number alone is looked for, and none of Huber's orders has this one.
  EXPECT_FALSE(showOnDesktop(huber, {OrderKind::None, 100002}));
}

TEST_F(DesktopTabs, TheTabOfAnOrderDeletedElsewhereLeadsToOneThatExists) {
  show();
  // The tab is still there when it is clicked, so the desktop finds out only then that its order
  // is gone.
  session.rows<Auftrag>(Auftrag::lf_nr == paidSpectacles.lf_nr).remove();
  screen.page("16.02.24");
  EXPECT_EQ(tabs().size(), 3);
  EXPECT_EQ(desk().order(), openSpectacles);
}

TEST_F(DesktopTabs, ThePositionsFollowWhatAnotherWorkstationChangedInTheOrderAtTheNextShowing) {
  show();
  const Condition isOrder = OrderKey::lf_nr == openSpectacles.lf_nr;
  const auto frame = [&] {
    return session.rows<Konto>(Konto::lf_nr == openSpectacles.lf_nr && Konto::pos_typ == "01");
  };
  // Makes sure that 177 is not there beforehand, or the check below would prove nothing.
  ASSERT_NE(frame().sum(Konto::preis), 177);
  session.rows<Aufpreis>(isOrder).update({Aufpreis::pr_f1.to(177)});
  session.rows<Auftrag>(isOrder).update({Auftrag::datum.to(today().addDays(-3))});
  desk().navigation.refreshform();
  EXPECT_EQ(desk().aufpreis[Aufpreis::pr_f1], 177);
  EXPECT_EQ(frame().sum(Konto::preis), 177);
  EXPECT_EQ(frame().max(Konto::kaufdat), today().addDays(-3));
}

// The first pair is left at zero and the second gets values of its own, while the supplier lines
// offer 3 for both. Only the first may be refilled: `l_sph` becomes 3 and `l2_sph` stays 1. The
// removed frame record must also be there again.
TEST_F(DesktopTabs, ShowingASpectacleOrderMendsItsRecordsAndRefillsOnlyAnEmptyPair) {
  const Condition isOrder = OrderKey::lf_nr == openSpectacles.lf_nr;
  std::vector<Assignment> none;
  for (const EyeFields& eye : allEyeFields)
    none.insert(none.end(), {eye.sphere.to(0), eye.cylinder.to(0), eye.axis.to(0)});
  session.rows<Auftrag>(isOrder).update(none);
  session.rows<Auftrag>(isOrder).update({Auftrag::r2_sph.to(-1), Auftrag::l2_sph.to(1)});
  session.rows<Auffssg>(isOrder).remove();
  session.rows<Bestell>(Bestell::lf_nr == openSpectacles.lf_nr).remove();
  for (const int pair : {1, 2}) {
    session.insert(
        Row<Bestell>({Bestell::lf_nr.to(openSpectacles.lf_nr), Bestell::brille.to(pair), Bestell::lsphaere.to(3)}));
  }
  show();
  EXPECT_EQ(stored<Auftrag>(openSpectacles)[Auftrag::l_sph], 3);
  EXPECT_EQ(stored<Auftrag>(openSpectacles)[Auftrag::l2_sph], 1);
  EXPECT_EQ(stored<Auffssg>(openSpectacles)[Auffssg::kd_nr], huber);
}

TEST_F(DesktopTabs, TheLensStatusFollowsTheOrderLine) {
  const std::pair<qint64, const char*> cases[] = {
      {100012, "Offen"}, {100009, "Bestellt"}, {100008, "Geliefert"}, {100011, "----"}};
  for (const auto& [order, text] : cases) EXPECT_EQ(setbestellstatus(session, order, Pair::First).text, text);
  EXPECT_EQ(setbestellstatus(session, 100008, Pair::First).date,
            session.rows<Bestell>(Bestell::lf_nr == 100008).max(Bestell::liefdat));
}

TEST_F(DesktopNavigation, StepsByNameWithinTheBranchesAndStopsAtTheEnds) {
  oSettings.store(&Settings::FilFilter, "2, 3");
  show(200003);  // Bauer
  screen.click("cmdPrior");
  // The first customer by name within the chosen branches is shown, so stepping back stays on him.
  EXPECT_EQ(desk().kd_nr(), 200003);
  screen.click("cmdNext");
  EXPECT_EQ(screen.text("tsheadlinelabel1"), "Köck Verena");
  // Huber is outside the chosen branches. The search fails and leaves the shown customer alone.
  EXPECT_FALSE(desk().navigation.seek(huber));
  EXPECT_EQ(desk().kd_nr(), 200004);
}

TEST_F(DesktopNavigation, OpensOnTheCustomerAskedForWithinTheBranchesOrNot) {
  oSettings.store(&Settings::FilFilter, "2, 3");
  // Opening is less strict than seeking: Huber is shown in spite of the filter. A number that does
  // not exist leads to the first customer within the branches.
  const std::pair<qint64, qint64> cases[] = {{200004, 200004}, {huber, huber}, {999999, 200003}};
  for (const auto& [asked, shown] : cases) {
    show(asked);
    EXPECT_EQ(desk().kd_nr(), shown) << asked;
    screen.close();
  }
}

TEST_F(DesktopNavigation, OpeningAndClosingReadTheCustomerAndTheWindowsPlaceOnce) {
  // The first round stores the window's place, so that the counted round finds a row and
  // overwrites it.
  show();
  screen.close();
  const StatementLog log(session);
  show(withoutOrders);
  EXPECT_EQ(log.readsOf("stamm"), 1);
  screen.close();
  // Found when the window opens, and the row stored over when it closes.
  EXPECT_EQ(log.readsOf("windowset"), 2);
  EXPECT_EQ(session.rows<Windowset>().count(), 1);
}

TEST_F(DesktopNavigation, SeekingRemembersTheCustomerAndGreetsOnHisBirthday) {
  show();
  showOnDesktop(100006);
  EXPECT_EQ(user.told(), "Alles Gute zum Geburtstag");
  showOnDesktop(huber, lenses);
  const Rows<Letztdat> recent =
      session.rows<Letztdat>(Letztdat::filiale == 1).orderBy({Letztdat::visit.descending()}).all();
  EXPECT_EQ(recent.at(0)[Letztdat::auftrdat], today().addDays(-400));
  EXPECT_EQ(recent.at(1)[Letztdat::name], "Öllinger");
  // Huber stands in the list twice, since a visit is only compared with the latest one. Öllinger
  // came between, so his return takes a new place.
  EXPECT_EQ(recent.at(2)[Letztdat::kd_nr], huber);
}

TEST_F(DesktopNavigation, TheMemoOpensForAnotherCustomerWithARemark) {
  session.rows<Stamm>().update({Stamm::bbem.to(""), Stamm::cbem.to(""), Stamm::hbem.to("")});
  session.rows<Stamm>(Stamm::kd_nr == 100002).update({Stamm::hbem.to("laut sprechen")});
  oSettings.store(&Settings::memopen, "2");
  show();
  user.cancelsTheRest();
  int requests = 0;
  desk().memoRequested.listen(screen.widget(), [&] { ++requests; });
  // The first customer has no remark, the second has one, and the third call shows the same
  // customer again. That makes one request.
  for (const qint64 kd_nr : {100003, 100002, 100002}) desk().navigation.seek(kd_nr);
  EXPECT_EQ(requests, 1);
}

TEST_F(DesktopNavigation, ReopensOnTheSameCustomerAndInTheSamePlace) {
  show(100004);
  screen.widget()->setGeometry(20, 30, 1400, 800);
  screen.click("cmdClose");
  // With no customer named, the desktop returns to the one shown last.
  show(0);
  EXPECT_EQ(desk().kd_nr(), 100004);
  EXPECT_EQ(screen.widget()->geometry(), QRect(20, 30, 1400, 800));
}

TEST_F(DesktopNavigation, BackSavesAndBringsTheCallerForward) {
  const Screen caller = open(windows::filialen);
  show();
  desk().editing.toggleOrderEdit();
  screen.click("cmdBack");
  EXPECT_FALSE(desk().editsOrder());
  EXPECT_EQ(Form::active(), caller.widget());
  // Going back only changes the active window; the desktop stays open behind the caller.
  EXPECT_TRUE(screen.isOpen());
}

}  // namespace
}  // namespace desktop
