#include "data/tables/optics/prtrefday.h"
#include "desktop/commands/tests/stand_in.h"
#include "desktop/overview/windows/event_grid.h"
#include "desktop/shell/tests/desktop_test.h"
#include "frame/contracts/contactlenses.h"
#include "frame/contracts/customers.h"

namespace desktop {
namespace {

class Overview : public ShellTest {
 protected:
  // The setting is made before show. The button is clicked just when the overview is not up yet,
  // so the helper works with either starting view.
  GridDriver showOverview(qint64 kd_nr = huber) {
    oSettings.yolproject = 1;
    show(kd_nr);
    if (!desk().schemata) screen.click("cmdAnsicht");
    return screen.grid("grdAuftrListe");
  }
};

TEST_F(Overview, ListsTheHistoryAndLeadsBackToAnOrder) {
  const GridDriver grid = showOverview();
  screen.picture("overview");
  const QString events = grid.column("Vorgang").join('|');
  // Together these cover the kinds of events except the repurchase, and both an open and a paid
  // sale.
  for (const char* text : {"OFFEN ", "650,00", "Bez.: ", "Status: ", "BRILLE 2 -",
                           "LINSE : ", "Hörgerät : ", "ANPASSUNG : ", "PROBE", "KONTROLLE", "REFRAKTION : "}) {
    EXPECT_THAT(events, HasText(text));
  }
  // From pairRow: cylinder, axis, pd and addition. The last two are four characters wide, which
  // leaves the pd one decimal.
  EXPECT_THAT(grid.column("Werte").join('|'), HasText("-0,50 090 31,5 2,50"));

  grid.choose("LINSE : ");
  screen.picture("overview_lenses");
  grid.click("Auftrag");
  EXPECT_FALSE(desk().schemata);
  EXPECT_TRUE(desk().order() == lenses);
}

TEST_F(Overview, FollowsTheFilterAndTheCustomer) {
  const GridDriver grid = showOverview();
  screen.choose("optShowWhat", "Refr.");
  EXPECT_EQ(grid.rows().size(), 2);
  // The filter for refractions is still on, and a customer without events gets the placeholder
  // row. Opening that row must leave the overview up.
  desk().navigation.seek(withoutOrders);
  settle();
  EXPECT_EQ(grid.column("Vorgang"), QStringList{"keine Aufträge"});
  grid.click("öffnen");
  EXPECT_TRUE(desk().schemata);
}

TEST_F(Overview, OpensAControlAndStoresItsRemark) {
  StandIn control(windows::prtkontrl);
  StandIn memo(windows::memos);
  // Plays the user who types into the memo window: the text goes through the cursor and field that
  // the call was given.
  memo.whileOpen = [&] { memo.calls.back().cursor.setValue(memo.calls.back().field, "Sitzt locker"); };
  const GridDriver grid = showOverview();
  grid.choose("KONTROLLE").click("öffnen");
  // Stops the test if there was no call, as the next line reads the first one.
  ASSERT_EQ(control.calls.size(), 1u);
  EXPECT_EQ(control.calls[0].cont_nr, "1");

  grid.choose("KONTROLLE").click("Memo").keys("x");
  EXPECT_EQ(grid.cell("Memo"), "Sitzt locker");
}

TEST_F(Overview, OpensTheRefractionOfItsRow) {
  // The row is found by its date and time, joined with a hyphen as dateLine does.
  showOverview().choose("16.02.2024-13:20").click("öffnen");
  EXPECT_EQ(window("prtrefraktion").text("r_sph"), "+1,25");
}

TEST_F(Overview, ZorkinChangesARefractionBelowTheList) {
  oSettings.ClientToCode = "ZORKIN";
  oSettings.store(&Settings::startansicht, QString("1"));
  const GridDriver grid = showOverview();
  const Screen pages = screen.within("Pageframe1");
  grid.choose("16.02.2024-13:20");
  EXPECT_EQ(pages.text("r_sph"), "+1,25");
  screen.picture("overview_with_refraction");
  pages.type("r_sph", "2");
  // Choosing another row is what stores the changed sphere, so the query at the end finds 2 in
  // place of 1.25.
  grid.choose("KONTROLLE");
  EXPECT_EQ(screen.get<Pages>("Pageframe1").currentIndex(), 4);
  EXPECT_EQ(session.rows<Prtrefday>(Prtrefday::refday_nr == "1").max(Prtrefday::r_sph), 2);
}

TEST_F(Overview, TheCompactFormAddsUpAndOffersTheLensData) {
  qint64 edited = 0;
  auto* compact = new CompactOverview([&](qint64 lf_nr) { edited = lf_nr; });
  const Screen form = host(compact);
  const auto order = stored<Cauftrag>(lenses);
  // Fittings and refractions carry no prices, so the sum is that of the two lenses of the one
  // order.
  EXPECT_EQ(compact->showauftrage(session, huber, {.kinds = "CAR"}),
            order[Cauftrag::pr_cl_re] + order[Cauftrag::pr_cl_li]);
  settle();
  form.picture("compact_overview");
  user.willChoose({"Linsendaten bearbeiten"});
  form.grid("grdAuftrListe").rightClick("VERKAUF", "Kunde");
  EXPECT_EQ(edited, lenses.lf_nr);

  // The default kinds include protocols, but Open lets just sales through. One unpaid sale
  // remains, with dots in place of its date.
  compact->showauftrage(session, huber, {.paid = EventFilter::Paid::Open});
  settle();
  EXPECT_EQ(form.grid("grdAuftrListe").column("Bezahlt / Werte"), QStringList{".  ."});
}

}  // namespace
}  // namespace desktop
