/*
 * Tests the billing of insurer claims from the choice of claims to the printed invoice and its
 * ELDA file, first by calling the billing functions, then through the windows. The helpers seed
 * branches, counters, insurers and claims that are ready to bill. A test then plans with
 * invoicesToBill and issues with issueInvoice, which draws a number, marks the claims and writes
 * the file; reset and undo lead back. Most expectations rest on the seeded counter of 41 and the
 * clock in March 2024, so the first number issued is usually 2403000042.
 */
#include "money/insurers/rules/billing_run.h"
#include "core/files.h"
#include "core/messages.h"
#include "core/paths.h"
#include "core/settings.h"
#include "data/committed_files/committed_files.h"
#include "data/errors.h"
#include "data/procedures/invoice_number.h"
#include "data/tables/frame/popdat.h"
#include "data/tables/frame/terminal.h"
#include "driver/window_test.h"
#include "frame/contracts/insurers.h"
#include "money/insurers/windows/billing_prints.h"
#include "money/invoices/rules/insurer_invoices.h"
#include "support/small_disk.h"

#include "shop/statement_plan.h"

namespace money {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

/// Branches 1 and 2 bill under branch 1, branch 12 under itself; the counter of each stands at 41.
void setUpBilling(Session& session, TestShop& shop) {
  // The numbers take year and month from this clock: 2403 is the prefix of March 2024, the same
  // that rechteil1 stores below. A test that moves the clock has to think of both.
  shop.clock.set(QDateTime({2024, 3, 15}, {10, 0}));
  for (const int number : {1, 2, 12}) {
    Row<Filialen> branch = session.find<Filialen>(Filialen::fil_nr == number).value_or(Row<Filialen>{});
    // abmit_nr names the branch that bills. Branch 2 points to 1, so its claims go onto the
    // invoices of branch 1, and the counters of both are expected to move together.
    branch.assign({Filialen::fil_nr.to(number), Filialen::abmit_nr.to(number == 2 ? 1 : number),
                   Filialen::kurzname.to(QString("Filiale %1").arg(number)), Filialen::rechfosort.to("125"),
                   Filialen::rechyear.to(true), Filialen::rechmonth.to(true), Filialen::rechfilnr.to(false),
                   Filialen::rechchr.to(false), Filialen::rechnum.to(true), Filialen::rechvalue.to("41"),
                   Filialen::restorenum.to(1), Filialen::rechteil1.to("2403"), Filialen::vpnr.to("123456"),
                   Filialen::vpnr2.to("223456"), Filialen::vpnr3.to("323456")});
    // The shop may already hold a row with this branch number. Such a row has a record number and
    // is updated, so that no branch stands there twice.
    if (branch.recno() > 0)
      session.update(branch);
    else
      session.insert(branch);
  }
  // Insurers without a record here get no invoice, which the tests use with the made-up "XKK". The
  // three layouts are those for invoice, list and cover sheet; an insurer without them is refused.
  for (const char* kasse : {"OGKK", "WGKK"})
    session.insert<Kadress>({Kadress::kasse.to(kasse), Kadress::titel1.to("Gesundheitskasse"),
                             Kadress::ber1.to("kk_abr"), Kadress::liste.to("kk_liste"),
                             Kadress::deckblatt.to("kk_deckbl")});
  oSettings.store(&Settings::EldaSendPath, shop.path("elda"));
  makeFolder(shop.path("elda"));
}

// Fills what the completeness check asks for, so a test that needs an incomplete claim empties the
// fields it means. The amounts fit together: a gross of 60 is made up of the insurer's 48 and the
// customer's 12, and expected invoice sums build on the 48.
Row<KaAb> readyClaim(Session& session, int branch, const QString& kasse, int formular = 1,
                     const QString& status = readyStatus) {
  // The count runs on from test to test within one program run, so a test takes the name from the
  // returned row and does not expect a certain number in it.
  static int names = 0;  // padded, so that the names sort as they were made
  return session.insert<KaAb>(
      {KaAb::filiale.to(branch), KaAb::kasse.to(kasse), KaAb::formular.to(formular), KaAb::status.to(status),
       KaAb::monat.to("03_MÄRZ"), KaAb::jahr.to(2024),
       KaAb::kaname.to(QString("Kunde %1").arg(++names, 3, 10, QChar('0'))), KaAb::selbsver.to(true), KaAb::btto.to(60),
       KaAb::za_betrag.to(48), KaAb::sbsum.to(12), KaAb::kavorname.to("Eva"), KaAb::kavers_nr.to("1234"),
       KaAb::kagebdat.to(QDate(1980, 5, 17)), KaAb::gruppe.to("1"), KaAb::datum.to(QDate(2024, 3, 4)),
       KaAb::vodatum.to(QDate(2024, 3, 2)), KaAb::abgabdat.to(QDate(2024, 3, 9)), KaAb::vpnrarzt.to(123)});
}

// Fixture for the tests that call the billing functions without a window. The constructor seeds
// the shop before a test's first line runs.
class BillingRun : public EmptyShopTest {
 protected:
  BillingRun() { setUpBilling(session, shop); }

  Row<KaAb> claim(int branch, const QString& kasse, int formular = 1, const QString& status = readyStatus) {
    return readyClaim(session, branch, kasse, formular, status);
  }
  // Reads the claim from the database again, since the row in the test's hand is a copy from
  // before the billing. Status and number are joined by a blank, so an unbilled claim reads "ZAB "
  // with the blank at its end.
  QString status(const Row<KaAb>& claim) {
    const auto row = session.find<KaAb>(KaAb::ka_ab_id == claim[KaAb::ka_ab_id]).value();
    return row[KaAb::status] + " " + row[KaAb::rechnr];
  }
  // The counters of branches 1, 2 and 12, in this order. The first two belong to one billing
  // branch and should be equal; the third shows whether another billing branch was touched.
  QStringList counters() {
    QStringList values;
    for (const int number : {1, 2, 12})
      values << session.find<Filialen>(Filialen::fil_nr == number).value()[Filialen::rechvalue];
    return values;
  }

  // March 2024 for billing branch 1. The empty insurer and form 0 leave the choice open, so one
  // plan can hold invoices of several insurers and forms.
  BillingChoice choice{"03_MÄRZ", 2024, {}, 0, 1};
  // The files of this version carry V230 in their names, which the expected paths below spell out.
  EldaVersion version = eldaVersions(18).front();
};

TEST_F(BillingRun, AClaimChangedWhileItIsBilledGoesOutAsStoredAndOneShownBeforeIsNotStoredOverTheBilling) {
  const Row<KaAb> shown = claim(1, "OGKK");
  // Planned while the gross is still 60. The plan holds copies of the claims, and the update below
  // does not reach them.
  const auto invoices = invoicesToBill(session, choice);
  // Stored by a claim window while the run asks for its printer.
  session.rows<KaAb>(KaAb::ka_ab_id == shown[KaAb::ka_ab_id]).update({KaAb::btto.to(62.11_dec)});
  const IssuedInvoice issued = issueInvoice(session, invoices[0], choice, {2024, 3, 31}, version);
  ASSERT_EQ(issued.invoice.claims.size(), 1u);
  // The claim was read again for the issue, so the invoice holds the amount stored since and not
  // the planned one.
  EXPECT_EQ(issued.invoice.claims.front()[KaAb::btto], 62.11_dec);
  const QByteArray file = readFile(issued.eldaPath);
  // The file writes amounts in cents with ten digits: 62.11 is 0000006211. The 0000006000 of the
  // plan must not appear.
  EXPECT_TRUE(file.contains("0000006211") && !file.contains("0000006000")) << file.toStdString();

  // A claim window that showed the claim before it was billed.
  Record typed = shown;
  // This copy has neither billed status nor number. Storing it would overwrite both, so the hold
  // has to compare it with the stored row and name the invoice in its conflict.
  typed.setValue(KaAb::btto, Decimal(70));
  EXPECT_THAT([&] { holdClaimForChange(session, typed); },
              testing::ThrowsMessage<ConflictError>(HasSubstr("mit der Rechnung 2403000042 abgerechnet")));
  // One shown billed stays as it went to the insurer: changed, deleted, also when unchanged and stored by two.
  Record billed = session.find<KaAb>(KaAb::ka_ab_id == shown[KaAb::ka_ab_id]).value();
  // A billed claim held without any change passes; the refusal comes with the first changed field.
  holdClaimForChange(session, billed);
  billed.setValue(KaAb::btto, 82.11_dec);
  // The two ways to alter a billed claim, by changing and by removing it, give the same refusal
  // with the invoice's number.
  for (const auto& refused : std::vector<std::function<void()>>{[&] { holdClaimForChange(session, billed); },
                                                                [&] { holdClaimForRemoval(session, billed.recno()); }})
    EXPECT_THAT(refused, testing::ThrowsMessage<Refusal>(HasSubstr("Abgerechnet mit der Rechnung 2403000042")));
  // Once its billing is taken back, it can be changed again.
  resetInvoiceNumber(session, "2403000042", 1);
  // Read again after the reset, because the copies above still show the state before it. Neither
  // hold may throw now.
  Record ready = session.find<KaAb>(KaAb::ka_ab_id == shown[KaAb::ka_ab_id]).value();
  ready.setValue(KaAb::btto, 82.11_dec);
  holdClaimForChange(session, ready);
  holdClaimForRemoval(session, ready.recno());
}

TEST_F(BillingRun, EachInsurerAndFormGetsANumberOfTheBillingBranch) {
  // One claim for each reason to be grouped or left out: branch, form, insurer, billing branch,
  // missing insurer record and status.
  const Row<KaAb> first = claim(1, "OGKK"), second = claim(2, "OGKK"), lenses = claim(1, "OGKK", 2),
                  other = claim(1, "WGKK"), elsewhere = claim(12, "OGKK"), unknown = claim(1, "XKK"),
                  open = claim(1, "OGKK", 1, "BEW");
  const auto invoices = invoicesToBill(session, choice);
  // OGKK with form 1 holds the claims of branches 1 and 2 together; OGKK with form 2 and WGKK make
  // the other two invoices.
  ASSERT_EQ(invoices.size(), 3u);
  // Asking for the next number does not draw it: the issue below still gets 42.
  EXPECT_EQ(nextInvoiceNumber(session, billingBranches(session).front()), "2403000042");

  // A claim made ready while the run prints is not on its invoice and is not marked.
  const Row<KaAb> late = claim(1, "OGKK");
  const IssuedInvoice issued = issueInvoice(session, invoices[0], choice, {2024, 3, 31}, version);
  EXPECT_EQ(issued.rechnr, "2403000042");
  EXPECT_EQ(status(first), "ABG 2403000042");
  EXPECT_EQ(status(second), "ABG 2403000042");
  EXPECT_EQ(status(late), "ZAB ");
  // The invoice carries the date handed to issueInvoice, not the clock's 15 March.
  EXPECT_EQ(session.find<KaAb>(KaAb::ka_ab_id == first[KaAb::ka_ab_id]).value()[KaAb::rechdat], QDate(2024, 3, 31));
  // One number drawn raises the counter of both branches that bill under branch 1 and leaves
  // branch 12 at 41.
  EXPECT_THAT(counters(), ElementsAre("42", "42", "41"));
  EXPECT_TRUE(QFile::exists(shop.path("elda/OGKK_2403000042_V230.txt")));

  // The same plan serves for the next invoice; its number is drawn at the issue, so it continues
  // with 43.
  EXPECT_EQ(issueInvoice(session, invoices[1], choice, {2024, 3, 31}, version).rechnr, "2403000043");
  EXPECT_EQ(status(lenses), "ABG 2403000043");
  // Another billing branch, an insurer without a record and a claim that is not ready stay as they are.
  EXPECT_EQ(status(other), "ZAB ");
  EXPECT_EQ(status(elsewhere), "ZAB ");
  EXPECT_EQ(status(unknown), "ZAB ");
  EXPECT_EQ(status(open), "BEW ");
  // The highest number comes first. The list belongs to one billing branch, so branch 12 has none.
  EXPECT_THAT(issuedInvoiceNumbers(session, "03_MÄRZ", 2024, 1), ElementsAre("2403000043", "2403000042"));
  EXPECT_TRUE(issuedInvoiceNumbers(session, "03_MÄRZ", 2024, 12).isEmpty());
}

// An invoice is followed from the moment it is issued: the overview lists it unpaid with what it bills, before anyone
// opened the month there; an invoice undone and issued anew under its number bills the new amount.
TEST_F(BillingRun, AnIssuedInvoiceIsEnteredForItsPaymentToBeFollowed) {
  const Row<KaAb> first = claim(1, "OGKK");
  Row<KaAb> second = claim(2, "OGKK");
  // The discount of 4.80 lowers what this claim brings to 43.20, so the invoice comes to 48 +
  // 43.20 = 91.20.
  session.update(second.set(KaAb::rabproz, 10).set(KaAb::rabbetrag, 4.80_dec));
  // Each entered invoice as one line: number, insurer, billing branch, month, amount and amount
  // still open. Sorting by number makes the lines comparable.
  const auto entered = [&] {
    QStringList rows;
    for (const Row<Kassenabrech>& row : session.rows<Kassenabrech>().orderBy({Kassenabrech::rechnr}).all())
      rows << QString("%1 %2 %3 %4 %5 %6")
                  .arg(row[Kassenabrech::rechnr], row[Kassenabrech::kasse])
                  .arg(row[Kassenabrech::abmit_nr])
                  .arg(row[Kassenabrech::abdatum].toString("dd.MM.yyyy"))
                  .arg(row[Kassenabrech::za_betrag].toString(), row[Kassenabrech::nochoffen].toString());
    return rows;
  };
  issueInvoice(session, invoicesToBill(session, choice).at(0), choice, {2024, 3, 31}, version);
  // The entry is dated to the first of the billing month, not to the invoice date of 31 March.
  // Nothing is paid yet, so both amounts are equal.
  EXPECT_THAT(entered(), ElementsAre("2403000042 OGKK 1 01.03.2024 91.2 91.2"));
  // February has no billed claims and gives false. March gives true, yet adds no second entry for
  // the invoice that the issue has entered.
  EXPECT_FALSE(registerInsurerInvoices(session, {2024, 2, 1}));
  EXPECT_TRUE(registerInsurerInvoices(session, {2024, 3, 1}));
  EXPECT_EQ(entered().size(), 1) << "known already";

  // The undo steps the counter back to 41, so the next issue draws 42 again and has to replace the
  // amounts of the existing entry: 50 + 43.20 = 93.20.
  undoInvoice(session, "2403000042", 1);
  session.rows<KaAb>(KaAb::ka_ab_id == first[KaAb::ka_ab_id]).update({KaAb::za_betrag.to(50)});
  issueInvoice(session, invoicesToBill(session, choice).at(0), choice, {2024, 3, 31}, version);
  EXPECT_THAT(entered(), ElementsAre("2403000042 OGKK 1 01.03.2024 93.2 93.2"));
  // A quarter counts from its first month, so the second one of 2024 begins on 1 April.
  EXPECT_EQ(billingMonthOf("22_2 QUARTAL", 2024), QDate(2024, 4, 1));
}

// The digits of the order pick the parts: 1 the year, 2 the month, 3 the branch with two digits, 4
// the letter and 5 the counter. The counter fills what the other parts leave of ten characters.
TEST_F(BillingRun, NumbersFollowThePartOrderUpToItsFirstBlankAndKeepTenCharacters) {
  struct Case {
    const char* order;
    int branch;
    const char* counter;
    const char* next;
  };
  // "12345" gives 24, 03, 01 and S, which leaves three digits for 042. With "4153" five are left,
  // so 99999 + 1 keeps its last five digits, 00000. A blank ends the order: "41 53" stops after
  // S24. Branch 123 enters with its last two digits, 23.
  for (const Case& c :
       {Case{"12345", 1, "41", "240301S042"}, Case{"4153", 3, "41", "S240004203"},
        Case{"4153", 3, "99999", "S240000003"}, Case{"125", 1, "99999999", "2403000000"}, Case{"41 53", 3, "41", "S24"},
        Case{"3 5", 123, "41", "23"}, Case{"35", 123, "41", "2300000042"}}) {
    // This row is not stored; nextInvoiceNumber works from the layout and counter in the row it is
    // given.
    Row<Filialen> branch{Filialen::fil_nr.to(c.branch), Filialen::rechfosort.to(c.order),  Filialen::rechyear.to(true),
                         Filialen::rechmonth.to(true),  Filialen::rechfilnr.to(true),      Filialen::rechchr.to(true),
                         Filialen::rechnum.to(true),    Filialen::rechvalue.to(c.counter), Filialen::restorenum.to(1)};
    EXPECT_EQ(nextInvoiceNumber(session, branch), QString(c.next)) << c.order << " " << c.counter;
  }

  // The claims get the whole number, and the counter goes on beyond the width.
  session.rows<Filialen>(Filialen::abmit_nr == 1)
      .update({Filialen::rechfosort.to("4153"), Filialen::rechchr.to(true), Filialen::rechfilnr.to(true),
               Filialen::rechvalue.to("99999")});
  const Row<KaAb> ready = claim(1, "OGKK");
  // The counter goes from 99999 to 100000, whose last five digits would be 00000 in S240000001: S,
  // 24, 00000 and branch 01.
  EXPECT_EQ(issueInvoice(session, invoicesToBill(session, choice)[0], choice, {2024, 3, 31}, version).rechnr,
            "S240000001");
  EXPECT_EQ(status(ready), "ABG S240000001");
  // The counter is stored with all six digits; it is cut only where the number is put together.
  EXPECT_THAT(counters(), ElementsAre("100000", "100000", "41"));
}

// Past its six digits the counter is not stored cut back to a number issued long ago, and the wrap within a narrow
// width goes on only while it comes to no number that is on claims already. Without a counter every invoice of a
// period shares its number.
TEST_F(BillingRun, TheCounterNeverComesBackToANumberIssued) {
  // One layout and counter, a number that stands on a claim beforehand, and the number expected
  // from the issue.
  struct Case {
    const char* order;
    const char* counter;
    const char* issuedBefore;
    const char* issued;  // empty: refused
  };
  // 999998 + 1 still has six digits, 999999 + 1 has not and is refused. With "4153", 100010 + 1 is
  // cut to 00011 and meets the billed S240001101, so it is refused; 100011 + 1 gives 00012 and
  // passes. The layout "12" has no counter part, so 2403 may come again.
  for (const Case& c : {Case{"45", "999998", "", "S000999999"}, Case{"45", "999999", "", ""},
                        Case{"4153", "99999", "", "S240000001"}, Case{"4153", "100010", "S240001101", ""},
                        Case{"4153", "100011", "S240001101", "S240001201"}, Case{"12", "7", "2403", "2403"}}) {
    session.rows<Filialen>(Filialen::abmit_nr == 1)
        .update({Filialen::rechfosort.to(c.order), Filialen::rechchr.to(true), Filialen::rechfilnr.to(true),
                 Filialen::rechvalue.to(c.counter)});
    // The number given before goes to a billed claim of another insurer. Being billed it is not
    // planned, so the plan below still has a single invoice.
    if (*c.issuedBefore) {
      Row<KaAb> billed = claim(1, "WGKK", 1, billedStatus);
      session.update(billed.set(KaAb::rechnr, c.issuedBefore));
    }
    const Row<KaAb> ready = claim(1, "OGKK");
    const auto invoices = invoicesToBill(session, choice);
    ASSERT_EQ(invoices.size(), 1u);
    // The text of the refusal, or an empty one when the issue went through. The inner expectation
    // compares the number only where one was given.
    const QString refusal = refusalOf([&] {
      EXPECT_EQ(issueInvoice(session, invoices[0], choice, {2024, 3, 31}, version).rechnr, c.issued)
          << c.order << " " << c.counter;
    });
    if (*c.issued) {
      EXPECT_EQ(refusal, "") << c.order << " " << c.counter;
      continue;
    }
    EXPECT_THAT(refusal, HasText("Die Rechnung wurde nicht ausgestellt")) << c.order << " " << c.counter;
    EXPECT_EQ(status(ready), "ZAB ");
    // A refused issue leaves the counter at the value set above, for both branches of the billing
    // branch.
    EXPECT_THAT(counters(), ElementsAre(c.counter, c.counter, "41"));
    // Takes the claim that stayed ready out of the following rounds, which expect exactly one
    // invoice.
    session.rows<KaAb>(KaAb::ka_ab_id == ready[KaAb::ka_ab_id]).update({KaAb::status.to("BEW")});
  }
}

// The counter that the branch data store may stand below what was billed under the period's layout: the branch window
// stores no new period's prefix, and a counter is set back by hand. Preview and draw both continue above the highest
// number that the billing branch's own branches were billed under; another billing branch's numbers are its own.
TEST_F(BillingRun, TheNextNumberContinuesAboveWhatTheBillingBranchBilledUnderThePresentLayout) {
  // The present month and the stored prefix decide whether the counter starts anew; the number
  // billed before and its branch decide whether that is overridden.
  struct Case {
    QDate on;
    CounterReset reset;
    const char* storedPrefix;
    const char* counter;
    const char* billedBefore;
    int billedBy;
    const char* next;
  };
  // The highest number billed under 2403 wins over a lower counter: 50 gives 51, also where the
  // stored prefix 2402 would start the month at 1. Branch 12's numbers do not count, so the fourth
  // case goes on from 41 to 42 and the fifth starts at 1. A number of February, 2402000090, does
  // not count for March either.
  const Case cases[] = {
      {{2024, 3, 15}, CounterReset::Monthly, "2403", "41", "2403000050", 2, "2403000051"},
      {{2024, 3, 15}, CounterReset::Never, "2403", "5", "2403000041", 1, "2403000042"},
      {{2024, 3, 15}, CounterReset::Monthly, "2402", "41", "2403000050", 2, "2403000051"},
      {{2024, 3, 15}, CounterReset::Monthly, "2403", "41", "2403000050", 12, "2403000042"},
      {{2024, 3, 15}, CounterReset::Monthly, "2402", "41", "2403000003", 12, "2403000001"},
      {{2024, 3, 15}, CounterReset::Monthly, "2403", "41", "2402000090", 1, "2403000042"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(QString("%1 %2 by %3").arg(c.counter, c.billedBefore).arg(c.billedBy).toStdString());
    shop.clock.set(QDateTime(c.on, {10, 0}));
    session.rows<Filialen>(Filialen::abmit_nr == 1)
        .update({Filialen::restorenum.to(int(c.reset)), Filialen::rechteil1.to(c.storedPrefix),
                 Filialen::rechvalue.to(c.counter)});
    // The earlier billing is put directly onto a claim, without an issue, so the counter stays at
    // the lower value of the case.
    Row<KaAb> billed = claim(c.billedBy, "WGKK", 1, billedStatus);
    session.update(billed.set(KaAb::rechnr, c.billedBefore));
    const Row<KaAb> ready = claim(1, "OGKK");
    // Preview and issue are compared with the same expected number, as the user would otherwise be
    // shown one and given another.
    EXPECT_EQ(nextInvoiceNumber(session, billingBranchRow(session, 1)), c.next);
    const auto invoices = invoicesToBill(session, choice);
    ASSERT_EQ(invoices.size(), 1u);
    EXPECT_EQ(refusalOf([&] { EXPECT_EQ(issueInvoice(session, invoices[0], choice, c.on, version).rechnr, c.next); }),
              "");
    EXPECT_EQ(status(ready), QString("ABG ") + c.next);
    // The billed claim has to go as well: its number would raise the next number in the following
    // cases.
    session.rows<KaAb>(KaAb::ka_ab_id.in({billed[KaAb::ka_ab_id], ready[KaAb::ka_ab_id]})).remove();
  }
}

TEST_F(BillingRun, AFailureLeavesNothingMarkedAndNoNumberUsed) {
  // Two claims on one invoice, to show later that a fault with one leaves the other unbilled too.
  const Row<KaAb> ready = claim(1, "OGKK"), other = claim(1, "OGKK");
  auto invoices = invoicesToBill(session, choice);
  // The billing file takes its name with the commit; a run that ends before it, as the outer transaction here, leaves
  // none that a transmission program could send.
  {
    // This transaction is not committed. Leaving the block takes back the claims' marks and the
    // number, although issueInvoice itself returned normally.
    const Transaction unfinished{session};
    issueInvoice(session, invoices[0], choice, {2024, 3, 31}, version);
    EXPECT_FALSE(QFile::exists(shop.path("elda/OGKK_2403000042_V230.txt")));
  }
  // Hidden names are listed too, so a file left under a pending name would also be found.
  EXPECT_THAT(QDir(shop.path("elda")).entryList(QDir::Files | QDir::Hidden), testing::IsEmpty());
  EXPECT_EQ(status(ready), "ZAB ");
  // The send folder is a file, so the billing file cannot be written.
  writeFileWhole(shop.path("blocked"), "x");
  oSettings.store(&Settings::EldaSendPath, shop.path("blocked"));
  // The plan from above is used again, which works because the roll-back left its claims as they
  // were planned.
  EXPECT_THROW(issueInvoice(session, invoices[0], choice, {2024, 3, 31}, version), Error);
  EXPECT_EQ(status(ready), "ZAB ");
  // Neither the roll-back nor the failed file has used up a number.
  EXPECT_THAT(counters(), ElementsAre("41", "41", "41"));

  // Another workstation billed the claim meanwhile.
  oSettings.store(&Settings::EldaSendPath, shop.path("elda"));
  Row<KaAb> changed = session.find<KaAb>(KaAb::ka_ab_id == ready[KaAb::ka_ab_id]).value();
  // One of the two planned claims now carries an invoice of someone else. The whole planned
  // invoice is refused, not issued with the remaining claim.
  changed.set(KaAb::rechnr, "X1").set(KaAb::status, billedStatus);
  session.update(changed);
  EXPECT_THROW(issueInvoice(session, invoices[0], choice, {2024, 3, 31}, version), Refusal);
  EXPECT_EQ(status(other), "ZAB ");
  EXPECT_THAT(counters(), ElementsAre("41", "41", "41"));
  // An invoice without claims is refused as well, before it can take a number.
  EXPECT_THROW(issueInvoice(session, {0, "OGKK", 1, {}}, choice, {2024, 3, 31}, version), Refusal);
}

TEST_F(BillingRun, AFileWithoutTheContractPartnerNumberIsRefusedBeforeANumberIsDrawn) {
  // Which number is needed depends on the form: 1 takes vpnr, 2 takes vpnr2, 3 and 4 take vpnr3.
  // Zeros, nothing, a blank and a value with the letter O among its digits are all refused.
  const struct {
    int formular;
    Field<Filialen, QString> number;
    const char* value;
    const char* missing;
  } cases[] = {{1, Filialen::vpnr, "000000", "für Brille"},
               {2, Filialen::vpnr2, "", "für Linse"},
               {4, Filialen::vpnr3, " ", "für Hörgerät"},
               {3, Filialen::vpnr3, "4711O4", "für Hörgerät oder ist keine: Die Vertragspartnernummer „4711O4“"}};
  for (const auto& [formular, number, value, missing] : cases) {
    session.rows<Filialen>(Filialen::fil_nr == 1).update({number.to(value)});
    const Row<KaAb> ready = claim(1, "OGKK", formular);
    // The choice names insurer and form, so the plan holds the claim of this round alone.
    const auto invoices = invoicesToBill(session, {"03_MÄRZ", 2024, "OGKK", formular, 1});
    ASSERT_EQ(invoices.size(), 1u);
    EXPECT_THAT(
        [&] {
          issueInvoice(session, invoices[0], choice, {2024, 3, 31}, version);
        },
        testing::ThrowsMessage<Refusal>(
            HasSubstr(std::string("Filiale 1 fehlt die HV-Vertragspartnernummer ") + missing)));
    EXPECT_EQ(status(ready), "ZAB ");
    // The check comes before the draw: had a number been drawn first and kept, the counter would
    // stand at 42.
    EXPECT_THAT(counters(), ElementsAre("41", "41", "41"));
    // The claim is still ready after the refusal; with another status it stays out of later plans.
    session.rows<KaAb>(KaAb::ka_ab_id == ready[KaAb::ka_ab_id]).update({KaAb::status.to("BEW")});
  }
  EXPECT_THAT(QDir(shop.path("elda")).entryList(QDir::Files), testing::IsEmpty());
}

// On a full send folder no invoice is issued, and none of its file is left behind.
TEST_F(BillingRun, AFullSendFolderIssuesNoInvoice) {
  // A real file system of limited size stands in for the send folder, so the write fails as it
  // would on a full disk. Where it cannot be mounted, the test is skipped and not failed.
  SmallDisk disk;
  if (!disk.mounted()) GTEST_SKIP() << "mounting a small disk needs root";
  const Row<KaAb> ready = claim(1, "OGKK");
  oSettings.store(&Settings::EldaSendPath, disk.path());
  // No room is left at all, so the billing file cannot be written.
  disk.leave(0);
  EXPECT_THAT(
      [&] {
        issueInvoice(session, invoicesToBill(session, choice)[0], choice, {2024, 3, 31}, version);
      },
      testing::ThrowsMessage<Error>(HasSubstr("der Datenträger ist voll")));
  EXPECT_EQ(status(ready), "ZAB ");
  EXPECT_THAT(counters(), ElementsAre("41", "41", "41"));
  // A partly written file would be as wrong as a complete one, since the send folder must hold
  // nothing for an invoice that was not issued.
  EXPECT_THAT(QDir(disk.path()).entryList(QDir::Files), testing::IsEmpty());
  disk.free();
  // With room again the same claim is billed under 42, the number that the failed attempt did not
  // use up.
  EXPECT_EQ(issueInvoice(session, invoicesToBill(session, choice)[0], choice, {2024, 3, 31}, version).rechnr,
            "2403000042");
  EXPECT_GT(QFileInfo(disk.path("OGKK_2403000042_V230.txt")).size(), 0);
}

TEST_F(BillingRun, ResetAndUndoStayWithinTheBillingBranch) {
  // The same insurer in two billing branches, so number and insurer together do not tell the two
  // invoices apart; the billing branch does.
  const Row<KaAb> ours = claim(1, "OGKK"), theirs = claim(12, "OGKK");
  issueInvoice(session, invoicesToBill(session, choice)[0], choice, {2024, 3, 31}, version);
  // Branch 12 issued the same number under its own counter.
  issueInvoice(session, invoicesToBill(session, {"03_MÄRZ", 2024, {}, 0, 12})[0], {"03_MÄRZ", 2024, {}, 0, 12},
               {2024, 3, 31}, version);
  ASSERT_EQ(status(theirs), "ABG 2403000042");

  // Asked for branch 1, the reprint finds its single claim and leaves out the one of branch 12
  // with the same number.
  const auto reprint = invoiceToReprint(session, "2403000042", 1);
  ASSERT_EQ(reprint.size(), 1u);
  EXPECT_EQ(reprint[0].claims.size(), 1u);
  // Writing the file again uses the number of the invoice and draws none; it returns the path of
  // the written file.
  EXPECT_EQ(rewriteEldaFile(session, reprint[0], choice, {2024, 3, 31}, version),
            shop.path("elda/OGKK_2403000042_V230.txt"));

  // The result is the count of claims set back. A reset frees the claims but leaves the counter at
  // 42, so the number is not given out again.
  EXPECT_EQ(resetInvoiceNumber(session, "2403000042", 1), 1);
  EXPECT_EQ(status(ours), "ZAB ");
  EXPECT_EQ(status(theirs), "ABG 2403000042");
  EXPECT_THAT(counters(), ElementsAre("42", "42", "42"));

  // An undo goes further than a reset: 2403000042 was the last number of branch 12, so its counter
  // steps back to 41 while that of branch 1 stays.
  EXPECT_EQ(undoInvoice(session, "2403000042", 12), 1);
  EXPECT_EQ(status(theirs), "ZAB ");
  EXPECT_THAT(counters(), ElementsAre("42", "42", "41"));
}

// The last number is rebuilt from the prefix stored with the counter, whichever month or year the undo falls in.
TEST_F(BillingRun, UndoingTheLastInvoiceStepsTheCounterBackAlsoAfterItsMonth) {
  // The day of the undo, the stored state of the counter, the number to undo and the counter
  // expected afterwards.
  struct Case {
    QDate undoneOn;
    CounterReset reset;
    QString storedPrefix;
    int counter;
    QString undone;
    QString counterAfter;
  };
  // Prefix 2403 and counter 17 make 2403000017 the last number, so its undo leaves 16. Undoing
  // 2403000016 keeps 17, because a later number is in use. With prefix 2404 and counter 1 the last
  // number is 2404000001, so undoing a number of March does not move April's counter.
  const std::vector<Case> cases{
      {{2024, 4, 2}, CounterReset::Monthly, "2403", 17, "2403000017", "16"},
      {{2024, 4, 2}, CounterReset::Never, "2403", 17, "2403000017", "16"},
      {{2024, 4, 2}, CounterReset::InOneMonth, "2403", 17, "2403000017", "16"},
      {{2025, 1, 2}, CounterReset::Yearly, "2412", 17, "2412000017", "16"},
      {{2024, 5, 15}, CounterReset::Monthly, "2403", 17, "2403000017", "16"},  // April billed nothing
      {{2024, 3, 20}, CounterReset::Monthly, "2403", 17, "2403000017", "16"},  // within its month
      {{2024, 4, 2}, CounterReset::Monthly, "2403", 17, "2403000016", "17"},  // not the last
      {{2024, 4, 10}, CounterReset::Monthly, "2404", 1, "2403000017", "1"},  // April counts on its own
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.undoneOn.toString("dd.MM.yyyy") + " " + test.undone);
    shop.clock.set(QDateTime(test.undoneOn, {9, 0}));
    session.rows<Filialen>(Filialen::abmit_nr == 1)
        .update({Filialen::restorenum.to(int(test.reset)), Filialen::rechteil1.to(test.storedPrefix),
                 Filialen::rechvalue.to(QString::number(test.counter))});
    // The claim gets its number directly, without an issue, so the counter and the prefix can be
    // set independently of it.
    const Row<KaAb> billed = claim(1, "OGKK", 1, billedStatus);
    session.rows<KaAb>(KaAb::ka_ab_id == billed[KaAb::ka_ab_id]).update({KaAb::rechnr.to(test.undone)});
    EXPECT_EQ(undoInvoice(session, test.undone, 1), 1);
    EXPECT_EQ(status(billed), "ZAB ");
    // Both branches that bill under branch 1 step back together; branch 12 keeps its 41.
    EXPECT_THAT(counters(), ElementsAre(test.counterAfter, test.counterAfter, "41"));
    // Removed, since a number left on a claim could count in the following cases.
    session.rows<KaAb>(KaAb::ka_ab_id == billed[KaAb::ka_ab_id]).remove();
  }
}

// Fixture for the tests that go through windows: the same seeded shop, with a simulated user who
// answers questions and works in dialogs.
class BillingWindow : public EmptyWindowTest {
 protected:
  BillingWindow() {
    setUpBilling(session, shop);
    oSettings.store(&Settings::KundeInfo2, 18);
  }
  QString status(const Row<KaAb>& claim) {
    const auto row = session.find<KaAb>(KaAb::ka_ab_id == claim[KaAb::ka_ab_id]).value();
    return row[KaAb::status] + " " + row[KaAb::rechnr];
  }
  // Opens the billing window for March 2024 and billing branch 1, lets the given work run in it
  // and closes it. The work has to be registered before the form is opened, because the call that
  // opens it returns after the window has closed.
  void bill(const std::function<void(Screen)>& work) {
    user.inDialog("abrechkk", [&](Screen window) {
      window.choose("comboMonat", "März");
      window.choose("comboJahr", "2024");
      window.choose("comboFiliale", "Filiale 1");
      work(window);
      window.close();
    });
    DoFormRetVal(windows::abrechkk, {});
  }
};

TEST_F(BillingWindow, PreviewsPrintsAndWritesTheFileAgain) {
  const Row<KaAb> first = readyClaim(session, 1, "OGKK"), second = readyClaim(session, 2, "OGKK");
  // The insurance number and the birth date together make the number looked for below: 1232 and
  // 15.03.80 become "1232 150380".
  session.rows<KaAb>(KaAb::ka_ab_id == first[KaAb::ka_ab_id])
      .update({KaAb::kavers_nr.to("1232"), KaAb::kagebdat.to(QDate(1980, 3, 15))});
  // Kind and state of the insurers give the menu its two levels, through which the user reaches
  // OGKK.
  for (const auto& [kasse, land] : {std::pair{"OGKK", "Oberösterreich"}, {"WGKK", "Wien"}})
    session.rows<Kadress>(Kadress::kasse == kasse)
        .update({Kadress::kassenart.to("Gebietskrankenkassen"), Kadress::land.to(land)});
  bill([&](Screen window) {
    EXPECT_EQ(window.text("txtNextRechNr"), "2403000042");
    // The answer is queued before the click, since the menu opens and closes within the click.
    user.willChoose({"Gebietskrankenkassen", "Oberösterreich"});
    window.click("cmdKasse");
    EXPECT_EQ(window.text("txtKasse"), "OGKK");
    user.willAnswer("Anzeigen");
    window.click("Abrechnen");
  });
  // Cover sheet, invoice and list were shown with the number to come, and nothing was used.
  const QString shown = printed();
  EXPECT_THAT(shown.toStdString(), HasSubstr("Rechnung 2403000042"));
  EXPECT_THAT(shown.toStdString(), HasSubstr("Verordnungsliste zur Rechnung 2403000042"));
  EXPECT_THAT(shown.toStdString(), HasSubstr("mit 2 Verordnungen für den Zeitraum MÄRZ 2024"));
  const QString number = "1232 150380";  // on the invoice and on the list, as the insurer reads it
  // Once on the invoice and once on the list; a further hit would mean that it also stands on the
  // cover sheet.
  EXPECT_EQ(shown.count(number), 2) << shown.toStdString();
  // A preview must leave the claim ready, or the real billing below would not find it.
  EXPECT_EQ(status(first), "ZAB ");

  bill([&](Screen window) {
    user.willAnswer("Drucken");
    window.click("Abrechnen");
  });
  EXPECT_EQ(status(first), "ABG 2403000042");
  EXPECT_EQ(status(second), "ABG 2403000042");
  // Cover sheet, invoice and list. Reading the preview with printed() has emptied the job list, so
  // its pages do not count here.
  EXPECT_EQ(user.printers.jobs.size(), 3u);
  EXPECT_THAT(user.told().toStdString(), HasSubstr("KK-Abrechung wurde durchgeführt"));
  const QString file = shop.path("elda/OGKK_2403000042_V230.txt");
  ASSERT_TRUE(QFile::exists(file));
  const QStringList lines = fromWindows1252(readFile(file)).split("\r\n", Qt::SkipEmptyParts);
  // The file has records of fixed width: each line is 128 characters long once it is decoded.
  for (const QString& line : lines) EXPECT_EQ(line.size(), 128);
  // The last line states the number of lines, itself included, at position 20 with six digits and
  // leading zeros.
  EXPECT_EQ(lines.back().mid(20, 6), QString::number(lines.size()).rightJustified(6, '0'));

  // The ELDA program has taken the file: whether it has sent it, only the user can find out there.
  QFile::remove(file);
  // The question comes because the file has gone from the folder. Both answers are tried in this
  // order, as the first must leave the folder without the file for the second.
  for (const auto& [answer, written] : {std::pair{"Nicht schreiben", false}, {"Neu schreiben", true}}) {
    bill([&](Screen window) {
      window.tick("chkRePrint");
      EXPECT_EQ(window.text("comboRePrint"), "2403000042");
      // With this box the window deals with the file alone, and the user is asked about that
      // instead of the printout.
      window.tick("chkEldaOnly");
      user.willAnswer(answer);
      window.click("Abrechnen");
    });
    EXPECT_EQ(QFile::exists(file), written) << answer;
    const std::string told = user.told().toStdString();
    EXPECT_THAT(told, HasSubstr("Die ELDA-Datei OGKK_2403000042_V230.txt der Rechnung 2403000042 wurde beim "
                                "Ausstellen in den Sendeordner gelegt"));
    // The closing message has to match what happened: either the file was written or the user
    // reads that none was.
    EXPECT_THAT(told, HasSubstr(written ? ONLYELDADATA_LOC : "Es wurde keine ELDA-Datei geschrieben."));
  }
  // Two reprints have drawn no number: the counter stands where the one billing left it.
  EXPECT_EQ(session.find<Filialen>(Filialen::fil_nr == 1).value()[Filialen::rechvalue], "42");
}

TEST_F(BillingWindow, APreviewNumbersAsTheRunWillAndSaysOnEveryPageThatItIsOne) {
  const Row<KaAb> first = readyClaim(session, 1, "OGKK"), second = readyClaim(session, 1, "WGKK");
  bill([&](Screen window) {
    user.willAnswer("Anzeigen");
    window.click("Abrechnen");
  });
  // Two insurers with cover sheet, invoice and list each.
  ASSERT_EQ(user.printers.jobs.size(), 6u);
  // The mark is looked for on the pages one by one, as a single unmarked page could be taken for a
  // real invoice.
  for (const auto& job : user.printers.jobs)
    for (const QString& page : job.pages) EXPECT_THAT(page.toStdString(), HasSubstr("VORSCHAU · keine Rechnung"));
  const QString shown = printed();
  // The preview stores nothing and still has to count on, or both invoices would be shown as 42.
  for (const char* number : {"2403000042", "2403000043"}) {
    EXPECT_THAT(shown.toStdString(), HasSubstr(QString("Verordnungsliste zur Rechnung %1").arg(number).toStdString()));
    EXPECT_EQ(shown.count(QString("Abrechnung Nr. %1").arg(number)), 1) << shown.toStdString();
  }

  bill([&](Screen window) {
    user.willAnswer("Drucken");
    window.click("Abrechnen");
  });
  // The numbers of the real run match the preview insurer by insurer.
  EXPECT_EQ(status(first), "ABG 2403000042");
  EXPECT_EQ(status(second), "ABG 2403000043");
  // The preview's jobs were taken by the earlier printed(), so this text comes from the real
  // printout, which must not carry the mark.
  EXPECT_THAT(printed().toStdString(), Not(HasSubstr("VORSCHAU")));
}

// Three shares of 10,05 hold 1,60 VAT each, their sum 30,15 holds 4,81: the invoice states the VAT of its sum, as its
// file does, and its list the amounts invoiced.
TEST_F(BillingWindow, TheInvoiceStatesItsVatPerRateAsItsFileDoes) {
  // The rate decides the rounding that this test is about, so it is set here and not left to a
  // default.
  oSettings.store(&Settings::Mwst2, Decimal(19));
  for (int i = 0; i < 3; ++i) {
    Row<KaAb> claim = readyClaim(session, 1, "OGKK");
    session.update(claim.set(KaAb::za_betrag, 10.05_dec));
  }
  bill([&](Screen window) {
    user.willAnswer("Drucken");
    window.click("Abrechnen");
  });
  const std::string shown = printed().toStdString();
  // 30.15 / 1.19 is 25.336, rounded to 25.34, which leaves 4.81 for the VAT. Net and VAT add up to
  // the gross again.
  EXPECT_THAT(shown, HasSubstr("Kassenleistung netto € 25,34"));
  EXPECT_THAT(shown, HasSubstr("MwSt 19 % auf € 25,34 € 4,81"));
  EXPECT_THAT(shown, HasSubstr("Rechnungsbetrag (Kassenleistung brutto) € 30,15"));
  // 4,80 would be three times the 1,60 of a single claim, the sum of rounded parts.
  EXPECT_THAT(shown, Not(HasSubstr("4,80")));
  // The list: whole price, the insured's share, then what the insurer is billed, net and gross.
  EXPECT_THAT(shown, HasSubstr("60,00 12,00 8,45 10,05"));
  const QStringList lines =
      fromWindows1252(readFile(shop.path("elda/OGKK_2403000042_V230.txt"))).split("\r\n", Qt::SkipEmptyParts);
  // The line with 36 at position 20 carries the sums of the invoice: the gross from position 38
  // with ten digits and the VAT from 48 with eight, both in cents.
  const auto sums = std::ranges::find_if(lines, [](const QString& line) { return line.mid(20, 2) == "36"; });
  ASSERT_NE(sums, lines.end());
  EXPECT_EQ(sums->mid(38, 10), "0000003015");
  EXPECT_EQ(sums->mid(48, 8), "00000481");
}

// The counter stands at 41 while branch 2 was billed 2403000050 under the present layout: the window shows the number
// above it, and the billing gives that one, neither one already given nor one below what was billed.
TEST_F(BillingWindow, ShowsAndGivesTheNumberAboveWhatWasBilledWhereTheCounterStandsLower) {
  // Billed by branch 2, whose numbers count for billing branch 1 as well, and for another insurer
  // than the claim to be billed.
  Row<KaAb> billed = readyClaim(session, 2, "WGKK", 1, billedStatus);
  session.update(billed.set(KaAb::rechnr, "2403000050"));
  const Row<KaAb> ready = readyClaim(session, 1, "OGKK");
  bill([&](Screen window) {
    // The window must not show 42, the number that the counter alone would give.
    EXPECT_EQ(window.text("txtNextRechNr"), "2403000051");
    user.willAnswer("Drucken");
    window.click("Abrechnen");
  });
  EXPECT_EQ(status(ready), "ABG 2403000051");
  EXPECT_THAT(user.told().toStdString(), Not(HasSubstr("schon vergeben")));
  // The counter is raised past the gap to 51 and stored for branch 2 too, although the claim just
  // billed belongs to branch 1.
  EXPECT_EQ(session.find<Filialen>(Filialen::fil_nr == 2).value()[Filialen::rechvalue], "51");
}

TEST_F(BillingWindow, AReprintIsACopyAndWritesTheFileAgainOnlyWhereTheFirstWasNeverHandedOver) {
  readyClaim(session, 1, "OGKK");
  bill([&](Screen window) {
    user.willAnswer("Drucken");
    window.click("Abrechnen");
  });
  const QString file = shop.path("elda/OGKK_2403000042_V230.txt");
  ASSERT_TRUE(QFile::exists(file));
  // Empties the list of printouts, so that the copies counted below come from the reprint.
  printed();
  // Reprints the invoice, checks that its three printouts are marked as copies and returns what
  // the user was told, which tells the two situations below apart.
  const auto reprint = [&] {
    bill([&](Screen window) {
      window.tick("chkRePrint");
      user.willAnswer("Drucken");
      window.click("Abrechnen");
    });
    const QString copy = printed();
    EXPECT_EQ(copy.count("(Kopie)"), 3) << "cover sheet, invoice and list: " << copy.toStdString();
    return user.told().toStdString();
  };

  // A kill after the invoice's commit left its file under its pending name, where the ELDA program never looks.
  const QString pending = pathIn(folderPathOf(file), pendingNameOf(lastNameOf(file)));
  // Puts the folder into the state after such a stop: the file is complete but has its pending
  // name.
  ASSERT_TRUE(QFile::rename(file, pending));
  // The pending file shows that the invoice was not handed over yet, so the reprint gives the file
  // its final name and has no reason to tell the user that it was held back.
  EXPECT_THAT(reprint(), Not(HasSubstr("nicht noch einmal geschrieben")));
  EXPECT_TRUE(QFile::exists(file));
  EXPECT_FALSE(QFile::exists(pending));
  // The log records that the file got its name late.
  EXPECT_THAT(takeErrorLog().toStdString(), HasSubstr("Sie hat nun ihren Namen"));

  // Handed over, and taken by the ELDA program since.
  QFile::remove(file);
  // Neither the final nor the pending name exists now. The file may already have been sent, so the
  // reprint leaves it unwritten and says so.
  EXPECT_THAT(reprint(), HasSubstr("Die ELDA-Datei OGKK_2403000042_V230.txt wurde nicht noch einmal geschrieben"));
  EXPECT_FALSE(QFile::exists(file)) << "handed over twice";
}

TEST_F(BillingWindow, ThePrintoutsNameTheContractPartnerOfTheClaimsForm) {
  // Form 4 belongs to vpnr3, which is 323456 in the seeded branch.
  readyClaim(session, 1, "OGKK", 4);
  const auto invoices = invoicesToBill(session, {"03_MÄRZ", 2024, "OGKK", 4, 1});
  ASSERT_EQ(invoices.size(), 1u);
  // The reports are built from the plan and shown on the screen, without an issue, so the number
  // is handed in and nothing is marked.
  for (const Report& report : invoiceReports(session, invoices[0], {"2403000042", {2024, 3, 31}, "03_MÄRZ", 2024, 1}))
    print({report.layout, report.data}, Destination::screen());
  const std::string shown = printed().toStdString();
  EXPECT_THAT(shown, HasSubstr("Vertragspartner 323456"));  // for hearing aids
  // 123456 is the number for form 1, and it is not contained in 323456, so finding it would mean
  // that the wrong field was printed.
  EXPECT_THAT(shown, Not(HasSubstr("123456")));
}

TEST_F(BillingWindow, AnInsurerWithoutLayoutsIsToldBeforeAnythingIsIssued) {
  // No layouts are given, in contrast to the insurers of the seed.
  session.insert<Kadress>({Kadress::kasse.to("LEER"), Kadress::titel1.to("Kasse ohne Formulare")});
  const Row<KaAb> bare = readyClaim(session, 1, "LEER"), named = readyClaim(session, 1, "OGKK");
  const std::string refused =
      "Die Krankenkasse LEER nennt kein Formular für Deckblatt, Rechnung (Formular 1) oder Liste";
  // Both ways have to give the message: the preview because it has nothing to show, the run
  // because it would issue something that cannot be printed.
  for (const char* answer : {"Anzeigen", "Drucken"}) {
    bill([&](Screen window) {
      user.willAnswer(answer);
      window.click("Abrechnen");
    });
    EXPECT_THAT(user.told().toStdString(), HasSubstr(refused)) << answer;
  }
  // The other insurer's invoice was shown, then issued and printed; the one without layouts got no number.
  EXPECT_EQ(status(bare), "ZAB ");
  // The insurer without layouts was passed over before the draw, so OGKK has the first number and
  // no gap arises.
  EXPECT_EQ(status(named), "ABG 2403000042");
  EXPECT_EQ(user.printers.jobs.size(), 6u);  // three previews, three printouts
  EXPECT_THAT(QDir(shop.path("elda")).entryList(QDir::Files), ElementsAre("OGKK_2403000042_V230.txt"));
}

// The insurer names only "Formular 1": a hearing-aid claim (form 3) would go out without its claim form, so the user is
// asked before anything is issued.
TEST_F(BillingWindow, AnInvoiceThatWouldPrintWithoutItsClaimFormIsAskedAbout) {
  const Row<KaAb> hearing = readyClaim(session, 1, "OGKK", 3);
  // The claim must still be ready after the first answer, so leaving out comes before billing.
  for (const auto& [answer, issued] : {std::pair{"Auslassen", false}, {"Trotzdem abrechnen", true}}) {
    bill([&](Screen window) {
      // Two questions follow one click, and the answers are queued in their order: first print or
      // show, then what to do about the missing form.
      user.willAnswer("Drucken");
      user.willAnswer(answer);
      window.click("Abrechnen");
    });
    EXPECT_THAT(user.told().toStdString(),
                HasSubstr("Die Krankenkasse OGKK nennt unter „Ausdrucke festlegen“ kein Formular für: Formular 3. Die "
                          "Rechnung von Formular 3 würde ohne diesen Ausdruck gedruckt."));
    EXPECT_EQ(status(hearing), issued ? "ABG 2403000042" : "ZAB ") << answer;
  }
  // Nothing came from the run that left the invoice out. The other one printed two documents and
  // not three, because form 3 has no layout.
  EXPECT_EQ(user.printers.jobs.size(), 2u) << "cover sheet and list";
}

TEST_F(BillingWindow, ABillingBranchRemovedMeanwhileIsRefusedInGerman) {
  // A claim of branch 2, which needs the row of branch 1 for its layout and counter.
  const Row<KaAb> claim = readyClaim(session, 2, "OGKK");
  bill([&](Screen window) {
    // The row goes while the window is open with the branch already chosen, as another workstation
    // could do it.
    session.rows<Filialen>(Filialen::fil_nr == 1).remove();
    user.willAnswer("Anzeigen");
    window.click("Abrechnen");
  });
  EXPECT_THAT(user.told().toStdString(), HasSubstr("Bitte zuvor eine Filiale wählen!"));
  // The refusal comes before anything is marked, so the claim can be billed once a branch is there
  // again.
  EXPECT_EQ(status(claim), "ZAB ");
}

TEST_F(BillingWindow, EveryStartWithABillingBranchEndsSayingWhetherItBilled) {
  // Opened without bill(), because that helper chooses a branch and this step needs the window
  // without one.
  user.inDialog("abrechkk", [&](Screen window) {
    window.click("Abrechnen");
    EXPECT_EQ(user.told(), "Bitte zuvor eine Filiale wählen!");
    window.close();
  });
  DoFormRetVal(windows::abrechkk, {});

  session.insert<Kadress>({Kadress::kasse.to("LEER"), Kadress::titel1.to("Kasse ohne Formulare")});
  struct Case {
    const char* claimOf;  // the insurer of a claim made ready before the start, if any
    const char* answer;
    bool cancelDialog;
    std::string alsoTold;
    std::string closing;
  };
  const std::string billed = "KK-Abrechung wurde durchgeführt", nothing = "Es wurde nichts abgerechnet";
  // The cases build on each other. The LEER claim of the second stays ready to the end, since it
  // is refused each time. The OGKK claim of the third is shown, then cancelled, then stopped at
  // the printer dialog, and is billed by the last case.
  const Case cases[] = {
      {nullptr, nullptr, false, NOABGDATA_LOC, nothing + ": für diese Auswahl gibt es keine Verordnungen"},
      {"LEER", "Drucken", false, "Die Krankenkasse LEER nennt kein Formular", nothing + " und keine Rechnung"},
      {"OGKK", "Anzeigen", false, "", nothing + ": die Abrechnung wurde nur angezeigt."},
      {nullptr, "Abbrechen", false, "", nothing + ": die Abrechnung wurde abgebrochen."},
      {nullptr, "Drucken", true, "", nothing + " und keine Rechnung ausgestellt."},
      {nullptr, "Drucken", false, "", billed}};
  for (const Case& c : cases) {
    if (c.claimOf) readyClaim(session, 1, c.claimOf);
    // Set in each round, so that the cancelled printer dialog of one case does not carry over to
    // the next.
    user.printers.cancelDialog = c.cancelDialog;
    bill([&](Screen window) {
      // Where no claim is ready the window asks nothing, so no answer is queued for the first
      // case.
      if (c.answer) user.willAnswer(c.answer);
      window.click("Abrechnen");
      const std::string told = user.told().toStdString();
      EXPECT_THAT(told, HasSubstr(c.alsoTold)) << c.answer;
      EXPECT_THAT(told, HasSubstr(c.closing)) << (c.answer ? c.answer : "nothing to bill");
      // An ending without a billing must not also claim success. The check is left out for the one
      // case that does bill.
      if (c.closing != billed) {
        EXPECT_THAT(told, Not(HasSubstr(billed))) << (c.answer ? c.answer : "nothing");
      }
    });
  }
  // Of the two claims made in the loop one was billed; the one left is refused for want of
  // layouts.
  EXPECT_EQ(session.rows<KaAb>(KaAb::status == readyStatus).count(), 1) << "the insurer without layouts";
}

TEST_F(BillingWindow, APrintoutGoesWhereTheDialogChoseAndAFailedOneIsNamed) {
  const Row<KaAb> first = readyClaim(session, 1, "OGKK");
  // "In PDF-Datei drucken" on a workstation without any printer: cover sheet, invoice and list in the chosen file.
  user.printers.installed.clear();
  // The print dialog of the simulated user chooses this file as its target.
  user.printers.chooseFile = shop.path("abrechnung.pdf");
  bill([&](Screen window) {
    user.willAnswer("Drucken");
    window.click("Abrechnen");
  });
  EXPECT_EQ(status(first), "ABG 2403000042");
  // The text is read back from the PDF, which shows that several documents went into the one file
  // and did not replace each other.
  const std::string written = pdfText(shop.path("abrechnung.pdf")).toStdString();
  EXPECT_THAT(written, HasSubstr("anbei erhalten Sie unsere Abrechnung Nr. 2403000042"));
  EXPECT_THAT(written, HasSubstr("Verordnungsliste zur Rechnung 2403000042"));
  EXPECT_THAT(user.told().toStdString(), Not(HasSubstr("nicht vollständig gedruckt")));

  // A printer that refuses the job: the invoice stays issued with its file, and the user learns how to print it.
  const Row<KaAb> second = readyClaim(session, 1, "OGKK");
  user.printers.chooseFile.clear();
  user.printers.installed = {"Testdrucker"};
  // The printer is listed and can be chosen, but it does not take the job, so the failure comes
  // after the invoice was issued.
  user.printers.broken = true;
  bill([&](Screen window) {
    user.willAnswer("Drucken");
    window.click("Abrechnen");
  });
  // The printing comes after the issue is stored: a failed printout does not take back the number
  // or the file.
  EXPECT_EQ(status(second), "ABG 2403000043");
  EXPECT_TRUE(QFile::exists(shop.path("elda/OGKK_2403000043_V230.txt")));
  EXPECT_THAT(user.told().toStdString(),
              HasSubstr("Die Rechnung 2403000043 ist ausgestellt und ihre ELDA-Datei geschrieben, aber nicht "
                        "vollständig gedruckt."));
  // The printer's own failure is in the log, while the user reads the consequence for the invoice.
  EXPECT_THAT(takeErrorLog().toStdString(), HasSubstr("nicht angenommen"));
}

// A claim that lacks what its billing needs is named and stays ready; the others are billed when the user says so,
// and one made incomplete while the run asked is not billed at all.
TEST_F(BillingWindow, AnIncompleteClaimIsNamedAndNotBilled) {
  const Row<KaAb> complete = readyClaim(session, 1, "OGKK"), other = readyClaim(session, 1, "OGKK");
  Row<KaAb> incomplete = readyClaim(session, 1, "OGKK");
  // The three fields are emptied in one go, so the message has to list them together and not stop
  // at the first.
  session.update(incomplete.set(KaAb::vodatum, QDate()).set(KaAb::abgabdat, QDate()).set(KaAb::gruppe, ""));
  const QString named = incomplete[KaAb::kaname] + " Eva: es fehlt VO-Datum, Abgabedatum, KK-Nr.";
  bill([&](Screen window) {
    // The question about the incomplete claim comes before the one about printing, and this answer
    // ends the run there.
    user.willAnswer("Abbrechen");
    window.click("Abrechnen");
  });
  EXPECT_THAT(user.told().toStdString(), HasSubstr(named.toStdString()));
  EXPECT_EQ(status(complete), "ZAB ");

  const BillingChoice choice{"03_MÄRZ", 2024, {}, 0, 1};
  // The plan still has both complete claims; the update below takes the doctor's number from one
  // of them afterwards.
  const auto planned = invoicesToBill(session, choice);
  session.rows<KaAb>(KaAb::ka_ab_id == other[KaAb::ka_ab_id]).update({KaAb::vpnrarzt.to(0)});
  // The claims are checked again at the issue. The whole invoice is refused, as the user has
  // agreed to a plan with both claims.
  EXPECT_THAT(
      [&] {
        issueInvoice(session, planned.at(0), choice, {2024, 3, 31}, eldaVersions(18).front());
      },
      testing::ThrowsMessage<Refusal>(HasSubstr("inzwischen unvollständig")));
  EXPECT_EQ(status(complete), "ZAB ");

  bill([&](Screen window) {
    // The first answer accepts that incomplete claims are left out, the second chooses the
    // printout.
    user.willAnswer("Ohne sie abrechnen");
    user.willAnswer("Drucken");
    window.click("Abrechnen");
  });
  EXPECT_EQ(status(complete), "ABG 2403000042");
  EXPECT_EQ(status(incomplete), "ZAB ");
  // The claim that lost its doctor's number is left out by the new plan in the same way as the one
  // named at the start.
  EXPECT_EQ(status(other), "ZAB ");
  const QString file = fromWindows1252(readFile(shop.path("elda/OGKK_2403000042_V230.txt")));
  // The names show which claims went into the file: the two left out must not be sent to the
  // insurer although they keep their status.
  EXPECT_TRUE(file.contains(complete[KaAb::kaname]) && !file.contains(incomplete[KaAb::kaname]) &&
              !file.contains(other[KaAb::kaname]));

  // Where nothing else is ready, the run says why it billed nothing; and no file states a date it does not know.
  session.rows<KaAb>(KaAb::ka_ab_id == complete[KaAb::ka_ab_id])
      .update({KaAb::status.to(readyStatus), KaAb::rechnr.to("")});
  // The one claim that was billed is ready again but now lacks its date, so every claim of the
  // choice is incomplete.
  session.rows<KaAb>(KaAb::ka_ab_id == complete[KaAb::ka_ab_id]).update({KaAb::vodatum.to(QDate())});
  // No answer is queued, as there is nothing left that the user could decide to bill.
  bill([&](Screen window) { window.click("Abrechnen"); });
  EXPECT_THAT(user.told().toStdString(), HasSubstr("die Verordnungen dieser Auswahl sind unvollständig"));
  // Built by hand from the old plan, to reach the writing of the file without the checks of the
  // run. The writer has to refuse the missing date by itself.
  InsurerInvoice undated = planned.at(0);
  undated.claims = session.rows<KaAb>(KaAb::ka_ab_id == complete[KaAb::ka_ab_id]).all();
  EXPECT_THAT(
      [&] {
        rewriteEldaFile(session, undated, choice, {2024, 3, 31}, eldaVersions(18).front());
      },
      testing::ThrowsMessage<Refusal>(HasSubstr("fehlt das VO-Datum")));
}

TEST_F(BillingWindow, TheDeskFiltersChangesAndResetsClaims) {
  // Two claims of one insurer in different billing branches and one of another insurer, so that
  // each filter below has something to hide.
  const Row<KaAb> ours = readyClaim(session, 1, "OGKK"), other = readyClaim(session, 1, "WGKK"),
                  theirs = readyClaim(session, 12, "OGKK");
  // Both claims get the same number, though they belong to different billing branches.
  for (const auto& claim : {ours, theirs}) {
    Row<KaAb> billed = session.find<KaAb>(KaAb::ka_ab_id == claim[KaAb::ka_ab_id]).value();
    billed.set(KaAb::rechnr, "2403000042").set(KaAb::status, billedStatus);
    session.update(billed);
  }
  Screen desk = open(windows::wHauptFormKK);
  // The desk opens without the billed claims, so the status filter has to be widened to see them.
  desk.choose("comboStatus", "Alle");
  desk.choose("comboMonat", "März");
  desk.choose("txtKasse", "OGKK");
  // The claims of branches 1 and 12; the one of WGKK is filtered out.
  EXPECT_EQ(desk.grid("grdka_ab").rows().size(), 2);

  desk.choose("comboFiliale", "Filiale 1");
  // The right click below goes by the name "Kunde", so just one row may be left for it to meet.
  ASSERT_EQ(desk.grid("grdka_ab").rows().size(), 1);
  // The answers are the path through the menu, first the entry and then the year. The year of a
  // billed claim can be changed here, whereas its form cannot.
  user.willChoose({"Abrechnungsjahr ändern auf", "2023"});
  desk.grid("grdka_ab").rightClick("Kunde");
  EXPECT_EQ(session.find<KaAb>(KaAb::ka_ab_id == ours[KaAb::ka_ab_id]).value()[KaAb::jahr], 2023);
  // Only the claims of the billing branch lose the number.
  user.willChoose({"Gesamte Rechnungsnummer 2403000042 zurücksetzen!"});
  desk.grid("grdka_ab").rightClick("Kunde");
  EXPECT_EQ(status(ours), "ZAB ");
  EXPECT_EQ(status(theirs), "ABG 2403000042");
  EXPECT_EQ(status(other), "ZAB ");

  // A claim found by name that the filter hides is not found on the desk.
  user.inDialog("kassensearch", [&](Screen search) {
    search.type("txtSuche", other[KaAb::kaname]);
    // The search looks beyond the filter of the desk and finds the WGKK claim, which the desk then
    // cannot show.
    EXPECT_EQ(search.grid("grdKaAb").rows().size(), 1);
    search.click("übernehmen");
  });
  desk.click("suchen");
  EXPECT_THAT(user.told().toStdString(), HasSubstr("in dieser Selektion nicht gefunden"));

  user.inDialog("custkk", [](Screen claim) {
    // A new claim takes over the insurer that the desk is filtered by.
    EXPECT_EQ(claim.text("txtKasse"), "OGKK");
    claim.click("speichern und zurück");
  });
  desk.click("neuen Datensatz");
  // The new claim is the only one without a customer name, by which it is told from the others of
  // this insurer and branch.
  const auto made = session.rows<KaAb>(KaAb::kasse == "OGKK" && KaAb::filiale == 1 && KaAb::kaname.isEmpty()).all();
  ASSERT_EQ(made.size(), 1u);
  EXPECT_EQ(made[0][KaAb::status], readyStatus);
  EXPECT_EQ(made[0][KaAb::monat], "03_MÄRZ");
}

// Filtered by year, insurer, form and group, the desk seeks the year's claims not billed by the year and the status:
// by the year alone, SQLite read every claim of the year, nearly all billed, to find the few not billed.
TEST_F(BillingWindow, TheDeskFilteredByYearInsurerFormAndGroupSeeksItsFewClaims) {
  if (session.database().isServer())
    GTEST_SKIP() << "the server plans by the rows it holds, and rightly reads a few whole";
  session.insert<Popdat>({Popdat::kkversgr.to("100 Pensionisten")});
  {
    // One transaction around the 1200 inserts; without the commit at its end the claims would be
    // gone before the desk reads them.
    Transaction transaction(session);
    // i % 400 == 7 holds for 7, 407 and 807, so three claims are ready and 1197 are billed.
    for (int i = 0; i < 1200; ++i)
      session.insert<KaAb>({KaAb::filiale.to(1), KaAb::kasse.to("OGKK"), KaAb::formular.to(1), KaAb::gruppe.to("1001"),
                            KaAb::jahr.to(2024), KaAb::monat.to(i % 2 ? "01_JÄNNER" : "03_MÄRZ"),
                            KaAb::status.to(i % 400 == 7 ? readyStatus : billedStatus),
                            KaAb::kaname.to(QString("Kunde %1").arg(i, 4, 10, QChar('0')))});
    transaction.commit();
  }
  Connection& connection = session.database().connection();
  std::vector<Sql> reads;
  Screen desk = open(windows::wHauptFormKK);
  // The other filters are set before the listening begins, so what is recorded belongs to the
  // choice of the year, with the four filters together.
  desk.choose("txtKasse", "OGKK");
  desk.choose("comboGruppe", "100 Pensionisten");
  desk.choose("comboFormular", "1");
  connection.listenToPrepared([&](const Sql& statement) {
    if (statement.text.contains(R"(FROM "ka_ab")")) reads.push_back(statement);
  });
  desk.choose("comboJahr", "2024");
  // Stops the listening before the plans are asked for, as those statements would otherwise be
  // recorded too.
  connection.listenToPrepared({});
  EXPECT_EQ(desk.grid("grdka_ab").rows().size(), 3);
  // Without a recorded statement the loop below would check nothing and the test would pass for no
  // reason.
  ASSERT_FALSE(reads.empty());
  for (const Sql& read : reads) {
    const StatementPlan plan = planOf(connection, read);
    // The plan of each read is judged by the rows it visits, not by its running time, so the speed
    // of the machine does not matter.
    EXPECT_FALSE(visitsFarMore(plan, false)) << read.text.mid(read.text.indexOf(" FROM ")).toStdString() << '\n'
                                             << plan.plan.toStdString() << "work " << plan.work;
  }
}

// An invoice bills what it still holds: a claim whose billing is taken back on the desk leaves its amount and its
// open amount, also after a part was paid, and the claim billed anew is a new invoice of its own.
TEST_F(BillingWindow, AClaimTakenBackLeavesItsInvoicesAmount) {
  using K = Kassenabrech;
  // The first two go onto one invoice of 2 x 48 = 96, the third onto one of its own.
  const Row<KaAb> kept = readyClaim(session, 1, "OGKK"), taken = readyClaim(session, 1, "OGKK"),
                  other = readyClaim(session, 1, "WGKK");
  const BillingChoice choice{"03_MÄRZ", 2024, {}, 0, 1};
  for (const InsurerInvoice& invoice : invoicesToBill(session, choice))
    issueInvoice(session, invoice, choice, {2024, 3, 31}, eldaVersions(18).front());
  // Writes the payment into the entry alone. The open amount stays at 96 until something works it
  // out again, as the next expectation shows.
  session.rows<K>(K::kasse == "OGKK").update({K::bezahlt.to(10)});
  const auto listed = [&] {
    QStringList rows;
    for (const Row<K>& row : session.rows<K>().orderBy({K::rechnr}).all())
      rows << row[K::rechnr] + " " + row[K::za_betrag].toString() + " " + row[K::nochoffen].toString();
    return rows;
  };
  ASSERT_THAT(listed(), ElementsAre("2403000042 96 96", "2403000043 48 48"));

  Screen desk = open(windows::wHauptFormKK);
  desk.choose("comboStatus", "Alle");
  // Another form would take the claim out of its invoice, which is made by form.
  user.willChoose({"Formular ändern auf", "4"});
  // The form decides which invoice a claim is on, so the change is refused with the number and the
  // stored form stays 1.
  desk.grid("grdka_ab").rightClick(taken[KaAb::kaname]);
  EXPECT_THAT(user.told().toStdString(), HasSubstr("Abgerechnet mit der Rechnung 2403000042"));
  EXPECT_EQ(session.find<KaAb>(KaAb::ka_ab_id == taken[KaAb::ka_ab_id]).value()[KaAb::formular], 1);
  // Takes one claim off its invoice, unlike the entry further below that sets back the whole
  // number.
  user.willChoose({"Rechnungsnummer löschen!"});
  desk.grid("grdka_ab").rightClick(taken[KaAb::kaname]);
  EXPECT_EQ(status(taken), "ZAB ");
  EXPECT_EQ(status(kept), "ABG 2403000042");
  // 96 - 48 leaves 48 invoiced, and less the 10 paid 38 are open. The other insurer's entry does
  // not change.
  EXPECT_THAT(listed(), ElementsAre("2403000042 48 38", "2403000043 48 48"));

  session.rows<KaAb>(KaAb::ka_ab_id == taken[KaAb::ka_ab_id]).update({KaAb::za_betrag.to(54)});
  issueInvoice(session, invoicesToBill(session, choice).at(0), choice, {2024, 3, 31}, eldaVersions(18).front());
  // The claim gets the new number 44 with its new amount. Its old invoice is not raised again,
  // because the claim does not return to it.
  EXPECT_THAT(listed(), ElementsAre("2403000042 48 38", "2403000043 48 48", "2403000044 54 54"));

  // The whole invoice taken back bills nothing more.
  user.willChoose({"Gesamte Rechnungsnummer 2403000043 zurücksetzen!"});
  desk.grid("grdka_ab").rightClick(other[KaAb::kaname]);
  // The entry of the invoice stays in the list with zero amounts; its row is not removed.
  EXPECT_THAT(listed(), ElementsAre("2403000042 48 38", "2403000043 0 0", "2403000044 54 54"));
}

TEST_F(BillingWindow, TheClaimFormStepsAndSearchesThroughTheDesksSelection) {
  // The WGKK claim is made between the other two, so that stepping by name or by record would meet
  // it if the form did not keep to the desk's filter.
  const Row<KaAb> first = readyClaim(session, 1, "OGKK"), hidden = readyClaim(session, 1, "WGKK"),
                  second = readyClaim(session, 1, "OGKK");
  Screen desk = open(windows::wHauptFormKK);
  desk.choose("txtKasse", "OGKK");
  ASSERT_EQ(desk.grid("grdka_ab").rows().size(), 2);
  desk.grid("grdka_ab").choose(first[KaAb::kaname]);
  user.inDialog("custkk", [&](Screen claim) {
    EXPECT_EQ(claim.text("txtKaName"), first[KaAb::kaname]);
    claim.click("nächster");
    EXPECT_EQ(claim.text("txtKaName"), second[KaAb::kaname]) << "The WGKK claim is not in the desk's selection.";
    // At the last claim a further step stays where it is and does not start again at the first.
    claim.click("nächster");
    EXPECT_EQ(claim.text("txtKaName"), second[KaAb::kaname]);
    // Registered before the click on "suchen", which opens the list. It offers the two claims of
    // the selection, not the hidden one.
    user.inDialog("popupedit", [&](Screen list) {
      EXPECT_EQ(list.grid("lstPopup").rows().size(), 2);
      list.grid("lstPopup").doubleClick(first[KaAb::kaname]);
    });
    claim.click("suchen");
    EXPECT_EQ(claim.text("txtKaName"), first[KaAb::kaname]);
    claim.click("voriger");
    EXPECT_EQ(claim.text("txtKaName"), first[KaAb::kaname]) << "It is the first of the selection.";
    // Leaves the form on the second claim, which the desk is then expected to stand on.
    claim.click("nächster");
    claim.click("Schließen");
  });
  // Opens the form on the claim chosen in the grid; the dialog work above runs within this click.
  desk.click("Bearbeiten");
  EXPECT_THAT(desk.grid("grdka_ab").currentRow().toStdString(), HasSubstr(second[KaAb::kaname].toStdString()))
      << "The desk stands on the claim shown last.";
  // The hidden claim matters through its row in the database; the cast keeps the compiler from
  // reporting the variable as unused.
  static_cast<void>(hidden);

  // A new claim is of this year, outside the desk's year filter, and still the one the form opens on.
  session.rows<KaAb>(KaAb::ka_ab_id == second[KaAb::ka_ab_id]).update({KaAb::jahr.to(2023)});
  desk.close();
  desk = open(windows::wHauptFormKK);
  desk.choose("txtKasse", "OGKK");
  desk.choose("comboJahr", "2023");
  user.inDialog("custkk", [](Screen claim) {
    // The empty name shows that the form stands on the new claim and not on the one of 2023 that
    // the desk lists.
    EXPECT_EQ(claim.text("txtKaName"), "");
    claim.click("Schließen");
  });
  desk.click("neuen Datensatz");
}

TEST_F(BillingWindow, ABilledClaimIsReadInTheClaimFormAndIsNotDeleted) {
  // Status and number are set directly; the form recognises a billed claim by what is stored, so
  // no issue is needed.
  Row<KaAb> billed = readyClaim(session, 1, "OGKK", 1, billedStatus);
  session.update(billed.set(KaAb::rechnr, "2403000042").set(KaAb::ntto, Decimal(1560)));
  Screen desk = open(windows::wHauptFormKK);
  desk.choose("comboStatus", "Alle");
  desk.grid("grdka_ab").choose(billed[KaAb::kaname]);
  user.inDialog("custkk", [&](Screen claim) {
    EXPECT_THAT(claim.text("lblAbgerechnet").toStdString(), HasSubstr("Abgerechnet mit der Rechnung 2403000042"));
    // Both the single fields and the grid of positions are closed, as either could change what the
    // insurer was billed.
    EXPECT_FALSE(claim.isEditable("txtKaName"));
    EXPECT_FALSE(claim.isEditable("grdcurKa_Ab"));
    // The user confirms the deletion and it is still refused, so the question alone does not
    // protect the claim.
    user.willAnswer("Ja");
    claim.click("Satz löschen");
    EXPECT_THAT(user.told().toStdString(), HasSubstr("Die Krankenkassendaten wurden nicht gelöscht."));
    claim.click("Schließen");
  });
  desk.click("Bearbeiten");
  // The desk's menu is a second way to delete and has to give the same refusal.
  user.willChoose({"Diesen Datensatz aus der KrKasse löschen!"});
  desk.grid("grdka_ab").rightClick(billed[KaAb::kaname]);
  EXPECT_THAT(user.told().toStdString(), HasSubstr("Die Krankenkassendaten wurden nicht gelöscht."));
  EXPECT_TRUE(session.find<KaAb>(KaAb::ka_ab_id == billed[KaAb::ka_ab_id]));
}

// A fixture of its own without the billing seed, since this window reads files and needs no
// claims.
class EldaFilesWindow : public EmptyWindowTest {};

TEST_F(EldaFilesWindow, ShowsTheWrittenFilesAsText) {
  oSettings.store(&Settings::EldaSendPath, shop.path("elda"));
  // The folder is set but does not exist yet; the window has to open with a message and not with
  // an error.
  Screen window = open(windows::eldacheck);
  EXPECT_THAT(window.text("edtElda").toStdString(), testing::HasSubstr("keine ELDA-Dateien"));
  makeFolder(shop.path("elda"));
  // Written in Windows-1252, the character set of the billing files, with an umlaut and a sharp s
  // that would come out wrong if read as UTF-8.
  writeFileWhole(shop.path("elda/OGKK_2403000042_V230.txt"), toWindows1252(u"00 Größl\r\n"));
  window.click("aktualisieren");
  // The characters are decoded and the line end of two characters is shown as one.
  EXPECT_EQ(window.text("edtElda"), "00 Größl\n");
}

}  // namespace
}  // namespace money

namespace money {
namespace {

TEST_F(BillingWindow, TheDeskSortsAnnouncesItsClaimAndUndoesANumber) {
  const Row<KaAb> first = readyClaim(session, 1, "WGKK"), second = readyClaim(session, 1, "OGKK");
  // The number 41 equals the seeded counter, which makes it the last one given, as the undo at the
  // end needs it.
  Row<KaAb> billed = session.find<KaAb>(KaAb::ka_ab_id == first[KaAb::ka_ab_id]).value();
  billed.set(KaAb::rechnr, "2403000041").set(KaAb::status, billedStatus);
  session.update(billed);
  // The claim that this workstation has entered in its own terminal row; 0 stands for none.
  const auto lock = [&] {
    return session.rows<Terminal>(Terminal::clientname.is(folders().workstation)).first().value()[Terminal::kklock];
  };
  Screen desk = open(windows::wHauptFormKK);
  // The first claim is billed and not shown at the start, so the desk opens on the second.
  EXPECT_EQ(lock(), second[KaAb::ka_ab_id]) << "The claim that the desk opens on.";
  desk.choose("comboStatus", "Alle");
  user.willChoose({"Kasse absteigend"});
  desk.click("sortieren");
  // In descending order WGKK comes before OGKK, and the desk moves to the first row.
  EXPECT_EQ(desk.grid("grdka_ab").column("Kasse").mid(0, 2), (QStringList{"WGKK", "OGKK"}));
  // The entry follows the claim that the desk stands on, here after a sort and not after a choice
  // by the user.
  EXPECT_EQ(lock(), first[KaAb::ka_ab_id]);

  user.inDialog("abrechdel", [](Screen undo) {
    // The undo window starts with the number of the desk's current claim, so the sort above
    // decides which invoice is offered.
    EXPECT_EQ(undo.text("txtRechNr"), "2403000041");
    undo.click("Ok");
  });
  user.willChoose({"Rechnungsnummer rückgängig machen..."});
  desk.click("Extras");
  EXPECT_EQ(status(first), "ZAB ");
  EXPECT_EQ(session.find<Filialen>(Filialen::fil_nr == 1).value()[Filialen::rechvalue], "40")
      << "It was the billing branch's last number.";
  desk.close();
  // Closing the desk has to clear the entry, or the claim would go on being announced by a desk
  // that is no longer open.
  EXPECT_EQ(lock(), 0);
}

// Two billing branches whose layout leaves out the branch give one number: the desk's undo takes back the invoice of
// the claim it was asked on and leaves the other billing branch's as it is, and the reprint shows the chosen billing
// branch's invoice.
TEST_F(BillingWindow, ANumberOfTwoBillingBranchesIsUndoneAndReprintedForTheChosenOne) {
  // A ready claim turned into one billed as 2403000041. The counters of both billing branches
  // stand at 41, so for each of them it is the last number.
  const auto billed = [&](int branch, const char* kasse) {
    Row<KaAb> claim = readyClaim(session, branch, kasse);
    claim.set(KaAb::rechnr, "2403000041").set(KaAb::status, billedStatus);
    session.update(claim);
    return claim;
  };
  const Row<KaAb> first = billed(1, "OGKK"), other = billed(12, "WGKK");
  Screen desk = open(windows::wHauptFormKK);
  desk.choose("comboStatus", "Alle");
  // Puts the desk on the claim of branch 12; the undo takes the billing branch from it, as the
  // number alone fits both.
  desk.grid("grdka_ab").choose("WGKK");
  user.inDialog("abrechdel", [](Screen undo) {
    EXPECT_EQ(undo.text("txtRechNr"), "2403000041");
    undo.click("Ok");
  });
  user.willChoose({"Rechnungsnummer rückgängig machen..."});
  desk.click("Extras");
  EXPECT_EQ(status(other), "ZAB ");
  EXPECT_EQ(status(first), QString(billedStatus) + " 2403000041");
  // Branch 1's counter also stands at 41 and would have stepped back to 40 if the undo had gone by
  // the number alone.
  EXPECT_EQ(session.find<Filialen>(Filialen::fil_nr == 1).value()[Filialen::rechvalue], "41");

  // The reprint of that number in billing branch 12 shows its own invoice's insurer.
  desk.close();
  // The undo has freed the claim of branch 12, so another one is billed under the number to have
  // two invoices again.
  billed(12, "WGKK");
  bill([](Screen window) {
    // Replaces the branch 1 that bill() has chosen, before the box for the reprint is ticked.
    window.choose("comboFiliale", "Filiale 12");
    window.tick("chkRePrint");
    EXPECT_EQ(window.text("comboRePrint"), "2403000041");
    // OGKK here would mean that the invoice of branch 1 was found under the same number.
    EXPECT_EQ(window.text("txtKasse"), "WGKK");
  });
}

}  // namespace
}  // namespace money
