/*
 * Pins the subscription rules with exact amounts and dates. Rules that need no session run as
 * plain tests, while those that work on package cursors use the Subscriptions fixture. The debit
 * tests append a package, fill its debits through rebuildDebits, mark a rate as collected by
 * setting abdat and rebuild to see what stays. Each of these steps builds on the rows left by the
 * one before, so their order matters.
 */
#include "contactlenses/subscriptions/rules/calculator.h"
#include "contactlenses/subscriptions/rules/concepts.h"
#include "contactlenses/subscriptions/rules/debit_schedule.h"
#include "contactlenses/subscriptions/rules/financing.h"
#include "contactlenses/subscriptions/rules/package_terms.h"
#include "contactlenses/subscriptions/rules/packages.h"
#include "core/clock.h"
#include "shop/test_shop.h"

namespace contactlenses {
namespace {

using Subscriptions = ShopTest;

// Decimal units are millionths: 3333 cents become 33,330,000 units, which is 33.33.
Decimal cents(qint64 amount) { return Decimal::fromUnits(amount * 10'000); }

// A rhythm code stands for a number of rates and the months between them. A term text names an
// interval that divides the term: 24 months by quarters make 8 rates, 3 months apart.
// "vierteljährlich" and "Halbjährlich" also end in "jährlich", so a match on that ending alone
// would make them yearly.
TEST(DebitPlans, ComeFromTheRhythmCodeOrTheTermText) {
  EXPECT_EQ(planOfRhythm(124), (DebitPlan{9, 2}));
  EXPECT_EQ(planOfRhythm(114), (DebitPlan{12, 1}));
  EXPECT_EQ(planOfRhythm(143), (DebitPlan{4, 6}));
  EXPECT_EQ(planOfRhythm(150), (DebitPlan{1, 1})) << "An unknown code makes one rate.";
  EXPECT_EQ(planOfTerm("monatlich", 12), (DebitPlan{12, 1}));
  EXPECT_EQ(planOfTerm("vierteljährlich", 24), (DebitPlan{8, 3}));
  EXPECT_EQ(planOfTerm("Halbjährlich", 12), (DebitPlan{2, 6}));
  EXPECT_EQ(planOfTerm("jährlich", 36), (DebitPlan{3, 12}));
  EXPECT_EQ(planOfTerm("bar bei Abholung", 12), (DebitPlan{1, 1}));
}

// 100 over three rates is 33.33 each; two of them make 66.66, so the last asks for 33.34 and the
// sum stays exact.
TEST(DebitPlans, SpreadTheAmountToTheCentWithTheLastTakingTheDifference) {
  const std::vector<Debit> debits = spreadDebits(100, QDate(2026, 5, 15), {3, 2});
  ASSERT_EQ(debits.size(), 3u);
  EXPECT_EQ(debits[0], (Debit{QDate(2026, 5, 15), cents(3333)}));
  EXPECT_EQ(debits[1], (Debit{QDate(2026, 7, 15), cents(3333)}));
  EXPECT_EQ(debits[2], (Debit{QDate(2026, 9, 15), cents(3334)}));
  const std::vector<Debit> nine = spreadDebits(100, QDate(2026, 1, 1), planOfRhythm(124));
  EXPECT_EQ(nine.back().date, QDate(2027, 5, 1)) << "The last rate 16 months after the first.";
}

TEST_F(Subscriptions, AnUpdateKeepsCollectedDebitsAndAFixedScheduleStays) {
  const auto package = session.newCursor<Abo>();
  package.newappendblank();
  package.set(Abo::erstdat, QDate(2026, 1, 1)).set(Abo::kd_nr, 100001);
  ASSERT_GT(package[Abo::abo_nr], 1);
  const auto debits = session.newCursor<Abobzhlg>(Abobzhlg::abo_nr == package[Abo::abo_nr]);
  rebuildDebits(debits, package, DebitPlan{4, 1}, 40, true);
  EXPECT_EQ(debits.count(), 4);
  EXPECT_EQ(package[Abo::zahlanz], 4);
  debits.first();
  // A valid abdat marks the rate as collected, and the rebuilds below must leave its amount alone.
  debits.set(Abobzhlg::abdat, QDate(2026, 1, 2));

  // The new amount of 70 less the collected 10 leaves 60, spread over the three open rates as 20
  // each.
  rebuildDebits(debits, package, DebitPlan{4, 1}, 70, false);
  std::vector<Decimal> amounts;
  std::vector<QDate> dates;
  for (const Record& row : debits.records())
    amounts.push_back(row[Abobzhlg::abpreis]), dates.push_back(row[Abobzhlg::amdat]);
  EXPECT_EQ(amounts, (std::vector<Decimal>{10, 20, 20, 20})) << "The collected 10.00 stays, the open rates take 60.00.";
  EXPECT_EQ(dates.back(), QDate(2026, 4, 1));

  package.set(Abo::fixchk, true);
  rebuildDebits(debits, package, DebitPlan{4, 1}, 100, false);
  EXPECT_EQ(debits.sum(Abobzhlg::abpreis), Decimal(70)) << "A fixed schedule ignores an amount change.";
  clearDebits(debits, package);
  EXPECT_EQ(debits.count(), 1) << "The collected debit stays.";
}

TEST_F(Subscriptions, ANewTermOrRhythmKeepsTheCollectedRateAndSpreadsTheRest) {
  struct Case {
    const char* what;
    DebitPlan plan;
    std::vector<Decimal> open;
    std::vector<QDate> dates;
  };
  // Each case starts from 70 over twelve monthly rates with the first, 5.83, collected, so 64.17
  // remains. The collected rate counts as one of the plan: four rates leave three open at 21.39.
  // Rhythm 132 leaves two, where 32.085 rounds to 32.09 and the last takes 32.08. A plan of one
  // rate still opens another, a month after the collected one, because an amount is left.
  for (const Case& each :
       {Case{"vierteljährlich",
             {4, 3},
             {cents(2139), cents(2139), cents(2139)},
             {QDate(2026, 7, 1), QDate(2026, 10, 1), QDate(2027, 1, 1)}},
        Case{"rhythm 132", planOfRhythm(132), {cents(3209), cents(3208)}, {QDate(2026, 7, 1), QDate(2026, 10, 1)}},
        Case{"one rate", {1, 1}, {cents(6417)}, {QDate(2026, 5, 1)}}}) {
    const auto package = session.newCursor<Abo>();
    package.newappendblank();
    package.set(Abo::erstdat, QDate(2026, 4, 1)).set(Abo::kd_nr, 100001);
    // Bound to the number of this round's package, so that the debits of earlier cases don't
    // count.
    const auto debits = session.newCursor<Abobzhlg>(Abobzhlg::abo_nr == package[Abo::abo_nr]);
    rebuildDebits(debits, package, planOfRhythm(114), 70, true);
    debits.first();
    ASSERT_EQ(debits[Abobzhlg::abpreis], cents(583));
    debits.set(Abobzhlg::abdat, QDate(2026, 4, 1));

    rebuildDebits(debits, package, each.plan, 70, true);
    std::vector<Decimal> open;
    std::vector<QDate> dates;
    for (const Record& row : debits.records()) {
      if (row[Abobzhlg::abdat].isValid()) continue;
      open.push_back(row[Abobzhlg::abpreis]);
      dates.push_back(row[Abobzhlg::amdat]);
    }
    EXPECT_EQ(debits.records().size(), each.open.size() + 1) << each.what << ": the collected rate stays.";
    EXPECT_EQ(open, each.open) << each.what << ": the new rates ask for 64,17.";
    EXPECT_EQ(dates, each.dates) << each.what;
    EXPECT_EQ(package[Abo::zahlanz], int(each.open.size()) + 1) << each.what;
  }

  // Clearing the term keeps the collected rate, and a term with nothing left asks for nothing more.
  const auto package = session.newCursor<Abo>();
  package.newappendblank();
  package.set(Abo::erstdat, QDate(2026, 4, 1)).set(Abo::kd_nr, 100001);
  const auto debits = session.newCursor<Abobzhlg>(Abobzhlg::abo_nr == package[Abo::abo_nr]);
  rebuildDebits(debits, package, DebitPlan{2, 1}, 40, true);
  debits.first();
  debits.set(Abobzhlg::abdat, QDate(2026, 4, 1));
  // The collected 20 covers the whole new amount of 20, so none of the four planned rates stays
  // open.
  rebuildDebits(debits, package, DebitPlan{4, 1}, 20, true);
  EXPECT_EQ(debits.count(), 1);
  clearDebits(debits, package);
  EXPECT_EQ(debits.count(), 1);
  EXPECT_EQ(debits.sum(Abobzhlg::abpreis), Decimal(20));
}

TEST(PackageTerms, TotalsRestAndState) {
  std::vector<Record> positions{Row<Abopos>({Abopos::menge.to(2), Abopos::preis.to(30), Abopos::preisn.to(40)}),
                                Row<Abopos>({Abopos::menge.to(1), Abopos::preis.to(10), Abopos::preisn.to(10)})};
  // The amount is 2 × 30 + 10 = 70 and the normal price 2 × 40 + 10 = 90.
  const PackageTotals totals = totalsOf(positions);
  EXPECT_EQ(totals, (PackageTotals{70, 90}));
  EXPECT_EQ(totals.saving(), Decimal(20));
  const Row<Abo> package({Abo::anzahlung.to(20), Abo::kkzahlg.to(5), Abo::nachl.to(5), Abo::depot.to(15)});
  // 70 - 20 - 5 - 5 = 40; taking off the depot of 15 as well would give 25.
  EXPECT_EQ(restOf(package, totals.amount), Decimal(40)) << "The deposit is no part of the rest.";

  // The rows with done set show that completion outranks the code, also for "Y", which is neither
  // "X" nor "S".
  for (const auto& [agreed, done, text, word] : {std::tuple{"", false, "NOCH NICHT AKTIV", "aktivieren"},
                                                 {"X", false, "AKTIV", "beenden"},
                                                 {"S", false, "STORNO", "storniert"},
                                                 {"Y", true, "ABGESCHLOSSEN", "abgeschlossen"},
                                                 {"X", true, "ABGESCHLOSSEN", "abgeschlossen"}}) {
    const Row<Abo> shown({Abo::agreed.to(agreed), Abo::fertig.to(done)});
    EXPECT_EQ(stateOf(shown).text, text);
    EXPECT_EQ(stateWord(shown), word);
  }
  EXPECT_EQ(stateOf(Row<Abo>({Abo::agreed.to("X"), Abo::fertig.to(true)})).status, SupplyStatus::Active);
}

TEST(PackageTerms, FirstDatesAndWearMonths) {
  // The list counts from 0 and the entries from 1, so index 9 is entry 10, the fifteenth of month
  // 5.
  EXPECT_EQ(beginningEntries().at(9), "15.Mai");
  EXPECT_EQ(beginningOf(QDate(2026, 5, 3)), 10);
  EXPECT_EQ(firstDateOf(10, QDate(2026, 5, 3)), QDate(2026, 5, 15));
  EXPECT_EQ(firstDateOf(9, QDate(2026, 5, 3)), QDate(2027, 5, 1)) << "Not before the package's date.";
  EXPECT_EQ(wearMonthEntries().at(11), "-5 Monate");
  EXPECT_EQ(wearShift("3"), 2);
  EXPECT_EQ(wearShift("8"), -1);
  EXPECT_EQ(wearShift("0"), 0);
  EXPECT_EQ(dueDates(QDate(2026, 1, 1), 12, 4, 0),
            (std::vector<QDate>{{2026, 1, 1}, {2026, 4, 1}, {2026, 7, 1}, {2026, 10, 1}}));
  // The second delivery falls 12 / 2 = 6 months after the first plus a shift of 1, so in August
  // and not in July.
  EXPECT_EQ(dueDates(QDate(2026, 1, 1), 12, 2, 1), (std::vector<QDate>{{2026, 1, 1}, {2026, 8, 1}}));
}

TEST(Calculator, PacksOfDailyLenses) {
  const Decimal oneThird = Decimal::fromUnits(1'330'000);
  // The pack size comes from the designation: under option 1 "3X30" needs 6 packs where "90 Stk"
  // needs 2. The x may be written small or large, and names without a size give no value instead
  // of zero.
  for (const auto& [designation, option, packs] : {std::tuple{"Daily 3x30", 2, std::optional<Decimal>(oneThird)},
                                                   {"Daily 90 Stk", 1, Decimal(2)},
                                                   {"Daily 8.90 30er", 3, Decimal(1)},
                                                   {"Daily 3X30", 1, Decimal(6)},
                                                   {"Daily 30", 4, Decimal(2)},
                                                   {"Monatslinse", 1, std::nullopt},
                                                   {"", 2, std::nullopt}}) {
    EXPECT_EQ(dailyLensPacks(designation, option), packs) << designation;
  }
}

TEST(Calculator, AmountsPerYearAndTheirParts) {
  CalculatorInput input;
  input.right = {"Daily 30", 20, 4, 25};
  // A side without a designation adds nothing, although its price and quantity are filled.
  input.left = {"", 50, 4, 60};
  input.care[0] = {"Lösung", 10, 1, 12};
  input.followUp = {"Halbjahreskontrolle", 15, 2, 25};
  // The quantity of 0 doesn't cancel the service, which counts once with its 29.
  input.service = {"Jahresbetreuung", 29, 0, 49};
  const CalculatorAmounts amounts = abosum(input);
  // Lenses 80 × 2, care 10 × 2, controls 30, service 29.
  EXPECT_EQ(amounts.year, Decimal(239));
  // 239 / 12 = 19.9166…, rounded to 19.92.
  EXPECT_EQ(amounts.month, cents(1992));
  EXPECT_EQ(amounts.quarter, cents(5975));
  EXPECT_EQ(amounts.halfYear, cents(11950));
  // The gaps to the normal prices: lenses 5 × 4 × 2 = 40, care 2 × 2 = 4, controls 10 × 2 = 20,
  // service 49 - 29 = 20.
  EXPECT_EQ(amounts.saving, Decimal(40 + 4 + 20 + 20));
  input.careHalfYearly = false;
  // Counted once a year instead of twice, the lenses fall from 160 to 80 and the care from 20 to
  // 10.
  input.lensMonths = 12;
  EXPECT_EQ(abosum(input).year, Decimal(80 + 10 + 30 + 29));
}

TEST(Financing, SumsAndRates) {
  FinancingInput input;
  input.item1[0] = 60;
  input.item1[2] = 40;
  input.rhythm = 112;
  FinancingResult result = financing(input);
  EXPECT_EQ(result.end, Decimal(100));
  EXPECT_EQ(result.rates, 3);
  // Three rates of 33.33 make 99.99; the missing cent isn't added to any rate.
  EXPECT_EQ(result.rate, cents(3333));
  input.deductions[3] = 150;
  input.rhythm = 150;
  result = financing(input);
  EXPECT_EQ(result.end, Decimal(-50)) << "Deductions larger than the items.";
  EXPECT_EQ(result.rates, 1);
}

TEST(Concepts, DatesFromTimingCodes) {
  const Decimal threeNine = Decimal::fromUnits(3'900'000), oneFive = Decimal::fromUnits(1'500'000);
  // A code ending in .9 names a month: 3.9 gives 1 March, still this year on 10 March but next
  // year on 10 April. The code 1.5 lands 42 days on, and 2 gives the first of the month two months
  // ahead. Zero and 13.9, which would name a thirteenth month, give no date.
  for (const auto& [code, from, date] : {std::tuple{threeNine, QDate(2026, 3, 10), QDate(2026, 3, 1)},
                                         {threeNine, QDate(2026, 4, 10), QDate(2027, 3, 1)},
                                         {oneFive, QDate(2026, 3, 10), QDate(2026, 4, 21)},
                                         {Decimal(2), QDate(2026, 11, 5), QDate(2027, 1, 1)},
                                         {Decimal(0), QDate(2026, 11, 5), QDate()},
                                         {Decimal::fromUnits(13'900'000), QDate(2026, 1, 1), QDate()}}) {
    EXPECT_EQ(conceptDate(code, from), date) << code.toString() << " " << from.toString().toStdString();
  }
}

TEST_F(Subscriptions, TheExportMakesAPackageWithTheWholeIbanAndCountsItsRuns) {
  EXPECT_EQ(nextEditNumber("09"), "10");
  EXPECT_EQ(nextEditNumber("99"), "00");
  // Holds the clock still, so that the date and time in the export note can be compared exactly.
  const FixedClock clock(QDateTime(QDate(2026, 5, 3), QTime(10, 15)));
  Row<Stamm> customer({Stamm::kd_nr.to(100001), Stamm::name.to("Huber"), Stamm::vorname.to("Anna"),
                       Stamm::ktonr.to("AT611904300234573201"), Stamm::blz.to("BKAUATWW")});
  const Row<Cauftrag> order({Cauftrag::kd_nr.to(100001), Cauftrag::lf_nr.to(1000009), Cauftrag::re_bez.to("Daily")});
  const auto package = session.newCursor<Abo>();
  ContactData contact = contactOf(customer);
  contact.telephone = "";
  // With exists false the export appends the package itself and starts at 01; the later call
  // passes true and counts the same row on to 02.
  EXPECT_EQ(exportPackage(package, false, order, customer, contact, 2, "Tageslinsen-Abo"),
            "Datenblock wurde 01 mal exportiert");
  EXPECT_EQ(package[Abo::ktnr], "AT611904300234573201");
  EXPECT_EQ(package[Abo::bankname], "Huber Anna");
  EXPECT_EQ(package[Abo::re_bez], "Daily");
  EXPECT_EQ(package[Abo::beliefer], 1);
  EXPECT_TRUE(package[Abo::abbucher]);
  EXPECT_EQ(package[Abo::telefon], "") << "An empty telephone field empties the package's.";
  EXPECT_EQ(exportNote(package.row()), "Letzter Datenexport am   03.05.2026   um   10:15:00");
  EXPECT_EQ(exportPackage(package, true, order, customer, contact, 2, "Tageslinsen-Abo"),
            "Datenblock wurde 02 mal exportiert");
}

TEST(Packages, VoucherTurnsEmptySlotsIntoVouchersAndBack) {
  const auto positions = workingList<Abopos>(
      {Row<Abopos>({Abopos::bez.to("no data"), Abopos::menge.to(1)}), Row<Abopos>({Abopos::bez.to("Linsen")})});
  applyVoucher(positions, true, 50);
  EXPECT_EQ(positions.records()[0][Abopos::bez], "Brillengutschein");
  EXPECT_EQ(positions.records()[0][Abopos::preisn], Decimal(50));
  EXPECT_EQ(positions.records()[1][Abopos::bez], "Linsen");
  // Turning the voucher off restores the slot's name and clears its normal price, whatever value
  // is passed.
  applyVoucher(positions, false, 50);
  EXPECT_EQ(positions.records()[0][Abopos::bez], "no data");
  EXPECT_EQ(positions.records()[0][Abopos::preisn], Decimal());
}

}  // namespace
}  // namespace contactlenses
