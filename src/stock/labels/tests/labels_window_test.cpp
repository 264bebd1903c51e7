/*
 * Drives the label window from the outside: opens it for frames, clicks its buttons with prepared
 * answers, then looks at the table, the print job or the files written. The fixture leaves one
 * marked entry, 10000001, as the known target. Answers must be queued in the order in which the
 * window asks its questions. A separate test checks the cell tints.
 */
#include "core/files.h"
#include "core/ini_file.h"
#include "core/paths.h"
#include "core/settings.h"
#include "data/tables/stock/etlager.h"
#include "data/tables/stock/lager.h"
#include "driver/rights.h"
#include "driver/window_test.h"
#include "frame/contracts/stock.h"
#include "stock/labels/windows/label_columns.h"
#include "stock/rules/labels.h"
#include "support/folders.h"
#include "support/independent_readers.h"

namespace stock {
namespace {

class LabelsWindow : public WindowTest {
 protected:
  // The queued entry has to come out marked; the others are unmarked so that the count of marked
  // labels is 1.
  LabelsWindow() {
    queueLabel(session, *session.find<Lager>(Lager::art_nr == 10000001));
    session.rows<Etlager>(Etlager::art_nr != 10000001).update({Etlager::markiert.to(false)});
  }
};

TEST_F(LabelsWindow, PrintsFromTheChosenRowFilesAndBringsBack) {
  const Screen window = open(windows::etiketten, {StockKind::Frames});
  EXPECT_THAT(window.texts().toStdString(), testing::HasSubstr("markierte Etiketten: 1"));
  window.type("txtZeile", "3");
  // The first answer sends the sheet to the printer, the second agrees to file what was printed.
  user.willAnswer("Drucken");
  user.willAnswer("Ja");
  window.click("cmdDruck");
  ASSERT_EQ(user.printers.jobs.size(), 1u);
  EXPECT_THAT(user.printers.jobs[0].text.toStdString(), testing::HasSubstr("10000001"));
  const auto label = session.find<Etlager>(Etlager::art_nr == 10000001);
  EXPECT_EQ((*label)[Etlager::status], "S");

  window.choose("optStatus", "abgelegte Etiketten");
  // Filing cleared the mark, so the entry must be ticked again before it can be brought back.
  window.grid("grdEtiketten").choose("10000001").click("✓");
  window.click("cmdMarkRestore");
  EXPECT_EQ(session.find<Etlager>(Etlager::art_nr == 10000001)->value(Etlager::status).toText(), "O");
}

// The shop that asks it lets only those who see purchase prices file labels by hand; after a print nobody is asked.
TEST_F(LabelsWindow, FilesByHandWhereTheShopAsksTheRightToSeePurchasePricesOnlyForWhoeverHoldsIt) {
  oSettings.ClientToCode = "PELMORA";
  askRight("bonitat");
  const Screen window = open(windows::etiketten, {StockKind::Frames});
  const auto status = [this] { return session.find<Etlager>(Etlager::art_nr == 10000001)->value(Etlager::status); };
  // The right is asked at the click, not on opening the window; a cancelled login leaves the entry
  // open.
  willCancelLogin(user);
  window.click("cmdMarkDelete");
  EXPECT_EQ(status(), "O");
  willLogIn(user);
  window.click("cmdMarkDelete");
  EXPECT_EQ(status(), "S");
}

TEST_F(LabelsWindow, HandsTheLabelsToThePrinterOrTheDaemon) {
  const QTemporaryDir folder;
  // A value above 0 sends frame labels to the label printer instead of sheets. The port is a plain
  // file here, so the bytes sent can be read back.
  oSettings.PTouchFS = 1;
  oSettings.TouchPrinterName = "2";
  oSettings.TouchPrinterPort = folder.filePath("drucker");
  const Screen window = open(windows::etiketten, {StockKind::Frames});
  user.willAnswer("Ja");
  // Declining to file keeps the entry open and marked for the next print.
  user.willAnswer("Nein");
  window.click("cmdDruck");
  const QByteArray sent = readFile(folder.filePath("drucker"));
  EXPECT_TRUE(sent.startsWith("O\r\nN\r\nD5\r\n"));
  EXPECT_EQ(readFile(workstationPath("label.txt")), sent);

  // The window reads these settings at each print, so it need not be opened again.
  oSettings.TouchPrinterName = "4";
  oSettings.PTouchEti = folder.path() + "/";
  user.willAnswer("Ja");
  user.willAnswer("Nein");
  window.click("cmdDruck");
  EXPECT_EQ(iniFileAt(folder.filePath("ptdaemon.ini")).value("Defaults", "TodoStatus"), "1");
  const QStringList copied = dbaseLines(folder.filePath("etlager.dbf"));
  // One line of field names and one record: unmarked entries are not copied. It asserts because
  // the next lines index the list.
  ASSERT_EQ(copied.size(), 2);
  EXPECT_TRUE(copied[0].startsWith("STATUS|MARKIERT|FILIALE|ART_NR")) << copied[0].toStdString();
  EXPECT_TRUE(copied[1].startsWith("O|T|1|10000001|")) << copied[1].toStdString();

  // The daemon has not printed them yet: a new hand-over would replace them, so it waits.
  const QByteArray waiting = readFile(folder.filePath("etlager.dbf"));
  // One answer is enough, since the refusal comes before the question about filing.
  user.willAnswer("Ja");
  window.click("cmdDruck");
  EXPECT_THAT(user.told(), HasText("noch nicht gedruckt"));
  EXPECT_EQ(readFile(folder.filePath("etlager.dbf")), waiting);
  // Plays the daemon's part: with the status back at 0 the next hand-over is accepted.
  iniFileAt(folder.filePath("ptdaemon.ini")).write("Defaults", "TodoStatus", "0");
  user.willAnswer("Ja");
  user.willAnswer("Nein");
  window.click("cmdDruck");
  EXPECT_EQ(iniFileAt(folder.filePath("ptdaemon.ini")).value("Defaults", "TodoStatus"), "1");
}

TEST(LabelTints, FollowTheSubKindAndGiveABoundTheUpperTint) {
  struct Case {
    LabelQueueKind queue;
    qint64 number;
    QColor tint;
  };
  // The numbers sit around the bounds: 39999999 still has the lower tint, 40000000 the next one.
  // QColor() is an invalid colour and stands for no tint.
  for (const Case& c : std::vector<Case>{{LabelQueueKind::Frames, 10000001, {223, 223, 255}},
                                         {LabelQueueKind::Frames, 20000000, {255, 255, 221}},
                                         {LabelQueueKind::Merchandise, 39999999, {255, 215, 196}},
                                         {LabelQueueKind::Merchandise, 40000000, {219, 219, 185}},
                                         {LabelQueueKind::Merchandise, 70000000, {204, 247, 223}},
                                         {LabelQueueKind::Jewellery, 49999999, {227, 254, 171}},
                                         {LabelQueueKind::Jewellery, 50000000, {255, 217, 254}},
                                         {LabelQueueKind::HearingAids, 10000001, QColor()}})
    EXPECT_EQ(labelTint(c.queue, c.number), c.tint) << c.number;
}

}  // namespace
}  // namespace stock
