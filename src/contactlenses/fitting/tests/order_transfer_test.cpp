/*
 * Checks the transfer of lenses and refractions between an order and a fitting session, in both
 * directions. Into the order, lens values go to an opened record that is still to be saved; into
 * the session, they are stored at once by session number, so the tests read the session again
 * after the call. Option rows lie in two tables, Soparacl by order and Soparaprt by session, and
 * are carried over side by side.
 */
#include "contactlenses/fitting/rules/order_transfer.h"

#include "core/numbers.h"
#include "data/tables/contactlenses/soparacl.h"
#include "data/tables/contactlenses/soparaprt.h"
#include "shop/test_shop.h"

namespace contactlenses {
namespace {

using OrderTransfer = ShopTest;

Row<Prtanpday> firstSession(const Session& session) { return *session.find<Prtanpday>(Prtanpday::anpday_nr == "1"); }

TEST_F(OrderTransfer, LensIntoOrderKeepsThePriceAndDividesTheUnitAmount) {
  Row<Prtanpday> source = firstSession(session);
  // Three pieces at 100 in all give a unit amount of 33.33; the left side has 0 pieces, where
  // dividing is impossible and the price of 42 is taken as it is.
  session.update(source.set(Prtanpday::stk_r, 3)
                     .set(Prtanpday::pr_cl_r, 100)
                     .set(Prtanpday::refsph_r, "1.5")
                     .set(Prtanpday::kurznam_r, "KLM")
                     .set(Prtanpday::stk_l, 0)
                     .set(Prtanpday::chargel, "L-7"));
  // Options are set crosswise: the session gets them for the left side, the order for the right.
  // The left ones are carried over, and the order's right ones are not wiped by the session's lack
  // of them.
  session.insert(Row<Soparaprt>{Soparaprt::anpday_nr.to(1), Soparaprt::seite.to("LI"), Soparaprt::options.to("tor")});
  session.insert(Row<Soparacl>{Soparacl::lf_nr.to(1000001), Soparacl::seite.to("RE"), Soparacl::options.to("alt")});
  auto order = session.fileselect<Cauftrag>();
  // The order has to be found first, as the transfer writes to the record the file stands on.
  ASSERT_TRUE(order.newseek(Cauftrag::by_lf_nr, 1000001));
  for (const Side side : bothSides) lensIntoOrder(session, order, source, side);
  EXPECT_EQ(order[Cauftrag::pr_cl_re], 100);
  EXPECT_EQ(order[Cauftrag::pr_betr_re], Decimal::parse(u"33.33").value());
  EXPECT_EQ(order[Cauftrag::pr_cl_li], 42);
  EXPECT_EQ(order[Cauftrag::pr_betr_li], 42) << "No pieces: the unit amount is the price.";
  EXPECT_EQ(order[Cauftrag::re_sta], "+1,50");
  EXPECT_EQ(order[Cauftrag::clrekurz], "KLM");
  EXPECT_EQ(order[Cauftrag::re_kurz], "KLM");
  EXPECT_EQ(order[Cauftrag::chargel], "L-7");
  EXPECT_TRUE(order.record().isChanged()) << "The order waits for the window's save.";
  EXPECT_EQ(session.find<Soparacl>(Soparacl::seite == "RE")->value(Soparacl::options).as<QString>(), "alt");
  const auto left = session.find<Soparacl>(Soparacl::lf_nr == 1000001 && Soparacl::seite == "LI");
  ASSERT_TRUE(left);
  EXPECT_EQ((*left)[Soparacl::options], "tor");
}

TEST(OrderTransferMessage, NamesTheSidesWritten) {
  EXPECT_EQ(lensesStoredMessage(true, true),
            "Daten der rechten Linse und die Daten der linken Linse wurden in Auftrag gespeichert!");
  EXPECT_EQ(lensesStoredMessage(false, true), "Daten der linken Linse wurden in Auftrag gespeichert!");
  EXPECT_EQ(lensesStoredMessage(false, false), "");
}

TEST_F(OrderTransfer, RefractionIntoSessionWritesSignedTexts) {
  setDecimalSeparator(',');
  Row<Cauftrag> order = *session.find<Cauftrag>(Cauftrag::lf_nr == 1000001);
  // The first pair fills the right side and the second the left, so that either call can be
  // checked by itself. Powers get a sign and two decimals, 1.5 becoming "+1,50", zero has no sign,
  // and an axis stays a bare number.
  order.set(Cauftrag::rs_1, Decimal::parse(u"1.5").value()).set(Cauftrag::rc_1, 0).set(Cauftrag::ra_1, 90);
  order.set(Cauftrag::ls_2, -2).set(Cauftrag::lc_2, Decimal::parse(u"-0.75").value()).set(Cauftrag::la_2, 5);
  Row<Prtanpday> source = firstSession(session);
  EXPECT_TRUE(sessionHasPowers(source));
  refractionIntoSession(session, order, Pair::First, "1");
  source = firstSession(session);
  EXPECT_EQ(source[Prtanpday::refsph_r], "+1,50");
  EXPECT_EQ(source[Prtanpday::refcyl_r], "0,00");
  EXPECT_EQ(source[Prtanpday::refax_r], "90");
  refractionIntoSession(session, order, Pair::Second, "1");
  // Read again, since the transfer changes the stored row and not this copy.
  source = firstSession(session);
  EXPECT_EQ(source[Prtanpday::refsph_l], "-2,00");
  EXPECT_EQ(source[Prtanpday::refcyl_l], "-0,75");
  EXPECT_EQ(source[Prtanpday::refax_l], "5");
}

TEST_F(OrderTransfer, LensIntoSessionTakesPriceRemarksAndTheSidesOptions) {
  Row<Cauftrag> order = *session.find<Cauftrag>(Cauftrag::lf_nr == 1000002);
  order.set(Cauftrag::mfaxr, "intern").set(Cauftrag::mxfaxr, "extern").set(Cauftrag::mxfaxl, "links");
  session.insert(Row<Soparacl>{Soparacl::lf_nr.to(1000002), Soparacl::seite.to("RE"), Soparacl::options.to("r")});
  session.insert(Row<Soparacl>{Soparacl::lf_nr.to(1000002), Soparacl::seite.to("LI"), Soparacl::options.to("l")});
  Row<Prtanpday> source = firstSession(session);
  EXPECT_TRUE(asksBeforeTakingLens(order, source, Side::Right));
  Row<Prtanpday> noGroups = source;
  // With the group empty in both session and order, no question is asked.
  noGroups.set(Prtanpday::gruppe_l, "");
  Row<Cauftrag> noOrderGroup = order;
  noOrderGroup.set(Cauftrag::li_gruppe, "");
  EXPECT_FALSE(asksBeforeTakingLens(noOrderGroup, noGroups, Side::Left));

  lensIntoSession(session, order, Side::Right, "1", false);
  source = firstSession(session);
  EXPECT_EQ(source[Prtanpday::anpbem], "intern") << "Remarks come even when the lens is not taken.";
  EXPECT_EQ(source[Prtanpday::stk_r], 1);
  // Taking the lens now changes the quantity from 1 to 2. The right side is transferred for the
  // second time, yet each side ends up with one option row.
  for (const Side side : bothSides) lensIntoSession(session, order, side, "1", true);
  source = firstSession(session);
  EXPECT_EQ(source[Prtanpday::stk_r], 2);
  EXPECT_EQ(source[Prtanpday::pr_cl_r], 84);
  EXPECT_EQ(source[Prtanpday::refsph_r], "-3.25");
  EXPECT_EQ(source[Prtanpday::lanpxbem], "links");
  // Sorted by side, "LI" comes before "RE", which the indexes below rely on.
  const auto options = session.rows<Soparaprt>(Soparaprt::anpday_nr == 1).orderBy({Soparaprt::seite}).all();
  ASSERT_EQ(options.size(), 2u);
  EXPECT_EQ(options[0][Soparaprt::seite], "LI");
  EXPECT_EQ(options[0][Soparaprt::options], "l");
  EXPECT_EQ(options[1][Soparaprt::options], "r");
}

// A session that had a lens before: the side that takes the order's lens takes its supplier text over the old one, so
// that the supplier's line names the lens taken; a side not taken keeps its own.
TEST_F(OrderTransfer, EachSideThatTakesTheLensTakesItsSupplierText) {
  Row<Cauftrag> order = *session.find<Cauftrag>(Cauftrag::lf_nr == 1000002);
  order.set(Cauftrag::mxfaxr, "neu rechts").set(Cauftrag::mxfaxl, "neu links");
  struct Case {
    Side side;
    bool takeLens;
    QString right;
    QString left;
  };
  // Each case takes or leaves one side; the other side's text has to stay in every case.
  for (const Case& test :
       {Case{Side::Right, true, "neu rechts", "alt links"}, Case{Side::Left, true, "alt rechts", "neu links"},
        Case{Side::Right, false, "alt rechts", "alt links"}, Case{Side::Left, false, "alt rechts", "alt links"}}) {
    SCOPED_TRACE(QString("%1 %2").arg(sideLetter(test.side)).arg(test.takeLens));
    // Both texts are reset first, so that one case's result cannot pass for the next one's.
    session.update(firstSession(session).set(Prtanpday::anpxbem, "alt rechts").set(Prtanpday::lanpxbem, "alt links"));
    lensIntoSession(session, order, test.side, "1", test.takeLens);
    const Row<Prtanpday> stored = firstSession(session);
    EXPECT_EQ(stored[Prtanpday::anpxbem], test.right);
    EXPECT_EQ(stored[Prtanpday::lanpxbem], test.left);
  }
}

}  // namespace
}  // namespace contactlenses
