/*
 * Checks the rules behind the supplier desk's list: which lines a page shows, which suppliers get
 * a tab, how marked lines move and how stamping takes a line to another page. A DeskFilter becomes
 * a condition through deskCondition, and that one condition serves for listing, counting and
 * moving, so the tests build it once and reuse it. One test also captures the SQL that these
 * queries send and inspects its plans on a table filled mostly with delivered lines.
 */
#include "suppliers/desk/rules/desk_lines.h"

#include "core/clock.h"
#include "shop/statement_plan.h"
#include "shop/test_shop.h"
#include "support/test.h"

namespace suppliers {
namespace {

using B = Bestell;

class DeskLines : public EmptyShopTest {
 protected:
  // Answers the record number, by which stored() reads the line afresh after a change. The order
  // numbers count up from 101, and the date goes into datum; bestdat stays unset until a test or a
  // stamp sets it.
  qint64 line(qint64 branch, const QString& supplier, int channel, bool marked, QDate date = today()) {
    return session
        .insert(Row<B>{B::lf_nr.to(++number_), B::filiale.to(branch), B::rlieferant.to(supplier),
                       B::bestart.to(channel), B::bestell.to(marked), B::datum.to(date), B::status.to("O")})
        .recno();
  }
  Row<B> stored(qint64 recno) { return *session.findRecno<B>(recno); }

  qint64 number_ = 100;
};

TEST_F(DeskLines, TheListFollowsPageSupplierBranchAndPeriod) {
  const qint64 electronic = line(1, "Alpenglas", 1, false);
  const qint64 fax = line(1, "ALPENGLAS", 2, false);
  // Channel 3 is listed on the fax page beside channel 2, hence the count of 2 there. Its age of
  // 400 days takes it out of the ten-day period and its supplier out of the tabs.
  line(2, "NORDLINSE", 3, false, today().addDays(-400));
  const auto listed = [&](const DeskFilter& filter) { return session.rows<B>(deskCondition(filter)).count(); };
  EXPECT_EQ(listed({}), 1);
  EXPECT_EQ(listed({.page = DeskPage::Fax}), 2);
  EXPECT_EQ(listed({.page = DeskPage::Fax, .supplier = "alpenglas"}), 1);
  EXPECT_EQ(listed({.page = DeskPage::Fax, .branch = 2}), 1);
  EXPECT_EQ(listed({.page = DeskPage::Fax, .period = {today().addDays(-10), {}}, .byOrderDate = false}), 2)
      << "a period with one end filters nothing";
  EXPECT_EQ(listed({.page = DeskPage::Fax, .period = {today().addDays(-10), today()}, .byOrderDate = false}), 1);
  EXPECT_EQ(deskSuppliers(session), QStringList{"ALPENGLAS"}) << "the older supplier has no tab";
  EXPECT_EQ(tabCaption("CARL ZEISS VISION"), "Carl Zeiss Vision");

  // Stamping alone moves the line from the fax page to the sent page; the electronic line beside
  // it must stay open.
  stampSent(session, {stored(fax)}, OrderChannel::Fax);
  EXPECT_EQ(listed({.page = DeskPage::Sent}), 1);
  EXPECT_EQ(stored(fax)[B::bestartxt], "FAX");
  EXPECT_EQ(stored(fax)[B::bestdat], today());
  EXPECT_EQ(stored(electronic)[B::status], "O");
}

TEST_F(DeskLines, TheTabsAreTheSuppliersOfTheLastYearEachOnce) {
  // Each supplier's older lines come first in the index; a supplier with only old or deleted lines lies between.
  for (const auto& [supplier, daysAgo] : std::vector<std::pair<QString, int>>{{"ALPENGLAS", 500},
                                                                              {"alpenglas ", 3},
                                                                              {"BERGLINSE", 366},
                                                                              {"CORONA", 400},
                                                                              {"Corona", 364},
                                                                              {"  ", 1},
                                                                              {"ÖSTLICH", 2},
                                                                              {"ZEISS", 0}})
    line(1, supplier, 1, false, today().addDays(-daysAgo));
  session.remove(stored(line(1, "DELTA", 1, false)));
  EXPECT_EQ(deskSuppliers(session), (QStringList{"ALPENGLAS", "CORONA", "ZEISS", "ÖSTLICH"}));
}

// A shop's lines are mostly delivered, years of them, and a few are open or on their way: each page of the desk and its
// count seek the branch's lines of the page by an index, in the order of the page, and visit not many more. Before,
// the server read all of the branch's delivered lines for the first line of one supplier's delivered page.
TEST_F(DeskLines, EachPageAndItsCountSeekTheirOwnLines) {
  {
    Transaction transaction{session};
    // Branch 1 gets the even i, 600 lines, of which every third, 200 in all, is ALPENGLAS.
    for (int i = 0; i < 1200; ++i) {
      const QString supplier = i % 3 == 0 ? "ALPENGLAS" : i % 3 == 1 ? "NORDLINSE" : "SEEOPTIK";
      session.insert(Row<B>{B::lf_nr.to(++number_), B::filiale.to(1 + i % 2), B::rlieferant.to(supplier),
                            B::bestart.to(1), B::status.to("S"), B::liefern.to(true),
                            B::bestdat.to(today().addDays(-i)), B::datum.to(today().addDays(-i - 1))});
    }
    // Branch 1 again gets the even i, all NORDLINSE, on channels 1, 2 and 4. Of its marked lines,
    // i = 0 is electronic and i = 2 is fax, which gives the one marked line expected on each of
    // those pages below.
    for (int i = 0; i < 12; ++i)
      line(1 + i % 2, i % 2 ? "ALPENGLAS" : "NORDLINSE", std::array{1, 1, 2, 3, 4, 1}[i % 6], i < 3);
    transaction.commit();
  }
  for (int i = 0; i < 3; ++i) stampSent(session, {stored(line(1, "ALPENGLAS", 1, false))}, OrderChannel::Fax);
  Connection& connection = session.database().connection();
  // The server's planner chooses by table statistics, which the many new lines have outdated.
  if (connection.isServer()) connection.execute("ANALYZE");
  std::vector<Sql> sent;
  bool heard = true;
  connection.listenToPrepared([&](const Sql& statement) {
    if (heard && statement.text.contains(R"(FROM "bestell")")) sent.push_back(statement);
  });
  for (const DeskPage page :
       {DeskPage::Electronic, DeskPage::Fax, DeskPage::Other, DeskPage::Sent, DeskPage::Delivered})
    for (const QString& supplier : {QString(), QString("alpenglas")}) {
      const Condition list = deskCondition({.page = page, .supplier = supplier, .branch = 1});
      // The count of every line that the branch was ever delivered counts its whole history by its nature.
      heard = page != DeskPage::Delivered || !supplier.isEmpty();
      const qint64 count = session.rows<B>(list).count();
      heard = true;
      const bool marked = supplier.isEmpty() && (page == DeskPage::Electronic || page == DeskPage::Fax);
      EXPECT_EQ(session.rows<B>(list && B::bestell == true).count(), marked ? 1 : 0);
      // One row asks for the first line alone, 80 for a longer stretch; a page with fewer lines
      // answers all it has.
      for (const qint64 rows : {1, 80})
        EXPECT_EQ(qint64(session.rows<B>(list).orderBy({B::bestdat}).limit(rows).all().size()), std::min(rows, count));
    }
  // The listener refers to local variables and would also hear statements sent while the plans are
  // fetched, so it is taken off first.
  connection.listenToPrepared({});
  // Ten rounds of four queries, less the one count not heard, make 39; the bound keeps the loop
  // below from passing on an empty list.
  ASSERT_GE(sent.size(), 30);
  for (const Sql& statement : sent) {
    const StatementPlan plan = planOf(connection, statement);
    EXPECT_THAT(plan.walked, testing::IsEmpty()) << statement.text << '\n' << plan.plan;
    EXPECT_FALSE(visitsFarMore(plan, connection.isServer()))
        << statement.text << '\n'
        << plan.plan << "work " << plan.work << " for " << plan.returned;
  }
}

TEST_F(DeskLines, MovesOnlyTheMarkedLinesOfTheListAndTheBranchAndCountsThem) {
  const qint64 marked = line(1, "ALPENGLAS", 1, true);
  const qint64 unmarked = line(1, "ALPENGLAS", 1, false);
  const qint64 otherBranch = line(2, "ALPENGLAS", 1, true);
  const qint64 otherSupplier = line(1, "NORDLINSE", 1, true);
  const Condition list = deskCondition({.supplier = "ALPENGLAS"});

  EXPECT_EQ(moveMarkedLines(session, list, 0, LineMove::ToFax), 0) << "all branches: nothing moves";
  // Three marked lines exist, but only one is in both the supplier's list and branch 1. It loses
  // its mark and leaves the electronic page, so the later move to stock cannot catch it again.
  EXPECT_EQ(moveMarkedLines(session, list, 1, LineMove::ToFax), 1);
  EXPECT_EQ(stored(marked)[B::bestart], 2);
  EXPECT_EQ(stored(marked)[B::bestartxt], "FAX");
  EXPECT_FALSE(stored(marked)[B::bestell]);
  for (const qint64 kept : {unmarked, otherBranch, otherSupplier}) EXPECT_EQ(stored(kept)[B::bestart], 1);
  EXPECT_TRUE(stored(otherSupplier)[B::bestell]) << "a hidden line keeps its mark";

  session.update(stored(unmarked).set(B::bestell, true));
  EXPECT_EQ(moveMarkedLines(session, list, 1, LineMove::ToStock), 1);
  EXPECT_EQ(stored(unmarked)[B::status], "LG");
  EXPECT_EQ(stored(unmarked)[B::bestart], 0);
  EXPECT_EQ(moveMarkedLines(session, deskCondition({.branch = 2}), 2, LineMove::Delete), 1);
  EXPECT_FALSE(session.findRecno<B>(otherBranch));
}

TEST_F(DeskLines, DrawsTheFrameAndNamesTheMailedListSafely) {
  EXPECT_TRUE(frameShape("   2 0000000000").isEmpty()) << "15 characters are no shape";
  // The count takes 4 characters and each coordinate 10, in ten-thousandths: 500000 becomes 50.
  // The two points follow as x and y pairs.
  const QPolygonF shape = frameShape("   2    500000    250000   1000000    750000");
  ASSERT_EQ(shape.size(), 2);
  EXPECT_EQ(shape[0], QPointF(50, 25));
  EXPECT_EQ(shape[1], QPointF(100, 75));
  const QDateTime moment(QDate(2026, 12, 24), QTime(14, 5, 9));
  EXPECT_EQ(orderListPdfName("CARL ZEISS", moment), "Pdf\\Fax\\Carlzeiss_20261224_140509.PDF");
  // The first 8 characters are the folder part "Pdf\Fax\"; a backslash after them could only come
  // from the supplier's name and would lead into another folder.
  EXPECT_FALSE(orderListPdfName("R+H/..\\Süd", moment).mid(8).contains('\\'));
  EXPECT_FALSE(orderListPdfName("R+H/..\\Süd", moment).contains('/'));
}

}  // namespace
}  // namespace suppliers
