/*
 * Exercises electronic lens ordering against an empty test shop: open lines are marked for a run,
 * written to an XML file and stamped as sent, and the maker's answers are read back. A run is the
 * list of record numbers that markForOrder answers; the later steps take that list, so two
 * sessions can work on one table side by side. StampWithOutputFile joins file and stamp, which is
 * why its test looks at folder and table together.
 */
#include "suppliers/desk/rules/b2b_exchange.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include "core/files.h"
#include "core/settings.h"
#include "core/shop_folders.h"
#include "data/tables/accounts/aktiv.h"
#include "data/tables/frame/popdat.h"
#include "shop/test_shop.h"
#include "support/deep_xml.h"
#include "support/test.h"

namespace suppliers {
namespace {

using B = Bestell;
using B2BExchangeRules = EmptyShopTest;

// A side is named when its lens is ordered and its sphere is unset or zero: the right has no
// sphere at all, while the left is named only once its 1 has become 0.
TEST_F(B2BExchangeRules, NamesTheSidesWithoutPowerAndReadsTheAnswerByPlace) {
  Row<B> line{B::rglas.to(true), B::lglas.to(true), B::lsphaere.to(Decimal(1))};
  EXPECT_EQ(sidesWithoutPower(line), "R");
  line.set(B::lsphaere, Decimal());
  EXPECT_EQ(sidesWithoutPower(line), "R+L");
  line.set(B::rglas, false);
  EXPECT_EQ(sidesWithoutPower(line), "L");

  session.insert(Row<B>{B::lf_nr.to(100031), B::brille.to(2), B::kommtext.to("Gruber Anna")});
  QTemporaryDir folder;
  const QString file = QDir(folder.path()).filePath("response.xml");
  // The element names are arbitrary, so reference and confirmation id can be found only by their
  // position. The reference is the order number followed by the pair: 1000312 is order 100031,
  // pair 2. No line belongs to 999, and its confirmation is still answered, with an empty name.
  writeFileWhole(file,
                 "<?xml version=\"1.0\"?>\n<!-- x -->\n<a><b><c><r>1000312</r><i>77</i><s>OK</s></c>"
                 "<c><r>999</r><i>78</i><s>NO</s></c></b></a>");
  const auto confirmations = readOrderResponse(session, *Folder::at(folder.path()), "response.xml", "AO");
  ASSERT_EQ(confirmations.size(), 2u);
  EXPECT_EQ(confirmations[0].OrderName, "Gruber Anna") << "pair 2 of order 100031";
  EXPECT_EQ(confirmations[0].ConfirmOrderID, "77");
  EXPECT_EQ(confirmations[1].OrderName, "");
}

TEST_F(B2BExchangeRules, AnAnswerNestedDeeperThanARealOneIsRefused) {
  QTemporaryDir folder;
  const QString file = QDir(folder.path()).filePath("response.xml");
  writeFileWhole(file, "<?xml version=\"1.0\"?>\n<!-- x -->\n" + nestedXml());
  // Each reader must refuse because of the depth, which the message text shows; another error
  // about the file would not match.
  for (const auto& read : std::initializer_list<std::function<void()>>{
           [&] { readOrderResponse(session, *Folder::at(folder.path()), "response.xml", "AO"); },
           [&] { readPortalResponse(*Folder::at(folder.path()), "response.xml"); },
           [&] { readMakerResult(*Folder::at(folder.path()), "response.xml"); }})
    EXPECT_THAT(errorOf(read), HasText("tiefer verschachtelt"));
}

// The right lens code carries the order number, "AO7" for order 7, so a test can tell from the
// written file which lines went into it.
Row<B> openLine(qint64 order) {
  return {
      B::lf_nr.to(order), B::brille.to(1),        B::filiale.to(1),  B::status.to("O"),
      B::bestart.to(1),   B::rlieferant.to("AO"), B::rglas.to(true), B::rglascode.to("AO" + QString::number(order))};
}

B2BOrderComponent::Properties aoOrder(const QString& file) {
  return {.Manufacturer = "AO", .ShopNumber = 1, .OutputDir = QFileInfo(file).path() + "/", .OutputFile = file};
}

// Two desks order at once: each run writes, clears and stamps the lines that it marked, and never the other's.
TEST_F(B2BExchangeRules, TwoDesksRunsEachSendAndStampOnlyTheirOwnLines) {
  for (const qint64 order : {1, 2, 3}) session.insert(openLine(order));
  Session otherDesk;
  const RunLines first = markForOrder(session, B::lf_nr == 1);
  // Order 1 is still open and meets this condition too. It is missing from the second run because
  // the first has marked it already, so these two calls must keep their order.
  const RunLines second = markForOrder(otherDesk, B::status == "O");
  EXPECT_EQ(first.size(), 1u);
  EXPECT_EQ(second.size(), 2u) << "the first desk's line stays with its run";
  EXPECT_EQ(session.find<B>(B::lf_nr == 1)->value(B::orderedby).toText(), "PC1") << "the mark says whose run it is";

  QTemporaryDir folder;
  B2BExchange component(otherDesk, QUrl(), second);
  component.properties = aoOrder(folder.filePath("data.xml"));
  component.CreateOutputFile();
  ASSERT_TRUE(component.Ergebnis) << component.ErgebnisString.toStdString();
  const QString written = QString::fromUtf8(readFile(folder.filePath("data.xml")));
  EXPECT_FALSE(written.contains("AO1<")) << written.toStdString();
  EXPECT_TRUE(written.contains("AO2<") && written.contains("AO3<"));

  // The front line of the second run is order 2. The run's list still names it after its mark is
  // gone, but a stamp needs both: of orders 2 and 3 only 3 is stamped.
  clearOrderMarks(otherDesk, RunLines{second.front()});
  EXPECT_EQ(session.rows<B>(B::ordernow == true).distinct(B::lf_nr), (QList<qint64>{1, 3}));
  EXPECT_EQ(stampElectronic(otherDesk, second), 1) << "a line whose mark its run cleared is not stamped";
  EXPECT_EQ(stampElectronic(session, first), 1);
  EXPECT_EQ(session.rows<B>(B::status == "S").distinct(B::lf_nr), (QList<qint64>{1, 3}));
  EXPECT_EQ(session.rows<B>(B::ordernow == true).count(), 0);
  EXPECT_EQ(stampElectronic(session, first), 0) << "a stamped line is stamped once";
}

// The order file that a maker's sender takes from its folder appears with the stamp of its lines, and a run that
// fails before the commit leaves neither.
TEST_F(B2BExchangeRules, AnOrderFileForASenderAppearsOnlyWithTheStampOfItsLines) {
  QTemporaryDir folder;
  const QString sender = folder.filePath("sender/");
  QDir().mkpath(sender);
  struct Case {
    const char* what;
    /// A folder in the way of the sender's file, or a run that breaks off after the files are written.
    bool blocked, breaksOff;
  };
  const Case cases[] = {{"the sender's file cannot be written", true, false},
                        {"the run breaks off before its commit", false, true}};
  const Row<B> line = session.insert(openLine(7));
  for (const Case& run : cases) {
    SCOPED_TRACE(run.what);
    // A folder that is not empty occupies the file's name, so no file can take it.
    if (run.blocked) QDir().mkpath(sender + "order.xml/blocked");
    B2BExchange component(session, QUrl(), {line.recno()});
    component.properties = aoOrder(folder.filePath("data.xml"));
    // The outer transaction encloses the stamp, so an error thrown after a successful stamp must
    // still undo the stamp and keep the files from appearing.
    EXPECT_ANY_THROW({
      Transaction outer{session};
      component.StampWithOutputFile([&](const QByteArray& order) {
        return std::vector<OrderFile>{{*chosenFile(sender + "order.xml", true), order}};
      });
      if (run.breaksOff) throw Error("abgebrochen");
      outer.commit();
    });
    EXPECT_EQ(session.rows<B>(B::status == "S").count(), 0);
    EXPECT_FALSE(QFile::exists(folder.filePath("data.xml")));
    EXPECT_TRUE(QDir(sender).entryList(QDir::Files).isEmpty());
    // The name must be free again for the next case and for the run that succeeds below.
    QDir(sender + "order.xml").removeRecursively();
  }

  B2BExchange component(session, QUrl(), {line.recno()});
  component.properties = aoOrder(folder.filePath("data.xml"));
  const auto files = [&](const QByteArray& order) {
    return std::vector<OrderFile>{{*chosenFile(sender + "order.xml", true), order}};
  };
  EXPECT_EQ(component.StampWithOutputFile(files), 1);
  EXPECT_EQ(session.rows<B>(B::status == "S").count(), 1);
  EXPECT_EQ(readFile(sender + "order.xml"), readFile(folder.filePath("data.xml")));
  EXPECT_TRUE(QString::fromUtf8(readFile(sender + "order.xml")).contains("AO7"));
  EXPECT_EQ(component.StampWithOutputFile(files), 0) << "a stamped line goes once";
}

TEST_F(B2BExchangeRules, AtGrolmanTheStampMarksThePairsActiveOrder) {
  session.insert(Row<Popdat>{Popdat::akstatus.to("neu")});
  session.insert(Row<Popdat>{Popdat::akstatus.to("Gläser bestellt")});
  session.insert(Row<Aktiv>{Aktiv::lf_nr.to(7)});
  session.insert(Row<B>{B::lf_nr.to(7), B::brille.to(2), B::status.to("O")});
  session.insert(Row<B>{B::lf_nr.to(8), B::brille.to(1), B::status.to("O")});
  oSettings.ClientToCode = "GROLMAN";
  EXPECT_EQ(stampElectronic(session, markForOrder(session, B::status == "O")), 2)
      << "a line without an active order is stamped all the same";
  // The pair number picks the field: brille 2 sets akstatus2 and leaves akstatus1 empty.
  const Row<Aktiv> active = *session.find<Aktiv>(Aktiv::lf_nr == 7);
  EXPECT_EQ(active[Aktiv::akstatus2], "Gläser bestellt");
  EXPECT_EQ(active[Aktiv::akstatus1], "");
}

}  // namespace
}  // namespace suppliers
