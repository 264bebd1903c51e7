/*
 * Tests the rules of a count without a window, on a shop that starts empty, so each test inserts
 * the stock it needs. beginCount makes a register row and a table for the count, pieces are
 * entered or taken out by number, countFigures sums them up, and closeCount carries the result
 * into the stock. The three layouts differ: a frame count starts with an empty table and takes
 * rows as they are counted, while goods and devices are copied in at the beginning. Where names or
 * deadlines depend on the day, the test sets the shop's clock first.
 */
#include "stock/counts/rules/stock_counts.h"

#include "core/error.h"
#include "data/database.h"
#include "data/tables/stock/artikel.h"
#include "data/tables/stock/hggeraet.h"
#include "data/tables/stock/lager.h"
#include "shop/statement_log.h"
#include "shop/test_shop.h"

namespace stock {
namespace {

class StockCounts : public EmptyShopTest {
 protected:
  // The stock used by the frame tests; those on goods and devices fetch their own.
  const Stock& frames = stockOf(StockKind::Frames);

  // Without a sales date the frame is on hand. With one it stays in the table but is no longer
  // expected by a count.
  Row<Lager> frame(qint64 number, qint64 branch, Decimal price = 40, QDate sold = {}) {
    return session.insert(Row<Lager>{Lager::art_nr.to(number), Lager::filiale.to(branch), Lager::fa_ek_prei.to(price),
                                     Lager::vk_datum.to(sold)});
  }
  void setToday(QDate day) { shop.clock.set(day); }
};

// In January the count still belongs to the year before, and in December it is dated to the end of
// the month: 15.01.2027 and 03.12.2026 both give 31.12.2026. A day in June stands for itself.
TEST_F(StockCounts, NameTheCountByTheYearOfItsReferenceDate) {
  EXPECT_EQ(countReferenceDate(QDate(2027, 1, 15)), QDate(2026, 12, 31));
  EXPECT_EQ(countReferenceDate(QDate(2026, 12, 3)), QDate(2026, 12, 31));
  EXPECT_EQ(countReferenceDate(QDate(2026, 6, 20)), QDate(2026, 6, 20));
  EXPECT_EQ(branchTag(7), "Fil07");
  // The tag has room for two digits and keeps the last two, so branches 23 and 123 share one.
  EXPECT_EQ(branchTag(123), "Fil23");

  setToday(QDate(2027, 1, 15));
  const StockCount first = beginCount(session, frames, 1);
  // Made up of the stock table, the year of the reference date, the branch tag and a two-digit
  // running number. The clock stands in 2027, yet the name says 2026.
  EXPECT_EQ(first.entry[Inventur::inventname], "lagerinventur2026Fil0101");
  EXPECT_EQ(first.entry[Inventur::inventur], "Inventur Fil01 2026 01 /lager");
  EXPECT_TRUE(session.database().table("lagerinventur2026Fil0101"));
  // Removes the register row alone. The table stays behind, which is enough to push the next count
  // to number 02.
  session.remove(first.entry);
  EXPECT_EQ(beginCount(session, frames, 1).entry[Inventur::inventname], "lagerinventur2026Fil0102")
      << "a number whose table exists is taken";
}

// Finding the free running number must not cost a statement for each number already taken.
TEST_F(StockCounts, ALaterCountOfTheYearTakesNoMoreRoundTripsThanTheFirst) {
  setToday(QDate(2026, 6, 20));
  const Stock& goods = stockOf(StockKind::Merchandise);
  session.insert(Row<Artikel>{Artikel::art_nr.to(30000001), Artikel::filiale.to(1), Artikel::bestand.to(5)});
  // The log is made before the count begins and read before it goes out of scope, so its size is
  // the number of statements of this one beginning.
  const auto statementsOfABeginning = [&] {
    const StatementLog log(session);
    beginCount(session, goods, 1);
    return log.all().size();
  };
  const qsizetype first = statementsOfABeginning();
  // Four counts, 02 to 05, so the measured one after them is number 06; the last check confirms
  // that.
  for (int earlier = 2; earlier < 6; ++earlier) beginCount(session, goods, 1);
  EXPECT_EQ(statementsOfABeginning(), first);
  EXPECT_TRUE(session.database().hasTable("artikelinventur2026Fil0106"));
}

TEST_F(StockCounts, ABeginningBrokenOffLeavesNoTableAndKeepsItsNumberFree) {
  setToday(QDate(2026, 6, 20));
  // Belongs to branch 100, so the beginning that succeeds below has one article to copy.
  session.insert(Row<Artikel>{Artikel::art_nr.to(30000001), Artikel::filiale.to(100), Artikel::bestand.to(5)});
  // The register's branch has three digits, so its row cannot be written once the table is made.
  for (const StockKind kind : {StockKind::Frames, StockKind::Merchandise}) {
    const Stock& stock = stockOf(kind);
    // Branches 1000 and 100 both shorten to Fil00 and so reach for the same table name. The second
    // beginning can get number 01 only if the first has left nothing behind.
    const QString name = stock.table->name + "inventur2026Fil0001";
    EXPECT_NE(refusalOf([&] { beginCount(session, stock, 1000); }), "") << name;
    EXPECT_FALSE(session.database().hasTable(name));
    const StockCount count = beginCount(session, stock, 100);
    EXPECT_EQ(count.entry[Inventur::inventname], name);
    // Frames enter the table when counted, so theirs is still empty; the goods table already holds
    // the copied article.
    EXPECT_EQ(session.rows<StockFields>(count.table).count(), kind == StockKind::Frames ? 0 : 1) << name;
  }
}

TEST_F(StockCounts, CountItemsOnceAndCloseTheMissingOnesOutOfTheStock) {
  setToday(QDate(2026, 6, 20));
  frame(10000001, 1, 40);
  const auto missing = frame(10000002, 1, 60);
  frame(10000002, 2, 60);
  const auto sold = frame(10000003, 1, 50, QDate(2026, 6, 1));
  StockCount count = beginCount(session, frames, 1);

  // itemQuestions yields what the user must confirm before countItem is called. An empty list
  // means the frame can be counted straight away, and a refusal comes as an error instead of a
  // question.
  EXPECT_TRUE(itemQuestions(session, count, "10000001", 1).isEmpty());
  countItem(session, count, "10000001");
  EXPECT_EQ(refusalOf([&] { itemQuestions(session, count, "10000001", 1); }), "Artikel wurde bereits aufgenommen!");
  EXPECT_EQ(refusalOf([&] { itemQuestions(session, count, "0", 1); }), "Artikelnummer wurde nicht gefunden! 1");
  // The sold frame raises one question. Asked from branch 2 it raises a second, as it would have
  // to move from branch 1 into that stock.
  EXPECT_EQ(itemQuestions(session, count, "10000003", 1).size(), 1);
  const QStringList elsewhere = itemQuestions(session, count, "10000003", 2);
  ASSERT_EQ(elsewhere.size(), 2);
  EXPECT_TRUE(
      elsewhere[1].startsWith("Artikel wurde in der Filiale 1 gefunden!\nSoll der Artikel in das eigene Lager"));
  CountFigures figures = countFigures(session, count);
  // The frames on hand in branch 1 are expected, at 40 and 60. The sold one and the one in branch
  // 2 are left out.
  EXPECT_EQ(figures.expected.pieces, 2);
  EXPECT_EQ(figures.counted.pieces, 1);
  EXPECT_EQ(figures.missing.pieces, 1);
  EXPECT_EQ(figures.missing.value, 60);
  // The missing pieces are set against the counted ones: 1 to 1 is 100. Against the expected
  // pieces it would be 50, and by value, 60 to 40, it would be 150.
  EXPECT_EQ(figures.shrinkagePercent(), 100);

  uncount(session, count, "10000001");
  EXPECT_EQ(countFigures(session, count).counted.pieces, 0);
  // With nothing counted there is nothing to divide by, and the percentage is 0.
  EXPECT_EQ(countFigures(session, count).shrinkagePercent(), 0);
  // A frame taken out can be counted again; it has to be in before the closing, or it would leave
  // the stock as well.
  countItem(session, count, "10000001");

  figures = closeCount(session, count, false);
  // The closing updates the entry of the count passed in, so it can be checked without reading the
  // register again.
  EXPECT_EQ(count.entry[Inventur::enddat], today());
  EXPECT_EQ(count.entry[Inventur::schwstk], 1);
  EXPECT_EQ(count.entry[Inventur::schwsumme], 60);
  // The missing frame's row is deleted from the stock, and the shrinkage table checked below keeps
  // one row for it. The sold frame was not expected and stays.
  EXPECT_FALSE(session.findRecno<Lager>(missing.recno()));
  EXPECT_TRUE(session.find<Lager>(Lager::art_nr == 10000002 && Lager::filiale == 2)) << "another branch keeps its own";
  EXPECT_TRUE(session.findRecno<Lager>(sold.recno()));
  const TablePtr shrinkage = session.database().table(shrinkageTableName(count));
  ASSERT_TRUE(shrinkage);
  EXPECT_EQ(session.rows<ItemStock>(shrinkage).count(), 1);
}

TEST_F(StockCounts, CountQuantitiesAndTakeThemIntoTheStock) {
  const Stock& goods = stockOf(StockKind::Merchandise);
  const auto etui =
      session.insert(Row<Artikel>{Artikel::art_nr.to(30000001), Artikel::filiale.to(1), Artikel::bestand.to(5),
                                  Artikel::barcode.to(6051111), Artikel::netto_ek.to(Decimal(2))});
  // Never entered in the count, to show what closing does with such an article.
  const auto untouched =
      session.insert(Row<Artikel>{Artikel::art_nr.to(30000002), Artikel::filiale.to(1), Artikel::bestand.to(2)});
  session.insert(Row<Artikel>{Artikel::art_nr.to(30000001), Artikel::filiale.to(2), Artikel::bestand.to(7)});
  StockCount count = beginCount(session, goods, 1);
  // Just the two articles of branch 1 are copied, although branch 2 has one with the same number.
  EXPECT_EQ(session.rows<QuantityStock>(count.table).count(), 2);

  // Barcode and article number lead to the same row, so the pieces add up: 2 + 2 = 4, worth 8 at a
  // price of 2. Of 5 + 2 on hand, 3 are missing.
  countQuantity(session, count, "6051111", 2, false);
  countQuantity(session, count, "30000001", 2, false);
  CountFigures figures = countFigures(session, count);
  EXPECT_EQ(figures.counted.pieces, 4);
  EXPECT_EQ(figures.counted.value, 8);
  EXPECT_EQ(figures.missing.pieces, 3);
  countQuantity(session, count, "30000001", 1, true);
  EXPECT_EQ(countFigures(session, count).counted.pieces, 3);
  // The refusal depends on the direction: taking out looks in the count's list, adding looks for
  // the article.
  EXPECT_EQ(refusalOf([&] { countQuantity(session, count, "39999999", 1, true); }),
            "Artikel wurde nicht in \nder Inventurliste gefunden!");
  EXPECT_EQ(refusalOf([&] { countQuantity(session, count, "39999999", 1, false); }), "Artikel wurde nicht gefunden!");

  // Finds the edge of the period for taking quantities over. The second step starts from the day
  // already moved, so the checks fall 11 and then 10 days after the beginning: the tenth day is
  // still in, the eleventh is out.
  shop.clock.set(today().addDays(11));
  EXPECT_FALSE(mayWriteBackQuantities(count));
  shop.clock.set(today().addDays(-1));
  EXPECT_TRUE(mayWriteBackQuantities(count));
  closeCount(session, count, true);
  // 5 on hand less 3 counted leaves 2 missing, and 2 on hand with none counted leaves 2 as well.
  for (const auto& [article, missing] : {std::pair(30000001, 2), std::pair(30000002, 2)}) {
    const auto row = session.rows<QuantityStock>(count.table, ArticleFields::art_nr == article).first();
    EXPECT_EQ(row->value(CountedQuantity::schwund).toInt(), missing) << article;
  }
  EXPECT_EQ((*session.findRecno<Artikel>(etui.recno()))[Artikel::bestand], 3);
  // An article that nobody counted is taken as none there, so writing back sets it to 0. Branch 2
  // keeps its 7.
  EXPECT_EQ((*session.findRecno<Artikel>(untouched.recno()))[Artikel::bestand], 0);
  EXPECT_EQ(session.find<Artikel>(Artikel::filiale == 2)->value(Artikel::bestand).toInt(), 7);
}

TEST_F(StockCounts, SummariseGoodsByYearGroupAndWriteDownButFramesByYearAndWriteDown) {
  const Stock& goods = stockOf(StockKind::Merchandise);
  // The date received decides the year of the summary. The 5 on hand are the same throughout, so
  // sums taken from the stock instead of the count would show.
  const auto article = [&](qint64 number, const char* group, QDate received, Decimal price) {
    session.insert(Row<Artikel>{Artikel::art_nr.to(number), Artikel::filiale.to(1), Artikel::bestand.to(5),
                                Artikel::gruppe.to(group), Artikel::zu_dat.to(received), Artikel::netto_ek.to(price)});
  };
  article(30000001, "Etuis", {2026, 3, 1}, Decimal(2));
  article(30000002, "Ketten", {2026, 5, 1}, Decimal(3));
  article(30000003, "Etuis", {2025, 5, 1}, Decimal(4));
  article(30000004, "Etuis", {2026, 8, 1}, Decimal(5));
  const StockCount count = beginCount(session, goods, 1);
  for (const auto& [number, pieces] : {std::pair(30000001, 2), {30000002, 3}, {30000003, 1}, {30000004, 1}})
    countQuantity(session, count, QString::number(number), pieces, false);
  // Puts the lines into one text, so a single comparison covers their values, number and order.
  const auto summary = [&](const StockCount& of) {
    QStringList lines;
    for (const WriteDownLine& line : writeDownSummary(session, of))
      lines << QString("%1 %2 %3 %4 %5")
                   .arg(line.year)
                   .arg(line.group, line.percent.toString(), QString::number(line.pieces), line.purchase.toString());
    return lines.join(" | ");
  };
  // Sorted by year, then group. 2026 Etuis joins two articles: 2 pieces at 2 and 1 at 5 make 3
  // pieces worth 9. Ketten is 3 at 3. Nothing is written down yet, so the percentage is 0.
  EXPECT_EQ(summary(count), "2025 Etuis 0 1 4 | 2026 Etuis 0 3 9 | 2026 Ketten 0 3 9");

  for (const auto& [number, price] : {std::pair(10000001, 40), {10000002, 60}})
    session.insert(Row<Lager>{Lager::art_nr.to(number), Lager::filiale.to(1), Lager::nettoek.to(Decimal(price)),
                              Lager::ek_datum.to(QDate(2026, 2, 1))});
  StockCount frameCount = beginCount(session, frames, 1);
  for (const char* number : {"10000001", "10000002"}) countItem(session, frameCount, number);
  // Both frames were bought in 2026 and fall into one line of 2 pieces worth 40 + 60 = 100. The
  // double space is the empty group.
  EXPECT_EQ(summary(frameCount), "2026  0 2 100") << "frames have no group";
}

TEST_F(StockCounts, ACountAboveTheStockRaisesIt) {
  const Stock& goods = stockOf(StockKind::Merchandise);
  const auto raised = session.insert(Row<Artikel>{Artikel::art_nr.to(30000001), Artikel::filiale.to(1),
                                                  Artikel::bestand.to(1), Artikel::netto_ek.to(2.35_dec)});
  // A stock below zero that is not counted, beside the article counted above its stock.
  const auto below =
      session.insert(Row<Artikel>{Artikel::art_nr.to(30000002), Artikel::filiale.to(1), Artikel::bestand.to(-2)});
  StockCount count = beginCount(session, goods, 1);
  countQuantity(session, count, "30000001", 3, false);
  // 3 pieces at 2.35, compared as decimals so that the cents are exact.
  EXPECT_EQ(countFigures(session, count).counted.value, 7.05_dec);

  closeCount(session, count, true);
  EXPECT_EQ(count.entry[Inventur::invstk], 3);
  EXPECT_EQ(count.entry[Inventur::nettosum], 7.05_dec);
  // Raised to what was counted, without shrinkage; a stock below 0 counted as none keeps its shrinkage.
  for (const auto& [article, onHand, missing] : {std::tuple(30000001, 3, 0), std::tuple(30000002, 0, -2)}) {
    // For the first article 1 less 3 would give a shrinkage of -2, but closing lifts the stock
    // figure in the count's table to 3 and leaves 0. For the second, -2 less 0 stays as the
    // shrinkage while the stock figure becomes 0.
    const auto row = session.rows<QuantityStock>(count.table, ArticleFields::art_nr == article).first();
    EXPECT_EQ(row->value(QuantityStock::bestand).toInt(), onHand) << article;
    EXPECT_EQ(row->value(CountedQuantity::schwund).toInt(), missing) << article;
  }
  // The stock itself ends at the same figures as the count's table: 3 and 0.
  EXPECT_EQ((*session.findRecno<Artikel>(raised.recno()))[Artikel::bestand], 3);
  EXPECT_EQ((*session.findRecno<Artikel>(below.recno()))[Artikel::bestand], 0);
}

TEST_F(StockCounts, AWriteBackLeavesEachArticleWithItsCountedFigureOnHandAndAsItsLastCount) {
  struct Article {
    // The last count is kept in the stock row beside the quantity on hand, and closing has to
    // bring both to the counted figure.
    qint64 onHand, lastCount, counted;
  };
  // As it stands but after another last count; short; as it stands and as last counted; none left.
  const Article articles[] = {{3, 1, 3}, {5, 0, 2}, {4, 4, 4}, {2, 2, 0}};
  // Kept in the order of the list above, so one index leads to both the article and its row. The
  // numbers run on from 30000001 with the size of the vector.
  std::vector<Row<Artikel>> stored;
  for (const Article& article : articles)
    stored.push_back(
        session.insert(Row<Artikel>{Artikel::art_nr.to(30000001 + qint64(stored.size())), Artikel::filiale.to(1),
                                    Artikel::bestand.to(article.onHand), Artikel::inventur.to(article.lastCount)}));
  StockCount count = beginCount(session, stockOf(StockKind::Merchandise), 1);
  for (size_t index = 0; index < stored.size(); ++index) {
    // The article counted as 0 is not entered at all, which must come to the same result on
    // closing.
    if (articles[index].counted > 0)
      countQuantity(session, count, QString::number(stored[index][Artikel::art_nr]), int(articles[index].counted),
                    false);
  }
  closeCount(session, count, true);
  for (size_t index = 0; index < stored.size(); ++index) {
    // Read again by record number, because the stored rows still hold the values from before the
    // closing.
    const Row<Artikel> after = *session.findRecno<Artikel>(stored[index].recno());
    EXPECT_EQ(after[Artikel::bestand], articles[index].counted) << index;
    // Fails for the first article if a row is skipped because its quantity is unchanged: 3 stays
    // 3, but the last count must go from 1 to 3.
    EXPECT_EQ(after[Artikel::inventur], articles[index].counted) << index;
  }
}

TEST_F(StockCounts, FillOnlyMissingPurchaseDatesFromTheCountingBranchFirst) {
  const auto dated = [&](qint64 number, qint64 branch, QDate bought) {
    session.insert(Row<Lager>{Lager::art_nr.to(number), Lager::filiale.to(branch), Lager::ek_datum.to(bought)});
  };
  // The other branch comes first and has the older date, so neither the order of the rows nor the
  // age of the date can make the expected one win by chance.
  dated(10000001, 2, QDate(2020, 5, 1));
  dated(10000001, 1, QDate(2022, 3, 1));
  dated(10000002, 1, QDate(2023, 7, 1));
  const StockCount count = beginCount(session, frames, 1);
  const auto countRow = [&](qint64 number) {
    return *session.rows<ItemStock>(count.table, ArticleFields::art_nr == number).first();
  };
  // The rows go straight into the count's table, past countItem, so that one can lack its date and
  // another can have a number that the stock does not know.
  for (const auto& [number, bought] :
       {std::pair{10000001, QDate()}, {10000002, QDate(2024, 1, 2)}, {10000009, QDate()}}) {
    Record counted(count.table);
    counted.setValue(ArticleFields::art_nr, number);
    counted.setValue(ItemStock::ek_datum, bought);
    session.insertRecord(counted);
  }

  // Two rows are filled: 10000001 from the counting branch and 10000009, which is nowhere in the
  // stock, with the fixed date 01.01.2001. 10000002 has a date and is not counted among them.
  EXPECT_EQ(fillPurchaseDates(session, count), 2);
  EXPECT_EQ(countRow(10000001)[ItemStock::ek_datum], QDate(2022, 3, 1));
  EXPECT_EQ(countRow(10000002)[ItemStock::ek_datum], QDate(2024, 1, 2)) << "a date that is there stays";
  EXPECT_EQ(countRow(10000009)[ItemStock::ek_datum], QDate(2001, 1, 1));
}

TEST_F(StockCounts, MarkMissingDevicesButKeepThoseOnTrial) {
  const Stock& devices = stockOf(StockKind::HearingAids);
  // Two devices on hand, one on trial and one sold: the status decides whether a device belongs to
  // the count and whether closing may change it.
  for (const auto& [number, serial, status] : {std::tuple{7001, "SN1", "auf Lager"},
                                               {7002, "SN2", "auf Lager"},
                                               {7003, "SN3", "zur Probe"},
                                               {7004, "SN4", "verkauft"}})
    session.insert(Row<Hggeraet>{Hggeraet::lg_nr.to(number), Hggeraet::hg_nr.to(serial), Hggeraet::filiale.to(1),
                                 Hggeraet::hg_retour.to(status)});
  StockCount count = beginCount(session, devices, 1);
  // The sold device is not copied; the one on trial is.
  EXPECT_EQ(session.rows<Hggeraet>(count.table).count(), 3);
  countDevice(session, count, "SN1");
  // The serial number and the stock number mean the same device, so after SN1 the number 7001 is
  // refused as already in the list.
  EXPECT_EQ(refusalOf([&] { countDevice(session, count, "7001"); }),
            "Dieser Artikel wurde nicht gefunden oder befindet sich bereits in der Inventurliste!");
  countDevice(session, count, "7002");
  uncount(session, count, "SN2");
  // 7002, counted by its number and taken out by its serial, and 7003 on trial, which was not
  // counted.
  EXPECT_EQ(countFigures(session, count).missing.pieces, 2) << "taken out is missing again";

  closeCount(session, count, false);
  EXPECT_EQ(session.find<Hggeraet>(Hggeraet::lg_nr == 7001)->value(Hggeraet::hg_retour).toText(), "auf Lager");
  // A missing device keeps its row and gets another status, unlike a frame, whose row is deleted.
  // 7003 was among the missing too, but keeps its status because it is on trial.
  EXPECT_EQ(session.find<Hggeraet>(Hggeraet::lg_nr == 7002)->value(Hggeraet::hg_retour).toText(), "gelöscht");
  EXPECT_EQ(session.find<Hggeraet>(Hggeraet::lg_nr == 7003)->value(Hggeraet::hg_retour).toText(), "zur Probe");
}

}  // namespace
}  // namespace stock
