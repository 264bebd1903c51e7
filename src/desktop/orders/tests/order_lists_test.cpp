/*
 * Checks the printed sales lists, the completeness of insurance claims and the shorthand for
 * dioptres. The lists run through the real dialog and printout on test data, while the other two
 * call their rules directly. Settings that a test changes are put back by scoped rollbacks, so the
 * tests do not depend on their order.
 */
#include "desktop/orders/windows/order_lists.h"

#include <functional>

#include "core/settings.h"
#include "core/signed_dioptres.h"
#include "desktop/orders/rules/order_claims.h"
#include "desktop/orders/rules/sales_list.h"
#include "driver/window_test.h"

namespace desktop {
namespace {

using OrderLists = WindowTest;

TEST_F(OrderLists, PrintTheRecentOrdersOfEachKind) {
  // Holds while the test's today lies from 13 March to 9 April 2026, for which 40 days back falls
  // in February.
  EXPECT_EQ(recentSalesPeriod(), (Period{{2026, 2, 1}, today()}));
  const auto list = [&](OrderKind kind) {
    // The answer to the dialog is set up first, because `auftraglisten` opens it and goes on once
    // it is answered.
    user.inDialog("datvonbis", [](Screen period) { period.click("weiter"); });
    auftraglisten(session, kind);
    return printed();
  };
  const QString spectacles = list(OrderKind::Spectacles);
  EXPECT_THAT(spectacles, testing::AllOf(HasText("Brillenverkauf"), HasText("100015"), HasText("Summe Reklamation")));
  EXPECT_THAT(list(OrderKind::ContactLenses), testing::AllOf(HasText("100011"), HasText("Verkauf R Lentica")));
  // The search respects case, so the title "Brillenverkauf" does not match the code.
  EXPECT_FALSE(spectacles.contains("VERKAUF")) << "An order's kind is printed in words, not as its code.";
  EXPECT_THAT(list(OrderKind::HearingAids), testing::AllOf(HasText("AU10004R"), testing::Not(HasText("AU10002R"))));
}

TEST(ClaimCompleteness, NeedsTheBilledFieldsAndTheMainInsuredWhenCoInsured) {
  using K = KaAb;
  const QScopedValueRollback<QString> austria(oSettings.CountryCode, "A");
  // Returns a fresh claim each time, so that one gap cannot carry over to the next case.
  const auto complete = [] {
    Row<KaAb> claim;
    claim.set(K::formular, 1).set(K::abgabdat, QDate(2026, 3, 2)).set(K::datum, QDate(2026, 3, 1));
    claim.set(K::vodatum, QDate(2026, 2, 20)).set(K::vpnrarzt, 402000).set(K::monat, "03_MÄRZ");
    claim.set(K::kasse, "AOK").set(K::gruppe, "108310400").set(K::kaname, "Huber").set(K::kavorname, "Anna");
    claim.set(K::kavers_nr, "1234").set(K::kagebdat, QDate(1980, 5, 4)).set(K::selbsver, true);
    return claim;
  };
  EXPECT_TRUE(checkkkfields(complete()));
  const std::pair<const char*, std::function<void(Row<KaAb>&)>> gaps[] = {
      {"no form", [](Row<KaAb>& c) { c.set(K::formular, 0); }},
      {"no hand-over", [](Row<KaAb>& c) { c.set(K::abgabdat, QDate()); }},
      {"no doctor", [](Row<KaAb>& c) { c.set(K::vpnrarzt, 0); }},
      {"blank period", [](Row<KaAb>& c) { c.set(K::monat, "  "); }},
      {"no insurer number", [](Row<KaAb>& c) { c.set(K::gruppe, ""); }},
      {"no birth date", [](Row<KaAb>& c) { c.set(K::kagebdat, QDate()); }},
      {"co-insured alone", [](Row<KaAb>& c) { c.set(K::selbsver, false); }},
  };
  for (const auto& [gap, make] : gaps) {
    auto claim = complete();
    make(claim);
    EXPECT_FALSE(checkkkfields(claim)) << gap;
  }
  // Each gap is named as the claim window names its field.
  Row<KaAb> bare = complete();
  // The main insured's surname is given, so it must not appear among the gaps. `ElementsAre` also
  // fixes their sequence.
  bare.set(K::vodatum, QDate()).set(K::vpnrarzt, 0).set(K::selbsver, false).set(K::mname, "Huber");
  EXPECT_THAT(missingClaimFields(bare),
              testing::ElementsAre("VO-Datum", "VP-Nr. Arzt", "Vorname des Hauptversicherten",
                                   "Vers.Nr. des Hauptversicherten", "Geb.Dat. des Hauptversicherten"));
  auto textDate = complete();
  // The date field is emptied as well, so that the text alone has to satisfy the rule.
  textDate.set(K::kagebdat, QDate()).set(K::kasgebdat, "04.05.1980");
  EXPECT_TRUE(checkkkfields(textDate)) << "A birth date as text will do.";
  auto coInsured = complete();
  coInsured.set(K::selbsver, false).set(K::mname, "Huber").set(K::mvorname, "Josef").set(K::mvers_nr, "5678");
  coInsured.set(K::msgebdat, "01.01.1975");
  EXPECT_TRUE(checkkkfields(coInsured));

  // A German claim is asked only for what its form holds: no prescription or hand-over date, no doctor's number.
  for (const char* country : {"D", "C"}) {
    // Laid over the Austrian setting above, which returns at the end of each pass.
    const QScopedValueRollback<QString> shop(oSettings.CountryCode, country);
    Row<KaAb> german = complete();
    german.set(K::vodatum, QDate()).set(K::abgabdat, QDate()).set(K::vpnrarzt, 0);
    EXPECT_TRUE(checkkkfields(german)) << country;
    // The three Austrian fields are still empty, yet the insurer has to be the single gap
    // reported.
    german.set(K::kasse, "");
    EXPECT_THAT(missingClaimFields(german), testing::ElementsAre("Kasse")) << country;
  }
}

TEST(SignedDioptres, CompleteShorthand) {
  // Two digits are read as a whole number and the start of its fraction: "22" gives 2.25 and "27"
  // gives 2.75, but "21" gives 2.10. "20" stays a whole 20.00. A typed minus is kept even though
  // plus is the default, and "-2" gets no decimals.
  const std::pair<QString, QString> texts[] = {
      {"2", "+2.00"},  {",5", "+0.50"},  {"22", "+2.25"},  {"27", "+2.75"}, {"21", "+2.10"},    {"20", "+20.00"},
      {"05", "+0.50"}, {"125", "+1.25"}, {"1,5", "+1.50"}, {"-2", "-2"},    {"1225", "+12.25"}, {"+25", "+2.50"}};
  for (const auto& [typed, completed] : texts) EXPECT_EQ(formatdioptrienvalue(typed, PlusMinus::Plus), completed);
  // Plain numbers follow other rules than text: 25 becomes -0.25 here, whereas "+25" above becomes
  // +2.50. 35 is divided by ten, 75 and 300 by a hundred, and 12 stays whole.
  const std::pair<Decimal, Decimal> numbers[] = {
      {35, -3.5_dec}, {75, -0.75_dec}, {25, -0.25_dec}, {300, -3}, {12, -12}};
  for (const auto& [typed, completed] : numbers) EXPECT_EQ(formatdioptrienvalue(typed, PlusMinus::Minus), completed);
}

}  // namespace
}  // namespace desktop
