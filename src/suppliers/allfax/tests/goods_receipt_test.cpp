/*
 * Checks the goods receipt on two levels: the choice of the preselected status as a plain
 * function, and the whole path through the order desk, from ticking and typing to the stored rows.
 * The desk tests share a fixture whose numbers are chosen so that a mix-up of the two order
 * numbers shows.
 */
#include "suppliers/allfax/rules/goods_receipt.h"
#include "data/tables/accounts/aktiv.h"
#include "data/tables/contactlenses/lotnummern.h"
#include "data/tables/hearing/otofax.h"
#include "driver/window_test.h"
#include "frame/contracts/suppliers.h"

namespace suppliers {
namespace {

TEST(GoodsReceiptStatus, PreselectsTheLastEqualTextElseTheFirst) {
  // "Ware eingetroffen" stands at entries 2 and 4, so the expected 4 proves that the search runs
  // from the end; the typed trailing spaces prove the trimming. An unknown text falls back to 1,
  // an empty list to 0.
  const QStringList statuses{"in Arbeit", "Ware eingetroffen", "Abholbereit", "Ware eingetroffen"};
  EXPECT_EQ(preselectedStatus(statuses, "Ware eingetroffen  "), 4);
  EXPECT_EQ(preselectedStatus(statuses, "Abholbereit"), 3);
  EXPECT_EQ(preselectedStatus(statuses, "unbekannt"), 1);
  EXPECT_EQ(preselectedStatus({}, "in Arbeit"), 0);
}

// Starts from one open ear mould for the right ear and two rows of the active-order list.
class GoodsReceiptDesk : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    // The ear mould's own running number 3 is no customer's order: the hearing-aid order 7001 is.
    session.insert(Row<Otofax>{Otofax::lf_nr.to(3), Otofax::olf_nr.to(7001), Otofax::kd_nr.to(100001),
                               Otofax::filiale.to(1), Otofax::lie.to("OTOLAB"), Otofax::kommision.to("Gruber"),
                               Otofax::se_re.to(true), Otofax::se_bezr.to("Concha Silikon"), Otofax::status.to("O")});
    // The order that the receipt must reach, found through the mould's olf_nr.
    session.insert(Row<Aktiv>{Aktiv::aknummer.to(1), Aktiv::lf_nr.to(7001), Aktiv::kd_nr.to(100001),
                              Aktiv::akstatus1.to("in Arbeit")});
    // A decoy whose lf_nr equals the mould's own running number: writing the status by that number
    // would change this row instead.
    session.insert(Row<Aktiv>{Aktiv::aknummer.to(2), Aktiv::lf_nr.to(3), Aktiv::akstatus1.to("bestellt")});
  }
};

TEST_F(GoodsReceiptDesk, TheDeskStoresTheReceiptAndTypedLotsAreRecordedAtOnce) {
  // The script is handed over before DoForm opens the window that it works on.
  user.inDialog("WALLFAX", [&](Screen window) {
    const Screen desk = window.within("pgOtofax");
    EXPECT_EQ(desk.text("lbllf_nr"), "7001");
    EXPECT_EQ(desk.text("combostatus1"), "in Arbeit");
    desk.tick("chkliefern");
    EXPECT_EQ(desk.text("txtliefdat"), today().toString("dd.MM.yyyy"));
    desk.tick("chkliefern", false);
    EXPECT_EQ(desk.text("txtliefdat"), today().toString("dd.MM.yyyy")) << "unticking keeps the date";
    desk.tick("chkliefern");
    desk.type("txtlfs_nr", "LS-4711");
    desk.type("txtlotnummern", "A77");
    // Left empty on purpose, for the count of lots at the end.
    desk.type("txtlotnummern2", "");
    desk.choose("combostatus1", "Ware eingetroffen");
    desk.click("cmdWareneingang");
    window.picture("goods_receipt");
    window.close();
  });
  DoForm(windows::allfax, {6, "10"});
  // Read again from the database, so the checks see what was stored, not what the window shows.
  const Row<Otofax> line = *session.find<Otofax>(Otofax::olf_nr == 7001);
  EXPECT_EQ(line[Otofax::liefdat], today());
  EXPECT_TRUE(line[Otofax::liefern]);
  EXPECT_EQ(line[Otofax::lfs_nr], "LS-4711");
  EXPECT_EQ(session.find<Aktiv>(Aktiv::lf_nr == 7001)->value(Aktiv::akstatus1).toText(), "Ware eingetroffen");
  // The decoy keeps its status, so the update went by 7001 and not by 3.
  EXPECT_EQ(session.find<Aktiv>(Aktiv::lf_nr == 3)->value(Aktiv::akstatus1).toText(), "bestellt");
  // One row for two lot boxes: the empty one records nothing, and "A77" is filed under the right
  // ear and the customer's order.
  EXPECT_EQ(session.rows<Lotnummern>(Lotnummern::lf_nr == 7001).count(), 1);
  EXPECT_TRUE(
      session.find<Lotnummern>(Lotnummern::lf_nr == 7001 && Lotnummern::seite == "RE" && Lotnummern::lot == "A77"));
}

}  // namespace
}  // namespace suppliers
