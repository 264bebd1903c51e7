/*
 * Checks the printers' command blocks and the ways they reach a port, without a printer.
 * `frameLabel`, `goodsLabel` and `setup` build the input, and most tests pass it straight to
 * `labelBlock`. The tests of `printLabelRows` insert rows into the session and read them back,
 * with a recorder or a pseudo-terminal as the receiver. For the P-touch printer a recording
 * document notes the calls in order.
 */
#include "stock/labels/rules/label_printer.h"

#include <fcntl.h>
#include <unistd.h>

#include "core/error.h"
#include "core/files.h"
#include "core/messages.h"
#include "data/tables/stock/etartikel.h"
#include "data/tables/stock/etlager.h"
#include "data/tables/stock/etsulag.h"
#include "platform/waiting.h"
#include "shop/test_shop.h"

namespace stock {
namespace {

using namespace std::chrono_literals;
using LabelPrinter = ShopTest;

// Maker and sub-brand are longer than their places on the label, so the expected texts show the
// cut: "DANUBIA" and "Wachau" become "DANUWach".
Row<Etlager> frameLabel(qint64 number = 6051234, qint64 branch = 1, bool marked = true) {
  return {Etlager::art_nr.to(number),
          Etlager::filiale.to(branch),
          Etlager::markiert.to(marked),
          Etlager::firm_nam.to("DANUBIA"),
          Etlager::unfirm_nam.to("Wachau"),
          Etlager::fa_grosse.to("52/18"),
          Etlager::fa_modell.to("Melk 2"),
          Etlager::fa_farbe.to("braun"),
          Etlager::fa_vk_prei.to(Decimal(159)),
          Etlager::schiffer.to("BK"),
          Etlager::ek_datum.to(QDate(2026, 3, 9))};
}

// `count` goes into `etiketten`, which decides how many copies are printed and whether the row is
// printed at all.
Row<Etartikel> goodsLabel(int count) {
  return {Etartikel::art_nr.to(605001),     Etartikel::filiale.to(1),       Etartikel::markiert.to(true),
          Etartikel::handler.to("ALPIN"),   Etartikel::gruppe.to("Etuis"),  Etartikel::artikel.to("Etui Leder"),
          Etartikel::vk_preis.to(12.5_dec), Etartikel::etiketten.to(count), Etartikel::zu_dat.to(QDate(2026, 11, 2))};
}

// The code word has ten different letters and no digits, so no replaced character is replaced a
// second time.
LabelSetup setup(LabelModel model, QString port = "LPT1") {
  return {.model = model, .port = std::move(port), .codeWord = "ZELTOMARKB", .branch = 1};
}

QByteArray crlf(const QStringList& lines) { return toWindows1252(lines.join("\r\n") + "\r\n"); }

TEST_F(LabelPrinter, WritesTheEpl2BlockOfAFrame) {
  auto eltron = setup(LabelModel::Eltron2742);
  // The margin moves every x and no y: the bars from 550 to 560, the reference from 545 to 555,
  // the mark from 902 to 912.
  eltron.leftMargin = 10;
  // The reference joins number, `schiffer` and the date as year and month: 9 March 2026 gives
  // 2603.
  EXPECT_EQ(
      labelBlock(eltron, LabelQueueKind::Frames, frameLabel(), LabelRoad::File),
      crlf({"O", "N", "D5", "S1", "l8,1,049", "oRE", "Q120,30", "q1280", "B560,12,0,2,3,6,40,N,\"6051234\"",
            "A555,62,0,1,1,1,N,\"6051234*BK2603\"", "A798,0,0,2,1,1,N,\"DANUWach 52/18\"",
            "A798,25,0,2,1,1,N,\"Melk 2   braun\"", "A798,60,0,2,1,1,N,\"159,00\"", "A912,66,0,2,1,1,N,\"Õ\"", "P1"}));
  // Goods take their date from `zu_dat`, here 2611. With no `schiffer` set, the date follows the
  // asterisk directly.
  EXPECT_TRUE(
      labelBlock(eltron, LabelQueueKind::Merchandise, goodsLabel(1), LabelRoad::File)
          .contains(
              "\"605001*2611\"\r\nA798,0,0,2,1,1,N,\"ALPIEtui          1\"\r\nA798,25,0,2,1,1,N,\"Etui Led Etuis\""));
}

TEST_F(LabelPrinter, PlacesEachModelsLinesByQueueAndRoad) {
  // Many of the fragments run across a line break, which checks the order of two commands along
  // with their positions.
  const struct {
    LabelModel model;
    LabelQueueKind queue;
    LabelRoad road;
    const char* holds;
  } cases[]{
      {LabelModel::TLP2844, LabelQueueKind::Frames, LabelRoad::File, "q1280\r\nB360,4,0,2,2,5,40,N"},
      {LabelModel::TLP2844, LabelQueueKind::Frames, LabelRoad::File, "A570,51,0,2,1,1,N,\"159,00\"\r\nA662,51,0,2"},
      {LabelModel::Zebra3842, LabelQueueKind::Frames, LabelRoad::File, "A810,63,0,2,1,1,N,\"159,00\"\r\nA920,60,"},
      {LabelModel::Zebra3842, LabelQueueKind::Jewellery, LabelRoad::File, "A810,63,0,2,1,1,N,\"0,00\"\r\nA920,66,"},
      {LabelModel::Zebra3842, LabelQueueKind::Jewellery, LabelRoad::Serial, "A800,63,"},
      {LabelModel::EasyCoderC4, LabelQueueKind::Frames, LabelRoad::File, "\r\n\r\nN\r\nD8\r\nj110\r\nON\r\nB160,0,"},
      {LabelModel::EasyCoderC4, LabelQueueKind::Frames, LabelRoad::File, "A360,50,0,1,1,2,N,\"\xD5\"\r\nA380,50,"},
      {LabelModel::EasyCoderC4x, LabelQueueKind::Frames, LabelRoad::File, "A840,55,0,1,1,2,N,\"EUR\"\r\nA885,55,"},
      {LabelModel::EasyCoderC4x, LabelQueueKind::Frames, LabelRoad::Serial, "A544,60,0,1,1,1,N"},
      {LabelModel::EasyCoderC4x, LabelQueueKind::Merchandise, LabelRoad::Serial, "A810,27,0,2,1,1,N"},
      {LabelModel::EasyCoderC4x, LabelQueueKind::Merchandise, LabelRoad::Serial, "A840,55,0,1,1,1,N,\"EUR\""},
      {LabelModel::EasyCoderC4x, LabelQueueKind::Merchandise, LabelRoad::File, "A810,27,0,1,1,1,N"},
  };
  // Has no price, hence the "0,00" expected in the jewellery case.
  const Row<Etsulag> jewel{Etsulag::art_nr.to(123), Etsulag::filiale.to(1), Etsulag::markiert.to(true)};
  for (const auto& c : cases) {
    const Record row = c.queue == LabelQueueKind::Frames      ? Record(frameLabel())
                       : c.queue == LabelQueueKind::Jewellery ? Record(jewel)
                                                              : Record(goodsLabel(1));
    const QByteArray block = labelBlock(setup(c.model), c.queue, row, c.road);
    EXPECT_TRUE(block.contains(c.holds)) << char(c.model) << " " << int(c.road) << "\n" << block.toStdString();
  }
  // The other EPL2 models send "Q120,30"; this one must leave it out.
  EXPECT_FALSE(
      labelBlock(setup(LabelModel::TLP2844), LabelQueueKind::Frames, frameLabel(), LabelRoad::File).contains("Q120"));
  // One blank line on the serial road, against the two in the file case above.
  EXPECT_TRUE(labelBlock(setup(LabelModel::EasyCoderC4), LabelQueueKind::Frames, frameLabel(), LabelRoad::Serial)
                  .startsWith("\r\nN\r\n"));
  auto swiss = setup(LabelModel::Eltron2742);
  swiss.currencyMark = false;
  // 0xD5 is the mark's byte in Windows-1252; with the mark switched off it must not occur anywhere
  // in the block.
  EXPECT_FALSE(labelBlock(swiss, LabelQueueKind::Frames, frameLabel(), LabelRoad::File).contains("\xD5"));
  EXPECT_TRUE(labelBlock(setup(LabelModel::S300), LabelQueueKind::Jewellery, jewel, LabelRoad::Serial).isEmpty());
  // The queue alone decides here: hearing aids give an empty block whatever row is passed.
  EXPECT_TRUE(labelBlock(setup(LabelModel::Eltron2742), LabelQueueKind::HearingAids, jewel, LabelRoad::File).isEmpty());
}

TEST_F(LabelPrinter, CodesThePurchaseDateForTimroButNotOnTheZebra) {
  // 0 takes the tenth character: "2403" becomes "24J3", "B4J3", "B4JC" and finally "BDJC".
  EXPECT_EQ(makeEkDateSchiffer("2403", "ABCDEFGHIJ"), "BDJC");
  // 0 and 6 lie beyond the three characters and vanish, which leaves 2 as B and 3 as C.
  EXPECT_EQ(makeEkDateSchiffer("2603", "ABC"), "BC") << "digits without a character are dropped";
  EXPECT_EQ(makeEkDateSchiffer("12", "2A"), "AA") << "each step works on the one before";
  auto timro = setup(LabelModel::Eltron2742);
  timro.timro = true;
  // With "ZELTOMARKB" the date 2603 reads E, M, B, L. The frame's `schiffer`, the coded price, is
  // left out.
  EXPECT_TRUE(labelBlock(timro, LabelQueueKind::Frames, frameLabel(), LabelRoad::File).contains("\"6051234*EMBL\""));
  // The same firm on the Zebra3842 gets the ordinary reference again.
  timro.model = LabelModel::Zebra3842;
  EXPECT_TRUE(labelBlock(timro, LabelQueueKind::Frames, frameLabel(), LabelRoad::File).contains("\"6051234*BK2603\""));
  auto undated = frameLabel();
  undated.setValue(Etlager::ek_datum, QDate());
  // Without a purchase date the reference ends in "000" instead of four digits.
  EXPECT_TRUE(labelBlock(timro, LabelQueueKind::Frames, undated, LabelRoad::File).contains("\"6051234*BK000\""));
}

TEST_F(LabelPrinter, KeepsQuotesAndCommandsInTheDataFromBreakingTheLabel) {
  auto row = frameLabel();
  // Six characters before escaping. The expected text has three blanks after them, as for "Melk
  // 2": the column is filled first and the escapes come later.
  row.setValue(Etlager::fa_modell, "Ro\"s\\a");
  const QByteArray epl = labelBlock(setup(LabelModel::Eltron2742), LabelQueueKind::Frames, row, LabelRoad::File);
  EXPECT_TRUE(epl.contains("\"Ro\\\"s\\\\a   braun\"")) << epl.toStdString();
  // The field is cut to six characters, which drops the "A", and trimming takes the tab at the
  // end. The caret and the tilde then become blanks.
  row.setValue(Etlager::fa_modell, "^xz~J\tA");
  const QByteArray zpl = labelBlock(setup(LabelModel::S300), LabelQueueKind::Frames, row, LabelRoad::Serial);
  // The one "^xz" left is the block's own end; a second from the data would end the label early.
  EXPECT_EQ(zpl.count("^xz"), 1);
  EXPECT_TRUE(zpl.contains("^ad^fd xz J braun^fs")) << zpl.toStdString();
}

TEST_F(LabelPrinter, WritesFifteenZplLinesForTheS300) {
  // Ten digits, to show that the barcode stops at eight while the text carries the full number.
  auto row = frameLabel(1234567890);
  const QByteArray zpl = labelBlock(setup(LabelModel::S300), LabelQueueKind::Frames, row, LabelRoad::Serial);
  EXPECT_EQ(zpl, crlf({"^xa", "^fo300,30^by2", "^BY2,2.5,10", "^B2n,30,n,n,n", "^fd12345678^fs", "", "^fo300,70",
                       "^ad^fd1234567890BK   ^fs", "^fo480,25", "^ad^fdDANUWach52/18^fs", "^fo480,45",
                       "^ad^fdMelk 2 braun^fs", "^fo490,71", "^ad^fdEUR 159,00^fs", "^xz"}));
}

TEST_F(LabelPrinter, FileRoadWritesBothFilesAndHandsOverOnlyWhatItPrinted) {
  const auto own = session.insert(frameLabel());
  // This row belongs to another branch and the next is unmarked; neither may be printed or
  // reported.
  session.insert(frameLabel(6050001, 2));
  session.insert(frameLabel(6050002, 1, false));
  const auto goods = session.insert(goodsLabel(3));
  // Marked and of the right branch, but with a count of 0, so it must not appear in the result.
  session.insert(goodsLabel(0));
  const QTemporaryDir folder;
  QStringList sentTo;
  QByteArray sent;
  // Collects what goes to the port and fails the test if the serial road is taken.
  const LabelOutput recorder{
      .toPort = [&](const QString& port, const QByteArray& bytes) { sentTo << port, sent += bytes; },
      .toSerialPort = [&](const QString&, const QByteArray&) { ADD_FAILURE(); }};

  const auto frames = printLabelRows(setup(LabelModel::Eltron2742, "LPT1"), LabelQueueKind::Frames,
                                     session.rows<Etlager>().records(), *Folder::at(folder.path()), recorder);
  EXPECT_EQ(frames, std::vector<qint64>{own.recno()});
  EXPECT_EQ(readFile(folder.filePath("label.bat")), "copy label.txt LPT1\r\n");
  // The file in the folder and the bytes sent to the port must be the same.
  EXPECT_EQ(readFile(folder.filePath("label.txt")), sent);
  EXPECT_EQ(sent.count("P1\r\n"), 1);
  EXPECT_EQ(sentTo, QStringList{"LPT1"});

  sent.clear();
  // A path as the port is not a serial device, so the labels go by file.
  const auto labels = printLabelRows(setup(LabelModel::TLP2844, "C:\\drucker"), LabelQueueKind::Merchandise,
                                     session.rows<Etartikel>().records(), *Folder::at(folder.path()), recorder);
  // Three copies, yet the record number is answered once.
  EXPECT_EQ(labels, std::vector<qint64>{goods.recno()});
  EXPECT_EQ(sent.count("P1\r\n"), 3) << "each label of the count is a whole block";

  // The row is marked and of the right branch, so this refusal comes from the missing layout and
  // not from an empty selection.
  EXPECT_THROW(printLabelRows(setup(LabelModel::S300), LabelQueueKind::Jewellery,
                              {Row<Etsulag>{Etsulag::filiale.to(1), Etsulag::markiert.to(true)}},
                              *Folder::at(folder.path()), recorder),
               Refusal);
  EXPECT_THROW(
      printLabelRows(setup(LabelModel::PTouchDX), LabelQueueKind::Frames, {own}, *Folder::at(folder.path()), recorder),
      Refusal);
}

TEST_F(LabelPrinter, SerialRoadSendsLabelByLabel) {
  // Lower case and numbers of two digits count as serial ports; names that merely begin with "C"
  // do not.
  EXPECT_EQ(setup(LabelModel::Eltron2742, "com3").road(), LabelRoad::Serial);
  EXPECT_EQ(setup(LabelModel::Eltron2742, "COM10").road(), LabelRoad::Serial);
  EXPECT_EQ(setup(LabelModel::Eltron2742, "C:\\label").road(), LabelRoad::File);
  EXPECT_EQ(setup(LabelModel::Eltron2742, "Canon").road(), LabelRoad::File);
  // The S300 is serial whatever its port says.
  EXPECT_EQ(setup(LabelModel::S300, "LPT1").road(), LabelRoad::Serial);

  // A pseudo-terminal takes the place of the serial device. `O_NONBLOCK` lets `read` return at
  // once when nothing has arrived, which the polling below relies on.
  const int terminal = posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK);
  // The other end cannot be opened before it is unlocked, so this must come before printing.
  ASSERT_EQ(unlockpt(terminal), 0);
  const QString port = ptsname(terminal);
  session.insert(goodsLabel(2));
  auto output = printerOutput();
  // Leaves out the half second between labels, which would only slow the test.
  output.pause = 0ms;
  const QTemporaryDir folder;
  printLabelRows(setup(LabelModel::S300, port), LabelQueueKind::Merchandise, session.rows<Etartikel>().records(),
                 *Folder::at(folder.path()), output);
  QByteArray received;
  // The bytes may arrive in pieces, so they are gathered until both labels have ended, for at most
  // 20 seconds.
  waitUntil(
      [&] {
        char buffer[512];
        // Ends at 0 or at -1, the answer when there is nothing to read for now.
        for (ssize_t count; (count = read(terminal, buffer, sizeof buffer)) > 0;) received.append(buffer, count);
        return received.count("^xz") == 2;
      },
      20s);
  close(terminal);
  EXPECT_EQ(received.count("^xa"), 2);
  // Two labels of fifteen lines, each line with its own line end.
  EXPECT_EQ(received.count("\r\n"), 30);
  // The serial road leaves no files behind.
  EXPECT_FALSE(QFile::exists(folder.filePath("label.txt")));
}

// Keeps names, texts and prints in a single list, so a test can compare their order as well as
// their content.
class RecordingPTouch : public PTouchDocument {
 public:
  bool opens = true;
  QStringList calls;
  // The call is noted before the answer, so a failed attempt is recorded too.
  bool Open(const QString& file) override { return calls << "Open " + file, opens; }
  int GetTextIndex(const QString& object) override { return calls << object, int(calls.size()); }
  void SetText(int, const QString& text) override { calls << text; }
  void DoPrint(int option, const QString& value) override { calls << QString("DoPrint %1 %2").arg(option).arg(value); }
};

TEST_F(LabelPrinter, FillsThePTouchTemplateAndReportsAMissingOne) {
  RecordingPTouch ptouch;
  auto undated = frameLabel(605123);
  undated.setValue(Etlager::ek_datum, QDate());
  printPTouch(ptouch, "preis.lbx", LabelQueueKind::Frames, {undated});
  // Twelve entries make up one label: the opening, five objects with their texts, and the print.
  EXPECT_EQ(ptouch.calls.mid(0, 12),
            (QStringList{"Open preis.lbx", "Barcode", "605123", "art_nr", "605123/ 000/BK    ", "Fassung01",
                         "DANUWachMelk 2", "Fassung02", "52/18 braun", "Preis", "€ 159,00", "DoPrint 0 0"}));
  EXPECT_EQ(ptouch.calls.count("DoPrint 0 0"), 1) << "a frames print takes the frame rows";
  // The template now fails to open, which must surface as an Error instead of a silent print of
  // nothing.
  ptouch.opens = false;
  EXPECT_THROW(printPTouch(ptouch, "fehlt.lbx", LabelQueueKind::Frames, {undated}), Error);
  // The machine's own component opens no template either, so it has to fail in the same way.
  EXPECT_THROW(printPTouch(*ptouchDocument(), "preis.lbx", LabelQueueKind::Frames, {undated}), Error);
}

}  // namespace
}  // namespace stock
