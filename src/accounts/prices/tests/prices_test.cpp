/*
 * Checks the price rules on rows built in memory and the payment rules against stored orders,
 * receipts and invoices. The payment tests share a fixture that creates one order; its helpers
 * attach money records to that order, and each check reads the order back from the session.
 * Several tests call the rule repeatedly, so the steps build on each other and their order
 * matters.
 */
#include "accounts/prices/rules/order_totals.h"
#include "accounts/prices/rules/payment_state.h"
#include "core/settings.h"
#include "data/tables/money/bonstati.h"
#include "data/tables/money/rechnung.h"
#include "data/tables/orders/aufpreis.h"
#include "data/tables/orders/auftrag.h"
#include "data/tables/orders/cauftrag.h"
#include "shop/test_shop.h"
#include "support/test.h"

namespace accounts {
namespace {

using Prices = EmptyShopTest;

TEST_F(Prices, AddUpToAmountRestAndPercentage) {
  using P = Aufpreis;
  Row<P> prices{P::pr_f1.to(150), P::pr_gr1.to(80), P::pr_gl1.to(80), P::refrak.to(20),
                P::kk_za.to(100), P::kk_sb.to(10),  P::nachl.to(20),  P::anzhlg.to(50)};
  // Goods are 150 + 80 + 80 = 310, and 20 for refraction makes 330. Less 100 from the insurer,
  // plus 10 deductible, less 20 discount leaves 220, and the deposit of 50 leaves 170. The
  // percentage is 20 of the base 240.
  const OrderTotals totals = orderTotals(OrderKind::Spectacles, prices);
  EXPECT_EQ(totals.subtotal(), 330);
  EXPECT_EQ(totals.amount(), 220);
  EXPECT_EQ(totals.rest(), 170);
  EXPECT_EQ(totals.discountPercent().rounded(), 8.33_dec);
  EXPECT_EQ(orderTotals(OrderKind::Spectacles, prices.set(P::anzkurz, "G+")).rest(), 270);
  EXPECT_EQ(OrderTotals{.discount = 5}.discountPercent(), 0);
}

TEST_F(Prices, OfContactLensesFollowUnitPriceFirmAndTrial) {
  Row<Cauftrag> order{Cauftrag::pr_betr_re.to(30), Cauftrag::restk.to(6), Cauftrag::pclre.to(10)};
  // Applies the result to the same row, as a window would, so each call starts from the amount and
  // texts of the call before.
  const auto line = [&] {
    order.assign(preisberech(session, OrderKind::ContactLenses, order, order));
    return order[Cauftrag::pr_cl_re].toString() + order[Cauftrag::clrekurz];
  };
  EXPECT_EQ(line(), "180KL");
  oSettings.ClientToCode = "DORVANT";
  EXPECT_EQ(line(), "162KL");
  order.set(Cauftrag::reklamatio, "Probelinse");
  // The short name "KL" from the earlier calls is cleared along with the amount, so only the 0
  // remains.
  EXPECT_EQ(line(), "0");
}

class PaymentState : public EmptyShopTest {
 protected:
  // The order is stored first because receipts and invoices refer to it by its `lf_nr`.
  PaymentState() {
    order.newappendblank();
    order.newtableupdate();
  }
  void receipt(const QString& number, const QString& group = "BF") {
    session.insert(Row<Bonstati>{Bonstati::lf_nr.to(order[Auftrag::lf_nr]), Bonstati::bonnum.to(number),
                                 Bonstati::kurznam.to(group), Bonstati::datum.to({2026, 3, 2}),
                                 Bonstati::kassier.to("AB"), Bonstati::zahlart.to("Bankomat")});
  }
  // Has no payment date, so it counts as open, and its kind "Bar" contradicts the "ZS" in its
  // number on purpose.
  void invoice() {
    session.insert(Row<Rechnung>{Rechnung::lf_nr.to(order[Auftrag::lf_nr]), Rechnung::printtype.to("ZS"),
                                 Rechnung::rechnum.to("26ZS0001"), Rechnung::zahlart.to("Bar")});
  }
  Row<Auftrag> stored() { return *session.findRecno<Auftrag>(order.recno()); }
  void change(const std::vector<Assignment>& fields) {
    Row<Auftrag> row = stored();
    row.assign(fields);
    session.update(row);
  }

  Cursor<Auftrag> order = session.fileselect<Auftrag>();
};

TEST_F(PaymentState, ComesFromTheFirstReceiptThatIsNoDeposit) {
  receipt("1", "XX");
  EXPECT_FALSE(updatePaymentState(session, stored()).stored);
  EXPECT_EQ(paymentStatus(stored()), PaymentStatus::Open);

  // Entered with the higher number first, to show that the first line found counts and not the
  // lowest number.
  receipt("3");
  receipt("2");
  const PaymentSources sources = updatePaymentState(session, stored());
  EXPECT_EQ(sources.receipts.size(), 2);
  EXPECT_TRUE(sources.stored);
  EXPECT_EQ(paymentStatus(stored()), PaymentStatus::Paid);
  EXPECT_EQ(stored()[Auftrag::zahlcode], "3");
  EXPECT_EQ(stored()[Auftrag::zszahlart], "Bankomat");
  // Stays empty because no invoice gave a kind that the receipt could replace.
  EXPECT_EQ(stored()[Auftrag::zahlart], "");
  // A second run on the stored result finds nothing to change.
  EXPECT_FALSE(updatePaymentState(session, stored()).stored);
}

TEST_F(PaymentState, AnOpenInvoiceRaisesTheDunningLevelUnlessCompletedByHand) {
  invoice();
  change({Auftrag::manuell.to(true)});
  updatePaymentState(session, stored());
  EXPECT_EQ(stored()[Auftrag::mahnstufe], 0);

  change({Auftrag::manuell.to(false)});
  updatePaymentState(session, stored());
  EXPECT_EQ(stored()[Auftrag::mahnstufe], 1);
  EXPECT_EQ(stored()[Auftrag::zahlart], "Zahlschein");
  // The invoice itself was corrected too, not just the order.
  EXPECT_TRUE(session.find<Rechnung>(Rechnung::zahlart == "Zahlschein"));
}

TEST_F(PaymentState, OfAnOrderShownBeforeAnotherDeskCompletedItByHandKeepsThatCompletion) {
  const Row<Auftrag> shown = stored();
  invoice();
  change({Auftrag::manuell.to(true), Auftrag::datumrech.to({2026, 3, 2}), Auftrag::zahlart.to("Bar")});
  // The outdated row would get dunning level 1 from the invoice, which starts the storing. The
  // held row is marked as completed by hand, so only its settlement changes, to the "Bar" of its
  // payment kind.
  EXPECT_TRUE(updatePaymentState(session, shown).stored);
  EXPECT_EQ(stored()[Auftrag::mahnstufe], 0);
  EXPECT_EQ(stored()[Auftrag::zahlart], "Bar");
  EXPECT_EQ(stored()[Auftrag::zszahlart], "Bar");
  EXPECT_EQ(paymentStatus(stored()), PaymentStatus::Paid);
}

}  // namespace
}  // namespace accounts
