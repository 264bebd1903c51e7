/*
 * Checks the figures, the recording of payments and consignments and their taking back, first on
 * the rules alone and then through the window. The rule tests insert a few rows that each differ
 * in one respect, so a wrong count points to the criterion that failed. They run in sequence on
 * the same rows: figures, entry, figures again or taking back. The window test follows the same
 * path by way of the controls and reads the sums from the shown texts.
 */
#include "stock/figures/rules/stock_figures.h"

#include "data/tables/stock/lager.h"
#include "driver/window_test.h"
#include "frame/contracts/stock.h"

namespace stock {
namespace {

using StockFigureRules = EmptyShopTest;
using FiguresWindow = WindowTest;

// Against the first row, the second differs in its delivery note, the third in its branch and the
// fourth in being on consignment.
TEST_F(StockFigureRules, PayOnlyTheChosenNoteOfTheBranchAndLeaveConsignmentsOut) {
  const TablePtr frames = tableOf<Lager>();
  for (const auto& [number, branch, note, consignment] : {std::tuple{10000001, 1, "12", ""},
                                                          {10000002, 1, "123", ""},
                                                          {10000003, 2, "12", ""},
                                                          {10000004, 1, "12", "KOM1"}})
    session.insert(Row<Lager>{Lager::art_nr.to(number), Lager::filiale.to(branch), Lager::lfsnr.to(note),
                              Lager::kom.to(consignment), Lager::fa_ek_prei.to(Decimal(10))});
  const Condition note12 = figureCondition({.branch = 1, .deliveryNote = "12"});
  StockFigures before = stockFigures(session, frames, note12);
  // Rows 10000001 and 10000004 match. Their purchase sum is 20, so the average is 10, while open
  // and consignment get 10 each.
  EXPECT_EQ(before.count, 2);
  EXPECT_EQ(before.open, 10);
  EXPECT_EQ(before.consignment, 10);
  EXPECT_EQ(before.averagePurchase(), 10);

  // The consignment item gets the payment date as well, hence 2 changed; only the sums keep it
  // apart.
  EXPECT_EQ(recordPayment(session, frames, note12, today()).changed(), 2);
  const StockFigures after = stockFigures(session, frames, note12);
  EXPECT_EQ(after.open, 0);
  EXPECT_EQ(after.paid, 10) << "a consignment item counts in neither";
  EXPECT_TRUE(session.find<Lager>(Lager::art_nr == 10000002)->value(Lager::bezahlt).toDate().isNull());
  EXPECT_TRUE(session.find<Lager>(Lager::art_nr == 10000003)->value(Lager::bezahlt).toDate().isNull());
  // Without a branch or a note the condition runs over all four rows, of which one has a
  // consignment.
  EXPECT_EQ(stockFigures(session, frames, figureCondition({.consignment = "alle Kom."})).count, 1);
  // The first period belongs to the purchase date, which none of the inserted rows fills.
  EXPECT_EQ(stockFigures(session, frames, figureCondition({.dates = {Period{today(), {}}}})).count, 0)
      << "an empty date is out of a from bound";
}

// Row 10000003 is paid from the start and so must come through both entries unchanged; row
// 10000002 has a former mark that must return.
TEST_F(StockFigureRules, AnEntryIsTakenBackWhereNobodyChangedItSince) {
  const TablePtr frames = tableOf<Lager>();
  const QDate earlier(2026, 2, 1);
  for (const auto& [number, paid, consignment] : {std::tuple{10000001, QDate(), ""},
                                                  {10000002, QDate(), "KOM1"},
                                                  {10000003, earlier, "KOM1"},
                                                  {10000004, QDate(), ""}})
    session.insert(Row<Lager>{Lager::art_nr.to(number), Lager::filiale.to(1), Lager::bezahlt.to(paid),
                              Lager::kom.to(consignment), Lager::lfsnr.to("7")});
  const auto stored = [&](qint64 number) { return *session.find<Lager>(Lager::art_nr == number); };
  const Condition note = figureCondition({.deliveryNote = "7"});

  const FigureEntry consigned = recordConsignment(session, frames, note, "KOM2");
  EXPECT_EQ(consigned.changed(), 3);
  EXPECT_EQ(stored(10000003)[Lager::kom], "KOM1") << "a paid item keeps its mark";
  // Meanwhile another desk marks one of them otherwise.
  session.rows<Lager>(Lager::art_nr == 10000004).update({Lager::kom.to("KOM3")});
  // Of the three changed rows, 10000004 now holds KOM3 instead of the written KOM2, so only the
  // other two are restored.
  EXPECT_EQ(takeBack(session, consigned), 2);
  for (const auto& [number, consignment] :
       {std::pair(10000001, ""), {10000002, "KOM1"}, {10000003, "KOM1"}, {10000004, "KOM3"}})
    EXPECT_EQ(stored(number)[Lager::kom], consignment) << number;

  const FigureEntry paid = recordPayment(session, frames, note, today());
  // The three rows without a date are paid now, whatever their consignment; 10000003 keeps its
  // earlier date.
  EXPECT_EQ(paid.changed(), 3);
  EXPECT_EQ(takeBack(session, paid), 3);
  // With the three dates emptied again, the row paid earlier is the only one left with a date.
  EXPECT_EQ(stockFigures(session, frames, note && Lager::bezahlt.isFilled()).count, 1);
  EXPECT_EQ(stored(10000003)[Lager::bezahlt], earlier);
  EXPECT_EQ(takeBack(session, paid), 0) << "taken back once";
}

TEST_F(FiguresWindow, RecordsThePaymentOfTheShownItems) {
  const Screen window = open(windows::wlagerzahlen, {StockKind::Frames});
  window.choose("cboFirma", "DANUBIA");
  window.choose("cboLfsnr", "LS-8850");
  const QString before = window.texts();
  // The paid sum is part of the text only while purchase prices are shown, so the test depends on
  // that too.
  EXPECT_THAT(before.toStdString(), testing::HasSubstr("Bezahlt: 0,00"));
  window.type("txtBezahltDatum", formatDate(today()));
  window.click("cmdBezahlt");
  EXPECT_THAT(window.texts().toStdString(), testing::HasSubstr("offen: 0,00"));
  EXPECT_TRUE(
      session.find<Lager>(Lager::lfsnr == "LS-8850" && Lager::filiale == 1)->value(Lager::bezahlt).toDate().isValid());
  window.picture("lager-zahlen-eingetragen");
  window.click("cmdRueckgaengig");
  EXPECT_THAT(window.texts().toStdString(), testing::HasSubstr("Bezahlt: 0,00"));
  EXPECT_FALSE(
      session.find<Lager>(Lager::lfsnr == "LS-8850" && Lager::filiale == 1)->value(Lager::bezahlt).toDate().isValid());
  EXPECT_FALSE(window.isEnabled("cmdRueckgaengig")) << "what is taken back stays so";
  // The answer is set before the click, because printing asks for its destination at once.
  user.willAnswer("Vorschau");
  window.click("cmdAufstellung");
  EXPECT_THAT(printed().toStdString(), testing::HasSubstr("Lager zahlen"));
}

}  // namespace
}  // namespace stock
