/*
 * Checks the commission points on two levels: the plain tests hand made-up price records straight
 * to the rules, and the window tests work the commission window on stored orders and read the
 * saved sheet back. The fixture first stores a factor, two frame prices and one share of the
 * second pair, so that the figures in the window can be worked out by hand. The last test stores
 * sheets over a second connection while the window is open and follows how saving joins them, is
 * refused, or changes just one of two sheets.
 */
#include <gmock/gmock.h>

#include "data/installation/open_shop.h"
#include "data/procedures/commissions.h"
#include "data/tables/orders/aufpreis.h"
#include "data/tables/orders/auftrag.h"
#include "data/tables/orders/cauftrag.h"
#include "data/tables/orders/hgauftr.h"
#include "data/tables/staff/woprov.h"
#include "driver/window_test.h"
#include "frame/contracts/staff.h"
#include "staff/commissions/rules/point_sheets.h"

namespace staff {
namespace {

// The caption must be in the list, because the result of the search is dereferenced without a test
// for the end. The reference points into `lines`, so the caller has to keep that vector alive.
const SheetLine& lineCalled(const std::vector<SheetLine>& lines, const QString& caption) {
  return *std::ranges::find(lines, caption, &SheetLine::caption);
}

// `share` is a position in the list of shares, not a percentage. Only the factors of the frame and
// the lens line are set here; a line that uses another fixed value would compute with a default
// Decimal.
Decimal points(OrderKind kind, const QString& caption, const Record& prices, qint64 share, Decimal workshop = 0) {
  const SheetContext context{.fixed = {.abf = 1.5_dec, .abg = 1}, .workshop = workshop};
  const auto lines = sheetLines(kind);
  const SheetLine& line = lineCalled(lines, caption);
  return linePoints(line, line.basis(prices, Pair::First, context), share, context);
}

// Positions in the list 0, 100, 10, 25, 50, 75, 90 percent, counted from 1: 2 is 100%, 4 is 25%
// and 5 is 50%.
constexpr qint64 all = 2, quarter = 4, half = 5;

TEST(PointSheets, ScoreEachLineByItsBasisAndShare) {
  const Row<Cauftrag> lenses{Cauftrag::pr_cl_re.to(120_dec), Cauftrag::pr_cl_li.to(130_dec),
                             Cauftrag::arbeit.to(40_dec), Cauftrag::refrak.to(35_dec)};
  EXPECT_EQ(points(OrderKind::ContactLenses, "Anteil Kontaktlinsenverkauf", lenses, all), 2.5_dec);
  // A quarter of the 2.5 points above is 0.625, which one decimal place turns into 0.6.
  EXPECT_EQ(points(OrderKind::ContactLenses, "Anteil Kontaktlinsenverkauf", lenses, quarter), 0.6_dec);
  EXPECT_EQ(points(OrderKind::ContactLenses, "Anteil Anpassung", lenses, half), 0.4_dec);
  EXPECT_EQ(points(OrderKind::ContactLenses, "Anteil Anpassung", lenses, 1), 0_dec);

  const Row<Aufpreis> spectacles{Aufpreis::pr_f1.to(200_dec), Aufpreis::arbeit.to(50_dec)};
  EXPECT_EQ(points(OrderKind::Spectacles, "Anteil Fassungsverkauf", spectacles, all), 3_dec);
  EXPECT_EQ(points(OrderKind::Spectacles, "Anteil Werkstatt", spectacles, all, 3), 0.15_dec);

  const Row<Hgauftr> aids{Hgauftr::pr_hg01.to(1000_dec), Hgauftr::pr_hg02.to(1000_dec), Hgauftr::refrak.to(50_dec),
                          Hgauftr::arbeit.to(150_dec)};
  EXPECT_EQ(points(OrderKind::HearingAids, "HG-Verkauf", aids, all), 5_dec);
  EXPECT_EQ(points(OrderKind::HearingAids, "HG-Anpassung", aids, all), 6_dec);
}

TEST(PointSheets, CorrectTheSumByTheRating) {
  // Ratings up to 3 leave the sum alone, 4 halves it, 5 takes it to zero and 6 turns it negative.
  for (const auto& [rating, expected] : std::vector<std::pair<int, Decimal>>{
           {0, 3_dec}, {1, 3_dec}, {2, 3_dec}, {3, 3_dec}, {4, 1.5_dec}, {5, 0_dec}, {6, -3_dec}}) {
    EXPECT_EQ(ratedSum(3_dec, rating), expected) << rating;
  }
  // The mean of 3 and 4 is 3.5 and goes up to 4. A rating of 0 or 1 does not count, so 1 with 5
  // gives 5, and 0 with 1 gives no rating.
  EXPECT_EQ(overallRating(3, 4), 4);
  EXPECT_EQ(overallRating(2, 4), 3);
  EXPECT_EQ(overallRating(1, 5), 5);
  EXPECT_EQ(overallRating(0, 1), 0);
}

// Order 100009 becomes a spectacle order with a second pair, and its sheet already holds 50% for
// the second frame, while the first pair has no share yet.
class Commissions : public WindowTest {
 protected:
  void SetUp() override {
    Transaction transaction{session};
    session.rows<Woprov>(Woprov::prokenn == QString("ABF")).update({Woprov::provproz.to(1.5_dec)});
    session.rows<Aufpreis>(Aufpreis::lf_nr == order).update({Aufpreis::pr_f1.to(200_dec), Aufpreis::pr_f2.to(100_dec)});
    session.rows<Auftrag>(Auftrag::lf_nr == order).update({Auftrag::fer_naeh2.to(QString("Nähe"))});
    session.insert(Row<Woprokto>{Woprokto::kd_nr.to(100001), Woprokto::lf_nr.to(order), Woprokto::bfsg2.to(half)});
    transaction.commit();
  }

  const qint64 order = 100009;
};

TEST_F(Commissions, TheSheetKeepsTheSharesOfBothPairs) {
  const Screen window = open(windows::provision, {100001, {OrderKind::Spectacles, order}});
  window.choose("comboFsg", "100%");
  EXPECT_EQ(window.text("txtfsgpunkte"), "3,0");
  window.choose("comboBrille", "Brille 2");
  EXPECT_FALSE(window.isVisible("comboAuftrag"));
  EXPECT_EQ(window.text("comboFsg"), "50%");
  EXPECT_EQ(window.text("txtfsgbasis"), "100,00");
  // The second frame gives 100.00 x 1.5% x 50% = 0.75, shown as 0.8. The total below adds the
  // rounded points of the lines, 3.0 + 0.8, and is therefore 3.80 and not 3.75.
  EXPECT_EQ(window.text("txtfsgpunkte"), "0,8");
  EXPECT_EQ(window.text("txtGesamt12"), "3,80");
  window.picture("provision");
  // Saved while the second pair is on show, so the first pair's 100% has to come from the shares
  // kept when the pair was changed.
  window.click("speichern und zurück");
  const auto sheet = session.find<Woprokto>(Woprokto::lf_nr == order).value();
  EXPECT_EQ(sheet[Woprokto::bfsg1], all);
  EXPECT_EQ(sheet[Woprokto::bfsg2], half);
  EXPECT_EQ(sheet[Woprokto::fsg1sum], 200_dec);
  EXPECT_EQ(sheet[Woprokto::fsg2sum], 100_dec);
  EXPECT_GT(sheet[Woprokto::ges12], 0_dec);
}

TEST_F(Commissions, APaidOrderKeepsTheSharesGiven) {
  const Screen window = open(windows::provision, {100001, {OrderKind::Spectacles, 100001}});
  // The order is paid, yet this share can still be given because it stands at 0%. After saving it
  // is locked, while the frame line's neighbour, still at 0%, stays open.
  window.choose("comboFsg", "50%");
  window.click("speichern und zurück");
  const Screen again = open(windows::provision, {100001, {OrderKind::Spectacles, 100001}});
  EXPECT_FALSE(again.isEnabled("comboFsg"));
  EXPECT_TRUE(again.isEnabled("comboBrg"));
}

}  // namespace
/// What another workstation stores, on a connection of its own.
void atAnotherWorkstation(const std::function<void(Session&)>& work) {
  // Declared before the session that uses it, so the connection outlives that session when the
  // function ends.
  const auto database = openShopDatabase();
  Session other{*database};
  work(other);
}

TEST_F(Commissions, ASheetBegunOnTwoDesksIsOneRecordWithTheSharesOfBoth) {
  constexpr qint64 unsheeted = 100001;
  // Without a stored sheet the window begins a new record of its own, which the test needs for the
  // two desks to meet.
  ASSERT_FALSE(session.rows<Woprokto>(Woprokto::lf_nr == unsheeted).exists());
  const Screen window = open(windows::provision, {100001, {OrderKind::Spectacles, unsheeted}});
  window.choose("comboBrg", "100%");
  // The other desk began the sheet too and stored its frame share first.
  atAnotherWorkstation([&](Session& other) {
    other.insert(Row<Woprokto>{Woprokto::kd_nr.to(100001), Woprokto::lf_nr.to(unsheeted), Woprokto::bfsg1.to(half)});
  });
  window.click("speichern und zurück");
  // The desks set different shares, frame there and lenses here, so there is no conflict to
  // report.
  EXPECT_EQ(user.told(), "");
  const auto sheets = session.rows<Woprokto>(Woprokto::lf_nr == unsheeted).all();
  ASSERT_EQ(sheets.size(), 1u);
  EXPECT_EQ(sheets[0][Woprokto::bfsg1], half) << "The other desk's frame share stays.";
  EXPECT_EQ(sheets[0][Woprokto::bbrg1], all);
  EXPECT_EQ(sheets[0][Woprokto::ges12], commissionOf(session, sheets[0], OrderKind::Spectacles).points)
      << "The points are those of the sheet joined.";

  // A share that both desks set is refused, and the sheet shows what the other stored.
  constexpr qint64 second = 100009;
  // Takes away the sheet from the fixture, so that both desks begin a new one again.
  session.rows<Woprokto>(Woprokto::lf_nr == second).remove();
  const Screen again = open(windows::provision, {100001, {OrderKind::Spectacles, second}});
  again.choose("comboFsg", "100%");
  atAnotherWorkstation([&](Session& other) {
    other.insert(Row<Woprokto>{Woprokto::kd_nr.to(100001), Woprokto::lf_nr.to(second), Woprokto::bfsg1.to(quarter)});
  });
  again.click("speichern und zurück");
  EXPECT_THAT(user.told().toStdString(), testing::HasSubstr("inzwischen an einem anderen Arbeitsplatz"));
  // The window has dropped its own 100% and shows the 25% that the other desk stored.
  EXPECT_EQ(again.text("comboFsg"), "25%");
  EXPECT_EQ(session.rows<Woprokto>(Woprokto::lf_nr == second).count(), 1);
  EXPECT_EQ(session.find<Woprokto>(Woprokto::lf_nr == second).value()[Woprokto::bfsg1], quarter);

  // A shop that holds two sheets of one order from before keeps both; the window shows and changes the first.
  session.insert(Row<Woprokto>{Woprokto::kd_nr.to(100001), Woprokto::lf_nr.to(second), Woprokto::bfsg1.to(all)});
  const Screen older = open(windows::provision, {100001, {OrderKind::Spectacles, second}});
  EXPECT_EQ(older.text("comboFsg"), "25%");
  older.choose("comboBrg", "50%");
  older.click("speichern und zurück");
  const auto both = session.rows<Woprokto>(Woprokto::lf_nr == second).all();
  ASSERT_EQ(both.size(), 2u);
  // The first sheet gets the new lens share and keeps its frame share; the 0 in the second shows
  // that saving did not touch it.
  EXPECT_EQ(std::pair(both[0][Woprokto::bfsg1], both[0][Woprokto::bbrg1]), std::pair(quarter, half));
  EXPECT_EQ(std::pair(both[1][Woprokto::bfsg1], both[1][Woprokto::bbrg1]), std::pair(all, qint64(0)));
}

}  // namespace staff
