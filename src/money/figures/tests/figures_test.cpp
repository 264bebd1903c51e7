/*
 * Checks the day view, the booking summary, the diagrams, the quick information and the sales
 * analysis, mostly by driving their windows and reading what they show, print or store. The
 * fixture adds branch 5 to the shop, and sell() stores one register line that each test varies
 * through its assignments. Expected dates and months rely on today() being 17 March 2026.
 */
#include "core/files.h"
#include "data/tables/customers/stamm.h"
#include "data/tables/frame/filialen.h"
#include "data/tables/money/filialkonto.h"
#include "data/tables/orders/auftrag.h"
#include "data/tables/stock/wgruppen.h"
#include "driver/rights.h"
#include "driver/window_test.h"
#include "frame/contracts/money.h"
#include "money/cashbook/rules/cash_book.h"
#include "money/figures/rules/day_view.h"
#include "money/figures/windows/month_chart.h"

namespace money {
namespace {

using B = Bonstati;
using testing::AllOf;
using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::Not;

/// A new shop with the branches 1 and 5.
class Figures : public EmptyWindowTest {
 protected:
  // The tests pick this branch by its short name in the windows' lists.
  Figures() { session.insert<Filialen>({Filialen::fil_nr.to(5), Filialen::kurzname.to("Steyr")}); }

  // The assignments in more come after the defaults and so win over them. The VAT stays at a sixth
  // of the amount, which fits 20 percent: a line of 12 changed to 10 percent still stores 2.00,
  // not 1.09. Lines without a date are expected among today's.
  Row<B> sell(Decimal amount, const std::vector<Assignment>& more = {}) {
    Row<B> line{B::bonnum.to("000001"), B::filiale.to(1),    B::kassa_nr.to(1),
                B::zahlart.to("Bar"),   B::stk.to(1),        B::preis.to(amount),
                B::betrag.to(amount),   B::kurznam.to("HW"), B::gruppe.to("Handelsware"),
                B::artikel.to("Etui"),  B::p_mwst.to(20),    B::b_mwst.to(amount / 6)};
    line.assign(more);
    return session.insert(line);
  }
};

TEST_F(Figures, TheDayViewSumsSortsPrintsAndExportsItsBranch) {
  sell(12, {B::p_mwst.to(10)});
  sell(33);
  // This line and the next must stay out: one belongs to another branch, the other to yesterday.
  sell(500, {B::filiale.to(5)});
  sell(70, {B::datum.to(today().addDays(-1))});
  postEntry(session, {Buch::text.to("Porto"), Buch::soll.to(12)});
  const Screen view = open(windows::tagsicht);
  // 12 + 33 = 45 taken, less the 12 of the cash book entry, leaves 33.
  EXPECT_EQ(view.text("txtSumBetrag") + '|' + view.text("txtSumAusgabe") + '|' + view.text("txtDifferenz"),
            "45,00|12,00|33,00");
  // The VAT of each rate's sum, 1,09 of 12,00 and 5,50 of 33,00, whatever the lines hold.
  EXPECT_THAT(view.grid("grdCurZahlArt").rows(), ElementsAre("Bar|45,00|20,00|6,59"));
  view.grid("grdSicht").clickHeader("Betrag");
  EXPECT_THAT(view.grid("grdSicht").column("Betrag"), ElementsAre("33,00", "12,00"));

  // A second view on other days must not lend this one its period.
  const Screen other = open(windows::tagsicht, {windows::DayViewArguments::Kind::Overview});
  // One step back reaches yesterday's 70.00. The first view goes on to print today's 45.00 below.
  other.click("cmdAb");
  EXPECT_EQ(other.text("txtSumBetrag"), "70,00");
  other.close();

  for (const char* entry : {"Zahlart...", "Zahlart Liste"}) {
    user.willChoose({entry});
    view.click("cmdWeiter");
    // 545.00 would mean that the 500 of branch 5 had slipped into the print.
    EXPECT_THAT(printed(), AllOf(HasText("45,00"), Not(HasText("545,00"))));
  }
  for (const char* button : {"Liste drucken...", "Kontoübersicht"}) {
    view.click(button);
    EXPECT_THAT(printed(), AllOf(HasText("Handelsware"), HasText("45,00")));
  }
  view.tick("gesplitet");
  // Split by rate, the one row of 45.00 becomes two, the lower rate first.
  EXPECT_THAT(view.grid("grdCurZahlArt").column("Summe"), ElementsAre("12,00", "33,00"));
  view.click("Liste drucken...");
  EXPECT_THAT(printed(), AllOf(HasText("10 % MwSt."), HasText("10 % 1,09 12,00"), Not(HasText("10,00 %"))));

  user.willChooseFile(shop.path());
  view.click("Fiskaljournal");
  const auto lines = readFile(shop.path("fiskaljournal_rk_20260317_bis_20260317.csv")).split('\n');
  // The heading, two sales and the empty rest after the last line break.
  ASSERT_EQ(lines.size(), 4);
  // 21 commas part 22 columns.
  EXPECT_EQ(lines[0].count(','), 21);
  // The second sale: 33.00 at 20 percent holds 5.50 of VAT. The "\r" remains because the text was
  // split at "\n" alone.
  EXPECT_EQ(lines[2],
            "2,\"000001\",1,1,0,17.03.2026,\"\",0,\"HW\",\"Handelsware\",\"Etui\",0,1,33.00,20.00,5.50,33.00,F,F,\"\","
            "\"\",\"Bar\"\r");
}

TEST_F(Figures, TheDayViewShowsLargeAmountsWhole) {
  // Four-digit amounts, one with a minus sign, need the most room in these columns.
  sell(-1200, {B::kk.to(1200), B::gegeben.to(1670), B::retour.to(1030), B::kurznam.to("HK")});
  const GridDriver lines = open(windows::tagsicht).grid("grdSicht");
  for (const char* amount : {"Betrag", "Preis", "Gegeben", "Retour", "BonSum", "KK"})
    EXPECT_THAT(lines.cutOff(amount), testing::IsEmpty()) << amount;
}

TEST_F(Figures, TheOverviewSumsALongPeriod) {
  sell(45);
  sell(40, {B::datum.to({2025, 3, 2})});
  const Screen overview = open(windows::tagsicht, {windows::DayViewArguments::Kind::Overview});
  // Moves the start back by more than a year, so that the sale of March 2025 joins today's: 45 +
  // 40 = 85.
  overview.type("txtDateFrom", "01.01.2025");
  EXPECT_EQ(overview.text("txtSumBetrag"), "85,00");
  EXPECT_EQ(Form::active(), overview.widget()) << "the progress window has gone";
}

TEST_F(Figures, TheBookingSummaryPrefersEqualNames) {
  session.rows<Wgruppen>().remove();
  // "H" is the beginning of "HW", just as "41" below is that of "4100". Both shorter names are
  // inserted first, so a match that took the first similar name would end at another account.
  session.insert<Wgruppen>({Wgruppen::kurznam.to("H"), Wgruppen::fibukto.to("4000")});
  session.insert<Wgruppen>({Wgruppen::kurznam.to("HW"), Wgruppen::fibukto.to("4100")});
  session.insert<Filialkonto>({Filialkonto::filiale.to(5), Filialkonto::ktonr.to("41"), Filialkonto::filkto.to("9")});
  session.insert<Filialkonto>(
      {Filialkonto::filiale.to(5), Filialkonto::ktonr.to("4100"), Filialkonto::filkto.to("4105")});
  session.insert<Zahlart>({Zahlart::text.to("Bankomat")});
  sell(10, {B::filiale.to(5), B::zahlart.to("Bankomat")});
  // No Zahlart is inserted for this kind, so its 20 is expected in sum01, apart from the 10 paid
  // by Bankomat.
  sell(20, {B::filiale.to(5), B::zahlart.to("Tausch")});
  sell(30, {B::filiale.to(5), B::kurznam.to("ZZ"), B::zusatzn3.to(4999)});
  const auto sums = bonbuch(session, {today(), today()}, 5);
  ASSERT_EQ(sums.size(), 2);
  // HW leads to 4100 and from there to 4105, the branch's own account.
  EXPECT_EQ(sums[0][GroupSum::konto], "4105");
  EXPECT_EQ(sums[0][GroupSum::sum01], 20);
  EXPECT_EQ(sums[0][GroupSum::sum02], 10);
  // ZZ has no goods group, so the account is the line's zusatzn3, padded to ten places.
  EXPECT_EQ(sums[1][GroupSum::konto], "      4999");
}

TEST_F(Figures, TheDiagramsShowTheTurnoverOfTheChosenBranchOnlyWithTheRight) {
  sell(45, {B::filiale.to(5)});
  sell(40, {B::filiale.to(5), B::datum.to({2025, 3, 2})});
  // Neither this line, whose kurznam is no turnover, nor the removed one after it may change the
  // 45 expected for March.
  sell(-30, {B::filiale.to(5), B::kurznam.to("KK")});
  session.remove(sell(100, {B::filiale.to(5)}));
  sell(7);
  sell(8, {B::datum.to({2024, 5, 2})});
  // Large enough for the scale to reach 1.000, which also shows the thousands separator.
  sell(1500, {B::datum.to({2026, 1, 5})});
  const Screen diagram = open(windows::diagramm);
  const auto numbers = [&](const char* chart) { return diagram.control(chart)->accessibleDescription(); };
  const auto scale = [&](const char* chart) { return dynamic_cast<MonthChart&>(*diagram.control(chart)).scale(); };
  EXPECT_THAT(scale("sphDiagramm"), AllOf(Contains("0"), Contains("1.000")));
  EXPECT_EQ(numbers("sphDiagramm"), "");
  diagram.tick("Zahlen zeigen");
  diagram.choose("comboFiliale", "Steyr");
  EXPECT_EQ(numbers("sphDiagramm"), "Jahr 2025, März: 40\nJahr 2026, März: 45");
  // 45 after 40 is a growth of 12.50 percent.
  EXPECT_EQ(numbers("sphDiagramm3"), "Zuwachs, März: 12,50");
  EXPECT_THAT(scale("sphDiagramm3"), AllOf(Contains("0 %"), Contains("-20 %"), Contains("20 %")));
  diagram.picture("diagram_with_numbers");
  diagram.choose("comboFiliale", "Alle Filialen");
  // Of all the sales just the one of 2024 appears here.
  EXPECT_EQ(numbers("sphDiagramm"), "Filiale 1, Mai: 8");

  diagram.tick("Zahlen zeigen", false);
  askRight("statistk");
  willCancelLogin(user);
  diagram.click("Zahlen zeigen");
  // With the login cancelled the box must not stay ticked, and the numbers stay hidden.
  EXPECT_FALSE(diagram.isChecked("Zahlen zeigen"));
  EXPECT_EQ(numbers("sphDiagramm"), "");
  diagram.choose("comboFiliale", "Steyr");
  EXPECT_THAT(scale("sphDiagramm"), IsEmpty()) << "without the right the scale tells no amounts either";
}

TEST_F(Figures, TheQuickInformationCountsByBranchNumber) {
  // Two numbers fall into branch 5's range, from 500,000 to 599,999. The third would belong to a
  // branch 12, which is not there, so the total stays at 2.
  for (const qint64 number : {500001, 500002, 1200001}) session.insert<Stamm>({Stamm::kd_nr.to(number)});
  session.insert<Auftrag>({Auftrag::filiale.to(5)});
  const Screen quick = open(windows::quick);
  EXPECT_EQ(quick.grid("lstKunden").rows().last(), "5|Steyr|2|1|0|0");
  EXPECT_EQ(quick.text("txtCustSum"), "2");
}

TEST_F(Figures, TheAnalysisKeepsTheTargetOfOneBranch) {
  sell(610, {B::filiale.to(5), B::datum.to({2026, 2, 10})});
  // The last day of February tests the edge of the compared month.
  sell(500, {B::filiale.to(5), B::datum.to({2025, 2, 28})});
  const Screen analysis = open(windows::analysenew);
  analysis.choose("comboFilialen", "Alle Filialen");
  // Typed while all branches are chosen, this value must not reach any branch; the stored sum at
  // the end proves it.
  analysis.type("txtzielwert", "9999");
  analysis.choose("comboFilialen", "Steyr");
  analysis.type("txtarbTage", "20");
  analysis.type("txtzielwert", "610");
  // 610 over 20 working days is 30.50, or 31 as a whole number.
  EXPECT_EQ(analysis.text("txtkennat01"), "31");
  EXPECT_EQ(analysis.text("txtkennat02"), "30,50");
  analysis.choose("opgzielorumsatz", "Umsatz");
  analysis.press("spVorgabeplus", Qt::Key_Up);
  EXPECT_EQ(analysis.text("Tslabel5"), "Umsatz Vergleichsmonat Februar 2025");
  // One step up is half a percent: 500 * 100.5 / 100 = 502.50.
  EXPECT_EQ(analysis.text("txtkenn02"), "502,50");
  analysis.click("speichern");
  // The value target of 610 is kept although the target now goes by percent.
  EXPECT_EQ(session.rows<Filialen>().sum(Filialen::zielwert), 610);
  EXPECT_TRUE(
      session.find<Filialen>(Filialen::fil_nr == 5 && Filialen::zielart == "PROZ" && Filialen::zielproz == 0.5_dec));
}

}  // namespace
}  // namespace money
