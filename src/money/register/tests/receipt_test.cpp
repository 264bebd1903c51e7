/*
 * Runs register receipts against the database of a test shop and checks what they leave behind in
 * stock, takings, invoices, claims, slots and the payment status of orders. A test builds lines
 * from articles, orders or repurchases, stores them with pay or storedNumber and often takes the
 * receipt back with correct. A correction is itself a receipt and goes through the same storing
 * call. The tests then read the tables again, since storing works on the session and not on the
 * rows that the test holds. What a receipt may not do is expected to throw a Refusal.
 */
#include "money/register/rules/receipt.h"

#include "accounts/prices/rules/order_totals.h"
#include "accounts/prices/rules/payment_state.h"
#include "core/settings.h"
#include "data/counters.h"
#include "data/tables/accounts/aktiv.h"
#include "data/tables/accounts/konto.h"
#include "data/tables/contactlenses/prtnachk.h"
#include "data/tables/hearing/hghistorie.h"
#include "data/tables/insurers/ka_ab.h"
#include "data/tables/money/rechnung.h"
#include "data/tables/orders/hearing_aid_fields.h"
#include "data/tables/orders/hgauftr.h"
#include "data/tables/stock/artikel.h"
#include "data/tables/stock/clager.h"
#include "data/tables/stock/hggeraet.h"
#include "data/tables/stock/slager.h"
#include "money/invoices/rules/collective_invoices.h"
#include "money/invoices/rules/drafts.h"
#include "money/invoices/rules/issuing.h"
#include "money/register/rules/order_lines.h"
#include "money/register/rules/receipt_lines.h"
#include "shop/statement_log.h"
#include "shop/statement_plan.h"
#include "shop/test_shop.h"
#include "support/test.h"

namespace money {
namespace {

using B = Bonstati;

/// Stores the receipt as the register does and answers its number.
QString storedNumber(Session& session, const Receipt& receipt, const VatRates& rates) {
  // The number is given on storing, so it is read from the stored lines and not from the receipt
  // passed in. Taking the first line requires a receipt that has at least one.
  return storeReceiptLines(session, receipt, rates).lines.front()[B::bonnum];
}
using accounts::PaymentStatus;

// The expected sums rest on the test data of these two orders: the first has 650 open after a
// deposit of 300, the second has the invoice 26ZS9004 over 1012.
constexpr OrderRef withDeposit{OrderKind::Spectacles, 100009}, invoiced{OrderKind::Spectacles, 100015};

// Shared helpers for storing, correcting and reading back. They use the session of the fixture, so
// receipts stored earlier in a test count in what taken and statusOf answer later.
class Receipts : public ShopTest {
 protected:
  // At 20 percent the VAT contained in a gross amount is a sixth of it: 100 holds 16.67.
  const VatRates rates{.normal = 20};

  // The amount paid is the sum of the lines, so the shares of a mixed payment must add up to that
  // sum.
  QString pay(Rows<B> lines, const QString& kind = "Bar", std::vector<PaymentShare> shares = {}) {
    return storedNumber(
        session,
        {.lines = lines, .address = {.cName = "Huber"}, .payment = {kind, "AB", sumOf(lines), std::move(shares)}},
        rates);
  }
  // Answers the number of the correction, not that of the receipt it takes back.
  QString correct(const QString& bonnum) { return storedNumber(session, correctionOf(session, bonnum), rates); }

  // Sums what is still open at this register for one kind of payment. It works out the takings
  // twice, by the session and from the rows read into memory, and expects both ways to agree
  // before it answers.
  Decimal taken(const QString& kind) {
    const Condition open = isOpenAt(1, oSettings.CashNumber);
    const auto kinds = paymentKinds(session);
    const auto days = takingsPerDay(session, open);
    // The register opens its drawer on the lines it has just stored, which must count as the stored ones do.
    const auto atHand = takingsPerDay(kinds, session.rows<B>(open).all());
    EXPECT_EQ(atHand.size(), days.size());
    // A failed size check above does not end the function, so the loop stops at the shorter of the
    // two lists.
    for (size_t day = 0; day < std::min(atHand.size(), days.size()); ++day) {
      EXPECT_EQ(atHand[day].day, days[day].day);
      EXPECT_EQ(atHand[day].amounts, days[day].amounts);
      EXPECT_EQ(atHand[day].cash, days[day].cash);
    }
    // Needs at least one open day and a known kind; at(0) throws when nothing has been stored yet.
    return days.at(0).amounts[kindOfPayment(kinds, kind).value()];
  }
  /// As the desktop finds it when it next shows the order.
  PaymentStatus statusOf(OrderRef order) {
    // Reads the head anew at each call. The first read feeds the update and the second sees what
    // the update wrote; a row kept from before would still show the old status.
    const auto head = [&] {
      return session.rows<OrderHead>(orderTable(order.kind), OrderHead::lf_nr == order.lf_nr).first().value();
    };
    accounts::updatePaymentState(session, head());
    return accounts::paymentStatus(head());
  }
  Row<Rechnung> invoice() { return session.find<Rechnung>(Rechnung::rechnum == "26ZS9004").value(); }
  qint64 cases() {
    return session.find<Artikel>(Artikel::art_nr == 30000001 && Artikel::filiale == 1).value()[Artikel::bestand];
  }
};

TEST_F(Receipts, BookTheStockAndCorrectionsBringItBack) {
  const qint64 before = cases();
  Rows<B> lines;
  // The article 30000001 comes twice but ends up in one line, so that two lines are stored below.
  // A second 20000001 is refused instead.
  for (const char* number : {"30000001", "20000001", "30000001"}) addLine(lines, articleLine(session, number, rates));
  EXPECT_THROW(addLine(lines, articleLine(session, "20000001", rates)), Refusal);
  // Two pieces at 10 percent off give 26.82, which means a list price of 14.90: 29.80 less 2.98.
  // The VAT in it is 26.82 / 6 = 4.47.
  reprice(lines[0], 2, listPrice(lines[0]), 10);
  const QString number = pay(lines);

  const auto stored = storedReceipt(session, number);
  ASSERT_EQ(stored.size(), 2u);
  EXPECT_EQ(stored[0][B::betrag], 26.82_dec);
  EXPECT_EQ(stored[0][B::b_mwst], 4.47_dec);
  EXPECT_EQ(cases(), before - 2);
  // Once sold, this article cannot even be put on a new receipt; the correction below makes it
  // available again.
  EXPECT_THROW(articleLine(session, "20000001", rates), Refusal);

  EXPECT_EQ(storedReceipt(session, correct(number))[0][B::bemerkung], "KB zu " + number);
  EXPECT_EQ(cases(), before);
  EXPECT_NO_THROW(articleLine(session, "20000001", rates));
  EXPECT_EQ(taken("Bar"), 0);
  // The takings are back at 0, and a second correction of the same receipt would take them below
  // that, so it is refused.
  EXPECT_THROW(correct(number), Refusal);
}

TEST_F(Receipts, ReadTheirNumberAndEachArticleOnce) {
  Rows<B> lines;
  for (const char* number : {"30000001", "20000001"}) addLine(lines, articleLine(session, number, rates));
  // Sells one article before the log starts, so the receipt that is counted is not the first one
  // of the session. The lines were built before the log as well, so only the reads made by storing
  // are counted.
  pay({lines.front()});
  const StatementLog log(session);
  pay(lines);
  // Each is held when it is read, so that storing it needs no second look.
  for (const char* table : {"lastid32", "artikel", "slager"}) {
    EXPECT_EQ(log.readsOf(table), 1) << table;
    EXPECT_EQ(log.writesOf(table), 1) << table;
  }
}

TEST_F(Receipts, AreStoredWholeOrNotAtAll) {
  Rows<B> lines = remainderLines(session, withDeposit, rates);
  for (const char* number : {"30000001", "20000001"}) addLine(lines, articleLine(session, number, rates));
  // Sells the last article alone, so that the receipt below fails at a line that comes after the
  // order's lines and another article. Next number and stock are noted only after this sale, so
  // they must stay exactly as they are when the whole receipt is refused.
  pay({lines.back()});
  const QString next = previewReceiptNumber(session);
  const qint64 before = cases();

  EXPECT_THROW(pay(lines), Refusal);
  EXPECT_EQ(previewReceiptNumber(session), next);
  EXPECT_EQ(cases(), before);
  EXPECT_EQ(statusOf(withDeposit), PaymentStatus::Open);
}

TEST_F(Receipts, SplitTheCardShareOffTheCash) {
  const Rows<B> lines{groupLine(programGroup(session, "HW"), 100, rates)};
  EXPECT_THROW(pay(lines, mixedKind, {{cardKind, 60}, {cashKind, 30}}), Refusal);
  const QString number = pay(lines, mixedKind, {{cardKind, 60}, {cashKind, 40}});
  EXPECT_EQ(taken(cardKind), 60);
  EXPECT_EQ(takingsPerDay(session, B::losung == 0).at(0).cash, 40);
  EXPECT_EQ(session.rows<B>(B::bonnum == number).sum(B::b_mwst), 16.67_dec);
  // The correction's lines, as its line editor shows them before they are stored, take the VAT back too.
  Decimal vatTakenBack;
  for (const auto& line : correctionOf(session, number).lines) vatTakenBack += line[B::b_mwst];
  EXPECT_EQ(vatTakenBack, -16.67_dec);
  correct(number);
  // The correction must take back each share under its own kind; booked under one kind alone, it
  // would leave 60 and -60 or the like behind.
  for (const char* kind : {cardKind, cashKind, mixedKind}) EXPECT_EQ(taken(kind), 0) << kind;
}

TEST_F(Receipts, TellWhatCashTheyPutIntoTheDrawer) {
  const Rows<B> lines{groupLine(programGroup(session, "HW"), 100, rates)};
  // Stores a new receipt over 100 at each call and answers the cash that storing reports, which
  // for a mixed payment is the cash share alone.
  const auto cashOf = [&](const QString& kind, std::vector<PaymentShare> shares = {}) {
    return storeReceiptLines(session, {.lines = lines, .payment = {kind, "AB", 100, std::move(shares)}}, rates).cash;
  };
  EXPECT_EQ(cashOf(cashKind), 100);
  EXPECT_EQ(cashOf(cardKind), 0);
  EXPECT_EQ(cashOf(mixedKind, {{cardKind, 60}, {cashKind, 40}}), 40);
}

TEST_F(Receipts, CountOnceUnderTheLongestKind) {
  // Both "Bank" and "Bankomat" are now kinds that "BANKOMAT 2" begins with, apart from upper and
  // lower case. The longer one wins, so Bankomat gets 10 + 10 and Bank only its own 10.
  session.insert(Row<Zahlart>{Zahlart::text.to("Bankomat")});
  for (const char* kind : {"Bankomat", "BANKOMAT 2", "Bank"})
    pay({groupLine(programGroup(session, "HW"), 10, rates)}, kind);
  // A line whose remark begins with "Storno" does not count: Bank stays at 10 and not 20.
  pay({groupLine(programGroup(session, "HW"), 10, rates).set(B::bemerkung, "Storno, Irrtum")}, "Bank");
  EXPECT_EQ(taken("Bankomat"), 20);
  EXPECT_EQ(taken("Bank"), 10);
  EXPECT_THROW(pay({groupLine(programGroup(session, "HW"), 10, rates)}, "Muscheln"), Refusal);
}

TEST_F(Receipts, AskForWhatEveryOpenOrderSaysIsLeft) {
  // Covers orders of different kinds. The lines offered at the register and the rest in the
  // order's totals are worked out by separate calls, and a difference would charge the customer a
  // wrong sum.
  for (const qint64 number : {100008, 100009, 100010, 100013, 100015, 1000005, 1000006, 10004, 10005}) {
    const OrderRef order = findOrder(session, number);
    EXPECT_EQ(sumOf(remainderLines(session, order, rates)), accounts::orderTotals(session, order).rest()) << number;
  }
  for (const qint64 paidOrOffer : {100001, 100011})
    EXPECT_THROW(remainderLines(session, findOrder(session, paidOrOffer), rates), Refusal);
}

TEST_F(Receipts, CarryTheLensesNumberAndSupplierAsTheOrderHasThem) {
  std::vector<std::pair<QString, QString>> lenses;
  for (const ReceiptLine& line : remainderLines(session, withDeposit, rates))
    if (line[B::kurznam] == "BG") lenses.emplace_back(QString::number(line[B::art_nr]), line[B::handler]);
  // The order has two lenses of the same article, and each must come as a line of its own with
  // number and supplier.
  const std::pair<QString, QString> ordered{"51100002", "ALPENGLAS"};
  EXPECT_THAT(lenses, testing::ElementsAre(ordered, ordered));
}

TEST_F(Receipts, TakeADepositAndTheRest) {
  // One cent above the 650 that are open is already too much, and a deposit of 0 is refused too.
  EXPECT_THAT([&] { depositLine(session, withDeposit, 650.01_dec, rates); },
              testing::ThrowsMessage<Refusal>(testing::HasSubstr("nicht höher sein als der offene Betrag von 650,00")));
  EXPECT_THAT([&] { depositLine(session, withDeposit, 0, rates); },
              testing::ThrowsMessage<Refusal>(testing::HasSubstr("über 0")));
  // These lines are made while 650 are open. After the deposit of 150 only 500 are left, so
  // storing them later must be refused, or the order would be paid twice in part.
  const Rows<B> outdated = remainderLines(session, withDeposit, rates);
  const QString deposit = pay({depositLine(session, withDeposit, 150, rates)});
  EXPECT_EQ(accounts::orderTotals(session, withDeposit).deposit, 450);
  EXPECT_EQ(statusOf(withDeposit), PaymentStatus::Open);
  EXPECT_THROW(pay(outdated), Refusal);

  // Made again after the deposit, the lines ask for 500, which brings the takings to 150 + 500 =
  // 650.
  const Rows<B> lines = remainderLines(session, withDeposit, rates);
  const QString rest = pay(lines);
  EXPECT_EQ(taken("Bar"), 650);
  EXPECT_EQ(statusOf(withDeposit), PaymentStatus::Paid);
  // Full payment dates the order's positions today and gives up its slot.
  EXPECT_FALSE(session.rows<Konto>(Konto::lf_nr == 100009 && Konto::bezdat != today()).exists());
  EXPECT_FALSE(session.find<Aktiv>(Aktiv::lf_nr == 100009));
  EXPECT_THROW(pay(lines), Refusal);

  // Receipts of an order are taken back in reverse: the deposit cannot be corrected while the
  // receipt for the rest still builds on it. After both corrections the full 650 are open again.
  EXPECT_THROW(correct(deposit), Refusal);
  correct(rest);
  correct(deposit);
  EXPECT_EQ(statusOf(withDeposit), PaymentStatus::Open);
  EXPECT_EQ(sumOf(remainderLines(session, withDeposit, rates)), 650);
}

TEST_F(Receipts, AgreeWithTheCashInvoiceOfAnOrderThatWasCompletedByHand) {
  // Sets the order to completed by hand before the invoice is drafted, so that the receipt has to
  // settle an invoice that already exists.
  session.rows<OrderHead>(orderTable(withDeposit.kind), OrderHead::lf_nr == 100009)
      .update({OrderHead::datumrech.to(today()), OrderHead::manuell.to(true)});
  const Invoice written = issueInvoice(
      session, draftInvoice(session, invoiceTemplate(session, "BARRECHNUNG"), 100001, withDeposit, {.normal = 20}));
  pay(remainderLines(session, withDeposit, rates));

  const InvoiceTotals totals(written.lines);
  const auto lines = session.rows<B>(B::rechnum == written.number());
  // The receipt lines carry the number of the invoice and must match it in amount and VAT, the tax
  // on the deposit included; otherwise the books would show two different sums for one sale.
  EXPECT_EQ(lines.sum(B::betrag), totals.due());
  EXPECT_EQ(lines.sum(B::b_mwst), totals.tax + totals.depositTax);
  const auto head = findInvoiceNumber(session, written.number()).value();
  EXPECT_TRUE((Rechnung::bezahlt == 650 && Rechnung::bezdat == today() && Rechnung::mstufe == 0).matches(head));
  EXPECT_EQ(statusOf(withDeposit), PaymentStatus::Paid);
}

TEST_F(Receipts, PayAnOpenInvoice) {
  // With 12 of 1012 already paid, the register asks for 1000. The payment adds to the 12, and its
  // correction goes back to 12 and not to 0.
  session.rows<Rechnung>(Rechnung::rechnum == "26ZS9004").update({Rechnung::bezahlt.to(12)});
  const QString number = pay(remainderLines(session, invoiced, rates));
  EXPECT_EQ(taken("Bar"), 1000);
  EXPECT_EQ(storedReceipt(session, number)[0][B::rechnum], "26ZS9004");
  EXPECT_EQ(invoice()[Rechnung::bezahlt], 1012);
  EXPECT_EQ(invoice()[Rechnung::bezdat], today());
  EXPECT_EQ(invoice()[Rechnung::mstufe], 0);
  EXPECT_EQ(statusOf(invoiced), PaymentStatus::Paid);

  correct(number);
  EXPECT_EQ(invoice()[Rechnung::bezahlt], 12);
  EXPECT_FALSE(invoice()[Rechnung::bezdat].isValid());
}

TEST_F(Receipts, CountASaleOnAccountOnceWhenItIsPaidLater) {
  // On account nothing is paid yet: the order counts as handed over and its invoice gets no
  // payment date.
  pay(remainderLines(session, invoiced, rates), "Zahlschein");
  EXPECT_FALSE(invoice()[Rechnung::bezdat].isValid());
  EXPECT_EQ(statusOf(invoiced), PaymentStatus::HandedOver);

  pay(remainderLines(session, invoiced, rates));
  EXPECT_EQ(taken("Bar"), 1012);
  // Two receipts now name this invoice, yet their lines sum up to 1012 and not 2024, so the sale
  // is counted once.
  EXPECT_EQ(session.rows<B>(B::rechnum == "26ZS9004").sum(B::betrag), 1012);
  EXPECT_EQ(statusOf(invoiced), PaymentStatus::Paid);
  EXPECT_THROW(remainderLines(session, invoiced, rates), Refusal);
}

TEST_F(Receipts, WriteTheInvoiceOfASaleOnAccountAndCancelItWithTheCorrection) {
  Receipt receipt{.lines = remainderLines(session, withDeposit, rates), .payment = {"Zahlschein", "AB", 650}};
  // This order has no invoice yet, so the sale on account writes one, and the receipt is given its
  // customer before it is stored.
  receipt.setCustomer(session, 100001);
  const QString number = storedNumber(session, receipt, rates);
  // A query and not a copy: it is run again at each use below, and so sees the payment and later
  // the cancellation.
  const auto written = session.rows<Rechnung>(Rechnung::rechnum == storedReceipt(session, number)[0][B::rechnum]);
  EXPECT_TRUE(
      (Rechnung::btto == 650 && Rechnung::printtype == "ZS" && Rechnung::bezdat.isEmpty() && Rechnung::lf_nr == 100009)
          .matches(written.first().value()));
  EXPECT_EQ(statusOf(withDeposit), PaymentStatus::HandedOver);

  const QString cash = pay(remainderLines(session, withDeposit, rates));
  EXPECT_EQ(written.sum(Rechnung::bezahlt), 650);
  // The sale on account cannot be taken back while the cash receipt settles its invoice.
  // Correcting the cash first returns the order to handed over; only then does the second
  // correction cancel the invoice and reopen the order.
  EXPECT_THROW(correct(number), Refusal);
  correct(cash);
  EXPECT_EQ(statusOf(withDeposit), PaymentStatus::HandedOver);
  correct(number);
  EXPECT_TRUE(written.first().value()[Rechnung::storno]);
  EXPECT_EQ(statusOf(withDeposit), PaymentStatus::Open);
}

TEST_F(Receipts, HandOverHearingAids) {
  const OrderRef order{OrderKind::HearingAids, 10004};
  Receipt receipt{.lines = remainderLines(session, order, rates), .handOver = handOverOf(session, order)};
  receipt.handOver.claim = {"BEW", "04_APRIL", today()};
  // Keeps the slot of the order, which would otherwise be freed; the last check finds it still
  // there.
  receipt.handOver.of(Pair::First).lAktivDel = false;
  EXPECT_EQ(storedReceipt(session, storedNumber(session, receipt, rates))[0][B::handler], "AURISON");
  EXPECT_TRUE(session.find<Hggeraet>(Hggeraet::lf_nr == 10004 && Hggeraet::hg_vkdat == today()));
  EXPECT_TRUE(session.find<KaAb>(KaAb::lf_nr == 10004 && KaAb::status == "BEW" && KaAb::abgabdat == today()));
  EXPECT_TRUE(session.find<Aktiv>(Aktiv::lf_nr == 10004));
}

// An order's claims of two periods (a repair of one quarter, an aid of the next) each keep their own period; the one
// that the hand-over showed takes the period that the cashier chose.
TEST_F(Receipts, HandOverKeepsEachClaimsOwnPeriodButTheOneChosen) {
  const OrderRef order{OrderKind::HearingAids, 10004};
  const auto claims = session.rows<KaAb>(KaAb::lf_nr == 10004);
  Row<KaAb> repair = claims.first().value();
  claims.update({KaAb::monat.to("04_APRIL"), KaAb::jahr.to(2026)});
  // The id 0 makes the copy a new claim beside the first one instead of a second row with the same
  // id.
  session.insert(repair.set(KaAb::ka_ab_id, 0).set(KaAb::monat, "21_1 QUARTAL").set(KaAb::jahr, 2026));
  // Sorted by id, the claim that was there first comes first, so the lists compared below have a
  // fixed order.
  const auto periods = [&] {
    QStringList all;
    for (const Row<KaAb>& claim : claims.orderBy({KaAb::ka_ab_id}).all())
      all << QString("%1 %2 %3").arg(claim[KaAb::monat], QString::number(claim[KaAb::jahr]), claim[KaAb::status]);
    return all;
  };
  Receipt receipt{.lines = remainderLines(session, order, rates), .handOver = handOverOf(session, order)};
  ASSERT_TRUE(receipt.handOver.claim);
  EXPECT_EQ(receipt.handOver.claim->cMonat, "04_APRIL");
  // Changes the status only. Both claims take the new status, but each keeps its own period.
  receipt.handOver.claim->cYolStatus = "BEW";
  const QString first = storedNumber(session, receipt, rates);
  EXPECT_EQ(periods(), (QStringList{"04_APRIL 2026 BEW", "21_1 QUARTAL 2026 BEW"}));
  correct(first);

  Receipt changed{.lines = remainderLines(session, order, rates), .handOver = handOverOf(session, order)};
  // Now the period shown is changed as well: April becomes May, while the claim of the quarter
  // stays where it is.
  changed.handOver.claim->cMonat = "05_MAI";
  storedNumber(session, changed, rates);
  EXPECT_EQ(periods(), (QStringList{"05_MAI 2026 ZAB", "21_1 QUARTAL 2026 ZAB"}));
}

// The hand-over seeks the order's claim not billed yet by the order: among many claims not billed, the index of the
// invoice number alone led SQLite through all of them.
TEST_F(Receipts, TheHandOverSeeksTheOrdersClaimNotBilledByItsOrder) {
  if (session.database().isServer())
    GTEST_SKIP() << "the server plans by the rows it holds, and rightly reads a few whole";
  // Fills the table with 600 unbilled claims of other orders, so that a read going through them
  // stands out from one that seeks the order.
  for (int order = 0; order < 600; ++order)
    session.insert<KaAb>({KaAb::lf_nr.to(200000 + order), KaAb::status.to("ZAB"), KaAb::kaname.to("Huber")});
  Connection& connection = session.database().connection();
  std::vector<Sql> reads;
  connection.listenToPrepared([&](const Sql& statement) {
    if (statement.text.contains(R"(FROM "ka_ab")")) reads.push_back(statement);
  });
  // An order of spectacles without a claim: the read finds none, after all that it visits.
  const HandOver handOver = handOverOf(session, withDeposit);
  // The listener writes to a local list, so it must be gone before that list is. It also ends
  // before the plans are made, as a statement recorded during the loop would grow the list being
  // walked.
  connection.listenToPrepared({});
  EXPECT_FALSE(handOver.claim);
  // Without this check the loop below would pass even if no read of the table had been recorded.
  ASSERT_FALSE(reads.empty());
  for (const Sql& read : reads) {
    const StatementPlan plan = planOf(connection, read);
    EXPECT_FALSE(visitsFarMore(plan, false)) << read.text << '\n' << plan.plan << "work " << plan.work;
  }
}

TEST_F(Receipts, WriteTheOrdersHeadOnceWhateverTheSaleChanges) {
  const OrderRef hearingAids{OrderKind::HearingAids, 10004};
  struct Case {
    OrderRef order;
    const char* table;
  };
  // Devices sold with the sale; an invoice settled with it, workshop and slots of both pairs.
  for (const auto& [order, table] : {Case{hearingAids, "hgauftr"}, Case{invoiced, "auftrag"}}) {
    Receipt receipt{.lines = remainderLines(session, order, rates), .handOver = handOverOf(session, order)};
    receipt.payment = {"Bar", "AB", sumOf(receipt.lines)};
    // Adds a change by the hand-over to those by the sale, so that a single write has to carry
    // both.
    receipt.handOver.of(Pair::First).workshop = "EL";
    const StatementLog log(session);
    const QString number = storedNumber(session, receipt, rates);
    EXPECT_EQ(log.writesOf(table), 1) << table;
    // Starts after the sale, so it counts only what the correction writes.
    const StatementLog back(session);
    correct(number);
    EXPECT_EQ(back.writesOf(table), 1) << table;
  }
  EXPECT_EQ(statusOf(invoiced), PaymentStatus::Open);
  EXPECT_FALSE(session.find<Hggeraet>(Hggeraet::lf_nr == 10004 && Hggeraet::hg_retour == "verkauft"));
}

TEST_F(Receipts, SellHearingAidsOnAccountOnlyWhereTheShopHandsThemOutBeforePayment) {
  const OrderRef order{OrderKind::HearingAids, 10004};
  const auto sold = session.rows<Hggeraet>(Hggeraet::lf_nr == 10004 && Hggeraet::hg_retour == "verkauft");
  // On account the order stays unpaid, so with WhenPaid no device is sold. Each round ends with
  // its correction, which puts the order back for the next one.
  for (const auto handOut : {hearing::DeviceHandOut::WhenPaid, hearing::DeviceHandOut::BeforePayment}) {
    Receipt receipt{.lines = remainderLines(session, order, rates)};
    receipt.payment = {"Zahlschein", "AB", sumOf(receipt.lines)};
    receipt.handOver.devices = handOut;
    receipt.setCustomer(session, session.find<Hgauftr>(Hgauftr::lf_nr == 10004).value()[Hgauftr::kd_nr]);
    const QString number = storedNumber(session, receipt, rates);
    EXPECT_EQ(sold.exists(), handOut == hearing::DeviceHandOut::BeforePayment) << int(handOut);
    correct(number);
  }
}

TEST_F(Receipts, ACorrectionPutsTheSoldHearingAidsBackOnTrialWithOneHistoryEntryEach) {
  using D = Hggeraet;
  const OrderRef order{OrderKind::HearingAids, 10004};
  const auto devices = session.rows<D>(D::lf_nr == 10004);
  const auto history = session.rows<Hghistorie>();
  const QString number = pay(remainderLines(session, order, rates));
  ASSERT_EQ(devices.count(), 2);
  for (const auto& device : devices.all()) EXPECT_EQ(device[D::hg_retour], "verkauft") << device[D::hg_nr];
  // Counted after the sale, so that the entries written by selling do not mix with the two
  // expected from the correction.
  const qint64 entries = history.count();

  correct(number);
  for (const auto& device : devices.all()) {
    EXPECT_EQ(device[D::hg_retour], "zur Probe") << device[D::hg_nr];
    EXPECT_FALSE(device[D::hg_vkdat].isValid()) << device[D::hg_nr];
    EXPECT_EQ(session
                  .rows<Hghistorie>(Hghistorie::hg_nr == device[D::hg_nr] && Hghistorie::hg_exdat == today() &&
                                    Hghistorie::hg_retour == "zur Probe")
                  .count(),
              1)
        << device[D::hg_nr];
  }
  EXPECT_EQ(history.count(), entries + 2);
  const Row<Hgauftr> head = session.find<Hgauftr>(Hgauftr::lf_nr == 10004).value();
  // The order's head repeats the state of the device for each side and must go back together with
  // the devices.
  for (const Side side : bothSides) EXPECT_EQ(head[hearingAidFields(side).state], "zur Probe");

  const QString goods = pay({articleLine(session, "20000001", rates)});
  correct(goods);
  EXPECT_EQ(history.count(), entries + 2) << "a receipt without devices";
}

TEST_F(Receipts, ACorrectionBringsBackSlotAndClaim) {
  const OrderRef order{OrderKind::HearingAids, 10004};
  const auto claims = session.rows<KaAb>(KaAb::lf_nr == 10004);
  const auto slot = session.rows<Aktiv>(Aktiv::lf_nr == 10004);
  // Gives the slot a memo, so that the correction can be seen to restore its content and not just
  // an empty slot.
  slot.update({Aktiv::akmemo.to("anrufen")});
  const qint64 tray = slot.first().value()[Aktiv::aknummer];
  const Row<KaAb> before = claims.first().value();
  const auto handOver = [&] {
    return storedNumber(session,
                        {.lines = remainderLines(session, order, rates),
                         .handOver = {.claim = HandOver::Claim{"ZAB", "04_APRIL", today()}, .pairs = {}}},
                        rates);
  };

  const QString number = handOver();
  EXPECT_FALSE(slot.exists());
  correct(number);
  EXPECT_EQ(slot.first().value()[Aktiv::aknummer], tray);
  EXPECT_EQ(slot.first().value()[Aktiv::akmemo], "anrufen");
  EXPECT_EQ(claims.first().value()[KaAb::status], before[KaAb::status]);
  EXPECT_EQ(claims.first().value()[KaAb::abgabdat], before[KaAb::abgabdat]);

  const QString again = handOver();
  // Between sale and correction the claim is billed and the old slot number goes to another order.
  // The correction then has to find a different slot and must leave the billed claim at "ZAB".
  claims.update({KaAb::rechnr.to("K1")});
  session.rows<Aktiv>(Aktiv::aknummer == tray).update({Aktiv::lf_nr.to(100001)});
  correct(again);
  EXPECT_NE(slot.first().value()[Aktiv::aknummer], tray);
  EXPECT_EQ(claims.first().value()[KaAb::status], "ZAB") << "it has been billed";
}

TEST_F(Receipts, AskNobodyTwiceForAnOrderOnACollectiveInvoice) {
  const QString cash = pay(remainderLines(session, withDeposit, rates));
  // A paid order cannot go on a collective invoice; once its receipt is corrected, it can.
  EXPECT_THROW(personOfOrder(session, withDeposit), Refusal);
  correct(cash);

  session.insert(personOfOrder(session, withDeposit));
  EXPECT_THROW(depositLine(session, withDeposit, 10, rates), Refusal);
  EXPECT_THROW(pay(remainderLines(session, withDeposit, rates)), Refusal);
  // On account the order may still be handed over, but it gets no invoice of its own, since the
  // collective one asks for the money.
  pay(remainderLines(session, withDeposit, rates), "Zahlschein");
  EXPECT_FALSE(invoiceOfOrder(session, withDeposit));
  EXPECT_EQ(statusOf(withDeposit), PaymentStatus::HandedOver);
}

TEST_F(Receipts, SellARepurchaseWithoutPayingItsOrder) {
  using N = Prtnachk;
  const auto lenses = session.rows<Clager>(Clager::art_nr == 60000001 && Clager::filiale == 1);
  const Decimal before = lenses.sum(Clager::bestand);
  // The price of 100 is for the three pieces together; less the 10 it leaves the 90 expected in
  // the takings.
  const qint64 sale = session.insert(Row<N>{N::lf_nr.to(1000005), N::checkre.to(true), N::art_nr_r.to(60000001),
                                            N::stk_r.to(3), N::pr_cl_r.to(100), N::pr_nachl.to(10)})[N::kauf_nr];
  const QString number = pay(repurchaseLines(session, sale, rates));
  EXPECT_EQ(taken("Bar"), 90);
  EXPECT_EQ(lenses.sum(Clager::bestand), before - 3);
  // The sale keeps the number of its receipt, and offering it a second time is refused. The order
  // it belongs to stays open, as the repurchase pays nothing of it.
  EXPECT_EQ(session.find<N>(N::kauf_nr == sale).value()[N::bonnum], number);
  EXPECT_EQ(statusOf({OrderKind::ContactLenses, 1000005}), PaymentStatus::Open);
  EXPECT_THROW(repurchaseLines(session, sale, rates), Refusal);
}

}  // namespace
}  // namespace money
