/*
 * Drives the protocol window through its widgets and checks both the screen and the stored rows.
 * Each test opens the window on one customer's contact lens order, picks a node in the tree by its
 * text, types or clicks, and mostly ends by storing or closing. The node texts come from the tree
 * and line builders, so a change of labels or column widths there shows up here as a node that is
 * not found.
 */
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTreeWidget>

#include "contactlenses/control/windows/eye_graphic.h"
#include "core/dates.h"
#include "core/files.h"
#include "core/ini_file.h"
#include "core/paths.h"
#include "data/tables/contactlenses/prtanpass.h"
#include "data/tables/contactlenses/prtanpday.h"
#include "data/tables/contactlenses/prtkontrl.h"
#include "data/tables/contactlenses/prtnachk.h"
#include "data/tables/contactlenses/prtpic.h"
#include "data/tables/customers/prtanam.h"
#include "data/tables/customers/prtanamday.h"
#include "data/tables/optics/prtrefday.h"
#include "data/tables/optics/prtrefrak.h"
#include "data/tables/stock/clager.h"
#include "desktop/shell/tests/desktop_test.h"
#include "support/folders.h"

namespace desktop {
namespace {

class CareBrowser : public ShellTest {
 protected:
  // Article number of the lens that the stock tests type in; its count is read for branch 1.
  static constexpr qint64 stockLens = 60000001;

  // The window opens after the base has set up, and tests that insert rows later must rebuild the
  // tree to see them.
  void SetUp() override {
    ShellTest::SetUp();
    screen = open(windows::protokollezorkin, {huber, lenses});
  }

  /// Clicks the first node whose text holds `text`.
  void choose(const QString& text) const {
    auto& tree = screen.get<QTreeWidget>("oleTree");
    // Searches all levels, so a text may match a protocol, one of its lines or an order. No match
    // gives a null item and fails the assertion instead of crashing.
    QTreeWidgetItem* item = tree.findItems(text, Qt::MatchContains | Qt::MatchRecursive).value(0);
    ASSERT_TRUE(item) << text.toStdString();
    // Selecting is what makes the window show the protocol; settling lets the pending events run
    // before a test reads the page.
    tree.setCurrentItem(item);
    settle();
  }

  /// Rebuilds the tree with all protocols.
  void showAll() const {
    // The tabs follow the TreeView values, where Orders is 0 and All is 6.
    screen.get<QTabBar>("PgfTreeview").setCurrentIndex(6);
    settle();
  }

  qint64 inStock() const {
    // Reads the row afresh each time, so two calls around a click show what was booked between
    // them.
    return session.find<Clager>(Clager::art_nr == stockLens && Clager::filiale == 1).value()[Clager::bestand];
  }
};

TEST_F(CareBrowser, AFittingTakesAStockLensThatIsBookedOnceWhenTheWindowStores) {
  choose("ANPASSUNG");
  EXPECT_TRUE(screen.isVisible("txtArt_nr_r"));
  // The tests compare with this count, not with a fixed number, so they do not depend on the stock
  // in the test data.
  const qint64 before = inStock();
  screen.type("txtArt_nr_r", QString::number(stockLens));
  EXPECT_EQ(screen.text("txtBez_r"), "Lentica Month");
  EXPECT_EQ(screen.text("txtMat_r"), "Silikon-Hydrogel");
  EXPECT_EQ(inStock(), before) << "Nothing is booked before the window stores.";
  settle();
  EXPECT_TRUE(screen.hasFocus("txtStk_l")) << "The input goes on to the left lens.";
  // Emptying the field drops the pending booking and typing the number again adds it once more.
  // Were the first one kept, the stock would fall by two.
  screen.type("txtArt_nr_r", "");
  screen.type("txtArt_nr_r", QString::number(stockLens));
  screen.click("speichern");
  EXPECT_EQ(inStock(), before - 1) << "The session's one piece, once.";
  EXPECT_EQ(session.find<Prtanpday>(Prtanpday::anpday_nr == "1").value()[Prtanpday::art_nr_r], stockLens);
  // After storing, the number typed equals the one in the table, and PendingStock books nothing
  // for it.
  choose("ANPASSUNG");
  screen.type("txtArt_nr_r", QString::number(stockLens));
  screen.click("speichern");
  EXPECT_EQ(inStock(), before - 1) << "The stored number books nothing again.";

  // The internal and external remarks share a place, so each choice must show one set and hide the
  // other.
  screen.choose("opgExImp", "intern");
  EXPECT_TRUE(screen.isVisible("edtAnpbem"));
  EXPECT_FALSE(screen.isVisible("edtAnpbemEx"));
  screen.choose("opgExImp", "extern");
  EXPECT_FALSE(screen.isVisible("edtLanpbem"));
  EXPECT_TRUE(screen.isVisible("edtLanpbemEx"));
  screen.picture("care-fitting");
}

TEST_F(CareBrowser, ARepurchasePricesItsPiecesAndSumsBothEyes) {
  using N = Prtnachk;
  // Two pieces on the right and a left price of 30,00 are stored beforehand: the right price can
  // then be checked as a multiple, and the sum as 84,00 + 30,00 = 114,00.
  session.insert(Row<N>({N::lf_nr.to(lenses.lf_nr), N::kd_nr.to(huber), N::kaufdat.to(today()), N::stk_r.to(2),
                         N::pr_cl_l.to(Decimal(30)), N::bez_r.to("alt")}));
  showAll();
  choose("NACHKAUF");
  const qint64 before = inStock();
  screen.type("txtArt_nr_r", QString::number(stockLens));
  EXPECT_EQ(screen.text("txtPr_cl_r"), "84,00") << "Two pieces at 42,00.";
  EXPECT_EQ(screen.text("txtclsum"), "114,00");
  EXPECT_EQ(screen.text("txtBez_r"), "Lentica Month");
  // An unknown number must give a message and leave the left side as it was, so the booking below
  // concerns the right lens alone.
  screen.type("txtArt_nr_l", "123");
  EXPECT_THAT(user.told(), HasText("Artikelnummer wurde nicht gefunden!"));
  EXPECT_EQ(screen.text("txtPr_cl_l"), "30,00") << "The left lens keeps its values.";
  screen.click("speichern");
  // Two pieces leave the stock because the row has 2 on the right.
  EXPECT_EQ(inStock(), before - 2);
  const auto stored = session.rows<N>(N::kd_nr == huber).first().value();
  EXPECT_TRUE(stored[N::vomlager_r]);
  EXPECT_EQ(stored[N::pr_cl_r], Decimal(84));
  screen.picture("care-repurchase");
}

TEST_F(CareBrowser, AControlDrivesTheEyeGraphicWithTheRightEyeLeading) {
  choose("KONTROLLE");
  // Read before any typing, as the last check compares the table with it after closing.
  const Decimal stored = session.find<Prtkontrl>(Prtkontrl::kd_nr == huber).value()[Prtkontrl::ridspalte];
  auto* graphic = dynamic_cast<contactlenses::EyeGraphic*>(screen.widget()->findChild<QWidget*>("EyeGraphic"));
  ASSERT_TRUE(graphic);
  // Typing on the right only; both the left field and the left circle have to follow.
  screen.type("spiHornredm", "11,00");
  EXPECT_EQ(screen.text("spiHornlidm"), "11,00");
  EXPECT_DOUBLE_EQ(graphic->circle(Side::Right).width(), 11 * graphic->scale());
  EXPECT_DOUBLE_EQ(graphic->circle(Side::Left).width(), 11 * graphic->scale());
  // The size knob 13 pixels to the right at 13 pixels a millimetre: 156 pixels become 182, both corneas 14 mm.
  screen.type("spiHornredm", "12,00");
  // A fixed scale makes the pixel sums exact, and the cornea must be active for its size handle to
  // be the one that is grabbed.
  graphic->setScale(13);
  graphic->setActive(Side::Right, contactlenses::EyeElement::Cornea);
  const QRectF circle = graphic->circle(Side::Right);
  ASSERT_DOUBLE_EQ(circle.width(), 156);
  // The offset of 6 by 6 places the grab inside the handle; press has to answer true before the
  // drag means anything.
  const QPointF knob = graphic->handles(Side::Right).sizeHandle + QPointF(6, 6);
  ASSERT_TRUE(graphic->press(Side::Right, knob));
  graphic->move(Side::Right, knob + QPointF(13, 0));
  graphic->release(Side::Right);
  settle();
  EXPECT_DOUBLE_EQ(graphic->circle(Side::Right).width(), 182);
  EXPECT_EQ(screen.text("spiHornredm"), "14,00");
  EXPECT_EQ(screen.text("spiHornlidm"), "14,00");
  screen.type("spiRidspalte", "9");
  EXPECT_EQ(screen.text("spiLidspalte"), "9") << "Here the right lid aperture is taken for the left eye.";
  screen.picture("care-control");
  // The answer must be ready before the click, because closing with changes asks a question.
  user.willAnswer("Nein");
  screen.click("schließen");
  EXPECT_EQ(session.find<Prtkontrl>(Prtkontrl::kd_nr == huber).value()[Prtkontrl::ridspalte], stored)
      << "Closing without storing keeps the stored control.";
}

TEST_F(CareBrowser, TheEyesThatTheControlsPictureMovesAreStoredWithTheControl) {
  choose("KONTROLLE");
  auto* graphic = dynamic_cast<contactlenses::EyeGraphic*>(screen.widget()->findChild<QWidget*>("EyeGraphic"));
  ASSERT_TRUE(graphic);
  graphic->setActive(Side::Right, contactlenses::EyeElement::Cornea);
  // Grabbing the centre moves the eye, where grabbing the handle in the test before changed its
  // size.
  const QPointF grab = graphic->circle(Side::Right).center();
  ASSERT_TRUE(graphic->press(Side::Right, grab));
  graphic->move(Side::Right, grab + QPointF(-10, 5));
  graphic->release(Side::Right);
  settle();
  // Taken after the release, so these are the final positions. The table holds whole numbers,
  // which is why the comparison rounds.
  const QPointF right = graphic->eye(Side::Right).centre, left = graphic->eye(Side::Left).centre;
  screen.click("speichern");
  const Row<Prtkontrl> stored = session.find<Prtkontrl>(Prtkontrl::kd_nr == huber).value();
  EXPECT_EQ(stored[Prtkontrl::left_right], std::lround(right.x()));
  EXPECT_EQ(stored[Prtkontrl::top_right], std::lround(right.y()));
  EXPECT_EQ(stored[Prtkontrl::left_left], std::lround(left.x()));
  EXPECT_EQ(stored[Prtkontrl::top_left], std::lround(left.y()));
  EXPECT_NE(stored[Prtkontrl::top_right], 0) << "The positions count as stored when the control is shown again.";
}

TEST_F(CareBrowser, ARefractionWithoutAnOrderIsGivenTheChosenOrderFirst) {
  using R = Prtrefrak;
  // Order number 0 makes a refraction that belongs to no order, the one kind of protocol that the
  // tree still shows in that case.
  const qint64 refraction = session.insert(
      Row<R>({R::kd_nr.to(huber), R::lf_nr.to(0), R::wann.to(today()), R::auftrdate.to(today())}))[R::refrak_nr];
  // The entry gives the page something to show; its vertex distance is stored with a point and
  // must appear with a comma.
  session.insert(
      Row<Prtrefday>({Prtrefday::refrak_nr.to(refraction), Prtrefday::kd_nr.to(huber), Prtrefday::r_sph.to(Decimal(1)),
                      Prtrefday::r_hsa.to("12.00"), Prtrefday::wann.to(today())}));
  showAll();
  // The date of today is part of the node's label and picks the new refraction.
  choose(formatDate(today()));
  EXPECT_EQ(screen.text("txtR_sph"), "+1,00");
  EXPECT_EQ(screen.text("txtR_HSA"), "12,00") << "a vertex distance kept as text";
  // Set up before the click on "cmdEdit", which opens the dialog and waits for it. The handler
  // assigns the order, and only then can the refraction be edited and stored.
  user.inDialog("zuweisauftrag", [](Screen assign) {
    EXPECT_THAT(assign.grid("grdAuftraege").rows(), testing::Contains(HasText("1000001")));
    assign.grid("grdAuftraege").choose("1000001");
    assign.click("zuweisen");
  });
  screen.click("cmdEdit");
  screen.click("speichern");
  EXPECT_EQ(session.find<R>(R::refrak_nr == refraction).value()[R::lf_nr], lenses.lf_nr);
}

TEST_F(CareBrowser, ARefractionEntryWorksOutItsPrismAndTurnsItsCylinder) {
  // The spaces count: each code takes three places and a space, and the sphere is filled to six,
  // so "1,25" has two more in front.
  choose("R- Sub Fer Pho   1,25");
  ASSERT_EQ(screen.text("txtR_sph"), "+1,25");
  screen.type("txtR_pris", "3");
  EXPECT_EQ(screen.text("comboR_bas"), "Innen") << "A component gets the first base of its direction.";
  screen.type("txtR2_pris", "4");
  EXPECT_EQ(screen.text("comboR2_bas"), "Oben");
  // Components of 3 and 4 at right angles give the root of 9 + 16, which is 5; the angle, with
  // tangent 4/3, is 53 degrees when rounded.
  EXPECT_EQ(screen.text("txtRes_rpris"), "5,00");
  EXPECT_EQ(screen.text("txtRes_rax"), "53");
  EXPECT_TRUE(screen.text("txtRes_lpris").isEmpty() || screen.text("txtRes_lpris") == "0,00")
      << "The left eye without components is not worked out.";

  screen.choose("comboL_bas", "Aussen");
  EXPECT_TRUE(screen.hasFocus("txtL2_pris")) << "A chosen base moves on to the vertical component.";

  // Turning adds the cylinder to the sphere and reverses its sign: +1,25 with -0,50 becomes +0,75
  // with +0,50, and the axis moves by 90 degrees. The second click must lead back to the first
  // values.
  screen.click("cmdCyl");
  EXPECT_EQ(screen.text("txtPMus"), "+");
  EXPECT_EQ(screen.text("txtR_sph"), "+0,75");
  EXPECT_EQ(screen.text("txtR_cyl"), "+0,50");
  EXPECT_EQ(screen.text("txtR_ax"), "180");
  screen.click("cmdCyl");
  EXPECT_EQ(screen.text("txtPMus"), "-");
  EXPECT_EQ(screen.text("txtR_sph"), "+1,25");
  EXPECT_EQ(screen.text("txtR_cyl"), "-0,50");
  screen.picture("care-refraction");
}

TEST_F(CareBrowser, ARefractionIsForACodeThatTheListShowsWithItsText) {
  choose("R- Sub Fer Pho   1,25");
  auto& purpose = screen.get<QComboBox>("comboFer_naeh");
  ASSERT_EQ(purpose.model()->columnCount(), 2);
  // The first column holds the code and the second its text, so the search runs in column 0 and
  // the text is read from the same row.
  const QModelIndex reading = purpose.model()->match(purpose.model()->index(0, 0), Qt::DisplayRole, "Nähe").value(0);
  ASSERT_TRUE(reading.isValid());
  EXPECT_EQ(reading.siblingAtColumn(1).data().toString(), "Lesebrille");
  EXPECT_EQ(purpose.itemText(purpose.count() - 1), "") << "a blank row takes the value back";

  screen.choose("comboFer_naeh", "Nähe");
  EXPECT_TRUE(screen.hasFocus("comboRefMit"));
  EXPECT_EQ(screen.text("comboFer_naeh"), "Nähe");
  screen.click("speichern");
  const auto stored = session.rows<Prtrefday>().all();
  // Any row will do, as the table can hold other refraction entries besides the one edited here.
  EXPECT_TRUE(std::ranges::any_of(stored, [](const Record& row) { return row[Prtrefday::fer_naeh] == "Nähe"; }))
      << "the code is stored, not its text";
  screen.picture("care-refraction-purpose");
}

TEST_F(CareBrowser, AnAnamnesisListsOnlyItsAnsweredQuestions) {
  using A = Prtanamday;
  // One question has an answer and one has none; the grid must list exactly the first, which
  // ElementsAre checks along with the count.
  const QString key = session.insert(Row<Prtanam>(
      {Prtanam::kd_nr.to(huber), Prtanam::lf_nr.to(lenses.lf_nr), Prtanam::wann.to(today())}))[Prtanam::anam_nr];
  session.insert(Row<A>({A::anam_nr.to(key), A::kd_nr.to(huber), A::bez.to("Tragen Sie Linsen?"), A::bem_b.to("ja")}));
  session.insert(Row<A>({A::anam_nr.to(key), A::kd_nr.to(huber), A::bez.to("Unbeantwortet?")}));
  showAll();
  choose("ANAMNESE");
  EXPECT_THAT(screen.grid("grdAnam").column("Anamnesefragen"), testing::ElementsAre("Tragen Sie Linsen?"));
}

TEST_F(CareBrowser, TheWidthButtonLetsTheTreeAloneBesideAProtocolButNotBesideAnOrder) {
  choose("KONTROLLE");
  EXPECT_TRUE(screen.isVisible("pgfShowPrt"));
  // The first click hides the page beside a protocol, and the mode then lasts while other nodes
  // are chosen. An order shows its page all the same.
  screen.click("cmdNarrowWide");
  EXPECT_FALSE(screen.isVisible("pgfShowPrt"));
  choose("CL-Auftrag");
  EXPECT_TRUE(screen.isVisible("pgfShowPrt")) << "The order page shows in either mode.";
  EXPECT_TRUE(screen.isVisible("cmdNachkauf"));
  choose("BR-Auftrag - 100001");
  EXPECT_FALSE(screen.isVisible("cmdNachkauf")) << "A spectacle order offers anamnesis and refraction only.";
  EXPECT_TRUE(screen.isVisible("cmdRefraktion"));
  // Clicked while an order is shown, it still switches the mode back, which only the return to the
  // protocol makes visible.
  screen.click("cmdNarrowWide");
  choose("KONTROLLE");
  EXPECT_TRUE(screen.isVisible("pgfShowPrt"));
}

TEST_F(CareBrowser, ANewPictureOfTheControlIsPaintedAndListedLast) {
  QTemporaryDir programs;
  const QString paint = programs.path() + "/paint";
  // A script takes the place of the paint program. It is copied to a temporary folder and made
  // executable there, as the window starts it as a program.
  copyFile(sourcePath("tests/standins/paint.py"), paint);
  QFile::setPermissions(paint, QFile::permissions(paint) | QFileDevice::ExeOwner);
  // The path must be in the settings before the button is clicked.
  localIni().write("Protokol", "PaintPath", paint);
  choose("KONTROLLE");
  screen.page("Bilder, Kamera");
  screen.click("cmdGraphikNeuR");
  // Sorted by record number, so the picture just made is the last row.
  const auto pictures =
      session.rows<Prtpic>(Prtpic::kd_nr == huber && Prtpic::c_reli == "R").orderBy({Prtpic::recid}).all();
  ASSERT_FALSE(pictures.empty());
  const Row<Prtpic>& made = pictures.back();
  EXPECT_THAT(made[Prtpic::bildtext], HasText("Bild um "));
  // The stored name is a relative path that starts with the customer and order numbers, so
  // resolvePath has to turn it into a real one first.
  EXPECT_THAT(made[Prtpic::bildname], HasText("..\\cambild\\100001_1000001_"));
  const QString file = resolvePath(made[Prtpic::bildname]);
  // The script leaves this file beside the picture, which proves that it ran and was given the
  // right path.
  EXPECT_TRUE(QFile::exists(QFileInfo(file).absolutePath() + "/painted.txt")) << "The paint program had the picture.";
  // One field shows how many pictures there are and the other which one is on view; equal numbers
  // mean that the last is shown.
  EXPECT_EQ(screen.text("txtVonBildR"), QString::number(pictures.size()));
  EXPECT_EQ(screen.text("txtBildR"), QString::number(pictures.size())) << "The new picture is shown, as the last.";
}

}  // namespace
}  // namespace desktop
