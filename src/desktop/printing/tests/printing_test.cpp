/*
 * Prints sheets, lists and labels for sample orders and looks for telling pieces of text in the
 * result. Answers are queued before the step that asks for them, so willConfirm and willAnswer
 * must come before the print call or the click; printed() then gives the text to compare. Some
 * tests change a setting or a table row first, to reach a branch that the sample data does not
 * lead to.
 */
#include "core/settings.h"
#include "data/tables/frame/repobutton.h"
#include "data/tables/subscriptions/abo.h"
#include "desktop/commands/tests/stand_in.h"
#include "desktop/printing/rules/sheet_data.h"
#include "desktop/printing/windows/article_preselection.h"
#include "desktop/printing/windows/order_prints.h"
#include "desktop/printing/windows/print_menu.h"
#include "desktop/shell/rules/soft_colours.h"
#include "desktop/shell/tests/desktop_test.h"
#include "frame/contracts/invoice_form.h"

namespace desktop {
namespace {

class OrderPrints : public ShellTest {
 protected:
  // Return accepts a dialog with the value it already offers, so a test that uses this also checks
  // that default.
  void willConfirm(const QString& dialog) {
    user.inDialog(dialog, [](Screen prompt) { prompt.press(Qt::Key_Return); });
  }
};

TEST_F(OrderPrints, EverySheetShowsItsOrder) {
  // Each case names a text that depends on the right order and sheet: an amount, a lens power, an
  // order number or an article. The last one shows that a discount is printed with a minus sign.
  const std::tuple<OrderRef, Sheet, const char*> cases[] = {{openSpectacles, Sheet::WorkSheet, "650,00"},
                                                            {paidSpectacles, Sheet::WorkSheet, "Brille 2"},
                                                            {paidSpectacles, Sheet::RecordCard, "+1,25"},
                                                            {paidSpectacles, Sheet::OrderList, "100009"},
                                                            {lenses, Sheet::WorkSheet, "Lentica"},
                                                            {lenses, Sheet::RecordCard, "1000001"},
                                                            {lenses, Sheet::OrderList, "Lentica"},
                                                            {hearingAids, Sheet::WorkSheet, "Hörgerät rechts"},
                                                            {paidSpectacles, Sheet::RecordCard, "Nachlass -50,00"}};
  for (const auto& [order, sheet, text] : cases) {
    user.willAnswer("Anzeigen");
    EXPECT_TRUE(printSheet(session, {huber, order}, sheet));
    EXPECT_THAT(printed(), HasText(text));
  }
  // Hearing aids have a work sheet only. findSheet answers nothing here, so printSheet warns
  // before it asks for a destination and no answer needs to be queued.
  EXPECT_FALSE(printSheet(session, {huber, hearingAids}, Sheet::Prescription));
  EXPECT_THAT(user.told(), HasText(REPORTNOTFOUND_LOC));
}

TEST_F(OrderPrints, ContactLensValuesTakeTheShopsSeparator) {
  for (const Sheet sheet : {Sheet::WorkSheet, Sheet::RecordCard}) {
    user.willAnswer("Anzeigen");
    EXPECT_TRUE(printSheet(session, {huber, lenses}, sheet));
    const QString text = printed();
    // The base curve is looked for in both spellings, because a value printed with a point could
    // otherwise stand unnoticed beside the correct ones.
    EXPECT_THAT(text,
                testing::AllOf(HasText("+1,25"), HasText("8,60"), HasText("14,20"), testing::Not(HasText("8.60"))));
  }
}

// The date dialog is confirmed unchanged, so the printed date is the one printSheet offered. Both
// kinds are tried because their orders are stored in different tables.
TEST_F(OrderPrints, APrescriptionOffersTheDateOfItsOwnOrder) {
  for (const OrderRef order : {paidSpectacles, lenses}) {
    willConfirm("datumhol");
    user.willAnswer("Anzeigen");
    printSheet(session, {huber, order}, Sheet::Prescription);
    const QDate date =
        order == lenses ? stored<Cauftrag>(order)[Cauftrag::datum] : stored<Auftrag>(order)[Auftrag::datum];
    EXPECT_THAT(printed(), HasText(formatDate(date)));
  }
}

TEST_F(OrderPrints, TheSubscriptionButtonIsGreenForASubscriber) {
  oSettings.aios = 1;
  show(huber, lenses);
  EXPECT_EQ(screen.control("cmdabo")->styleSheet(), "");
  // The update has no condition, so the subscription rows now belong to this customer. The button
  // takes its colour only when the form is refreshed.
  session.rows<Abo>().update({Abo::kd_nr.to(huber)});
  desk().navigation.refreshform();
  EXPECT_THAT(screen.control("cmdabo")->styleSheet(), HasText(softened(Qt::green).name()));
  screen.click("cmdabo");
  EXPECT_TRUE(window("WQAVOSYSTEM").isOpen()) << "Without a report for the button it shows the order's packages.";
}

TEST_F(OrderPrints, ButtonsPrintWhatTheirRowNames) {
  show(huber, openSpectacles);
  screen.picture("print_buttons");
  willConfirm("datumhol");
  // Declining the question about open orders lists the paid ones too, which is why the paid
  // order's date is expected.
  user.willAnswer("Nein");
  screen.click("cmdBrListe");
  EXPECT_THAT(printed(), HasText(formatDate(stored<Auftrag>(paidSpectacles)[Auftrag::datum])));

  // Return keeps the offered label number 1, so the label is printed and not skipped as it would
  // be for 0.
  willConfirm("getkabu");
  user.willAnswer("Anzeigen");
  screen.click("cmdBrPass");
  EXPECT_THAT(printed(), HasText("Franz Huber"));

  user.willAnswer("Anzeigen");
  screen.click("cmdBrKartei");
  EXPECT_THAT(printed(), HasText("100009"));

  willConfirm("datumhol");
  user.willAnswer("Nein");
  desk().tabs.show(lenses);
  settle();
  screen.picture("print_buttons_lenses");
  screen.click("cmdClListe");
  EXPECT_THAT(printed(), HasText("Kontaktlinsenaufträge"));

  // No report type begins with this value, so the search fails after the button's own row was
  // found. The row is found although the code is written here in mixed case.
  session.rows<Repobutton>(Repobutton::buttoncode == "CMDBRARBEIT").update({Repobutton::b_print.to("XYZ")});
  printForButton(session, {huber, openSpectacles}, "cmdBrArbeit");
  EXPECT_THAT(user.told(), HasText("in der Ausdrucktabelle nicht gefunden"));
}

// Of the two spectacle orders the paid one is the earlier. From the day before it both are listed;
// from its own day only the later one is, since that day is excluded; and with open orders only,
// the paid one drops out again.
TEST_F(OrderPrints, TheShortListLeavesOutTheChosenDayAndPaidOrders) {
  const QDate first = stored<Auftrag>(paidSpectacles)[Auftrag::datum];
  const auto count = [&](QDate day, bool onlyOpen) {
    return ordersAfter(session, huber, OrderKind::Spectacles, day, onlyOpen).size();
  };
  EXPECT_EQ(count(first.addDays(-1), false), 2u);
  EXPECT_EQ(count(first, false), 1u);
  EXPECT_EQ(count(first.addDays(-1), true), 1u);
}

TEST_F(OrderPrints, TheMenuLeadsToTheInvoiceFormOrStaysOpen) {
  StandIn invoice(windows::invoiceForm());
  show(huber, openSpectacles);
  user.inDialog("reports", [](Screen menu) { menu.picture("print_menu"), menu.click("cmdZAHLSCHEIN"); });
  screen.click("cmdDruckmenue");
  ASSERT_EQ(invoice.calls.size(), 1u);
  EXPECT_EQ(invoice.calls[0].rechkurz, "ZAHLSCHEIN");

  oSettings.store(&Settings::urbanfree, QString("DRLJ"));
  printmenue(desk());
  desk().tabs.show(lenses);
  EXPECT_THAT(window("reportsfree").texts(), HasText("Auftrag 1000001"));
}

TEST_F(OrderPrints, ThePreselectionHandsItsChoiceToTheHost) {
  // Stays empty until the edit action runs, and the comparison at the end is false for an empty
  // value. The print action fails the test if the wrong button reaches it. The chosen caption is
  // third in the list, and 3 is Lenses1.
  std::optional<OrderArticle> edited;
  const Screen panel =
      host(contvorauswahl([](OrderArticle) { FAIL(); }, [&](OrderArticle article) { edited = article; }));
  panel.choose("Tsoptiongroup1", "Glas Brille 1");
  panel.click("bearbeiten");
  EXPECT_TRUE(edited == OrderArticle::Lenses1);
}

}  // namespace
}  // namespace desktop
