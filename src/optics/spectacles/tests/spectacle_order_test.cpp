/*
 * Checks the rules of a spectacle order against a test shop: prescriptions, selling and returning
 * frames, and centration records. The fixture keeps cursors on an order and its two companion
 * tables. Bookings store past these cursors, so a test calls reread() before it checks stored
 * order values through them. Values set on a cursor are pending and reach a booking only through
 * the row passed to it.
 */
#include "core/settings.h"
#include "data/tables/optics/fsgdaten.h"
#include "data/tables/orders/spectacle_fields.h"
#include "data/tables/stock/etlager.h"
#include "data/tables/stock/lager.h"
#include "data/tables/stock/slager.h"
#include "optics/centration/windows/shown_centration.h"
#include "optics/spectacles/rules/centration_record.h"
#include "optics/spectacles/rules/frame_booking.h"
#include "optics/spectacles/rules/prescription.h"
#include "shop/test_shop.h"
#include "support/test.h"

namespace optics {
namespace {

class SpectacleOrder : public EmptyShopTest {
 protected:
  SpectacleOrder() {
    auftrag.newappendblank();
    // Both companions carry the order's number, which must exist before they are appended.
    for (const AnyCursor& companion : {AnyCursor(aufpreis), AnyCursor(auffssg)}) {
      companion.newappendblank();
      companion.setValue(OrderKey::lf_nr, auftrag[Auftrag::lf_nr]);
    }
    session.saveAll();
  }
  // The frame has a sale price but no purchase price and no sale date. Tests that need two frames
  // tell them apart by width.
  template <class Stock = Lager>
  Row<Stock> stockFrame(const QString& width = "52") {
    return session.insert(Row<Stock>{Stock::filiale.to(1), Stock::firm_nam.to("DANUBIA"),
                                     Stock::fa_modell.to("Marille"), Stock::breite.to(width),
                                     Stock::fa_vk_prei.to(280)});
  }
  bool isSold(const Record& frame) {
    // Reads the row anew, since the caller's copy dates from before the sale. The column is named
    // through Lager for sunglasses too.
    return (*session.findRecno(frame.tablePtr(), frame.recno()))[Lager::vk_datum].isValid();
  }
  Row<Fsgdaten> centration() { return session.rows<Fsgdaten>().first().value(); }
  /// As the window does after a booking: what was typed stays pending.
  void reread() {
    for (const AnyCursor& rows : {AnyCursor(auftrag), AnyCursor(aufpreis), AnyCursor(auffssg)}) rows.requery();
  }

  Cursor<Auftrag> auftrag = session.fileselect<Auftrag>();
  Cursor<Aufpreis> aufpreis = session.fileselect<Aufpreis>();
  Cursor<Auffssg> auffssg = session.fileselect<Auffssg>();
};

TEST_F(SpectacleOrder, DerivesOnlyAnEmptySecondPair) {
  // Reading glasses: -2 + 2.5 = 0.5 in the sphere, and no addition of their own.
  auftrag.assign({Auftrag::r_sph.to(-2), Auftrag::r_add.to(2.5_dec), Auftrag::fer_naeh2.to("Nähe")});
  deriveSecondPair(auftrag);
  EXPECT_EQ(auftrag[Auftrag::r2_sph], 0.5_dec);
  EXPECT_EQ(auftrag[Auftrag::r2_add], 0);

  // The sphere of 0.5 from the first run makes the second pair non-empty, so the new kind changes
  // nothing. Only after the sphere is set back to 0 do the multifocals get -2 and the addition
  // 2.5.
  auftrag.set(Auftrag::fer_naeh2, "Gleitsicht");
  deriveSecondPair(auftrag);
  EXPECT_EQ(auftrag[Auftrag::r2_sph], 0.5_dec);
  deriveSecondPair(auftrag.set(Auftrag::r2_sph, 0));
  EXPECT_EQ(auftrag[Auftrag::r2_sph], -2);
  EXPECT_EQ(auftrag[Auftrag::r2_add], 2.5_dec);
}

TEST_F(SpectacleOrder, TakesThePrescriptionIntoTheShopsNotationAndLeavesItWithoutOne) {
  using P = std::tuple<Decimal, Decimal, qint64>;
  // Only setting 2 transposes: sphere 1 + 0.5 = 1.5, cylinder -0.5, axis 10 + 90 = 100. Settings
  // 1, 0 and 3 leave the plus cylinder as entered.
  const std::pair<int, P> cases[] = {
      {1, {1, 0.5_dec, 10}}, {2, {1.5_dec, -0.5_dec, 100}}, {0, {1, 0.5_dec, 10}}, {3, {1, 0.5_dec, 10}}};
  for (const auto& [setting, expected] : cases) {
    // The setting is global; the rollback restores it after each round, also when one fails.
    const QScopedValueRollback<int> notation(oSettings.Cylinder, setting);
    auftrag.assign({Auftrag::l_sph.to(1), Auftrag::l_cyl.to(0.5_dec), Auftrag::l_ax.to(10)});
    setvalues(auftrag);
    EXPECT_EQ(P(auftrag[Auftrag::l_sph], auftrag[Auftrag::l_cyl], auftrag[Auftrag::l_ax]), expected) << setting;
  }
}

TEST_F(SpectacleOrder, SellsAFrameOnceAndEstimatesItsPurchasePrice) {
  const auto frame = stockFrame();
  // Typed but not stored: the booking sees it through the row and the cursor must still hold it
  // after the reread.
  auftrag.set(Auftrag::r2_fth, "22.5");
  fsgnumhol(session, Pair::Second, auftrag.row(), frame);
  reread();
  EXPECT_EQ(auftrag[Auftrag::r2_fth], "22.5");
  // Drops the typed height, so that the checks below see what the booking stored.
  auftrag.ftablerevert();
  EXPECT_EQ(auftrag[Auftrag::fassg_2], "DANU     Marille");
  // Estimated, as the frame brings only its sale price of 280.
  EXPECT_EQ(auffssg[Auffssg::fsg2ntto], 100);
  EXPECT_EQ(centration()[Fsgdaten::fsgehr], 22.5_dec);

  // As another workstation does that has looked the frame up before the sale.
  EXPECT_THROW(fsgnumhol(session, Pair::First, auftrag.row(), frame), Refusal);
  // The refused sale must leave no price with the first pair.
  reread();
  EXPECT_EQ(aufpreis[Aufpreis::pr_f1], 0);
}

TEST_F(SpectacleOrder, AnotherFrameGivesTheFirstBackAndBringsItsOwnSizes) {
  const auto first = stockFrame();
  const auto second = stockFrame("55");
  auftrag.set(Auftrag::r_pd, 31);
  fsgnumhol(session, Pair::First, auftrag.row(), first);
  // Shown at the second booking, when the centration record already exists. The record therefore
  // keeps the 31 of the first booking, while article number and width change to those of the new
  // frame.
  auftrag.set(Auftrag::r_pd, 33);
  // There was no reread, so the row passed does not know the first frame; it can go back into
  // stock only because the booking looks at the stored order.
  fsgnumhol(session, Pair::First, auftrag.row(), second);
  EXPECT_FALSE(isSold(first));
  EXPECT_EQ(centration()[Fsgdaten::art_nr], second[Lager::art_nr]);
  EXPECT_EQ(centration()[Fsgdaten::fsgbreite], 55);
  EXPECT_EQ(centration()[Fsgdaten::fsgpdr], 31);
}

TEST_F(SpectacleOrder, KeepsTheDataOfReturnedSunglassesOnRequest) {
  const auto frame = stockFrame<Slager>();
  // The digits alone must lead to the sunglasses' own stock table.
  fsgnumhol(session, Pair::First, auftrag.row(), QString::number(frame[Slager::art_nr]));
  EXPECT_TRUE(isSold(frame));
  fassdelete(session, Pair::First, auftrag[Auftrag::lf_nr], {.keepsData = true});
  reread();
  EXPECT_FALSE(isSold(frame));
  // The link to the stock article goes, while the price of 280 stays because of keepsData.
  EXPECT_EQ(auffssg[Auffssg::ko1fanum], 0);
  EXPECT_EQ(aufpreis[Aufpreis::pr_f1], 280);
  // queuesLabel is off by default.
  EXPECT_FALSE(session.rows<Etlager>().exists());
}

TEST_F(SpectacleOrder, MakesAMissingCentrationRecordAndReadsAnExistingOne) {
  // Applies the result to a copy of the row, so the order itself stays untouched.
  const auto intoOrder = [&] {
    Row<Auftrag> order = auftrag.row();
    order.assign(fsgcompare(session, Pair::First, auftrag.row(), auffssg.row(), CentrationCopy::IntoOrder));
    return order;
  };
  auftrag.setValue(Auftrag::r_pd, 32);
  EXPECT_EQ(intoOrder()[Auftrag::r_pd], 32) << "taken from the order as it is shown";
  EXPECT_EQ(centration()[Fsgdaten::fsgpdr], 32);
  EXPECT_EQ(centration()[Fsgdaten::fsgkbreite], 48.9_dec);
  EXPECT_EQ(centration()[Fsgdaten::formfdaten].size(), 244);
  EXPECT_TRUE(centration()[Fsgdaten::formfdaten].startsWith("001200002000000000450000"));

  // From here the record exists and differs from the order, so its distance of 31 wins over the 32
  // shown.
  session.rows<Fsgdaten>().update({Fsgdaten::fsgehl.to(22.5_dec), Fsgdaten::fsgpdr.to(31)});
  const Row<Auftrag> order = intoOrder();
  // Heights are text in the order: 22.5 arrives with a decimal comma, and one not filled in as an
  // empty string.
  EXPECT_EQ(order[Auftrag::l_fth], "22,5");
  EXPECT_EQ(order[Auftrag::r_fth], "");
  EXPECT_EQ(order[Auftrag::r_pd], 31);
  EXPECT_EQ(session.rows<Auftrag>().first().value()[Auftrag::l_fth], "") << "the window stores it";
}

TEST_F(SpectacleOrder, ANewCentrationRecordThatAnotherDeskStoredFirstStandsAndIsShown) {
  const Cursor<Fsgdaten> record = session.fileselect<Fsgdaten>();
  record.setFilter(Fsgdaten::lf_nr == auftrag[Auftrag::lf_nr] && Fsgdaten::brille == int(Pair::First));
  // This desk's record, with height 20, is only pending when the other desk inserts its own with
  // 22.5.
  record.newappendblank();
  record.assign({Fsgdaten::kd_nr.to(auftrag[Auftrag::kd_nr]), Fsgdaten::lf_nr.to(auftrag[Auftrag::lf_nr]),
                 Fsgdaten::brille.to(int(Pair::First)), Fsgdaten::fsgehl.to(20)});
  const Row<Fsgdaten> first = session.insert(
      Row<Fsgdaten>{Fsgdaten::kd_nr.to(auftrag[Auftrag::kd_nr]), Fsgdaten::lf_nr.to(auftrag[Auftrag::lf_nr]),
                    Fsgdaten::brille.to(int(Pair::First)), Fsgdaten::fsgehl.to(22.5_dec)});
  try {
    storeShownCentration(session, record);
    ADD_FAILURE() << "stored a second record of the pair";
  } catch (const ConflictError& conflict) {
    EXPECT_THAT(conflict.message(), HasText("inzwischen an einem anderen Arbeitsplatz angelegt"));
    // The error names the record that stands, and the cursor must have moved to it, giving up the
    // 20.
    EXPECT_EQ(conflict.recno(), first.recno());
  }
  EXPECT_EQ(session.rows<Fsgdaten>().count(), 1);
  EXPECT_EQ(record.recno(), first.recno());
  EXPECT_EQ(record[Fsgdaten::fsgehl], 22.5_dec);
}

}  // namespace
}  // namespace optics
