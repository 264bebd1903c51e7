/*
 * Drives the count window through its controls, as a user would, and compares the grids, messages
 * and printed lists with what the session finds in the database. A test begins a count, enters
 * article numbers ended by Return, and in several cases closes the count and opens the window
 * again to see its closed state. Answers to questions are laid ready before the click that raises
 * them, and messages and prints are fetched afterwards. The tests share the shop data of the
 * fixture, so expected figures such as a shrinkage of 16 rest on what that data holds.
 */
#include <QFileInfo>

#include "core/dates.h"
#include "core/shop_folders.h"
#include "data/database.h"
#include "data/tables/stock/artikel.h"
#include "data/tables/stock/inventur.h"
#include "data/tables/stock/lager.h"
#include "driver/window_test.h"
#include "frame/contracts/stock.h"
#include "stock/counts/rules/stock_counts.h"
#include "stock/counts/windows/failure_sound.h"

namespace stock {
namespace {

// The helper leaves 10000002 uncounted, so the tests built on it have one frame in the count and
// at least one missing from it.
class CountWindow : public WindowTest {
 protected:
  /// Counts 10000001 of the frames, closes the count and opens the window again on it.
  Screen frameCountClosedWithOneCounted() {
    // The count is begun, filled and closed in a first window. The screen returned comes from a
    // second opening, because the tests need the window as it presents itself for a count that is
    // already closed.
    const Screen counting = open(windows::inventurneu, {StockKind::Frames});
    counting.click("cmdNeueInventur");
    counting.type("txtArtikelnummer", "10000001", Qt::Key_Return);
    user.willAnswer("Ja");
    counting.click("cmdOpenInventur");
    user.told();
    return open(windows::inventurneu, {StockKind::Frames});
  }
};

TEST_F(CountWindow, CountsFramesAndClosesTheCount) {
  const Screen window = open(windows::inventurneu, {StockKind::Frames});
  // The branch is fixed but must not be blank: a disabled box still showing its prompt would leave
  // the count without a branch.
  EXPECT_FALSE(window.isEnabled("comboFiliale"));
  EXPECT_NE(window.text("comboFiliale"), "Filiale wählen!") << "the own branch is chosen";
  window.click("cmdNeueInventur");
  const auto entry = session.find<Inventur>(Inventur::nlagerart == 1);
  ASSERT_TRUE(entry);
  // The register's text and the table's name are built from the same parts: year, branch 01 and
  // running number 01. In the table name the last two run together as Fil0101.
  EXPECT_EQ((*entry)[Inventur::inventur], QString("Inventur Fil01 %1 01 /lager").arg(today().year()));
  EXPECT_TRUE(session.database().table(QString("lagerinventur%1Fil0101").arg(today().year())));

  window.type("txtArtikelnummer", "10000001", Qt::Key_Return);
  EXPECT_EQ(window.grid("grdInventList").column("Art.Nr."), QStringList{"10000001"});
  EXPECT_THAT(window.texts().toStdString(), testing::HasSubstr("inventiert: 1 Stk."));
  EXPECT_EQ(window.grid("grdInventur").column("Stück"), QStringList{"1"}) << "as the status line counts";
  EXPECT_EQ(window.grid("grdInventur").column("Summe"), QStringList{"53,00"});
  // The frames expected number 17: one counted leaves 16 missing, and the second one further down
  // leaves 15.
  EXPECT_EQ(window.grid("grdInventur").column("Schwund"), QStringList{"16"});
  window.picture("inventur-offen");
  // A frame is a single piece, so the same number a second time is refused instead of raising the
  // count to 2.
  window.type("txtArtikelnummer", "10000001", Qt::Key_Return);
  EXPECT_THAT(user.told(), HasText("Artikel wurde bereits aufgenommen!"));
  EXPECT_TRUE(programFolder().hasFile(failureSoundName));
  // The register row follows each piece counted at once, and each taken out again: its view is told, so that it
  // shows the new figures without a click.
  const QAbstractItemModel* registerRows = window.grid("grdInventur")->model();
  // Either signal will do, a reset or changed data, so the test does not tie the window to one way
  // of refreshing its model.
  int shown = 0;
  // Serves as the context of both connections. It is declared after the counter and so destroyed
  // before it, which cuts the connections while the counter they refer to still exists.
  const QObject listening;
  QObject::connect(registerRows, &QAbstractItemModel::modelReset, &listening, [&] { ++shown; });
  QObject::connect(registerRows, &QAbstractItemModel::dataChanged, &listening, [&] { ++shown; });
  window.type("txtArtikelnummer", "10000002", Qt::Key_Return);
  EXPECT_GT(shown, 0);
  EXPECT_EQ(window.grid("grdInventur").column("Stück"), QStringList{"2"});
  EXPECT_EQ(window.grid("grdInventur").column("Schwund"), QStringList{"15"});
  // The choice holds for the entries that follow, so it has to be set back afterwards. Taking
  // 10000002 out again brings the pieces from 2 to 1 and makes it a missing frame for the rest of
  // the test.
  window.choose("opgInOrAus", "aus Inventur entfernen");
  window.type("txtArtikelnummer", "10000002", Qt::Key_Return);
  EXPECT_EQ(window.grid("grdInventur").column("Stück"), QStringList{"1"});
  window.choose("opgInOrAus", "in Inventur aufnehmen");

  // 10000002 was counted and taken out again, so it must be back among the frames not yet counted
  // and appear on their print.
  window.choose("opgSchwundorinventur", "noch nicht inventiert");
  user.willAnswer("Anzeigen");
  window.click("cmdDruck");
  EXPECT_THAT(printed().toStdString(), testing::HasSubstr("10000002"));

  user.willAnswer("Ja");
  window.click("cmdOpenInventur");
  // Shrinkage and confirmation come in one text, which is fetched once and then checked for both
  // parts.
  const QString told = user.told();
  EXPECT_THAT(told, HasText("% Schwund"));
  EXPECT_THAT(told, HasText("Inventur wurde abgeschlossen!"));
  const auto closed = session.find<Inventur>(Inventur::nlagerart == 1);
  // Closing writes the end date and the counted pieces into the register row: one piece, since the
  // second was taken out.
  EXPECT_EQ((*closed)[Inventur::enddat], today());
  EXPECT_EQ((*closed)[Inventur::invstk], 1);
  // The empty sales date confines the search to unsold frames. The missing one must be gone from
  // branch 1, while the counted one below stays.
  EXPECT_FALSE(session.find<Lager>(Lager::art_nr == 10000002 && Lager::filiale == 1 && Lager::vk_datum.isEmpty()));
  EXPECT_TRUE(session.find<Lager>(Lager::art_nr == 10000001));
}

TEST_F(CountWindow, WritesAClosedCountDownAndPrintsItsLists) {
  const Screen window = frameCountClosedWithOneCounted();
  // The purchase year is read from the stock instead of being written here, so the years typed
  // below stay right when the shop data changes.
  const int year = session.find<Lager>(Lager::art_nr == 10000001)->value(Lager::ek_datum).toDate().year();
  window.click("cmdAbwerten");
  // The local screen hides the fixture's method of the same name, hence the explicit this.
  const Screen writeDown = this->window("abwert");
  EXPECT_EQ(
      writeDown.text("tsheadlinelabel1"),
      QString("Abwerten · Fassungslager · Inventur Fil01 %1 01 · per %2").arg(today().year()).arg(formatDate(today())))
      << "in the shop's words, not the stock table's";
  writeDown.picture("abwerten-kopf");
  // With the year before the purchase year nothing is written down. With the purchase year itself
  // it is one article, the counted frame; the missing one is not in the count.
  writeDown.type("txtJahr", QString::number(year - 1));
  writeDown.click("cmdAbwerten");
  EXPECT_THAT(user.told(), HasText("0 Artikel wurden um 20,00 % abgewertet."));
  writeDown.type("txtJahr", QString::number(year));
  writeDown.click("cmdAbwerten");
  EXPECT_THAT(user.told(), HasText("1 Artikel wurden um 20,00 % abgewertet."));
  EXPECT_EQ(writeDown.grid("grdAbwerten").choose("10000001").cell("abgewertet"), "38,16") << "47,70 less 20 %";
  // A new percentage starts from the 47,70 again, not from the value already written down: 47,70
  // less 10 % is 42,93, whereas 38,16 less 10 % would be 34,34.
  writeDown.grid("grdAbwerten").type("Abw. %", "10");
  EXPECT_EQ(writeDown.grid("grdAbwerten").cell("abgewertet"), "42,93");
  // Back to 20 %, because the summary printed below is checked for 38,16.
  writeDown.grid("grdAbwerten").type("Abw. %", "20");
  writeDown.close();
  user.willAnswer("Anzeigen");
  window.click("cmdAufstellung");
  const QString summary = printed();
  EXPECT_THAT(summary, HasText(QString::number(year)));
  EXPECT_THAT(summary, HasText("38,16")) << "47,70 less 20 %";
  user.willAnswer("Anzeigen");
  window.click("cmdInvList");
  const QString countList = printed();
  EXPECT_THAT(countList, HasText("10000001"));
  // The name in the register ends in /lager, which must not reach the paper.
  EXPECT_THAT(countList, testing::Not(HasText("/lager")));
  user.willAnswer("Anzeigen");
  // The shrinkage list names the frame that the helper left uncounted.
  window.click("cmdSchwund");
  EXPECT_THAT(printed(), HasText("10000002"));
}

TEST_F(CountWindow, MovesTheDatesOfAnOpenCountAndOpensAClosedOneAgain) {
  const int year = today().year();
  const Screen window = open(windows::inventurneu, {StockKind::Frames});
  window.click("cmdNeueInventur");
  // While the count is open its end date cannot be typed; closing sets it. Once closed the field
  // is editable, since emptying it is the way to open the count again.
  EXPECT_FALSE(window.isEditable("txtenddat"));
  window.type("txtperdat", QString("15.06.%1").arg(year));
  EXPECT_EQ(session.find<Inventur>(Inventur::nlagerart == 1)->value(Inventur::perdat), QDate(year, 6, 15));
  // A count must keep a beginning. The empty entry is answered with a message, and the register
  // still holds today, the date given when the count began.
  window.type("txtbegindat", "");
  EXPECT_THAT(user.told(), HasText("Bitte den Beginn der Inventur eingeben!"));
  EXPECT_EQ(session.find<Inventur>(Inventur::nlagerart == 1)->value(Inventur::begindat), today());
  window.type("txtArtikelnummer", "10000001", Qt::Key_Return);
  user.willAnswer("Ja");
  window.click("cmdOpenInventur");
  user.told();

  const Screen closed = open(windows::inventurneu, {StockKind::Frames});
  EXPECT_FALSE(closed.isEditable("txtbegindat"));
  EXPECT_FALSE(closed.isVisible("cmdOpenInventur"));
  // Emptying the end date takes effect in the register at once and leaves the reference date as it
  // was. It does not undo the closing: frames taken out of the stock as missing do not come back.
  closed.type("txtenddat", "");
  const auto reopened = session.find<Inventur>(Inventur::nlagerart == 1);
  EXPECT_FALSE((*reopened)[Inventur::enddat].isValid());
  EXPECT_EQ((*reopened)[Inventur::perdat], QDate(year, 6, 15));
  EXPECT_FALSE(session.find<Lager>(Lager::art_nr == 10000002)) << "the missing frame stays out of the stock";
  // With the count open again the window offers to go on with it instead of beginning another, and
  // going on shows what was counted before.
  EXPECT_FALSE(closed.isVisible("cmdNeueInventur"));
  EXPECT_EQ(closed.text("cmdOpenInventur"), "Inventur bearbeiten");
  closed.click("cmdOpenInventur");
  EXPECT_EQ(closed.grid("grdInventList").column("Art.Nr."), QStringList{"10000001"});

  // The end date is put into the register directly, to get a count closed on the last day of the
  // previous year. Its end date can no longer be edited, so it cannot be opened again by emptying
  // the field.
  Row<Inventur> entry = *session.find<Inventur>(Inventur::nlagerart == 1);
  entry.setValue(Inventur::enddat, QDate(year - 1, 12, 31));
  session.update(entry);
  const Screen lastYear = open(windows::inventurneu, {StockKind::Frames});
  EXPECT_FALSE(lastYear.isEditable("txtenddat"));
}

TEST_F(CountWindow, ListsConsignmentGoodsOfAClosedCountOnlyWhenAskedFor) {
  // The mark has to be on the frame before it is counted, because a frame's row enters the count's
  // table only at that moment.
  Row<Lager> frame = *session.find<Lager>(Lager::art_nr == 10000001);
  frame.setValue(Lager::komorstw, "kom");
  session.update(frame);
  const Screen window = frameCountClosedWithOneCounted();
  user.willAnswer("Anzeigen");
  window.click("cmdInvList");
  EXPECT_THAT(printed(), testing::Not(HasText("10000001")));
  window.tick("chkkommission");
  user.willAnswer("Anzeigen");
  window.click("cmdInvList");
  const QString countList = printed();
  EXPECT_THAT(countList, HasText("10000001"));
  EXPECT_THAT(countList, testing::Not(HasText("/lager")));
  // Quantity counts do not offer the choice at all.
  EXPECT_FALSE(open(windows::inventurneu, {StockKind::Merchandise}).isVisible("chkkommission"));
}

TEST_F(CountWindow, AddsAndTakesQuantities) {
  const Screen window = open(windows::inventurneu, {StockKind::Merchandise});
  window.click("cmdNeueInventur");
  window.type("spiAnzahl", "2");
  window.type("txtArtikelnummer", "30000001", Qt::Key_Return);
  // The quantity has to be typed again, as it falls back to 1 after an entry: 2 and 2 make 4, and
  // the removal below, without a quantity, takes one and leaves 3.
  window.type("spiAnzahl", "2");
  window.type("txtArtikelnummer", "30000001", Qt::Key_Return);
  EXPECT_EQ(window.grid("grdInventList").cell("Inventur"), "4");
  // 24 are on hand, so 4 counted leave 20 missing, and the 10 typed into the grid later leave 14.
  EXPECT_EQ(window.grid("grdInventList").cell("Schwund"), "20");
  window.choose("opgInOrAus", "aus Inventur entfernen");
  window.type("txtArtikelnummer", "30000001", Qt::Key_Return);
  EXPECT_EQ(window.grid("grdInventList").cell("Inventur"), "3");
  window.type("txtArtikelnummer", "39999999", Qt::Key_Return);
  // The message has a line break before these words, so just its second line is compared.
  EXPECT_THAT(user.told(), HasText("der Inventurliste gefunden!"));

  window.click("cmdBearbeiten");
  EXPECT_EQ(window.text("cmdBearbeiten"), "fertig");
  // A figure typed into the grid is the new total and replaces the 3; it is not added to them.
  window.grid("grdInventList").choose("30000001").type("Inventur", "10");
  EXPECT_EQ(window.grid("grdInventList").cell("Schwund"), "14");
  const TablePtr table = session.database().table(QString("artikelinventur%1Fil0101").arg(today().year()));
  // The count's table is read with the field names of the stock table. The shrinkage is a field
  // that comes from CountedQuantity.
  const auto stored = session.rows<Artikel>(table, Artikel::art_nr == 30000001).first();
  EXPECT_EQ(stored->value(Artikel::inventur).toInt(), 10);
  EXPECT_EQ(stored->value(CountedQuantity::schwund).toInt(), 14);
}

TEST_F(CountWindow, FiltersAndPrintsTheArticlesOfAQuantityCountForRecountingAndSumsThemByGroup) {
  // Counted in full, six over, four short, none on hand; of two groups.
  const struct {
    qint64 number;
    int onHand, counted;
    const char* group;
  } goods[] = {
      {30000901, 2, 2, "Etuis"}, {30000902, 1, 7, "Etuis"}, {30000903, 5, 1, "Ketten"}, {30000904, 0, 0, "Ketten"}};
  // The articles must be in the stock before the count begins, because beginning a quantity count
  // copies the branch's articles into its table.
  for (const auto& article : goods)
    session.insert(Row<Artikel>{Artikel::art_nr.to(article.number), Artikel::filiale.to(1),
                                Artikel::bestand.to(article.onHand), Artikel::gruppe.to(article.group),
                                Artikel::zu_dat.to(QDate(2026, 3, 1)), Artikel::artikel.to("Zubehör")});
  const Screen window = open(windows::inventurneu, {StockKind::Merchandise});
  window.click("cmdNeueInventur");
  for (const auto& article : goods) {
    // 30000904 is left alone, so it appears below as an article that nobody entered.
    if (article.counted == 0) continue;
    window.type("spiAnzahl", QString::number(article.counted));
    window.type("txtArtikelnummer", QString::number(article.number), Qt::Key_Return);
  }
  // The shop data has goods of its own, so the list is cut down to the numbers made here, in the
  // order the grid shows them.
  const auto listed = [&] {
    QStringList ours;
    for (const QString& number : window.grid("grdInventList").column("art_nr"))
      if (number.startsWith("300009")) ours << number;
    return ours.join(' ');
  };
  EXPECT_FALSE(window.isVisible("opgBestandNull")) << "the filter belongs to the list of all articles";
  window.choose("opgSchwundorinventur", "alle Artikel");
  EXPECT_EQ(listed(), "30000901 30000902 30000903 30000904");
  // On hand less counted gives 0, -6, 4 and 0 for the four. A surplus counts as a difference too,
  // so 30000902 is listed beside 30000903.
  window.choose("opgBestandNull", "Schwund <> 0");
  EXPECT_EQ(listed(), "30000902 30000903");
  window.picture("inventur-mengen-schwund");
  user.willAnswer("Anzeigen");
  window.click("cmdDruck");
  const QString recount = printed();
  EXPECT_THAT(recount, HasText("30000903"));
  // The print is narrower than the grid: 30000902, six over, stands in the grid under this filter
  // but is not on the recount list.
  for (const char* left : {"30000901", "30000902", "30000904"}) EXPECT_THAT(recount, testing::Not(HasText(left)));
  window.choose("opgBestandNull", "Bestand > 0");
  EXPECT_EQ(listed(), "30000901 30000902 30000903");
  window.choose("opgBestandNull", "Alle");
  EXPECT_EQ(listed(), "30000901 30000902 30000903 30000904");
  user.willAnswer("Anzeigen");
  window.click("cmdDruck");
  EXPECT_THAT(printed(), HasText("30000904"));

  // Two answers are laid ready, where closing a frame count needs one.
  user.willAnswer("Ja");
  user.willAnswer("Nein");
  window.click("cmdOpenInventur");
  user.told();
  const Screen closed = open(windows::inventurneu, {StockKind::Merchandise});
  user.willAnswer("Anzeigen");
  closed.click("cmdAufstellung");
  const QString summary = printed();
  // Goods are summed by group, so both groups must appear under their heading.
  EXPECT_THAT(summary, HasText("Warengruppe"));
  EXPECT_THAT(summary, HasText("Etuis"));
  EXPECT_THAT(summary, HasText("Ketten"));
}

// A total typed into the grid is stored only while the count's table still holds the figure that
// the grid shows.
TEST_F(CountWindow, StoresATypedQuantityOverTheOneShownAndNoneOverOneChangedMeanwhile) {
  const Screen window = open(windows::inventurneu, {StockKind::Merchandise});
  window.click("cmdNeueInventur");
  window.type("txtArtikelnummer", "30000001", Qt::Key_Return);
  window.click("cmdBearbeiten");
  window.grid("grdInventList").choose("30000001").type("Inventur", "10");
  window.grid("grdInventList").type("Inventur", "12");
  const TablePtr table = session.database().table(QString("artikelinventur%1Fil0101").arg(today().year()));
  // Reads the stored figure, not the grid's cell, so that the two can differ in the test.
  const auto counted = [&] {
    return session.rows<Artikel>(table, Artikel::art_nr == 30000001).first()->value(Artikel::inventur).toInt();
  };
  EXPECT_EQ(counted(), 12) << "the second one stands over what the first stored";
  EXPECT_TRUE(user.told().isEmpty());

  // Another workstation scans one more piece; a total typed over the 12 that the grid still shows stores nothing.
  const auto entry = session.rows<Inventur>(Inventur::nlagerart == int(StockKind::Merchandise)).last();
  // Goes past the window: the table now holds 12 + 1 = 13 while the grid still shows 12. The last
  // argument is false for adding and true for taking out.
  countQuantity(session, openCount(session, *entry), "30000001", 1, false);
  window.grid("grdInventList").type("Inventur", "11");
  EXPECT_THAT(user.told(), HasText("Es wurde nichts gespeichert"));
  EXPECT_EQ(counted(), 13);
  // After the refusal the grid shows the stored figure, so the next total is typed over the right
  // one.
  EXPECT_EQ(window.grid("grdInventList").cell("Inventur"), "13");
}

TEST_F(CountWindow, MendsThePricesOfAClosedCount) {
  const Screen window = frameCountClosedWithOneCounted();
  // The menu entry is chosen in advance, since the right click below opens the menu.
  user.willChoose({"Inventurdaten bearbeiten"});
  window.rightClick("tsheadlinelabel1");
  EXPECT_FALSE(window.isVisible("txtArtikelnummer"));
  window.click("cmdBearbeiten");
  window.grid("grdInventList").choose("10000001").type("Netto-EK", "30");
  // The new price is looked up in the count's own table, where a closed count keeps its figures.
  const TablePtr table = session.database().table(QString("lagerinventur%1Fil0101").arg(today().year()));
  EXPECT_EQ(session.rows<Lager>(table, Lager::art_nr == 10000001).first()->value(Lager::nettoek).toDecimal(), 30);
}

}  // namespace
}  // namespace stock
