/*
 * Runs the prism dialog against its three kinds of target: a refraction entry, a pair of a
 * spectacle order and a pair of a lens order. The number passed to `work` selects the target. The
 * tests then check where the values end up: stored for an entry, pending in a spectacle order, and
 * in a record of their own for a lens order.
 */
#include "core/settings.h"
#include "data/installation/open_shop.h"
#include "data/tables/optics/prismendata.h"
#include "data/tables/optics/prtrefday.h"
#include "data/tables/orders/auftrag.h"
#include "data/tables/orders/cauftrag.h"
#include "driver/window_test.h"
#include "frame/contracts/optics.h"

namespace optics {
namespace {

using E = Prtrefday;

class PrismWindow : public WindowTest {
 protected:
  // Registers the steps first, since `DoForm` opens the dialog that they run in. The button is
  // clicked after the steps, so a test chooses by it whether the input is saved or dropped.
  void work(int pair, std::function<void(Screen)> steps, const QString& button = "speichern") {
    user.inDialog("prisma", [=](Screen window) { steps(window), window.click(button); });
    DoForm(windows::prisma, {pair, &session});
  }
  // Looks the row up again by its record number, so the tests compare what was stored and not what
  // the cursor holds.
  Row<E> storedEntry() const { return session.findRecno<E>(entry.recno()).value(); }

  Cursor<E> entry = session.fileselect<E>();
};

TEST_F(PrismWindow, StoresBothFormsAndMirrorsTheBases) {
  work(0, [](Screen window) {
    window.type("r_pris", "2");
    window.type("r2_pris", "1");
    // The result is sqrt(2² + 1²) = 2,24 and the angle atan(1 / 2) = 27 degrees, for bases inward
    // and up on the right eye.
    EXPECT_EQ(window.text("res_rpris") + "/" + window.text("res_rax"), "2,24/27");
    window.type("l_pris", "1");
    // A prism on the left eye takes its bases from the right one: the horizontal base is the same,
    // the vertical one is opposite.
    EXPECT_EQ(window.text("l_bas") + "/" + window.text("l2_bas"), "Innen/Unten");
    window.picture("prisms-filled");
    // Changing the left base to outward turns the right one too, so the right angle becomes 180 -
    // 27 = 153 below.
    window.choose("l_bas", "Aussen");
  });
  const Row<E> stored = storedEntry();
  EXPECT_EQ(
      std::tuple(stored[E::r_bas], stored[E::r2_bas], stored[E::res_rpris], stored[E::res_rax], stored[E::prisdez]),
      std::tuple("AU", "OB", 2.24_dec, 153, 1));

  work(0, [](Screen window) { window.choose("optPrismaDez", "Werte löschen"); });
  EXPECT_EQ(std::tuple(storedEntry()[E::res_rpris], storedEntry()[E::r_bas], storedEntry()[E::prisdez]),
            std::tuple(0, "", 0));
}

TEST_F(PrismWindow, OpeningAndVisitingLoseNothing) {
  // One eye has just a result and the other just a component, so opening the window has to
  // complete each from the other form.
  entry.assign({E::res_rpris.to(1), E::res_rax.to(10), E::l2_pris.to(2), E::l2_bas.to("UN")});
  work(0, [](Screen window) {
    window.press("r_pris", Qt::Key_Tab);
    for (int box = 0; box < 8; ++box) window.press(Qt::Key_Tab);
  });
  // The right components come out as 0,98 and 0,17, which would give back 0,99. The stored result
  // of 1 shows that passing through the boxes did not recompute it.
  const Row<E> stored = storedEntry();
  EXPECT_EQ(std::tuple(stored[E::r_pris], stored[E::res_rpris], stored[E::l2_bas], stored[E::res_lax]),
            std::tuple(0.98_dec, 1, "UN", 270));
}

TEST_F(PrismWindow, LeavesTheSecondPairPendingInTheOrder) {
  const auto order = session.fileselect<Auftrag>();
  work(2, [](Screen window) {
    // The boxes are locked until a kind is chosen, and the result is typed after its own box is
    // ticked; the steps below keep that order.
    EXPECT_FALSE(window.isEnabled("r_pris"));
    window.choose("optPrismaDez", "Dezentration");
    window.tick("Eingabe resultierende Dezentration");
    window.type("res_rpris", "5");
    window.type("res_rax", "300");
  });
  // A result of 5 at 300 degrees splits into 5 · 0,5 = 2,5 across and 5 · 0,866 = 4,33 downward.
  // The first pair's `r2_pris` must stay 0.
  EXPECT_EQ(std::tuple(order[Auftrag::r_2pris], order[Auftrag::r2_2pris], order[Auftrag::r2_2bas],
                       order[Auftrag::pris2dez], order[Auftrag::r2_pris]),
            std::tuple(2.5_dec, 4.33_dec, "UN", "Dez.", 0));
  // The dialog's save button leaves the order itself unsaved; that is left to the order's host.
  EXPECT_TRUE(order.hasChanges());
}

TEST_F(PrismWindow, KeepsALensOrdersPrismsOnlyWhenSaved) {
  const auto type = [](Screen window) { window.type("r2_pris", "3"), window.choose("r2_bas", "Unten"); };
  // Closing without saving must not create a record, not even a blank one.
  work(4, type, "Schließen");
  EXPECT_FALSE(session.rows<Prismendata>().exists());
  work(4, type);
  const auto stored = session.find<Prismendata>(Prismendata::brille == 4).value();
  // A prism straight down gives 270 degrees; the left eye was not touched and keeps the base code
  // "0".
  EXPECT_EQ(std::tuple(stored[Prismendata::lf_nr], stored[Prismendata::pri_vbas_r], stored[Prismendata::pri_hbas_l],
                       stored[Prismendata::res_bas_r]),
            std::tuple(session.fileselect<Cauftrag>()[Cauftrag::lf_nr], "2", "0", 270));
  // Opening the pair again reads the record back, which turns the stored base code into its text.
  work(4, [](Screen window) { EXPECT_EQ(window.text("r2_bas"), "Unten"); });
}

TEST_F(PrismWindow, ALensOrdersPrismsThatAnotherDeskStoredMeanwhileAreNotStoredTwice) {
  const qint64 lf_nr = session.fileselect<Cauftrag>()[Cauftrag::lf_nr];
  work(
      4,
      [&](Screen window) {
        window.type("r2_pris", "3");
        window.choose("r2_bas", "Unten");
        // A second session on its own database connection plays the other desk. It inserts after
        // the window was opened and before it saves, so the window cannot have read that record.
        const auto database = openShopDatabase();
        Session(*database).insert(Row<Prismendata>{Prismendata::lf_nr.to(lf_nr), Prismendata::brille.to(4),
                                                   Prismendata::pri_ver_r.to(1.5_dec),
                                                   Prismendata::pri_vbas_r.to("1")});
        // This save is turned down and the window stays open, which is why `work` is given the
        // closing button here.
        window.click("speichern");
        EXPECT_THAT(user.told().toStdString(), testing::HasSubstr("inzwischen an einem anderen Arbeitsplatz"));
        EXPECT_EQ(window.text("r2_pris"), "1,50") << "The prisms are shown as stored.";
      },
      "Schließen");
  const auto stored = session.rows<Prismendata>(Prismendata::lf_nr == lf_nr && Prismendata::brille == 4).all();
  ASSERT_EQ(stored.size(), 1u) << "A pair has one record of prisms.";
  EXPECT_EQ(stored[0][Prismendata::pri_ver_r], 1.5_dec) << "The other desk's prism stays.";
}

}  // namespace
}  // namespace optics
