/*
 * Tests transfers between branches and to customers: addToTransfer fills the open list of a source
 * and target, takeOffTransfer reduces it, and closeTransfer books the stock and archives the rows
 * under a number. Single pieces such as frames and devices change their branch, whereas quantity
 * articles lower a count at the source and raise one at the target. The tests keep the Row
 * returned by an insert and reload it by recno, since a number alone can name several rows.
 */
#include "stock/transfers/rules/transfer_lists.h"

#include "core/error.h"
#include "data/tables/stock/artikel.h"
#include "data/tables/stock/hggeraet.h"
#include "data/tables/stock/lager.h"
#include "data/tables/stock/list_fields.h"
#include "shop/test_shop.h"

namespace stock {
namespace {

class Transfers : public EmptyShopTest {
 protected:
  const Stock& frames = stockOf(StockKind::Frames);
  const Stock& goods = stockOf(StockKind::Merchandise);

  Row<Lager> frame(qint64 number, qint64 branch, QDate sold = {}) {
    return session.insert(Row<Lager>{Lager::art_nr.to(number), Lager::filiale.to(branch), Lager::vk_datum.to(sold)});
  }
  // The default barcode 0 stands for an article without one; the name then decides which target
  // row it is matched to.
  Row<Artikel> article(qint64 number, qint64 branch, qint64 pieces, qint64 barcode = 0, QString name = "Etui") {
    return session.insert(Row<Artikel>{Artikel::art_nr.to(number), Artikel::filiale.to(branch),
                                       Artikel::bestand.to(pieces), Artikel::barcode.to(barcode),
                                       Artikel::artikel.to(name)});
  }
  // Reads the closed transfer table for the kind of stock, whatever the source or target, so the
  // counts below cover all closings of a test.
  std::vector<Record> closedRows(const Stock& stock) {
    return session.rows<TransferFields>(listTable(session, stock, ListKind::Transfer, true)).records();
  }
};

TEST_F(Transfers, ListAFrameOnceAndMoveTheUnsoldOneAtClosing) {
  // Two frames share one number, the sold one first. The closing must move the second and leave
  // the first in branch 1.
  const auto sold = frame(10000001, 1, today().addYears(-1));
  const auto unsold = frame(10000001, 1);
  // This frame already stands in the target branch, so entering it for 1 to 3 gets a message of
  // its own instead of a plain "not found".
  frame(10000002, 3);
  const TransferList list{frames, 1, 3};

  addToTransfer(session, list, "10000001");
  EXPECT_EQ(refusalOf([&] { addToTransfer(session, list, "10000001"); }),
            "Lagernummer wurde bereits in den Transfer aufgenommen");
  EXPECT_EQ(refusalOf([&] {
              addToTransfer(session, {frames, 1, 4}, "10000001");
            }),
            "Lagernummer wurde bereits in den Transfer aufgenommen")
      << "whatever the target";
  EXPECT_THAT(refusalOf([&] { addToTransfer(session, list, "10000002"); }).toStdString(),
              testing::StartsWith("Es wurde ein Artikel mit dieser Nummer in der Zielfiliale 3 gefunden."));
  EXPECT_EQ(refusalOf([&] { addToTransfer(session, list, "abc"); }), "Artikelnummer wurde nicht gefunden!");
  // Source and target are both branch 1. The frame is already listed, yet the message is about the
  // target, so that check comes before the one for duplicates.
  EXPECT_EQ(refusalOf([&] {
              addToTransfer(session, {frames, 1, 1}, "10000001");
            }),
            "Bitte zuerst eine Ziel-Filiale auswählen");
  // None of the refused entries above has left a row behind.
  ASSERT_EQ(transferRows(session, list).size(), 1u);
  EXPECT_TRUE(transferRows(session, {frames, 2, 3}).empty()) << "another source's list stays its own";

  const TransferClosing closing = closeTransfer(session, list);
  EXPECT_EQ(closing.rows, 1);
  EXPECT_EQ((*session.findRecno<Lager>(unsold.recno()))[Lager::filiale], 3);
  EXPECT_EQ((*session.findRecno<Lager>(sold.recno()))[Lager::filiale], 1);
  const auto closed = closedRows(frames);
  ASSERT_EQ(closed.size(), 1u);
  EXPECT_EQ(closed[0].value(ListFields::number).toText(), closing.number);
  EXPECT_EQ(closed[0].value(ListFields::closed).toDate(), today());
  EXPECT_TRUE(transferRows(session, list).empty());
  EXPECT_EQ(refusalOf([&] { closeTransfer(session, list); }), "Die Transferliste enthält keine Artikel.");
  // The refused second closing has not added to the archive either.
  EXPECT_EQ(closedRows(frames).size(), 1u);
}

// The listed frame is sold while it waits on the list, and its number names the customer's frame too: the closing
// moves the frame that the list holds, not the first of its number.
TEST_F(Transfers, MoveThePieceThatTheListHoldsNotTheFirstOfItsNumber) {
  const auto customers = frame(10000001, 1, today().addYears(-1));
  const auto listed = frame(10000001, 1);
  const TransferList list{frames, 1, 3};
  addToTransfer(session, list, "10000001");
  // Once this update is through, both frames carry a sale date, so being unsold no longer tells
  // them apart. The filter on the empty date hits the listed frame alone, because the customer's
  // already has one.
  Session registerDesk;
  registerDesk.rows<Lager>(Lager::art_nr == 10000001 && Lager::vk_datum.isEmpty())
      .update({Lager::vk_datum.to(today())});
  EXPECT_EQ(closeTransfer(session, list).rows, 1);
  EXPECT_EQ((*session.findRecno<Lager>(listed.recno()))[Lager::filiale], 3);
  EXPECT_EQ((*session.findRecno<Lager>(customers.recno()))[Lager::filiale], 1);
}

TEST_F(Transfers, CountWhatIsListedAgainstTheStockAndBookBothBranches) {
  // Both branches hold the article under the same barcode, which lets the closing find the target
  // row.
  const auto source = article(30000001, 1, 3, 6051111);
  const auto target = article(30000001, 2, 5, 6051111);
  const TransferList list{goods, 1, 2};

  // The barcode and the article number lead to the same list row. With 2 of 3 pieces listed, 2
  // more would make 4 and are refused, while 1 more makes 3 and fits; the list then shows one row
  // with 3 pieces.
  addToTransfer(session, list, "6051111", 2);
  EXPECT_EQ(refusalOf([&] { addToTransfer(session, list, "30000001", 2); }), "Stückzahl nicht mehr vorrätig!");
  addToTransfer(session, list, "30000001", 1);
  ASSERT_EQ(openTransfers(session, goods, 1).size(), 1u);
  EXPECT_EQ(openTransfers(session, goods, 1)[0].rows, 1);
  EXPECT_EQ(openTransfers(session, goods, 1)[0].pieces, 3);

  // Asking for 5 off a row of 3 stops at 0 and does not go negative. The article can be listed
  // again afterwards: 3, less 1, plus 1 gives the 3 pieces booked below, so the source goes from 3
  // to 0 and the target from 5 to 8.
  takeOffTransfer(session, list, "30000001", 5);
  EXPECT_TRUE(transferRows(session, list).empty()) << "a row at 0 leaves the list";
  addToTransfer(session, list, "30000001", 3);
  takeOffTransfer(session, list, "30000001", 1);
  EXPECT_EQ(transferRows(session, list)[0].value(TransferFields::trans_stk).toInt(), 2);
  addToTransfer(session, list, "30000001", 1);

  closeTransfer(session, list);
  EXPECT_EQ((*session.findRecno<Artikel>(source.recno()))[Artikel::bestand], 0);
  EXPECT_EQ((*session.findRecno<Artikel>(target.recno()))[Artikel::bestand], 8);
  EXPECT_EQ((*session.findRecno<Artikel>(target.recno()))[Artikel::zu_dat], today());
}

TEST_F(Transfers, FindTheTargetOfAnArticleWithoutBarcodeByItsDescription) {
  // Without a barcode, "Kette" in branch 2 is found by its name although its number differs: 1 + 2
  // = 3 pieces. The "Etui" row in the same branch must not be taken.
  article(30000005, 1, 4, 0, "Kette");
  article(30000006, 2, 9, 0, "Etui");
  const auto alike = article(30000007, 2, 1, 0, "Kette");
  addToTransfer(session, {goods, 1, 2}, "30000005", 2);
  closeTransfer(session, {goods, 1, 2});
  EXPECT_EQ((*session.findRecno<Artikel>(alike.recno()))[Artikel::bestand], 3);

  // Branch 4 has no matching article, so the closing adds a row there under the source's number,
  // with just the transferred piece.
  addToTransfer(session, {goods, 1, 4}, "30000005", 1);
  closeTransfer(session, {goods, 1, 4});
  const auto added = session.find<Artikel>(Artikel::filiale == 4);
  ASSERT_TRUE(added);
  EXPECT_EQ((*added)[Artikel::bestand], 1);
  EXPECT_EQ((*added)[Artikel::art_nr], 30000005);

  // 10042 lies above customerTargets (500), so the target is a customer. The source falls from its
  // last piece to 0, and no stock row is added for the customer.
  addToTransfer(session, {goods, 1, 10042}, "30000005", 1);
  closeTransfer(session, {goods, 1, 10042});
  EXPECT_EQ(
      session.find<Artikel>(Artikel::art_nr == 30000005 && Artikel::filiale == 1)->value(Artikel::bestand).toInt(), 0)
      << "a customer lowers the source";
  // The two rows are the source in branch 1 and the one added in branch 4; branch 2 keeps its own
  // number.
  EXPECT_EQ(session.rows<Artikel>(Artikel::art_nr == 30000005).count(), 2);
}

TEST_F(Transfers, StopAtAMissingSourceRowAndNumberOnlyWhatWasClosed) {
  article(30000001, 1, 2);
  const auto gone = article(30000002, 1, 2);
  const TransferList list{goods, 1, 2};
  addToTransfer(session, list, "30000001", 1);
  addToTransfer(session, list, "30000002", 1);
  // The row has to vanish after the listing, since addToTransfer refuses what is not in stock.
  session.remove(gone);

  // Rows are closed in the order of entry: 30000001 is booked and archived, then the missing
  // 30000002 stops the run and stays on the open list.
  const TransferClosing closing = closeTransfer(session, list);
  EXPECT_EQ(closing.rows, 1);
  EXPECT_EQ(closing.notFound, QStringList{"30000002"});
  EXPECT_EQ(transferRows(session, list).size(), 1u);
  EXPECT_EQ(closedRows(goods).size(), 1u);

  // The list now starts with the missing row, so nothing is closed. Unlike an empty list this is
  // no refusal: the result comes back with 0 rows and no number.
  const auto other = closeTransfer(session, {goods, 1, 2});
  EXPECT_EQ(other.rows, 0);
  EXPECT_TRUE(other.number.isEmpty()) << "no number without rows";
}

TEST_F(Transfers, TakeADeviceOnlyFromItsOwnBranch) {
  const Stock& devices = stockOf(StockKind::HearingAids);
  session.insert(Row<Hggeraet>{Hggeraet::lg_nr.to(7001), Hggeraet::hg_nr.to("SN12345"), Hggeraet::filiale.to(2)});
  EXPECT_THAT(refusalOf([&] {
                // The shorter entry "SN123" finds the device "SN12345". It stands in branch 2, so
                // branch 1 cannot list it, and the message names where it is.
                addToTransfer(session, {devices, 1, 3}, "SN123");
              }).toStdString(),
              testing::HasSubstr("in der Filiale 2 gefunden"));
  addToTransfer(session, {devices, 2, 3}, "SN123");
  // Entered by its lg_nr this time, and for another target, the device is still recognised as
  // listed.
  EXPECT_EQ(refusalOf([&] {
              addToTransfer(session, {devices, 2, 4}, "7001");
            }),
            "Lagernummer wurde bereits in den Transfer aufgenommen");
  const auto first = closeTransfer(session, {devices, 2, 3});
  EXPECT_EQ(session.find<Hggeraet>(Hggeraet::lg_nr == 7001)->value(Hggeraet::filiale).toInt(), 3);

  // A frame list of the same branch follows the device list, to show that the kinds of stock share
  // the branch's delivery-note numbers.
  frame(10000009, 2);
  addToTransfer(session, {frames, 2, 3}, "10000009");
  const auto second = closeTransfer(session, {frames, 2, 3});
  EXPECT_EQ(second.number.toLongLong(), first.number.toLongLong() + 1) << "one sequence for the branch";
}

}  // namespace
}  // namespace stock
