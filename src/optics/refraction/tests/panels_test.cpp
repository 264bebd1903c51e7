/*
 * Drives the refraction panels one at a time, mostly on a `RefractionRecords` that shares the
 * test's session. Typical steps are to show an entry, host a panel on its cursors, operate the
 * controls and compare both the boxes and the pending values. The lens order test goes through the
 * dialog instead, and the reorder and pad tests need no entry.
 */
#include "core/ini_file.h"
#include "core/paths.h"
#include "core/shop_folders.h"
#include "data/tables/orders/cauftrag.h"
#include "driver/window_test.h"
#include "frame/contracts/optics.h"
#include "optics/refraction/windows/fitting_pages.h"
#include "optics/refraction/windows/navigation_pad.h"
#include "optics/refraction/windows/refraction_view.h"
#include "optics/refraction/windows/reorder_notice.h"
#include "optics/refraction/windows/topometry_panel.h"

namespace optics {
namespace {

using E = Prtrefday;

// Starts on no entry, so a test that needs values has to call `records.show` first.
class RefractionPanels : public WindowTest {
 protected:
  RefractionRecords records{session};
};

TEST_F(RefractionPanels, TheProtocolViewShowsOnlyTheChosenEntry) {
  const Screen view = host(new RefractionView(records, PageVariant::Protocol));
  EXPECT_FALSE(view.isEnabled("r_sph"));
  records.show("1");
  EXPECT_EQ(view.text("r_sph"), "+1,25");
  EXPECT_THROW(view.control("r_ab"), std::exception);
  // Ticking this box alters the view alone; neither the entry's records nor the session may become
  // changed by it.
  view.tick("chkAugendruck");
  EXPECT_FALSE(records.hasChanges() || session.hasChanges());
  // Going to an entry that does not exist must empty and lock the view, not leave entry 1 on it.
  records.show("no such entry");
  EXPECT_EQ(view.text("r_cyl"), "");
  EXPECT_FALSE(view.isEnabled("opgStereotest"));
}

// The result typed for the left eye has no components behind it. Tabbing through `l_pris` must not
// recompute it to 0, and typing a prism for the right eye must leave it at 3 as well.
TEST_F(RefractionPanels, TheFittingPagesKeepATypedResultUntilAComponentChanges) {
  records.show("1");
  auto* pages = new FittingPages(records);
  pages->showanpassdata(FittingPages::Page::Prisms);
  const Screen view = host(pages);
  view.type("res_lpris", "3");
  view.press("l_pris", Qt::Key_Tab);
  view.type("r_pris", "2");
  const Cursor<E>& entry = records.entry;
  // The right eye gets its bases and its result from the typed component; the left eye's base
  // stays blank, which shows that nothing was worked out for it.
  EXPECT_EQ(std::tuple(entry[E::r_bas], entry[E::r2_bas], entry[E::res_rpris], entry[E::l_bas], entry[E::res_lpris]),
            std::tuple("IN", "OB", 2, "", 3));
  EXPECT_FALSE(view.isEnabled("res_lpris"));
  view.picture("fitting-prisms");

  view.choose("optPrismaDez", "alle Werte");
  EXPECT_EQ(std::tuple(entry[E::r_pris], entry[E::res_lpris], entry[E::prisdez]), std::tuple(0, 0, 3));
  EXPECT_FALSE(view.isEnabled("r_pris"));
  pages->showanpassdata(FittingPages::Page::Findings);
  EXPECT_TRUE(view.isVisible("bewert"));
  view.picture("fitting-findings");
}

TEST_F(RefractionPanels, TheComputedTopometryKeepsADevicesValuesOnAVisit) {
  records.show("1");
  using T = Prttopo;
  // The total of 0,70 deliberately differs from what these radii give, so any recomputation would
  // show.
  records.topometry.assign({T::li_mw.to(30), T::li_h.to(7.8_dec), T::li_n.to(8), T::li_t.to(8), T::li_s.to(8),
                            T::li_i.to(8), T::li_ges_exc.to(0.7_dec)});
  const Screen view = host(new TopometryPanel(records.topometry, TopometryPanel::Variant::Computed));
  view.press("li_n", Qt::Key_Tab);
  // Leaving the box without a change keeps the stored 0,70.
  EXPECT_EQ(view.text("li_ges_exc"), "0,70");
  view.type("li_n", "8,05");
  // Nasal 8,05 gives 0,49 and temporal 8 gives 0,44. Their mean of 0,465 rounds to 0,47, and the
  // total is this horizontal meridian alone.
  EXPECT_EQ(view.text("li_ges_exc"), "0,47");
  // Without all four radii nothing is computed.
  view.type("li_i", "");
  view.type("li_n", "8");
  // With nasal back at 8 a computation would give 0,44, so 0,47 proves that it was skipped.
  EXPECT_EQ(view.text("li_ges_exc"), "0,47");
  EXPECT_FALSE(view.isEditable("li_ges_exc"));
}

TEST_F(RefractionPanels, ALensOrderTakesRefractionAndCornea) {
  records.show("1");
  records.topometry.set(Prttopo::re_h, 7.85_dec);
  // The radius is stored first because the dialog gets the entry's number, not these cursors.
  records.save();
  // The steps are handed over before `DoForm` opens the dialog that they operate.
  user.inDialog("dioptrienview", [](Screen view) {
    view.tick("chkBrille1", false);
    view.tick("chkBrille2");
    view.click("übernehmen");
  });
  DoForm(windows::dioptrienview, {"1", OrderKind::ContactLenses, &session});
  const Row<Cauftrag> order = session.fileselect<Cauftrag>().row();
  EXPECT_EQ(std::tuple(order[Cauftrag::rs_2], order[Cauftrag::la_2], order[Cauftrag::add2], order[Cauftrag::re_h]),
            std::tuple(1.25_dec, 85, 2.25_dec, 7.85_dec));
  // The first refraction was unticked and must stay untouched.
  EXPECT_FALSE(order.isChanged(Cauftrag::rs_1));
}

TEST_F(RefractionPanels, TheReorderNoticeNotesTheMarkedRows) {
  using L = Curclnachorder;
  const IniFile file(workstationFolder(), "ModulControl.ini");
  // The mark for PF is in the file before the panel is built, and its row is not clicked below.
  file.write("Defaults", "PF", "1");
  std::pair<ReorderNotice::Group, int> heard;
  auto* panel = new ReorderNotice(workingList<L>({{L::pos_typ.to("RE")}, {L::pos_typ.to("LI")}, {L::pos_typ.to("PF")}}),
                                  [&](ReorderNotice::Group group, int option) {
                                    heard = {group, option};
                                  });
  const Screen view = host(panel);
  view.choose("opgemailorbrief", "mittels Brief");
  EXPECT_EQ(heard, std::pair(ReorderNotice::Group::Notification, 3));
  // The second double click on RE takes back the first, so LI is the one mark added to the file.
  for (const char* row : {"RE", "LI", "RE"}) view.grid("grdnachorder").doubleClick(row);
  view.picture("reorder-panel");
  view.click("Etiketten erstellen");
  EXPECT_EQ(file.read().entries("Defaults"), (IniEntries{{"PF", "1"}, {"LI", "1"}}));
  EXPECT_TRUE(panel->isHidden());
}

TEST_F(RefractionPanels, ThePadMovesThePictureOrTheMarker) {
  QWidget canvas, picture(&canvas), marker(&canvas);
  int step = 0;
  // The callback holds `step` by reference, so the loop below changes what the pad reads after it
  // was built.
  const Screen pad = host(new NavigationPad({&picture, &marker, [&] { return step; }}));
  for (step = 0; step < 2; ++step) pad.click("nach rechts"), pad.click("nach unten");
  // Both widgets start at the origin, so each position is the sum of its moves over the two steps.
  EXPECT_EQ(picture.pos(), QPoint(1, 3));
  EXPECT_EQ(marker.pos(), QPoint(2, 2));
}

}  // namespace
}  // namespace optics
