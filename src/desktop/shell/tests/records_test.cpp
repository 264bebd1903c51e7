/*
 * Checks what creating and deleting orders does to the stored rows. Most creation tests click
 * through the new-order menu with choose, while the lens and hearing aid cases call addOrder
 * directly; the new order is then read back and compared with its source or with fixed values. The
 * deletion tests pick a scope in the delete dialog through remove, or call deleteRecords to see it
 * refuse. Answers and dialog handlers are queued before the action that needs them.
 */
#include "data/tables/accounts/aktiv.h"
#include "data/tables/contactlenses/clpflege.h"
#include "data/tables/optics/prtrefday.h"
#include "data/tables/optics/prtrefrak.h"
#include "desktop/shell/rules/deletion.h"
#include "desktop/shell/rules/new_order.h"
#include "desktop/shell/tests/desktop_test.h"

namespace desktop {
namespace {

class NewOrders : public ShellTest {
 protected:
  // The path must be queued before the click that asks for it. The result is whatever order is
  // shown afterwards, so when nothing was created it is still the old one.
  OrderRef choose(const QStringList& path) {
    user.willChoose(path);
    screen.click("cmdNew");
    return desk().order();
  }
};

TEST_F(NewOrders, ASpectacleOrderWithDioptresAdoptsLooseRefractions) {
  // This refraction is given a customer but no order number. The two day rows hang on it by
  // refrak_nr.
  const auto loose = session.insert(Row<Prtrefrak>({Prtrefrak::kd_nr.to(huber)}));
  // An autorefractor's reading and the subjective refraction.
  for (const QString kind : {"Objektive Refraktion", "Subjektive Refraktion"})
    session.insert(Row<Prtrefday>({Prtrefday::refrak_nr.to(loose[Prtrefrak::refrak_nr]), Prtrefday::refart.to(kind)}));
  // Read before the new order exists, since its date is later expected as the customer's letztdat.
  const Row<Auftrag> earlier = stored<Auftrag>(openSpectacles);
  oSettings.SuperUserName = "EL";
  show();
  const OrderRef order = choose({"Brille", "mit Dioptrien"});

  ASSERT_NE(order, openSpectacles);
  EXPECT_EQ(tabs().size(), 5);
  const Row<Auftrag> added = stored<Auftrag>(order);
  EXPECT_EQ(added[Auftrag::name], "Huber Franz");
  EXPECT_EQ(added[Auftrag::verkaufer], "EL");
  EXPECT_EQ(added[Auftrag::l_sph], earlier[Auftrag::l_sph]);
  // Only the dioptres come along: l_sph equals the earlier value, while the frame is empty and its
  // price 0.
  EXPECT_EQ(added[Auftrag::fassg_1], "");
  EXPECT_EQ(stored<Aufpreis>(order)[Aufpreis::pr_f1], 0);
  EXPECT_EQ(stored<Auffssg>(order)[Auffssg::kd_nr], huber);
  // Both day rows must now carry the new order's number. Matching refrak_nr alone would prove
  // nothing, as they had that from the start.
  EXPECT_EQ(
      session.rows<Prtrefday>(Prtrefday::refrak_nr == loose[Prtrefrak::refrak_nr] && Prtrefday::lf_nr == order.lf_nr)
          .count(),
      2);
  EXPECT_EQ(session.rows<Prtrefrak>(Prtrefrak::lf_nr == order.lf_nr).count(), 1);
  EXPECT_EQ(stored<Aktiv>(order)[Aktiv::kd_nr], huber);
  EXPECT_EQ(customer()[Stamm::brvon], 3);
  EXPECT_EQ(customer()[Stamm::besuchdat], today());
  EXPECT_EQ(customer()[Stamm::letztdat], earlier[Auftrag::datum]);
}

TEST_F(NewOrders, AFullCopyLeavesDatePaymentDepositAndStockFrameBehind) {
  // Gives the source a deposit of 50, so that the 0 expected in the copy shows it was left out and
  // not merely missing from the source.
  session.rows<Aufpreis>(Aufpreis::lf_nr == paidSpectacles.lf_nr).update({Aufpreis::anzhlg.to(50)});
  show(huber, paidSpectacles);
  const OrderRef order = choose({"Reklamation", "Brille", "mit Daten und Preisen"});
  const Row<Auftrag> added = stored<Auftrag>(order);
  EXPECT_EQ(added[Auftrag::reklamatio], "REKLAMATION");
  EXPECT_EQ(added[Auftrag::glaser_2], stored<Auftrag>(paidSpectacles)[Auftrag::glaser_2]);
  EXPECT_EQ(added[Auftrag::datum], today());
  EXPECT_EQ(added[Auftrag::datumrech], QDate());
  EXPECT_EQ(added[Auftrag::zahlcode], "");
  EXPECT_EQ(stored<Aufpreis>(order)[Aufpreis::pr_f1], stored<Aufpreis>(paidSpectacles)[Aufpreis::pr_f1]);
  EXPECT_EQ(stored<Aufpreis>(order)[Aufpreis::anzhlg], 0);
  EXPECT_EQ(stored<Auffssg>(order)[Auffssg::ko1fanum], 0);
}

TEST_F(NewOrders, TheCopyPanelCopiesWhatIsTicked) {
  show(huber, paidSpectacles);
  // The handler runs when the dialog opens, which happens inside choose below, so it has to be
  // registered first.
  user.inDialog("newbrille", [](Screen panel) {
    // Ticking the whole pair also ticks its parts, which is why the left lens can then be taken
    // out alone: glaser_1 is copied and glaser_l1 stays empty.
    panel.tick("Brille 1 komplett");
    EXPECT_TRUE(panel.isChecked("Dioptrien Brille 1 links"));
    panel.tick("Glasdaten Brille 1 links", false);
    panel.click("neuer Auftrag");
  });
  const OrderRef order = choose({"Brille", "individuelle"});
  const Row<Auftrag> earlier = stored<Auftrag>(paidSpectacles);
  const Row<Auftrag> added = stored<Auftrag>(order);
  EXPECT_EQ(added[Auftrag::glaser_1], earlier[Auftrag::glaser_1]);
  EXPECT_EQ(added[Auftrag::r_sph], earlier[Auftrag::r_sph]);
  // The joined text is empty only if both fields are, so one comparison covers the two.
  EXPECT_EQ(added[Auftrag::glaser_l1] + added[Auftrag::fassg_2], "");
  EXPECT_EQ(stored<Aufpreis>(order)[Aufpreis::pr_gr1], stored<Aufpreis>(paidSpectacles)[Aufpreis::pr_gr1]);
  EXPECT_EQ(stored<Aufpreis>(order)[Aufpreis::pr_gr2], 0);
}

TEST_F(NewOrders, LensAndHearingAidOrdersCopyByTheirChoices) {
  // Fills each compared field of the source, so an empty value in a copy means that it was not
  // taken over. The charger C1 appears in none of the expected texts, not even for
  // Copy::Everything.
  session.rows<Cauftrag>(Cauftrag::lf_nr == lenses.lf_nr)
      .update({Cauftrag::bem.to("Memo"), Cauftrag::mfaxr.to("rechts"), Cauftrag::rs_1.to(2),
               Cauftrag::re_bez.to("Linse"), Cauftrag::charger.to("C1")});
  session.insert(Row<Clpflege>({Clpflege::kd_nr.to(huber), Clpflege::lf_nr.to(lenses.lf_nr)}));
  // Each expected text joins bem, mfaxr, rs_1, re_bez and charger with bars: "||2||" means that
  // only the dioptre value 2 was copied. Copy::Lenses leaves the memo out even though memo is
  // true.
  const struct {
    Copy copy;
    bool memo;
    const char* expected;
  } cases[] = {{Copy::Nothing, true, "Memo||0||"},
               {Copy::Dioptres, false, "||2||"},
               {Copy::Lenses, true, "|rechts|0|Linse|"},
               {Copy::DioptresAndLenses, true, "Memo|rechts|2|Linse|"},
               {Copy::Everything, false, "|rechts|2|Linse|"}};
  for (const auto& c : cases) {
    const OrderRef order = addOrder(session, huber, {lenses.kind, c.copy, c.memo}, lenses);
    const Row<Cauftrag> added = stored<Cauftrag>(order);
    const QStringList values{added[Cauftrag::bem], added[Cauftrag::mfaxr], added[Cauftrag::rs_1] == 2 ? "2" : "0",
                             added[Cauftrag::re_bez], added[Cauftrag::charger]};
    EXPECT_EQ(values.join('|'), c.expected);
    // The Clpflege row is duplicated for Copy::Everything alone; the other choices leave the new
    // order without one.
    EXPECT_EQ(session.rows<Clpflege>(Clpflege::lf_nr == order.lf_nr).count(), c.copy == Copy::Everything ? 1 : 0);
  }

  const Row<Hgauftr> devices =
      stored<Hgauftr>(addOrder(session, huber, {hearingAids.kind, Copy::Devices}, hearingAids));
  EXPECT_EQ(devices[Hgauftr::hg_re], stored<Hgauftr>(hearingAids)[Hgauftr::hg_re]);
  EXPECT_EQ(devices[Hgauftr::pr_hg01], 0);
  // The source is a lens order with the memo "Memo", but the new order is for spectacles. Across
  // kinds the memo is not copied, even with Copy::Everything.
  const OrderRef ofOtherKind = addOrder(session, huber, {OrderKind::Spectacles, Copy::Everything}, lenses);
  EXPECT_EQ(stored<Auftrag>(ofOtherKind)[Auftrag::bem], "");
}

TEST_F(NewOrders, NothingIsCreatedWithoutTheRightOrWhenTheCustomerFormIsCancelled) {
  show();
  // Fails the test as soon as an order is announced as created, whichever step below causes it.
  desk().created.listen(screen.widget(), [](OrderKind) { FAIL(); });
  user.cancelsTheRest();
  screen.click("cmdNewCustomer");
  EXPECT_EQ(desk().kd_nr(), huber);
  refuseRight("newkun");
  EXPECT_EQ(choose({"Hörgerät", "ohne Daten"}), openSpectacles);
}

class Deleting : public ShellTest {
 protected:
  // The scope is the beginning of an option's text: "den angezeigten" finds the option that goes
  // on with the order's number and date. "Ja" is queued before the click because the confirmation
  // comes up while the click is still being handled.
  void remove(const QString& scope) {
    user.inDialog("loschen", [this, scope](Screen choice) {
      choice.choose("optDelete", scope);
      user.willAnswer("Ja");
      choice.click("cmdDelete");
    });
    desk().records.loschen();
  }
};

TEST_F(Deleting, TheShownOrderGoesAndItsPricesAndTheCustomerStay) {
  show(huber, paidSpectacles);
  remove("den angezeigten");
  EXPECT_EQ(desk().kd_nr(), huber);
  // huber starts with four orders, so three tabs remain after one is deleted.
  EXPECT_EQ(tabs().size(), 3);
  EXPECT_FALSE(session.find<Auftrag>(Auftrag::lf_nr == paidSpectacles.lf_nr));
  EXPECT_TRUE(session.find<Aufpreis>(Aufpreis::lf_nr == paidSpectacles.lf_nr));
  remove("alle Aufträge");
  EXPECT_EQ(tabs(), QStringList{"Kundenkonto Übersicht"});
}

TEST_F(Deleting, AfterTheLastCustomerHisNeighbourIsShown) {
  show(withoutOrders);  // Zöhrer
  // A customer with orders is offered as "den Kunden mit allen Aufträgen"; this one has none, so
  // the option is just "den Kunden".
  remove("den Kunden");
  EXPECT_EQ(desk().stamm[Stamm::name], "Yilmaz");
}

TEST_F(Deleting, NothingGoesWhileAnotherWorkstationEditsAPartOfIt) {
  // One locked order is enough to refuse the deletion of the whole customer. The count of four
  // shows that the refusal left the other orders in place too.
  workstation("PC2").update({Terminal::orderlock.to(paidSpectacles.lf_nr)});
  EXPECT_THROW(deleteRecords(session, DeleteScope::Customer, huber, {}), Refusal);
  EXPECT_EQ(orderdata(session, huber).size(), 4u);
}

}  // namespace
}  // namespace desktop
