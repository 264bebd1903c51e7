#include "data/tables/stock/etlager.h"
#include "data/tables/stock/lager.h"
#include "driver/window_test.h"
#include "frame/contracts/stock.h"
#include "frame/windows.h"

namespace {

using StockListsWalk = WindowTest;

/// From the stock desk's further functions: a frame goes to another branch, its label is printed and filed, and the
/// next frame goes back to its supplier.
TEST_F(StockListsWalk, TransferLabelAndReturnFromTheStockDesk) {
  const Screen desk = open(windows::wHauptFormLager, {StockKind::Frames});

  user.willChoose({"Transfer Lieferscheine"});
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
  session.rows<Etlager>().update({Etlager::markiert.to(false)});
  session.rows<Etlager>(Etlager::art_nr == (*queued)[Etlager::art_nr]).update({Etlager::markiert.to(true)});
  user.willChoose({"Etiketten Übersicht"});
  desk.click("weitere");
  const Screen labels(findWindow("wEtiketten"));
  labels.choose("optAlle", "Alle");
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

}  // namespace
