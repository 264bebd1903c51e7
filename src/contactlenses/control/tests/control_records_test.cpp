/*
 * Checks the rules for a control's record: what a new control takes over, which defaults fill
 * gaps, what is written to the fitting session, how findings go to the left eye and when label
 * positions are reset. Cases that need stored rows change them through the session and read them
 * back; the others work on a row in memory.
 */
#include "contactlenses/control/rules/control_records.h"

#include "core/clock.h"
#include "data/tables/contactlenses/prtanpday.h"
#include "data/tables/frame/formlabel.h"
#include "shop/test_shop.h"

namespace contactlenses {
namespace {

using ControlRecords = ShopTest;

TEST_F(ControlRecords, ANewControlIsOfNowAndTiedToNoOldPurchase) {
  Row<Prtkontrl> old = *session.find<Prtkontrl>(Prtkontrl::cont_nr == "1");
  // Marks the old control: grade 2 must reach the new one, purchase number 77 must not, since the
  // new control gets a repurchase of its own.
  session.update(old.set(Prtkontrl::kauf_nr, 77).set(Prtkontrl::cookay, 2));
  const Row<Prtkontrl> control = newControlOfKind(session, 100001, 1000001, ControlKind::WithRepurchase, "MH");
  EXPECT_EQ(control[Prtkontrl::kontrodat], today());
  EXPECT_EQ(control[Prtkontrl::kauf_nr], 0);
  EXPECT_EQ(control[Prtkontrl::cookay], 2) << "The grades come from the template.";
  EXPECT_EQ(control[Prtkontrl::kontrolle], "") << "Its texts do not.";
  EXPECT_EQ(control[Prtkontrl::conach], 3);
  EXPECT_EQ(control[Prtkontrl::name], "Huber Franz");
  const Row<Prtnachk> purchase = repurchaseFor(control);
  EXPECT_TRUE(purchase[Prtnachk::nachmkon]);
  EXPECT_EQ(purchase[Prtnachk::kaufdat], today());
}

TEST_F(ControlRecords, DefaultsAndLensDiameters) {
  // The lens diameter is given for the right eye only, the drawn size for the left eye only. So
  // each rule shows both outcomes: 9.60 and 11 are kept, the gaps become 9.8 and 12.
  Row<Prtkontrl> control{Prtkontrl::rdm.to("9.60"), Prtkontrl::hornlidm.to(11)};
  control.assign(drawingDefaults(control));
  control.assign(lensDiametersOfSession(control));
  EXPECT_EQ(control[Prtkontrl::hornredm], 12);
  EXPECT_EQ(control[Prtkontrl::hornlidm], 11);
  EXPECT_EQ(control[Prtkontrl::clredm], Decimal::parse(u"9.6").value());
  EXPECT_EQ(control[Prtkontrl::cllidm], Decimal::parse(u"9.8").value());
  EXPECT_EQ(control[Prtkontrl::checkl], 1);
  EXPECT_EQ(control[Prtkontrl::kontrodat], today());
}

TEST_F(ControlRecords, OverRefractionGoesIntoTheOneSessionWithStops) {
  Row<Prtkontrl> control = *session.find<Prtkontrl>(Prtkontrl::cont_nr == "1");
  // Entered with decimal commas, stored in the session with points: "-0,75" becomes "-0.75".
  control.set(Prtkontrl::ut_resph, "-0,75").set(Prtkontrl::ut_readd, "1,00").set(Prtkontrl::visli, "1,0");
  EXPECT_TRUE(overRefractionIntoSession(session, control));
  const Row<Prtanpday> fitted = *session.find<Prtanpday>(Prtanpday::anpday_nr == "1");
  EXPECT_EQ(fitted[Prtanpday::urefsph_r], "-0.75");
  EXPECT_EQ(fitted[Prtanpday::urefvi_l], "1.0");
  control.set(Prtkontrl::anpday_nr, "99");
  EXPECT_FALSE(overRefractionIntoSession(session, control));
}

TEST(ControlFindings, CopyAllToTheLeftEye) {
  Row<Prtkontrl> control{Prtkontrl::comem.to("Stippung"), Prtkontrl::cookay.to(3), Prtkontrl::almeml.to("alt")};
  control.assign(findingsCopiedToLeft(control));
  EXPECT_EQ(control[Prtkontrl::comeml], "Stippung");
  EXPECT_EQ(control[Prtkontrl::colokay], 3);
  EXPECT_EQ(control[Prtkontrl::almeml], "") << "An empty right text empties the left one.";
}

TEST_F(ControlRecords, PlacedMemoLabelsAreTakenOffOnlyOnceTheFirstIsPlaced) {
  const auto label = [&](const QString& name, int sideleft) {
    // An earlier row of the same name goes first, so that the lookup below meets the row inserted
    // here.
    session.rows<Formlabel>(Formlabel::form == "WPRTKONTRL" && Formlabel::lblname == name).remove();
    session.insert(Row<Formlabel>{Formlabel::form.to("WPRTKONTRL"), Formlabel::lblname.to(name),
                                  Formlabel::sideleft.to(sideleft), Formlabel::sidetop.to(1)});
  };
  const auto sideleft = [&](const QString& name) {
    return (
        *session.find<Formlabel>(Formlabel::form == "WPRTKONTRL" && Formlabel::lblname == name))[Formlabel::sideleft];
  };
  label("LBLEMPFRMEM", 0);
  label("LBLFLUMEM", 30);
  repairFindingLabels(session);
  EXPECT_EQ(sideleft("LBLFLUMEM"), 30) << "Nothing is placed while the first memo's label is not.";
  // The first memo's label now stands at 12, which is what lets the repair act: LBLFLUMEM goes
  // from 30 to 0 on the left and from 1 to 0 at the top.
  label("LBLEMPFRMEM", 12);
  label("TXTKONTRODAT", 40);
  repairFindingLabels(session);
  EXPECT_EQ(sideleft("LBLEMPFRMEM"), 0);
  EXPECT_EQ(sideleft("LBLFLUMEM"), 0);
  EXPECT_EQ((*session.find<Formlabel>(Formlabel::lblname == "LBLFLUMEM"))[Formlabel::sidetop], 0);
  EXPECT_EQ(sideleft("TXTKONTRODAT"), 40) << "Other labels of the window stay.";
}

}  // namespace
}  // namespace contactlenses
