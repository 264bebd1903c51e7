#include "data/database.h"
#include "data/tables/stock/artikel.h"
#include "data/tables/stock/inventur.h"
#include "data/tables/stock/lager.h"
#include "driver/window_test.h"
#include "frame/contracts/stock.h"

namespace stock {
namespace {

using CountWindow = WindowTest;

TEST_F(CountWindow, CountsFramesAndClosesTheCount) {
  const Screen window = open(windows::inventurneu, {StockKind::Frames});
  window.click("cmdNeueInventur");
  const auto entry = session.find<Inventur>(Inventur::nlagerart == 1);
  ASSERT_TRUE(entry);
  EXPECT_EQ((*entry)[Inventur::inventur], QString("Inventur Fil01 %1 01 /lager").arg(today().year()));
  EXPECT_TRUE(session.database().table(QString("lagerinventur%1Fil0101").arg(today().year())));

  window.type("txtArtikelnummer", "10000001", Qt::Key_Return);
  EXPECT_EQ(window.grid("grdInventList").column("Art.Nr."), QStringList{"10000001"});
  EXPECT_THAT(window.texts().toStdString(), testing::HasSubstr("inventiert: 1 Stk."));
  window.type("txtArtikelnummer", "10000001", Qt::Key_Return);
  EXPECT_THAT(user.told(), HasText("Artikel wurde bereits aufgenommen!"));

  window.choose("opgSchwundorinventur", "noch nicht inventiert");
  user.willAnswer("Anzeigen");
  window.click("cmdDruck");
  EXPECT_THAT(printed().toStdString(), testing::HasSubstr("10000002"));

  user.willAnswer("Ja");
  window.click("cmdOpenInventur");
  const QString told = user.told();
  EXPECT_THAT(told, HasText("% Schwund"));
  EXPECT_THAT(told, HasText("Inventur wurde abgeschlossen!"));
  const auto closed = session.find<Inventur>(Inventur::nlagerart == 1);
  EXPECT_EQ((*closed)[Inventur::enddat], today());
  EXPECT_EQ((*closed)[Inventur::invstk], 1);
  EXPECT_FALSE(session.find<Lager>(Lager::art_nr == 10000002 && Lager::filiale == 1 && Lager::vk_datum.isEmpty()));
  EXPECT_TRUE(session.find<Lager>(Lager::art_nr == 10000001));
}

TEST_F(CountWindow, AddsAndTakesQuantities) {
  const Screen window = open(windows::inventurneu, {StockKind::Merchandise});
  window.click("cmdNeueInventur");
  window.type("spiAnzahl", "2");
  window.type("txtArtikelnummer", "30000001", Qt::Key_Return);
  window.type("spiAnzahl", "2");
  window.type("txtArtikelnummer", "30000001", Qt::Key_Return);
  EXPECT_EQ(window.grid("grdInventList").cell("Inventur"), "4");
  EXPECT_EQ(window.grid("grdInventList").cell("Schwund"), "20");
  window.choose("opgInOrAus", "aus Inventur entfernen");
  window.type("txtArtikelnummer", "30000001", Qt::Key_Return);
  EXPECT_EQ(window.grid("grdInventList").cell("Inventur"), "3");
  window.type("txtArtikelnummer", "39999999", Qt::Key_Return);
  EXPECT_THAT(user.told(), HasText("der Inventurliste gefunden!"));
}

}  // namespace
}  // namespace stock
