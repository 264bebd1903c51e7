/*
 * Checks the claim rules on rows built in memory, without a database or a window. The tests follow
 * a claim's data through its stages: choosing the tariffs on offer, turning the claim's numbered
 * slots into position rows and back, and summing them with VAT and deductible. Others cover the
 * order of the claim tabs, the repair picker and the boxes preset for spectacles. Expected amounts
 * are written out to the cent, because rounding is much of what is tested.
 */
#include <gtest/gtest.h>

#include "money/insurers/rules/claim_positions.h"
#include "money/insurers/rules/order_claims.h"
#include "money/insurers/rules/picker_positions.h"
#include "money/insurers/rules/spectacle_presets.h"

namespace money {
namespace {

using K = KkPosD;
using P = ClaimPosition;

// The number doubles as the text, so a row can be recognised by pos_nr alone.
Row<K> tariff(const char* contract, const char* code, const char* number, bool shown = true, int sort = 0) {
  return Row<K>{K::vertrag.to(contract),    K::pos_typ.to(code), K::pos_nr.to(number), K::text.to(number),
                K::material.to(Decimal(5)), K::zeigen.to(shown), K::sort.to(sort)};
}

QStringList numbers(const Rows<K>& rows) {
  QStringList found;
  for (const auto& row : rows) found << row[K::pos_nr];
  return found;
}

TEST(ClaimTariffs, TakeTheInsurersContractElseTheGeneralOne) {
  // The rows of AOK12 are listed out of order, so that a before b proves the sorting by K::sort.
  const Rows<K> catalogue{tariff("AOK12", "OPGLST", "b", true, 2), tariff("AOK12", "OPGLST", "a", true, 1),
                          tariff("OPTIK", "OPGLST", "general"),    tariff("OPTIK", "OPSO", "not offered"),
                          tariff("OPTIK", "OPGLSO", "other"),      tariff("AOK12", "OPKL", "hidden", false),
                          tariff("OPTIK", "OPKL", "lens"),         tariff("HGR2", "HGREP", "children")};
  // The contract is in lower case here and in upper case in the catalogue, so the lookup must
  // ignore case.
  const Row<Kadress> insurer{Kadress::tarkenn12.to("aok12"), Kadress::tarki14r.to("HGR2")};
  const auto optics = [&](int entry) {
    return numbers(tariffsOf(catalogue, OrderKind::Spectacles, entry, {}, insurer));
  };
  EXPECT_EQ(optics(1), (QStringList{"a", "b"}));
  EXPECT_EQ(optics(3), QStringList{"other"}) << "Sonstiges has another code under the general contract.";
  // The insurer's own OPKL row is hidden and therefore does not count as a match, which lets the
  // general contract step in.
  EXPECT_EQ(optics(2), QStringList{"lens"}) << "Hidden rows are never offered.";
  EXPECT_EQ(numbers(tariffsOf(catalogue, OrderKind::HearingAids, 3, "HGR2", insurer)), QStringList{"children"});
  // The kind used as entry 3 above stands at index 3 of this list. Kinds for which the insurer has
  // no contract stay as empty strings, so the indexes do not shift.
  EXPECT_EQ(tariffKinds(OrderKind::HearingAids, insurer), (QStringList{"", "", "", "HGR2", ""}));
}

TEST(ClaimPositions, PackIntoTheFirstSlotsAndKeepUnchangedTotals) {
  // Slot 3 is left empty on purpose, and slot 4 has a price but a quantity of 0.
  Row<KaAb> claim{KaAb::pos_1.to("A"), KaAb::anz_1.to(3), KaAb::brutto1.to(Decimal(10)),
                  KaAb::pos_2.to("B"), KaAb::anz_2.to(1), KaAb::netto2.to(Decimal(7)),
                  KaAb::pos_4.to("D"), KaAb::anz_4.to(0), KaAb::netto4.to(Decimal(4))};
  // Each row holds the price of one piece: 10 for three pieces becomes 3.33. The ten rows are
  // there whether or not their slots are filled.
  Rows<P> rows = positionsOf(claim, {});
  ASSERT_EQ(rows.size(), 10u);
  EXPECT_EQ(rows[0][P::brutto], Decimal::fromDouble(3.33, 2));
  EXPECT_TRUE(rows[0][P::emptytar]) << "Not in the catalogue.";
  EXPECT_EQ(positionCount(rows), 3);
  // Recomputing slot 1 would give 3 × 3.33 = 9.99 and lose a cent of the stored 10. Position D
  // moves from slot 4 to slot 3, and its old slot has to be cleared or it would be billed twice.
  writePositions(claim, rows);
  EXPECT_EQ(claim[KaAb::brutto1], 10) << "An unchanged row keeps its stored total.";
  EXPECT_EQ(claim[KaAb::pos_3], "D");
  EXPECT_EQ(claim[KaAb::netto3], 0) << "A quantity of 0 has no total.";
  EXPECT_EQ(claim[KaAb::pos_4], "");
  // A changed quantity ends the protection of the stored total, which becomes 2 × 3.33 = 6.66.
  rows[0].set(P::anz, 2);
  writePositions(claim, rows);
  EXPECT_EQ(claim[KaAb::brutto1], Decimal::fromDouble(6.66, 2));

  // The share is 6.66 + 7 - 20 = -6.34: it is not cut off at zero. The amount passed last is used
  // for Deductible::Special, while two aids without given tariffs cost 20.
  EXPECT_EQ(sumsOf(rows, Deductible::TwoAids, 0).share(), Decimal::fromDouble(6.66, 2) + 7 - 20);
  EXPECT_EQ(sumsOf(rows, Deductible::Special, Decimal(35)).deductible, 35);
}

// A claim's VAT is rounded once over what its positions bill, as its invoice and its billing file state it, and its net
// is what that leaves; so is the VAT of the deductible.
TEST(OrderClaims, StateTheVatOfTheirSumRoundedOnceAndTheNetThatItLeaves) {
  struct Case {
    std::vector<Decimal> positions;
    Decimal deductible, net, vat, deductibleVat;
  };
  // 59,85 holds 9,975 of VAT at 20 % and 19,95 holds 3,325; two of 1.000,00 hold 333,33 together, 333,34 apart.
  for (const auto& [positions, deductible, net, vat, deductibleVat] :
       {Case{{59.85_dec}, 19.95_dec, 49.87_dec, 9.98_dec, 3.33_dec},
        Case{{1000, 1000}, 0, 1666.67_dec, 333.33_dec, 0}}) {
    Rows<P> rows = positionsOf(Row<KaAb>{}, {});
    Decimal material;
    for (size_t i = 0; i < positions.size(); ++i) {
      rows[i].assign({P::pos.to("A"), P::anz.to(1), P::brutto.to(positions[i]), P::matuza.to(20)});
      material += positions[i];
    }
    Record claim = Row<KaAb>{KaAb::datum.to(QDate(2026, 3, 17))};
    // The VAT is taken out of the gross sum: 59.85 / 6 = 9.975 becomes 9.98, and the net is the
    // remainder 49.87, not a rounding of its own.
    setClaimAmounts(claim, rows, {.material = material, .deductible = deductible});
    const Row<KaAb> amounts(claim);
    EXPECT_EQ(amounts[KaAb::ntto], net) << material.toString().toStdString();
    EXPECT_EQ(amounts[KaAb::mwst], vat) << material.toString().toStdString();
    EXPECT_EQ(amounts[KaAb::usbsum], deductibleVat);
    // In the first case the insurer's net is 49.87 - (19.95 - 3.33) = 33.25. The next line gives
    // 59.85 - 19.95 - 33.25 = 6.65 as its VAT, so the parts add up to the gross without a stray
    // cent.
    EXPECT_EQ(amounts[KaAb::nza_betrag], net - (deductible - deductibleVat));
    EXPECT_EQ(amounts[KaAb::uza_betrag], material - deductible - amounts[KaAb::nza_betrag]);
  }
}

// A pair of spectacles bears the shop's first self-payment tariff, two bear both; hearing aids bear their lumps.
TEST(OrderClaims, TheLumpCoPaymentsOfSpectaclesAreTheShopsTariffs) {
  Rows<P> rows = positionsOf(Row<KaAb>{}, {});
  rows[0].assign({P::pos.to("A"), P::anz.to(1), P::brutto.to(500), P::matuza.to(20)});
  struct Case {
    OrderKind kind;
    Deductible chosen;
    Decimal deductible;
  };
  // Two pairs cost 138.60 + 46.20 = 184.80. The second tariff has a leading blank, which parsing
  // must tolerate, and hearing aids ignore both tariffs.
  for (const auto& [kind, chosen, deductible] : {Case{OrderKind::Spectacles, Deductible::OneAid, 138.60_dec},
                                                 {OrderKind::Spectacles, Deductible::TwoAids, 184.80_dec},
                                                 {OrderKind::HearingAids, Deductible::OneAid, 10},
                                                 {OrderKind::HearingAids, Deductible::TwoAids, 20}})
    EXPECT_EQ(sumsOf(rows, chosen, 0, deductibleAmounts(kind, "138.60", " 46.20")).deductible, deductible);
}

TEST(OrderClaims, TabsComeNewestFirstAndCompareNumbersAsNumbers) {
  const auto claim = [](qint64 id, QDate date) {
    Row<KaAb> row{KaAb::ka_ab_id.to(id), KaAb::datum.to(date)};
    return Record(row);
  };
  const QDate feb(2024, 2, 1), mar(2024, 3, 15);
  // The date decides first, then the higher id; compared as text, 9 would come before 10. The id 0
  // goes ahead of the others of its date.
  const std::vector<Record> tabs =
      claimTabsOf({claim(7, feb), claim(3, mar), claim(9, mar), claim(10, mar), claim(0, mar)});
  std::vector<qint64> ids;
  for (const Record& tab : tabs) ids.push_back(tab.value(KaAb::ka_ab_id).toInt());
  EXPECT_EQ(ids, (std::vector<qint64>{0, 10, 9, 3, 7}));
  // Blanks are trimmed and a seven-digit number gets 10 in front, while a nine-digit one stays as
  // it is.
  EXPECT_EQ(claimGroupOf(" 1234567 "), "101234567");
  EXPECT_EQ(claimGroupOf("123456789"), "123456789");
}

TEST(PositionPicker, MatchesTheGroupWholeAndTakesOwnPricesByPrefix) {
  const auto repair = [](const char* group, const char* number, int own) {
    return Row<TarifD>{TarifD::v_nummer.to(group), TarifD::pos_nr.to(number), TarifD::aloc01.to(Decimal(own))};
  };
  const Rows<TarifD> tariffs{repair("14HGREP2", "13.1", 1), repair(" 14HGREP ", "13.10.1", 2),
                             repair("14HGREP", "13.20", 3)};
  // Blanks around the group and its case are ignored, but 14HGREP2 is another group, so two of the
  // three rows match.
  EXPECT_EQ(tariffGroup(tariffs, "14hgrep").size(), 2u);
  // The asterisk is dropped from the stored number, and the price of one piece is 20 / 2 = 10.
  const Row<KaAb> claim{KaAb::pos_1.to("13.10*"), KaAb::anz_1.to(2), KaAb::netto1.to(Decimal(20)),
                        KaAb::pos_2.to("99")};
  const Rows<PickerPosition> stored = storedPositions(claim, tariffs);
  ASSERT_EQ(stored.size(), 2u);
  EXPECT_EQ(stored[0][PickerPosition::pos_nr], "13.10");
  EXPECT_EQ(stored[0][PickerPosition::arbeit_b], 10);
  // 13.1 is shorter than 13.10 and cannot begin with it, so the match is 13.10.1 with its own
  // price of 2.
  EXPECT_EQ(stored[0][PickerPosition::aloc01], 2) << "The first tariff that begins with the number, of any group.";
  // 99 matches no tariff, so there is no own price to charge, yet the row is kept and marked.
  EXPECT_EQ(additionalPayment(stored[1]), 0);
  EXPECT_TRUE(stored[1][PickerPosition::addrow]);
}

TEST(SpectaclePresets, FollowAgeLimitsLensKindsAndInterlocks) {
  const QDate today(2024, 6, 1);
  // Fifteen years back from this day are 15 × 365 days plus 4 leap days, 5479 in all. With 5478
  // the customer is still one day short of the limit.
  PresetFacts facts{.birth = today.addDays(-5478),
                    .today = today,
                    .plasticAge = 15,
                    .frameAge = 15,
                    .deductibleAge = 15,
                    .fer_naeh = "FERNE",
                    .fer_naeh2 = "Nähe"};
  PresetBoxes young = presetBoxes(facts);
  EXPECT_TRUE(young.plastic && young.children && !young.deductible);
  // Distance and near values call for two pairs, so the second box is ticked and locked.
  EXPECT_TRUE(young.glasses1 && young.glasses2 && !young.glasses2Enabled);
  facts.birth = today.addDays(-5479);
  const PresetBoxes older = presetBoxes(facts);
  EXPECT_TRUE(!older.plastic && !older.children && older.deductible);

  // The order of the arguments matters: the first may be a shortened form of the second, not the
  // other way round.
  EXPECT_FALSE(lensKindIn("GLEITSICHT", "GLEIT"));
  EXPECT_TRUE(lensKindIn("TRI", "TRIFO"));
  facts.fer_naeh = "gleit";
  EXPECT_TRUE(presetBoxes(facts).bifocal);

  switchBox(young, PresetBox::HighIndex, true, false);
  switchBox(young, PresetBox::HighIndex, false, false);
  EXPECT_TRUE(young.plastic) << "Switching high-index off leaves the plastic tariff on.";
  // The boxes act on each other, so the steps build on the state left by the earlier ones. After
  // these two the second pair can be chosen freely again.
  switchBox(young, PresetBox::Bifocal, true, false);
  switchBox(young, PresetBox::Glasses1, false, false);
  EXPECT_TRUE(!young.plastic && !young.bifocal && young.glasses2Enabled);
  switchBox(young, PresetBox::Plastic, true, true);
  EXPECT_FALSE(young.tariffsShown) << "GKK insurers have no choice of plastic-lens tariff.";
}

}  // namespace
}  // namespace money
