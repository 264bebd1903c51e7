/*
 * Checks how billed claims are summed per invoice, first by calling the rule directly and then
 * through the window that prints the list. The fixture stores a handful of claims in an empty
 * database, chosen so that one invoice spans two months, one claim has an unknown branch and one
 * has no invoice number. The tests then ask for different ranges and groupings, and compare rows
 * turned into short strings.
 */
#include "money/insurers/rules/billing_statistics.h"

#include "data/tables/frame/filialen.h"
#include "data/tables/insurers/ka_ab.h"
#include "driver/window_test.h"
#include "frame/contracts/insurers.h"

namespace money {
namespace {

class BillingStatistics : public EmptyWindowTest {
 protected:
  // The base set-up runs first because the rows go into its session. Both claims of 2603000001 lie
  // in different months, so a list by invoice joins them and a list by period splits them.
  void SetUp() override {
    EmptyWindowTest::SetUp();
    session.insert<Filialen>({Filialen::fil_nr.to(1), Filialen::kurzname.to("Linz")});
    claim(1, 2026, "03_MÄRZ", "2603000001", "OGKK", "10.03", "1");
    claim(1, 2026, "04_APRIL", "2603000001", "OGKK", "5", "0");
    claim(2, 2026, "04_APRIL", "2604000002", "BVA", "20", "2");  // a branch not in the table
    claim(1, 2026, "21_1 QUARTAL", "2603000003", "SVS", "7", "0");
    claim(1, 2027, "01_JÄNNER", "2701000004", "SVS", "1", "0");
    claim(1, 2026, "03_MÄRZ", "", "OGKK", "99", "0");  // not billed
  }
  // Stores one claim, with form number 1 throughout. Amounts are passed as text to stay exact; the
  // parsed value is dereferenced at once, so each text must be a valid number with a decimal
  // point.
  void claim(int filiale, int jahr, const char* monat, const char* rechnr, const char* kasse, const char* ntto,
             const char* sbsum) {
    session.insert<KaAb>({KaAb::filiale.to(filiale), KaAb::jahr.to(jahr), KaAb::monat.to(monat),
                          KaAb::rechnr.to(rechnr), KaAb::kasse.to(kasse), KaAb::formular.to(1),
                          KaAb::ntto.to(*Decimal::parse(QString(ntto))),
                          KaAb::sbsum.to(*Decimal::parse(QString(sbsum)))});
  }
  static QStringList lines(const Rows<ClaimInvoiceSum>& rows) {
    QStringList shown;
    using S = ClaimInvoiceSum;
    for (const auto& row : rows)
      shown << QString("%1 %2 %3 %4 %5 %6 %7")
                   .arg(row[S::filiale])
                   .arg(QString(row[S::monat]).left(2), QString(row[S::rechnr]))
                   .arg(row[S::anzahl])
                   .arg(row[S::ntto].toString(2), row[S::mwst].toString(2), row[S::btto].toString(2));
    return shown;
  }
};

TEST_F(BillingStatistics, SumsTheBilledClaimsPerInvoiceNumber) {
  // The two claims of 2603000001 make one line under the later month: 10.03 + 5 = 15.03, 20 % of
  // that is 3.006, rounded to 3.01, and the gross is 18.04. The quarter has code 21, beyond the 12
  // that ends the range.
  StatisticsRange range{.fromYear = 2026, .fromMonat = "01_JÄNNER", .toYear = 2026, .toMonat = "12_DEZEMBER"};
  EXPECT_EQ(lines(billingStatistics(session, range)),
            (QStringList{"2 04 2604000002 1 20.00 4.00 24.00", "1 04 2603000001 2 15.03 3.01 18.04"}))
      << "by insurer; quarters follow December";
  // With the end in the next year, the quarter falls inside the range. The 2027 line still comes
  // first, since 01 sorts before 03 whatever the year.
  range.toYear = 2027;
  range.toMonat = "01_JÄNNER";
  range.byInvoiceNumber = true;
  range.groups = StatisticsGroups::Periods;
  EXPECT_EQ(lines(billingStatistics(session, range)),
            (QStringList{"1 01 2701000004 1 1.00 0.20 1.20", "1 03 2603000001 1 10.03 2.01 12.04",
                         "1 04 2603000001 1 5.00 1.00 6.00", "1 21 2603000003 1 7.00 1.40 8.40"}))
      << "the unknown branch is left out, and the periods go by their codes";
  range.groups = StatisticsGroups::Branches;
  EXPECT_EQ(lines(billingStatistics(session, range)).size(), 3);
  // The range now starts after its end, which yields no rows.
  range.fromYear = 2028;
  EXPECT_TRUE(billingStatistics(session, range).empty());
}

// Two billing branches whose numbers leave out the branch give one number to invoices of two insurers, and of one.
TEST_F(BillingStatistics, KeepsTheInvoicesOfOneNumberApartByInsurerAndBillingBranch) {
  // Giving each branch its own number as abmit_nr makes it a billing branch of its own.
  for (const int number : {2, 3})
    session.insert<Filialen>({Filialen::fil_nr.to(number), Filialen::abmit_nr.to(number),
                              Filialen::kurzname.to(QString("Filiale %1").arg(number))});
  claim(2, 2026, "05_MAI", "2605000009", "OGKK", "10", "0");
  claim(3, 2026, "05_MAI", "2605000009", "SVS", "20", "0");
  claim(3, 2026, "05_MAI", "2605000009", "OGKK", "30", "0");
  claim(3, 2026, "05_MAI", "2605000009", "OGKK", "5", "0");
  // The claims from SetUp lie outside May, so only the four above count. Just the two OGKK claims
  // of branch 3 are joined: 30 + 5 = 35.
  const StatisticsRange range{
      .fromYear = 2026, .fromMonat = "05_MAI", .toYear = 2026, .toMonat = "05_MAI", .byInvoiceNumber = true};
  QStringList invoices;
  for (const auto& row : billingStatistics(session, range))
    invoices << QString("%1 %2 %3")
                    .arg(row[ClaimInvoiceSum::kasse])
                    .arg(row[ClaimInvoiceSum::anzahl])
                    .arg(row[ClaimInvoiceSum::ntto].toString(2));
  EXPECT_THAT(invoices, testing::UnorderedElementsAre("OGKK 1 10.00", "SVS 1 20.00", "OGKK 2 35.00"));
}

TEST_F(BillingStatistics, PrintsTheListOrSaysThatThereIsNothing) {
  Screen window = open(windows::statkk);
  window.choose("comboMonatVon", "Jänner");
  window.choose("comboMonatBis", "Dezember");
  window.choose("comboJahrVon", "2026");
  window.choose("comboJahrBis", "2026");
  window.click("ansehen und ausdrucken");
  EXPECT_THAT(printed(), testing::AllOf(HasText("2603000001"), HasText("18,04")));
  // The one claim of 2027 has form 1, so asking for form 2 leaves nothing to print.
  window.choose("comboJahrVon", "2027");
  window.choose("comboJahrBis", "2027");
  window.choose("chkFormular", "Formulare 2");
  window.click("ansehen und ausdrucken");
  EXPECT_EQ(user.told(), "Keine Daten vorhanden!");
}

}  // namespace
}  // namespace money
