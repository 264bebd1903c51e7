/*
 * Drives the transfer window for both ways of counting: a frame, which is listed once, and a
 * quantity article with a number of pieces. Each test gives its steps to user.inDialog first and
 * then opens the window with DoForm for one kind of stock. The results are checked in the window's
 * grids and in the stock rows that the closing has booked.
 */
#include "data/tables/stock/artikel.h"
#include "data/tables/stock/lager.h"
#include "data/tables/stock/list_fields.h"
#include "driver/window_test.h"
#include "frame/contracts/stock.h"
#include "frame/windows.h"
#include "stock/transfers/rules/transfer_lists.h"

namespace stock {
namespace {

using TransferWindow = WindowTest;

TEST_F(TransferWindow, ListsAFrameOnceAndClosesItsDeliveryNote) {
  user.inDialog("wtransferneu", [&](Screen window) {
    window.choose("comboFilialen", "Wels");
    window.type("txtArtikelnummer", "10000001", Qt::Key_Return);
    EXPECT_EQ(window.grid("lstTransfer").rows().size(), 1);
    window.type("txtArtikelnummer", "10000001", Qt::Key_Return);
    EXPECT_THAT(user.told(), HasText("Lagernummer wurde bereits in den Transfer aufgenommen"));
    // The refused second entry has not raised the count.
    EXPECT_EQ(window.grid("lstAktiv").cell("Anzahl"), "Stk. 1");

    window.click("cmdAbschluss");
    EXPECT_THAT(user.told(), HasText("als Lieferschein"));
    // "Wels" is branch 2, so the closing has moved the frame there.
    EXPECT_EQ(session.find<Lager>(Lager::art_nr == 10000001)->value(Lager::filiale).toInt(), 2);
    EXPECT_TRUE(window.grid("lstAktiv").rows().isEmpty());

    window.click("cmdEditClosed");
    const Screen closed(findWindow("TransferClosed"));
    EXPECT_EQ(closed.grid("grdLieferscheine").rows().size(), 1);
    EXPECT_EQ(closed.grid("grdPositionen").column("Art.Nr."), QStringList{"10000001"});
    // The answer is queued before the print button is clicked, because the question comes up
    // during that click.
    user.willAnswer("Anzeigen");
    closed.click("Lieferschein drucken");
    EXPECT_THAT(printed().toStdString(), testing::HasSubstr("10000001"));
    closed.close();
    window.close();
  });
  DoForm(windows::transferneu, {StockKind::Frames});
}

TEST_F(TransferWindow, ShowsTheArticlesAndPiecesOfAQuantityList) {
  user.inDialog("wtransferneu", [&](Screen window) {
    window.choose("comboFilialen", "Wels");
    // The pieces are typed first, since Return in the article field lists the entry at once.
    window.type("txtartikelstk", "3");
    window.type("txtArtikelnummer", "30000001", Qt::Key_Return);
    // One article with three pieces; a frame list shows a single count instead.
    EXPECT_EQ(window.grid("lstAktiv").cell("Anzahl"), "Artikel/Stk. 1 / 3");
    // Read after the listing and before the closing, so the target's gain of 3 can be checked
    // whatever its stock was.
    const qint64 before =
        session.find<Artikel>(Artikel::art_nr == 30000001 && Artikel::filiale == 2)->value(Artikel::bestand).toInt();
    window.click("cmdAbschluss");
    EXPECT_EQ(
        session.find<Artikel>(Artikel::art_nr == 30000001 && Artikel::filiale == 1)->value(Artikel::bestand).toInt(),
        21);
    EXPECT_EQ(
        session.find<Artikel>(Artikel::art_nr == 30000001 && Artikel::filiale == 2)->value(Artikel::bestand).toInt(),
        before + 3);
    window.close();
  });
  DoForm(windows::transferneu, {StockKind::Merchandise});
}

}  // namespace
}  // namespace stock
