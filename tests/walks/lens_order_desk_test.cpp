#include <QTemporaryDir>

#include "core/files.h"
#include "core/ini_file.h"
#include "core/messages.h"
#include "core/paths.h"
#include "core/settings.h"
#include "data/tables/suppliers/bestell.h"
#include "driver/window_test.h"
#include "formats/dbase/dbase_file.h"
#include "frame/contracts/suppliers.h"
#include "support/independent_readers.h"

namespace {

using B = Bestell;

class LensOrderDesk : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    session.insert(Row<B>{B::lf_nr.to(100020), B::kd_nr.to(100001), B::filiale.to(1), B::brille.to(1),
                          B::kommtext.to("Huber Franz"), B::rlieferant.to("ALPENGLAS"), B::llieferant.to("ALPENGLAS"),
                          B::rglascode.to("ALP160"), B::rglasbez.to("Alpin 1.6"), B::rglas.to(true), B::bestart.to(1),
                          B::bestartxt.to("DFÜ"),
                          B::formdaten.to("   3    100000    100000    900000    200000    500000    900000")});
    session.insert(Row<B>{B::lf_nr.to(100021), B::filiale.to(2), B::rlieferant.to("ALPENGLAS"), B::bestart.to(1)});
  }
  Row<B> line() { return *session.find<B>(B::lf_nr == 100020); }
};

TEST_F(LensOrderDesk, MovesAMarkedLineToTheFaxListAndOrdersItThere) {
  user.inDialog("dfufax", [&](Screen desk) {
    const GridDriver lines = desk.grid("grdBestell");
    EXPECT_EQ(lines.column("Auftrag"), QStringList{"100020"}) << "the other branch's line is not listed";
    EXPECT_THAT(desk.text("lblAnzBest"), HasText("Bestellungen: 1"));
    EXPECT_TRUE(desk.isVisible("shpMain"));
    desk.page("Alpenglas");
    desk.picture("lens_order_desk");

    lines.choose("100020").click("Markiert");
    user.willChoose({"in die Fax-Bestellung aufnehmen ?"});
    desk.click("Markierte Positionen");
    EXPECT_EQ(user.told(), QString("1 ") + FAXIN_LOC);
    EXPECT_EQ(line()[B::bestart], 2);
    EXPECT_FALSE(line()[B::bestell]);

    desk.page("FAX");
    EXPECT_THAT(lines.column("Auftrag"), testing::Contains("100020"));
    user.willAnswer("Drucken");
    user.willAnswer("Ja");
    desk.click("cmdFax");
    EXPECT_THAT(printed(), HasText("Huber Franz"));
    EXPECT_EQ(line()[B::status], "S");
    EXPECT_EQ(line()[B::bestart], 2);
    EXPECT_EQ(line()[B::bestartxt], "FAX");
    EXPECT_EQ(line()[B::bestdat], today());
    EXPECT_THAT(user.told(), HasText(FAXLISTIN_LOC));
    desk.close();
  });
  DoForm(windows::dfufax);
}

TEST_F(LensOrderDesk, APreviewedListOrdersNothingAndTheTraceSaysWhatWasDone) {
  oSettings.DoCoverage = 1;
  session.rows<B>(B::lf_nr == 100020).update({B::bestart.to(2)});
  user.inDialog("dfufax", [&](Screen desk) {
    desk.page("Alpenglas");
    desk.page("FAX");
    user.willAnswer("Anzeigen");
    desk.click("cmdFax");
    EXPECT_EQ(line()[B::status], "O");
    oSettings.PdfExeFile.clear();
    desk.click("cmdEmail");
    EXPECT_THAT(user.told(), HasText("konnte nicht als PDF erstellt werden"));
    EXPECT_EQ(line()[B::status], "O") << "no list, no mail, no order";
    desk.close();
  });
  DoForm(windows::dfufax);
  const QString trace = QString::fromUtf8(readFile(workstationPath("logs\\coverage_dfufax.log")));
  EXPECT_THAT(trace, HasText("cmdFax"));
  EXPECT_THAT(trace, HasText("Bestellungen geschlossen"));
}

TEST_F(LensOrderDesk, HandsTheCurrentLineToWinGlobe) {
  QTemporaryDir folder;
  oSettings.DeliverGlassPath = folder.path() + "/";
  DbaseTable({{"auftnr", DbaseType::Numeric, 8}, {"kommtext", DbaseType::Character, 30}})
      .save(folder.path() + "/auftragwg.dbf");
  IniFile(folder.path() + "/winglobe.ini").write("MAIN", "Auftragsnr", "7");
  user.inDialog("dfufax", [&](Screen desk) {
    desk.click("Winglobe");
    desk.close();
  });
  DoForm(windows::dfufax);
  EXPECT_EQ(dbaseLines(folder.path() + "/auftragwg.dbf").value(1), "7|Huber Franz");
  EXPECT_EQ(IniFile(folder.path() + "/winglobe.ini").value("MAIN", "Auftragsnr"), "8");
}

}  // namespace
