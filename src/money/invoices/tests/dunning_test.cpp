#include "money/invoices/rules/dunning.h"

#include "data/tables/common/outbox.h"
#include "data/tables/frame/lilarepolist.h"
#include "money/invoices/rules/payments.h"
#include "money/invoices/tests/invoice_test.h"
#include "money/rules/owed_jobs.h"

namespace money {
namespace {

using testing::AllOf;
using testing::ElementsAre;
using testing::Not;

class Dunning : public InvoiceTest {
 protected:
  /// Takes a letter's layout away, or gives it back.
  void moveLetter(qint64 from, qint64 to) {
    session.rows<Lilarepolist>(Lilarepolist::rep_id == from).update({Lilarepolist::rep_id.to(to)});
  }
};

TEST_F(Dunning, GoesThroughTheThreeLetters) {
  change("26ZS9006", {R::storno.to(true)});
  change("26ZS9004", {R::printtype.to("REP")});
  const Screen dunning = open(windows::mahnung);
  const GridDriver list = dunning.grid("grdRechnung");
  EXPECT_THAT(list.column("ST"), ElementsAre("2", "1"));
  dunning.page("Erlag");
  EXPECT_THAT(list.column("Rech.Nr."), ElementsAre("26ZS9005"));
  EXPECT_EQ(dunning.text("txtSumme"), "1.426,00");
  dunning.picture("mahnung_page");

  user.willAnswer("Ja");
  dunning.click("cmdFax");
  EXPECT_THAT(printed(), AllOf(HasText("Zahlungserinnerung"), HasText("Sehr geehrter Herr Yilmaz"), HasText("414,00")));
  EXPECT_EQ(invoice("26ZS9005")[R::mahn1dat], today());
  EXPECT_EQ(invoice("26ZS9005")[R::mstufe], 2);

  for (const char* letter : {"2. Mahnung", "Letzte Mahnung", "Letzte Mahnung"}) {
    user.willAnswer("Ja");
    user.willAnswer("Ja");
    dunning.click("cmdFax");
    EXPECT_THAT(printed(), HasText(letter));
    EXPECT_THAT(user.told(), HasText("Die letzte Mahnung ist erst 0 her!"));
  }
  EXPECT_EQ(list.cell("ST"), "4");
  EXPECT_EQ(invoice("26ZS9005")[R::mstufe], 3);

  user.willAnswer("Nein");
  dunning.click("cmdFax");
  EXPECT_FALSE(dunning.isOpen());
}

// The program pulls no direct debit: an invoice with bank collection is open until its payment is booked, and one
// whose debit came back or was never pulled is dunned as any other.
TEST_F(Dunning, ListsADirectDebitInvoiceUntilItsPaymentIsBooked) {
  const Invoice debit = issue("ABBUCHER");
  Screen dunning = open(windows::mahnung);
  dunning.page("Bankeinzug");
  EXPECT_THAT(dunning.grid("grdRechnung").column("Rech.Nr."), ElementsAre(debit.number()));
  dunning.picture("mahnung_bankeinzug");
  dunning.close();

  settleInvoice(session, debit.head, today(), InvoiceAmounts(debit).due, "Bank");
  dunning = open(windows::mahnung);
  EXPECT_THAT(dunning.grid("grdRechnung").column("Rech.Nr."), Not(testing::Contains(debit.number())));
}

TEST_F(Dunning, PrintsOnlyALetterItHasRecordedAndARecordedOneUntilItIsOut) {
  const Screen dunning = open(windows::mahnung);
  const GridDriver list = dunning.grid("grdRechnung");
  list.choose("26ZS9005");
  // Another desk sends the first letter while this one shows the invoice as not dunned yet.
  change("26ZS9005", {R::mahn1dat.to(today()), R::mstufe.to(2)});
  user.willAnswer("Ja");
  dunning.click("cmdFax");
  EXPECT_THAT(user.told(), HasText("Die Rechnung 26ZS9005 wurde inzwischen an einem anderen Arbeitsplatz gemahnt"));
  EXPECT_EQ(printed(), "");
  EXPECT_EQ(list.cell("ST"), "2");
  EXPECT_EQ(invoice("26ZS9005")[R::mstufe], 2);

  moveLetter(10101, 99101);
  user.willAnswer("Ja");
  user.willAnswer("Ja");
  dunning.click("cmdFax");
  EXPECT_THAT(user.told(),
              AllOf(HasText("10101 nicht vorhanden"),
                    HasText("Die Mahnung zur Rechnung 26ZS9005 ist eingetragen, wurde aber nicht gedruckt")));
  EXPECT_EQ(invoice("26ZS9005")[R::mahn2dat], today());
  moveLetter(99101, 10101);
  dunning.click("cmdFax");
  EXPECT_THAT(printed(), HasText("2. Mahnung"));
  EXPECT_EQ(list.cell("ST"), "3");
  EXPECT_FALSE(invoice("26ZS9005")[R::mahn3dat].isValid()) << "printed again, not dunned again";
}

TEST_F(Dunning, ALetterRecordedAndNotPrintedIsPrintedOnceWhenTheWindowOpensAgain) {
  moveLetter(10100, 99100);
  {
    const Screen dunning = open(windows::mahnung);
    dunning.grid("grdRechnung").choose("26ZS9005");
    user.willAnswer("Ja");
    dunning.click("cmdFax");
    EXPECT_THAT(user.told(), HasText("Die Mahnung zur Rechnung 26ZS9005 ist eingetragen, wurde aber nicht gedruckt"));
    dunning.close();
  }
  moveLetter(99100, 10100);
  user.willAnswer("Jetzt drucken");
  const Screen dunning = open(windows::mahnung);
  EXPECT_THAT(user.told(), HasText("Die Zahlungserinnerung zur Rechnung 26ZS9005 ist eingetragen, wurde aber nie "
                                   "gedruckt"));
  EXPECT_THAT(printed(), AllOf(HasText("Zahlungserinnerung"), Not(HasText("Kopie")), HasText("414,00")));
  EXPECT_EQ(invoice("26ZS9005")[R::mstufe], 2);
  EXPECT_FALSE(invoice("26ZS9005")[R::mahn2dat].isValid()) << "the level was skipped";
  dunning.close();
  // The next letter is cut off, and the invoice paid before the window opens again: it needs the letter no more.
  recordDunning(session, invoice("26ZS9005"));
  change("26ZS9005", {R::bezdat.to(today())});
  open(windows::mahnung).close();
  EXPECT_EQ(user.told(), "");
  EXPECT_EQ(printed(), "") << "printed twice, or after the payment";
  EXPECT_FALSE(outbox::stillOwed(session, kinds::dunningLetter, InvoiceKey{invoice("26ZS9005")[R::rech_id]}));
}

TEST_F(Dunning, ALetterWhosePrintoutWasCutOffIsAskedAboutAndPrintedOnlyAsACopy) {
  // Recorded with its printout begun, and killed before it was known printed.
  recordDunning(session, invoice("26ZS9005"));
  // A copy that fails leaves it in doubt, to be asked again by the next click on the invoice.
  moveLetter(10100, 99100);
  user.willAnswer("Kopie drucken");
  const Screen dunning = open(windows::mahnung);
  EXPECT_THAT(user.told(), HasText("Die Zahlungserinnerung zur Rechnung 26ZS9005 ist eingetragen. Ob sie gedruckt "
                                   "wurde, ist nicht bekannt"));
  moveLetter(99100, 10100);
  const GridDriver list = dunning.grid("grdRechnung");
  list.choose("26ZS9005");
  user.willAnswer("Kopie drucken");
  dunning.click("cmdFax");
  EXPECT_THAT(user.told(), HasText("Ob sie gedruckt wurde, ist nicht bekannt"));
  EXPECT_THAT(printed(), AllOf(HasText("Zahlungserinnerung (Kopie)"), HasText("414,00")));
  EXPECT_EQ(invoice("26ZS9005")[R::mstufe], 2);
  EXPECT_FALSE(invoice("26ZS9005")[R::mahn2dat].isValid());

  // Done with the copy, the next level is recorded. Another desk records it and is cut off while it prints; no level
  // is recorded over that letter.
  recordDunning(session, invoice("26ZS9005"));
  EXPECT_EQ(invoice("26ZS9005")[R::mahn2dat], today());
  session.rows<Outbox>(Outbox::state > 0).update({Outbox::begun_by.to("ANDERER")});
  try {
    recordDunning(session, invoice("26ZS9005"));
    ADD_FAILURE() << "recorded a level over a letter not known printed";
  } catch (const Refusal& refusal) {
    EXPECT_THAT(refusal.message(), HasText("ein anderer Arbeitsplatz hat ihren Druck begonnen"));
  }
  EXPECT_FALSE(invoice("26ZS9005")[R::mahn3dat].isValid());
}

// What the user declines is not printed: a letter in doubt answered "Nicht drucken" is done, one never printed and put
// off ("Später") stays owed, and once its invoice is cancelled it is let go unprinted and untold.
TEST_F(Dunning, ALetterDeclinedOrPutOffIsNotPrintedAndOneOfACancelledInvoiceIsLetGo) {
  const QString letter = invoice("26ZS9005")[R::rech_id];
  recordDunning(session, invoice("26ZS9005"));
  user.willAnswer("Nicht drucken");
  open(windows::mahnung).close();
  EXPECT_THAT(user.told(), HasText("Ob sie gedruckt wurde, ist nicht bekannt"));
  EXPECT_FALSE(outbox::stillOwed(session, kinds::dunningLetter, InvoiceKey{letter}));

  moveLetter(10101, 99101);
  {
    const Screen dunning = open(windows::mahnung);
    dunning.grid("grdRechnung").choose("26ZS9005");
    user.willAnswer("Ja");
    user.willAnswer("Ja");
    dunning.click("cmdFax");
    dunning.close();
  }
  moveLetter(99101, 10101);
  user.told();
  user.willAnswer("Später");
  open(windows::mahnung).close();
  EXPECT_THAT(user.told(), HasText("Die 2. Mahnung zur Rechnung 26ZS9005 ist eingetragen, wurde aber nie gedruckt."));
  EXPECT_TRUE(outbox::stillOwed(session, kinds::dunningLetter, InvoiceKey{letter}));

  change("26ZS9005", {R::storno.to(true)});
  open(windows::mahnung).close();
  EXPECT_EQ(user.told(), "");
  EXPECT_FALSE(outbox::stillOwed(session, kinds::dunningLetter, InvoiceKey{letter}));
  EXPECT_EQ(printed(), "");
}

TEST_F(Dunning, AnOpenInvoiceThatStoresNoLevelSendsTheFirstLetter) {
  change("26ZS9005", {R::mstufe.to(0)});
  const Screen dunning = open(windows::mahnung);
  dunning.grid("grdRechnung").choose("26ZS9005");
  EXPECT_EQ(dunning.grid("grdRechnung").cell("ST"), "1");
  user.willAnswer("Ja");
  dunning.click("cmdFax");
  EXPECT_THAT(printed(), HasText("Zahlungserinnerung"));
  EXPECT_EQ(invoice("26ZS9005")[R::mahn1dat], today());
  EXPECT_EQ(invoice("26ZS9005")[R::mstufe], 2);
}

TEST_F(Dunning, NeverTakesAnotherLinesLetter) {
  const std::array<int, 3> cases[]{{1, 1, 10100}, {1, 0, 10100}, {2, 0, 10107},
                                   {2, 4, 10109}, {3, 2, 10111}, {4, 3, 10100}};
  for (const auto& [line, level, letter] : cases)
    EXPECT_EQ(dunningLetter({R::basisprint.to(line), R::mstufe.to(level)}), letter);
}

TEST_F(Dunning, RecordsNothingWithoutOrderOrAfterAPayment) {
  const Screen dunning = open(windows::mahnung);
  change("26ZS9004", {R::bezdat.to(today()), R::mstufe.to(0)});
  user.willAnswer("Ja");
  dunning.click("cmdFax");
  EXPECT_EQ(invoice("26ZS9004")[R::mstufe], 0);
  dunning.type("lf_nr", "7");
  dunning.click("cmdFax");
  EXPECT_THAT(user.told(), AllOf(HasText("nicht mehr offen"), HasText("kein zugehöriger Auftrag")));

  // Removed while the question stood.
  const Row<R> shown = invoice("26ZS9005");
  session.remove(shown);
  try {
    recordDunning(session, shown);
    ADD_FAILURE() << "dunned a removed invoice";
  } catch (const Refusal& refusal) {
    EXPECT_EQ(refusal.message(), "Die Rechnung ist nicht mehr offen. Die Mahnung wurde nicht eingetragen.");
  }
}

TEST_F(Dunning, RepairsImplausibleTotals) {
  change("26ZS9005", {R::btto.to(25000), R::bezahlt.to(3000)});
  repairInvoiceTotals(session);
  EXPECT_EQ(invoice("26ZS9005")[R::btto], 414);
  EXPECT_EQ(invoice("26ZS9005")[R::bezahlt], 414);
}

}  // namespace
}  // namespace money
