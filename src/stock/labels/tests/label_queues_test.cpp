/*
 * Checks, on a shop that starts empty, which label entries a list shows for a status, branch and
 * range, and what filing and restoring change in an entry. Both tests insert their own rows and
 * read the outcome back through the session.
 */
#include "stock/labels/rules/label_queues.h"

#include "data/tables/stock/etartikel.h"
#include "data/tables/stock/etlager.h"
#include "shop/test_shop.h"

namespace stock {
namespace {

using LabelQueues = EmptyShopTest;

// One article number sits on a range bound, and the barcodes vary in length, so that a match on
// leading digits can be told from a comparison of size.
TEST_F(LabelQueues, ListByStatusBranchAndRange) {
  for (const auto& [number, branch, status, barcode] : {std::tuple{30000001, 1, "O", 605000000001},
                                                        {40000000, 1, "O", 0},
                                                        {45000000, 2, "O", 605000000002},
                                                        {30000002, 1, "S", 605000000003},
                                                        {30000003, 1, "O", 6050},
                                                        {30000004, 1, "O", 6050000000001},
                                                        {30000005, 1, "O", 60},
                                                        {30000006, 1, "O", 6061234}})
    session.insert(Row<Etartikel>{Etartikel::art_nr.to(number), Etartikel::filiale.to(branch),
                                  Etartikel::status.to(status), Etartikel::barcode.to(barcode)});
  // Returns the numbers as the rows come, so the lists expected below also fix the order, which is
  // that of insertion.
  const auto listed = [&](bool filed, qint64 branch, const QString& range) {
    QList<qint64> numbers;
    for (const auto& row : session.rows<Etartikel>(labelList(LabelQueueKind::Merchandise, filed, branch, range)).all())
      numbers << row[Etartikel::art_nr];
    return numbers;
  };
  EXPECT_EQ(listed(false, 1, "Handel"), (QList<qint64>{30000001, 30000003, 30000004, 30000005, 30000006}));
  // Branch 0 takes in all branches: 45000000 is found although it belongs to branch 2, while
  // 40000000 is open too but lies on the bound.
  EXPECT_EQ(listed(false, 0, "Linsen"), QList<qint64>{45000000}) << "a bound is in no range";
  EXPECT_EQ(listed(false, 1, "Alle"), (QList<qint64>{30000001, 40000000, 30000003, 30000004, 30000005, 30000006}));
  EXPECT_EQ(listed(true, 1, "GS"), (QList<qint64>{30000001, 45000000, 30000003, 30000004}))
      << "open ones of every branch whose barcode begins with 605, however long";
  EXPECT_EQ(listed(true, 0, "Alle"), QList<qint64>{30000002});
}

TEST_F(LabelQueues, FileOnlyTheOwnBranchsMarkedEntries) {
  const auto own =
      session.insert(Row<Etlager>{Etlager::art_nr.to(10000001), Etlager::filiale.to(1), Etlager::markiert.to(true)});
  const auto other =
      session.insert(Row<Etlager>{Etlager::art_nr.to(10000002), Etlager::filiale.to(2), Etlager::markiert.to(true)});
  // Both entries are marked, so the branch alone decides that one recno comes back.
  const auto filing = labelsToFile(session.rows<Etlager>().records());
  EXPECT_EQ(filing, std::vector<qint64>{own.recno()});
  fileLabels(session, tableOf<Etlager>(), filing);
  EXPECT_EQ((*session.findRecno<Etlager>(own.recno()))[Etlager::status], "S");
  EXPECT_FALSE((*session.findRecno<Etlager>(own.recno()))[Etlager::markiert]);
  EXPECT_EQ((*session.findRecno<Etlager>(other.recno()))[Etlager::status], "O");
  // The other entry was not filed; restoring it as well must do no harm.
  restoreLabels(session, tableOf<Etlager>(), {own.recno(), other.recno()});
  EXPECT_EQ((*session.findRecno<Etlager>(own.recno()))[Etlager::status], "O");
}

}  // namespace
}  // namespace stock
