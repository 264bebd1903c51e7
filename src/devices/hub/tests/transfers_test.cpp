/*
 * Runs the transfers against rows inserted into the test shop. A test puts a session cursor on a
 * row, lets a transfer write through it and reads the pending fields back from the same cursor.
 * Functions that take only the session work from its current cursors, so the seeks before such
 * calls are part of the setup.
 */
#include "devices/hub/rules/transfers.h"
#include "data/tables/customers/stamm.h"
#include "data/tables/optics/prtrefday.h"
#include "data/tables/orders/auftrag.h"
#include "data/tables/orders/cauftrag.h"
#include "shop/test_shop.h"

namespace devices {
namespace {

using A = Auftrag;
using C = Cauftrag;

// The orders start with a PD of 31 and a second acuity of 1, while the measurement carries 33 and
// 0.8, so a field left alone can be told from one that was written.
class Transfers : public ShopTest {
 protected:
  Cursor<A> spectacles(qint64 lf_nr) {
    session.insert(Row<A>{A::lf_nr.to(lf_nr), A::r_pd.to(Decimal(31)), A::visus2.to(Decimal(1))});
    const Cursor<A> order = session.fileselect<A>();
    order.newseek(A::by_lf_nr, lf_nr);
    return order;
  }

  Measurement measured() {
    Measurement values;
    // The axis 179.6 separates cutting from rounding: an order must show 179, a refraction entry
    // 180.
    values.nr_sph = -2.25_dec, values.nr_cyl = -0.5_dec, values.nr_ax = 179.6_dec, values.nr_pd = 33;
    values.nl_sph = 1, values.nl_ax = 5, values.nr_pris = 1.5_dec, values.nr_bas = "IN";
    values.nvisbin = 0.8_dec, values.cfer_naeh = "Ferne", values.cprisdez = "Prisma";
    // Must follow the assignments above, since it copies what is there at that moment. The second
    // distance is set afterwards so that the two pairs differ in it.
    values.copyFirstPairToSecond();
    values.cfer_naeh2 = "Nähe";
    return values;
  }
};

TEST_F(Transfers, BothPairsTakeTheReadWithAxesCutAndPdsKept) {
  const Cursor<A> order = spectacles(900001);
  impinauftrag(measured(), previewCode(true, 1, true, 1), Eyes::Both, order);
  EXPECT_EQ(order[A::r_ax], 179);
  EXPECT_EQ(order[A::r2_ax], 179);
  EXPECT_EQ(order[A::r_2pris], 1.5_dec);
  EXPECT_EQ(order[A::r_2bas], "IN");
  EXPECT_EQ(order[A::r_pd], 31);
  EXPECT_EQ(order[A::visus2], 0.8_dec);
  EXPECT_EQ(order[A::fer_naeh2], "Nähe");
  EXPECT_EQ(order[A::prisdez], "Prisma");
}

TEST_F(Transfers, OneEyeAndCancelAndLensDioptresOnSpectacles) {
  const Cursor<A> order = spectacles(900002);
  impinauftrag(measured(), {4}, Eyes::Both, order);
  impinauftrag(measured(), lensDioptresCode(1), Eyes::Both, order);
  // One check covers both calls above: a cancelled preview and a code for lens dioptres must each
  // leave a spectacle order untouched.
  EXPECT_EQ(order[A::r_sph], 0);
  impinauftrag(measured(), previewCode(true, 1, false, 1), Eyes::Right, order);
  EXPECT_EQ(order[A::r_sph], -2.25_dec);
  // The measured left sphere is 1 and the second pair holds a copy of the first, so these zeros
  // show that the eye and the pair each limit what is written.
  EXPECT_EQ(order[A::l_sph], 0);
  EXPECT_EQ(order[A::r2_sph], 0);
  EXPECT_EQ(order[A::fer_naeh], "Ferne");
}

TEST_F(Transfers, ContactLensesTakeTheRightAdditionAndKeratometryOnlyWhenTicked) {
  session.insert(Row<C>{C::lf_nr.to(1900001), C::re_h.to(7.8_dec)});
  const Cursor<C> order = session.fileselect<C>();
  order.newseek(C::by_lf_nr, 1900001);
  Measurement values = measured();
  // The additions differ, so a 2 in the order can only come from the right eye.
  values.nr_add = 2, values.nl_add = 1, values.nr_hor = 7.5_dec;
  impincauftrag(values, {1}, Eyes::Left, order);
  EXPECT_EQ(order[C::ls_1], 1);
  // Only the left eye is transferred here, and the addition follows the right one, so it stays 0.
  EXPECT_EQ(order[C::add1], 0);
  EXPECT_EQ(order[C::re_h], 7.8_dec);
  values.keratomess = true;
  impincauftrag(values, {1}, Eyes::Both, order);
  EXPECT_EQ(order[C::add1], 2);
  EXPECT_EQ(order[C::ra_1], 179);
  EXPECT_EQ(order[C::re_h], 7.5_dec);
}

TEST_F(Transfers, AnEarlierOrderComesWithItsSecondAcuityAndNoCursorMoves) {
  const Cursor<A> shown = spectacles(900003);
  session.insert(Row<A>{A::lf_nr.to(qint64(900004)), A::r2_sph.to(Decimal(3)), A::visus.to(0.7_dec),
                        A::visus2.to(0.9_dec), A::r_2pris.to(Decimal(2))});
  Measurement values;
  values.zweibr = true;
  ASSERT_TRUE(presentorder(session, {OrderKind::Spectacles, 900004}, "Ferne", values));
  // The values came from order 900004, yet the session's cursor still stands on the order shown.
  EXPECT_EQ(shown[A::lf_nr], 900003);
  EXPECT_EQ(values.nr2_sph, 3);
  EXPECT_EQ(values.nr22_pris, 2);
  // Writing the values into another order closes the round trip: 0.7 and 0.9 must arrive in their
  // own fields, the second replacing the fixture's 1.
  impinauftrag(values, previewCode(true, 1, true, 1), Eyes::Both, shown);
  EXPECT_EQ(shown[A::visus], 0.7_dec);
  EXPECT_EQ(shown[A::visus2], 0.9_dec);
  EXPECT_FALSE(presentorder(session, {OrderKind::Spectacles, 912345}, "Ferne", values));
}

TEST_F(Transfers, AnEntryTakesTheVertexDistanceAsText) {
  session.insert(Row<Prtrefday>{Prtrefday::refday_nr.to("9000000001")});
  const Cursor<Prtrefday> entry = session.fileselect<Prtrefday>();
  entry.newseek(Prtrefday::by_refday_nr, "9000000001");
  Measurement values = measured();
  values.r_hsa = 9.5_dec, values.hsa_bvd = "12.00";
  impinprtrefday(values, entry);
  // The right eye's own 9.5 takes precedence and becomes text of five characters with two
  // decimals. The left eye was given no distance of its own and takes the text of hsa_bvd.
  EXPECT_EQ(entry[Prtrefday::r_hsa], " 9.50");
  EXPECT_EQ(entry[Prtrefday::l_hsa], "12.00");
  EXPECT_EQ(entry[Prtrefday::r_ax], 180) << "not cut as in an order";
  // A device that measured no distance gives none.
  values.r_hsa = 0, values.hsa_bvd = "0.00";
  impinprtrefday(values, entry);
  EXPECT_EQ(entry[Prtrefday::r_hsa], "");
  EXPECT_EQ(entry[Prtrefday::l_hsa], "");
  // The measurement carries a right PD of 33, but this field of the entry is not filled from it.
  EXPECT_EQ(entry[Prtrefday::r_pd], 0);
  Measurement again;
  ASSERT_TRUE(refprotokol(session, "9000000001", again));
  EXPECT_FALSE(refprotokol(session, "nope", again));
}

TEST_F(Transfers, AReadingsEntryTakesTheOrderOfTheCustomersCurrentEntry) {
  using E = Prtrefday;
  constexpr qint64 huber = 100001;
  // An entry stores just the order number, so its kind has to come from the table that holds the
  // number: 900001 is a spectacle order, 900002 a contact-lens order.
  spectacles(900001);
  session.insert(Row<C>{C::lf_nr.to(900002)});
  session.fileselect<Stamm>().newseek(Stamm::by_kd_nr, huber);
  struct Case {
    const char* current;
    qint64 kd_nr, lf_nr;
    OrderRef expected;
  };
  for (const auto& [current, kd_nr, lf_nr, expected] :
       {Case{"spectacle order", huber, 900001, {OrderKind::Spectacles, 900001}},
        Case{"contact-lens order", huber, 900002, {OrderKind::ContactLenses, 900002}},
        Case{"another customer's", huber + 1, 900001, {}}, Case{"no order", huber, 0, {}},
        Case{"a missing order", huber, 900009, {}}}) {
    const Cursor<E> entries = session.fileselect<E>();
    // The key is assigned on insertion and read from the returned row; seeking it makes this entry
    // the session's current one.
    entries.newseek(E::by_refday_nr, session.insert(Row<E>{E::kd_nr.to(kd_nr), E::lf_nr.to(lf_nr)})[E::refday_nr]);
    // Has to be asked before the new entry is stored, because storing leaves the entry cursor on
    // the new row.
    const OrderRef order = entryOrder(session);
    EXPECT_TRUE(order == expected) << current;
    const QString added = storeDeviceEntry(session, measured(), {}, order);
    EXPECT_EQ(session.find<E>(E::refday_nr == added).value()[E::lf_nr], expected.lf_nr) << current;
  }
  // A key that does not exist leaves the cursor at its end, which is the state in which a new
  // entry must be made.
  session.fileselect<E>().newseek(E::by_refday_nr, "none");
  const Cursor<E> added = currentOrNewEntry(session);
  ASSERT_FALSE(added.eof());
  EXPECT_EQ(added[E::kd_nr], huber);
  EXPECT_EQ(added[E::lf_nr], 0);
}

}  // namespace
}  // namespace devices
