/*
 * Closes the till at the end of a day and follows the same money through the closing, cash book,
 * day view and reprint. The sums rest on a float of 300,00: the drawer should hold the float plus
 * cash sales less cash paid out, and a count that matches it is shown as "exakt". Each closing
 * opens the counting list and then the closing window, so handlers for both are queued before
 * "Tagesende" is clicked. The later tests repeat this over two closings of one day and over three
 * days.
 */
#include "data/tables/money/buch.h"
#include "driver/window_test.h"
#include "frame/contracts/frame.h"
#include "frame/contracts/launcher.h"
#include "walks/register_steps.h"

namespace {

using ClosingWalk = WindowTest;

// The drawer has 300 as float, 45 from the sale and 12 less for the postage, which makes the 333
// counted below. The closing must therefore be exact and the cash book must end at 333,00.
TEST_F(ClosingWalk, ASaleAndAnExpenseAgreeInClosingCashBookDayViewAndReprint) {
  open(windows::launcher);
  oLauncher()->openprog("kassa");
  const Screen till = window("dIzaraZiDuviz");
  till.typeOnly("txtEingabe", "45");
  till.click("Handelsware");
  payOnTheStandardReceipt(user, till);
  bookPostage(user, till);

  user.inDialog("wZaehlliste", [](Screen count) {
    count.type("txtStk100", "333");
    count.click("übernehmen");
  });
  user.inDialog("losung", [](Screen closing) {
    EXPECT_EQ(closing.text("lblexact"), "exakt");
    EXPECT_EQ(closing.grid("grdCurLosung").cell("Bar"), "45,00");
    EXPECT_EQ(closing.text("txtAusSum"), "12,00");
    closing.click("Enter");
  });
  till.click("Tagesende");
  EXPECT_THAT(printed(), HasText("Losung 45,00"));

  oLauncher()->openprog("deskkabu");
  const Screen book = window("wDeskKabu");
  EXPECT_EQ(book.text("txtNewSaldo"), "333,00");  // the till as counted
  user.inDialog("memos", [](Screen note) {
    sendText(note.widget()->findChild<MemoBox*>(), "Paket");
    note.click("cmdSaveBack");
  });
  book.grid("grdBuch").choose("2603K0001").click("Notiz");
  EXPECT_TRUE(session.find<Buch>(Buch::notiz.contains("Paket") && Buch::bearbeiter == "AB" && Buch::soll == 12));

  oLauncher()->openprog("tagsicht");
  // Takings less expenses, 45 - 12 = 33; the float has no part in it.
  EXPECT_EQ(window("WTAGSICHT").text("txtDifferenz"), "33,00");
  window("WTAGSICHT").picture("day_view");

  oLauncher()->openprog("diagramm");
  window("wdiagramm").tick("Zahlen zeigen");
  EXPECT_THAT(window("wdiagramm").control("sphDiagramm")->accessibleDescription(), HasText("Jahr 2026, März"));

  // The reprint asks for its days first and then shows the closing, so both handlers stand ready
  // before the program is opened.
  user.inDialog("datvonbis", [](Screen days) { days.click("cmdOkay"); });
  user.inDialog("losung", [](Screen reprint) { reprint.click("Enter"); });
  oLauncher()->openprog("losungnachdruck");
  EXPECT_THAT(printed(), testing::AllOf(HasText("Nachdruck"), HasText("Losung 45,00")));
}

// A card sale closed at noon and the cash of the afternoon closed in the evening: the second closing counts nothing
// that did not leave the drawer since the first, and books no difference.
TEST_F(ClosingWalk, TheSecondClosingOfADayFindsTheDrawerAsCounted) {
  oSettings.geldzaehlen = 2;
  open(windows::launcher);
  oLauncher()->openprog("kassa");
  const Screen till = window("dIzaraZiDuviz");
  // Sells, counts and closes once. The handlers hold `drawer` by reference, which works because
  // they run within this call, during the click on "Tagesende".
  const auto sellAndClose = [&](const char* amount, const QString& kind, const QString& drawer) {
    till.typeOnly("txtEingabe", amount);
    till.click("Handelsware");
    payOnTheStandardReceipt(user, till, kind);
    user.inDialog("wZaehlliste", [&](Screen count) {
      count.type("txtStk100", drawer);
      count.click("übernehmen");
    });
    user.inDialog("losung", [](Screen closing) {
      EXPECT_EQ(closing.text("txtAusSum"), "0,00");
      EXPECT_EQ(closing.text("lblexact"), "exakt");
      closing.click("Enter");
    });
    till.click("Tagesende");
  };
  // The card sale of 100 puts nothing into the drawer, so 300 is exact; the 45 in cash then raise
  // it to 345.
  sellAndClose("100", "E-Cash", "300");  // the float alone
  sellAndClose("45", "Bar", "345");

  oLauncher()->openprog("deskkabu");
  EXPECT_EQ(window("wDeskKabu").text("txtNewSaldo"), "345,00");
  EXPECT_FALSE(session.find<Buch>(Buch::datum == today() && Buch::text == "Kassadifferenz"));
  oLauncher()->openprog("tagsicht");
  EXPECT_EQ(window("WTAGSICHT").text("txtSumAusgabe"), "0,00");
  // The day view spans both closings and counts the card sale too: 100 + 45 = 145.
  EXPECT_EQ(window("WTAGSICHT").text("txtDifferenz"), "145,00");
}

// Three days closed exactly, each followed by the deposit that the closing advises: the cash book holds what the
// drawer does, its float, and the next day's closing expects no more than that.
TEST_F(ClosingWalk, TheCashBookFollowsTheDrawerWhenTheAdvisedDepositIsBooked) {
  oSettings.geldzaehlen = 2;
  open(windows::launcher);
  oLauncher()->openprog("kassa");
  const Screen till = window("dIzaraZiDuviz");
  struct Day {
    int day;
    QString sale, drawerEuros, drawerTenCents;
  };
  // Each drawer is the float plus that day's sale alone, since the deposit has taken the sale
  // before: 300 + 37,40 is counted as 337 pieces of one euro and 4 of ten cents.
  for (const auto& [day, amount, euros, tenCents] :
       {Day{17, "45,00", "345", ""}, {18, "59,00", "359", ""}, {19, "37,40", "337", "4"}}) {
    shop.clock.set(QDate(2026, 3, day));
    till.typeOnly("txtEingabe", amount);
    till.click("Handelsware");
    payOnTheStandardReceipt(user, till);
    user.inDialog("wZaehlliste", [&](Screen count) {
      count.type("txtStk100", euros);
      count.type("txtStk10", tenCents);
      count.click("übernehmen");
    });
    user.inDialog("losung", [&](Screen closing) {
      EXPECT_EQ(closing.text("lblexact"), "exakt") << day;
      EXPECT_EQ(closing.text("txtAusSum"), "0,00") << day;
      EXPECT_EQ(closing.text("txtBankein"), amount) << day;
      EXPECT_THAT(closing.text("lblBuchen"), HasText("Bankeinzahlung Tagesabschluss")) << day;
      closing.click("Enter");
    });
    till.click("Tagesende");
    // The deposit is booked through the expense window, with the text and amount that the closing
    // advised. This brings the cash book back to 300,00 each day.
    user.willChoose({"Ausgabe buchen"});
    user.inDialog("ausgabe", [&](Screen entry) {
      entry.type("txtBetrag", amount);
      entry.choose("comboText", "Bankeinzahlung Tagesabschluss");
      user.willAnswer("Nein");
      entry.click("speichern und zurück");
    });
    till.click("Kassabuch");
  }
  oLauncher()->openprog("deskkabu");
  EXPECT_EQ(window("wDeskKabu").text("txtNewSaldo"), "300,00");
  oLauncher()->openprog("tagsicht");
  // The deposits were entered as expenses, yet the day view does not count them as such.
  EXPECT_EQ(window("WTAGSICHT").text("txtSumAusgabe"), "0,00");
}

}  // namespace
