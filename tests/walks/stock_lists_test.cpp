/*
 * Checks the stock desk's label, transfer and return functions by working in their windows and
 * reading the stock and label tables afterwards. Most steps queue a menu choice on `user`, click
 * "weitere" and then work in the window that opens. The label tests first bring the marks or the
 * whole label table into a known state, because counts and print jobs depend on what is marked
 * there. Stock numbers are literals from the sample shop.
 */
#include "data/tables/stock/etartikel.h"
#include "data/tables/stock/etlager.h"
#include "data/tables/stock/lager.h"
#include "driver/window_test.h"
#include "frame/contracts/desktop.h"
#include "frame/contracts/stock.h"
#include "frame/windows.h"

namespace {

using StockListsWalk = WindowTest;

/// From the stock desk's further functions: a frame goes to another branch, its label is printed and filed, and the
/// next frame goes back to its supplier.
TEST_F(StockListsWalk, TransferLabelAndReturnFromTheStockDesk) {
  const Screen desk = open(windows::wHauptFormLager, {StockKind::Frames});

  user.willChoose({"Transfer Lieferscheine"});
  // Menu choice and dialog handler are both queued before "weitere", because that one click runs
  // the transfer to its end. Return submits the typed number before the transfer is completed.
  user.inDialog("wtransferneu", [&](Screen transfer) {
    transfer.choose("comboFilialen", "Wels");
    transfer.type("txtArtikelnummer", "10000001", Qt::Key_Return);
    transfer.click("cmdAbschluss");
    transfer.close();
  });
  desk.click("weitere");
  EXPECT_EQ(session.find<Lager>(Lager::art_nr == 10000001)->value(Lager::filiale).toInt(), 2);

  desk.click("Etikett");
  const auto queued = session.rows<Etlager>().last();
  ASSERT_TRUE(queued);
  // All marks are cleared and only the label just queued is marked again, so that the print below
  // makes exactly one job, for this frame.
  session.rows<Etlager>().update({Etlager::markiert.to(false)});
  session.rows<Etlager>(Etlager::art_nr == (*queued)[Etlager::art_nr]).update({Etlager::markiert.to(true)});
  user.willChoose({"Etiketten Übersicht"});
  desk.click("weitere");
  const Screen labels(findWindow("wEtiketten"));
  labels.choose("optAlle", "Alle");
  // Two questions follow the click on cmdDruck, and the answers are given in the order they are
  // queued.
  user.willAnswer("Drucken");
  user.willAnswer("Ja");
  labels.click("cmdDruck");
  ASSERT_EQ(user.printers.jobs.size(), 1u);
  EXPECT_THAT(user.printers.jobs[0].text, HasText(QString::number((*queued)[Etlager::art_nr])));
  labels.close();

  user.willChoose({"Retouren"});
  user.inDialog("wretourneu", [&](Screen returns) {
    returns.type("txtArtikelnummer", "10000002", Qt::Key_Return);
    returns.click("cmdAbschluss");
    returns.close();
  });
  desk.click("weitere");
  EXPECT_EQ(session.find<Lager>(Lager::art_nr == 10000002)->value(Lager::retour).toDate(), today());
  EXPECT_THAT(user.told(), HasText("als Lieferschein"));
}

/// A frame taken out of a spectacle order with a new label waits, marked, in the label list of the stock desk.
TEST_F(StockListsWalk, AFrameTakenOutOfAnOrderWaitsMarkedForItsLabel) {
  // Starting without marks makes the count of 1 at the end mean this frame alone.
  session.rows<Etlager>().update({Etlager::markiert.to(false)});
  const Screen desktop = open(windows::desktop, {100020});
  oDesktop()->newOrder(OrderKind::Spectacles);
  settle();
  const Screen page = desktop.within("pageAuftrag");
  desktop.click("cmdaufedit");
  page.type("fassg_1", "10000002");
  // The frame is entered and editing finished before the context menu is used, so the removal acts
  // on a frame the order already holds.
  desktop.click("cmdaufedit");
  user.willChoose({"Entfernen, mit neuem Etikett"});
  page.rightClick("fassg_1");
  desktop.close();

  const Screen desk = open(windows::wHauptFormLager, {StockKind::Frames});
  user.willChoose({"Etiketten Übersicht"});
  desk.click("weitere");
  const Screen labels(findWindow("wEtiketten"));
  // The rows are joined with line breaks, so the multiline option is needed for ^ to match at the
  // start of each row: the mark x, then the number.
  EXPECT_TRUE(labels.grid("grdEtiketten")
                  .rows()
                  .join("\n")
                  .contains(QRegularExpression("^x\\|10000002\\|", QRegularExpression::MultilineOption)));
  EXPECT_THAT(labels.texts().toStdString(), testing::HasSubstr("markierte Etiketten: 1"));
}

/// "GS" lists the shop's own goods of every branch, and an entry without a count prints one label and then holds 1.
TEST_F(StockListsWalk, TheShopGoodsRangeListsOnlyOwnBarcodes) {
  // With the table emptied, two entries remain that differ only in number and barcode. The range
  // keeps 30000001 with its barcode beginning 605 and drops 30000002, which begins with 400.
  session.rows<Etartikel>().remove();
  for (const auto& [number, barcode] : {std::pair{30000001, 605000000017}, {30000002, 400000000012}})
    session.insert(Row<Etartikel>{Etartikel::art_nr.to(number), Etartikel::filiale.to(1), Etartikel::status.to("O"),
                                  Etartikel::markiert.to(true), Etartikel::barcode.to(barcode),
                                  Etartikel::etiketten.to(0), Etartikel::bez.to("Etui")});
  const Screen desk = open(windows::wHauptFormLager, {StockKind::Merchandise});
  user.willChoose({"Etiketten Übersicht"});
  desk.click("weitere");
  const Screen labels(findWindow("wEtiketten"));
  labels.choose("optAlle", "GS");
  EXPECT_EQ(labels.grid("grdEtiketten").column("Art.Nr."), QStringList{"30000001"});
  user.willAnswer("Drucken");
  user.willAnswer("Nein");
  labels.click("cmdDruck");
  ASSERT_EQ(user.printers.jobs.size(), 1u);
  EXPECT_EQ(session.find<Etartikel>(Etartikel::art_nr == 30000001)->value(Etartikel::etiketten).toInt(), 1);
}

}  // namespace
