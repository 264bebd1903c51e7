/*
 * Exercises lens price list and hearing-aid catalogue updates from the window down to the tables
 * on disk. The fixture points the settings at a temporary catalogue folder and a local web server,
 * builds ZIP deliveries, and reads the resulting tables back. Each window test then runs an
 * update, compares the returned codes with what the user was told, and checks which tables the
 * folder holds. Successive runs in one test build on each other: a later failure must leave the
 * tables of the earlier success.
 */
#include <QDir>
#include <QTemporaryDir>

#include "core/error.h"
#include "core/files.h"
#include "core/settings.h"
#include "core/shop_folders.h"
#include "data/dbase_rows.h"
#include "data/tables/suppliers/hgnamen.h"
#include "data/tables/suppliers/lief_gl.h"
#include "driver/window_test.h"
#include "formats/dbase/dbase_file.h"
#include "frame/contracts/suppliers.h"
#include "suppliers/catalogue/rules/price_list_updates.h"
#include "suppliers/catalogue/rules/sf6_tables.h"
#include "suppliers/catalogue/tests/deliveries.h"
#include "support/folders.h"
#include "support/independent_readers.h"
#include "support/web_server.h"

namespace suppliers {
namespace {

using testing::IsEmpty;

// The order of the rules matters where a name fits two of them: "Inotime Shamir" gives SHA. The
// country can change the sub-code, as "Carl Zeiss" has none for D but AT for A, while "Hoya Lens"
// gets AT even for D. A name that fits no rule falls back to DEFAULT.
TEST(MakerCodes, TheFirstRuleThatTheNameHoldsWins) {
  const struct {
    const char* name;
    const char* country;
    MakerCodes codes;
  } cases[] = {{"Inotime Shamir", "A", {"SHA", ""}},   {"Novacel Leica", "A", {"NOV", "LEI"}},
               {"Leica Eyecare", "A", {"LEI", "LEI"}}, {"Carl Zeiss", "D", {"CZ", ""}},
               {"Carl Zeiss", "A", {"CZ", "AT"}},      {"Rupp + Hubrach", "D", {"R+H", ""}},
               {"Hoya Lens", "D", {"HLD", "AT"}},      {"Alpenglas", "A", {"DEFAULT", ""}}};
  for (const auto& [name, country, codes] : cases) {
    const MakerCodes found = makerCodes(name, country);
    // Joining both codes with a slash lets one comparison cover them and shows both on failure,
    // for instance "CZ/AT" against "CZ/".
    EXPECT_EQ(found.code + "/" + found.subCode, codes.code + "/" + codes.subCode) << name << " " << country;
  }
  // The maker's code has to occur in the file name, whatever its case: "Default.zip" passes for
  // DEFAULT, "preise.zip" does not for HLD.
  EXPECT_TRUE(looksLikePriceList("C:\\Updates\\Default.zip", "DEFAULT"));
  EXPECT_FALSE(looksLikePriceList("C:\\Updates\\preise.zip", "HLD"));
}

class PriceListUpdates : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    oSettings.store(&Settings::DeliverGlassPath, folder.filePath("glas"));
    QDir().mkpath(oSettings.DeliverGlassPath);
    oSettings.PriceListUpdateAddress = server.address() + "/preislisten";
    server.answer("/preislisten/HLD.zip", archive("HLDNEU"));
    // This answer begins like a ZIP file but holds no archive, so it stands for a damaged
    // download. ROD gets no answer at all and stands for a missing one.
    server.answer("/preislisten/OPT.zip", "PK\x03\x04 this is not an archive");
  }

  /// A ZIP file with a delivery whose records begin with the code, in a folder of its own.
  QByteArray archive(const QString& code) {
    // The code is part of the folder and file names, so a second delivery in the same test does
    // not mix with the files of the first.
    const QString delivery = folder.filePath("lieferung-" + code);
    QDir().mkpath(delivery);
    deliver(sf6(), delivery, code, true);
    const QString zip = folder.filePath(code + ".zip");
    // The entries lie below "Preisliste/" inside the archive, so the import must also find tables
    // that are not at its top level.
    runPython(R"(
import os, sys, zipfile
with zipfile.ZipFile(sys.argv[1], 'w') as archive:
    for name in os.listdir(sys.argv[2]):
        archive.write(os.path.join(sys.argv[2], name), 'Preisliste/' + name, zipfile.ZIP_DEFLATED)
)",
              {zip, delivery});
    return readFile(zip);
  }

  QString heads(const QString& maker) const {
    QStringList codes;
    for (const Row<Head>& row : readDbase<Head>(fileAt(QDir(oSettings.DeliverGlassPath).filePath(maker + "/Head.dbf"))))
      codes << row[Head::hstcode];
    return codes.join(',');
  }
  /// The first fields of the base curves, the order options' names and ranges, which other windows read.
  QString further(const QString& maker) const {
    // This local name hides the fixture's temporary folder; here it is the maker's catalogue
    // folder, with a trailing slash. For a delivery made with HLDNEU the result is
    // "HLDNEU,HLDN,H": the code cut to six, four and one characters, in the order in which the
    // tables are read.
    const QString folder = QDir(oSettings.DeliverGlassPath).filePath(maker) + '/';
    QStringList codes;
    for (const Row<BaseCurve>& row : readDbase<BaseCurve>(fileAt(folder + "BaseCurve.dbf")))
      codes << row[BaseCurve::hstcodegg];
    for (const Row<OrderOptionsNames>& row : readDbase<OrderOptionsNames>(fileAt(folder + "OrderOptionsNames.dbf")))
      codes << row[OrderOptionsNames::ftyp];
    for (const Row<OrderOptionsRange>& row : readDbase<OrderOptionsRange>(fileAt(folder + "OrderOptionsRange.dbf")))
      codes << row[OrderOptionsRange::prodtyp];
    return codes.join(',');
  }

  QTemporaryDir folder;
  WebServer server;
};

TEST_F(PriceListUpdates, OnlineAGoodArchiveReplacesTheTablesAndAMissingOrDamagedOneIsNamed) {
  // The work lies in the workstation's temporary folder, whatever the system's is.
  const std::optional<QByteArray> systemTemp =
      qEnvironmentVariableIsSet("TMPDIR") ? std::optional(qgetenv("TMPDIR")) : std::nullopt;
  // An ordinary file stands where TMPDIR will point, so no folder can be made below it. An update
  // that worked in the system's temporary folder would fail here.
  writeFileWhole(folder.filePath("no-folder"), "");
  qputenv("TMPDIR", folder.filePath("no-folder").toUtf8());
  // The order of the codes counts: OPT comes after the failing ROD, so its own message shows that
  // one failure does not end the run. The returned list names just the successes.
  const auto updated = DoFormRetVal(windows::gplUpdate, {{"HLD", "ROD", "OPT"}, false});
  // The variable is put back before the first expectation, or removed if it was not set, so the
  // rest of the process sees its former state.
  systemTemp ? qputenv("TMPDIR", *systemTemp) : qunsetenv("TMPDIR");
  EXPECT_EQ(updated, QStringList{"HLD"});
  EXPECT_EQ(heads("Hoya"), "HLDNEU");
  EXPECT_EQ(further("Hoya"), "HLDNEU,HLDN,H") << "all 17 tables are taken";
  const QString told = user.told();
  EXPECT_THAT(told, HasText("ROD: "));
  EXPECT_THAT(told, HasText("OPT: "));
  EXPECT_FALSE(QFile::exists(QDir(oSettings.DeliverGlassPath).filePath("Optovision/Head.dbf")));

  server.answer("/preislisten/HLD.zip", archive("HLDZWO"));
  EXPECT_EQ(DoFormRetVal(windows::gplUpdate, {{"HLD"}, false}), QStringList{"HLD"});
  EXPECT_EQ(further("Hoya"), "HLDZWO,HLDZ,H") << "a folder that has them gets the new ones";

  // HLD already has tables by now, so this checks that an unreadable archive does not touch them,
  // unlike OPT above, which had none.
  server.answer("/preislisten/HLD.zip", "PK\x03\x04 damaged");
  EXPECT_EQ(DoFormRetVal(windows::gplUpdate, {{"HLD"}, false}), QStringList());
  EXPECT_EQ(heads("Hoya"), "HLDZWO") << "the old tables stay whole";

  oSettings.PriceListUpdateAddress.clear();
  EXPECT_EQ(DoFormRetVal(windows::gplUpdate, {{"HLD"}, false}), QStringList());
  EXPECT_THAT(user.told(), HasText("kein Online-Update eingerichtet"));
  EXPECT_THAT(tempFolder().folders(), IsEmpty()) << "each run's work folder goes with it";
}

TEST_F(PriceListUpdates, AnOwnListIsChosenAsZipAndASuspiciousOneIsAskedFor) {
  // The window looks up the supplier by HLD and derives the maker from the name HOYA in this row,
  // which leads back to the code HLD and the folder "Hoya".
  session.insert(Row<LiefGl>{LiefGl::filiale.to(1), LiefGl::lieferant.to("HOYA"), LiefGl::hstcode.to("HLD")});
  const QString good = folder.filePath("HLD_update.zip");
  writeFileWhole(good, archive("HLDOWN"));
  const QString other = folder.filePath("update.zip");
  writeFileWhole(other, archive("HLDODD"));

  // An empty choice stands for a cancelled file dialog.
  user.willChooseFile({});
  EXPECT_EQ(DoFormRetVal(windows::gplUpdate, {{"HLD"}, true}), QStringList());
  EXPECT_THAT(user.told(), HasText("Preislisten-Update abgebrochen."));

  // "update.zip" lacks the code HLD, so the window asks first. Answering "Nein" must end the run
  // before anything is unpacked, hence no Head.dbf afterwards.
  user.willChooseFile(other);
  user.willAnswer("Nein");
  EXPECT_EQ(DoFormRetVal(windows::gplUpdate, {{"HLD"}, true}), QStringList());
  EXPECT_THAT(user.told(), HasText("kein Preislisten-Update!"));
  EXPECT_FALSE(QFile::exists(QDir(oSettings.DeliverGlassPath).filePath("Hoya/Head.dbf")));

  user.willChooseFile(good);
  EXPECT_EQ(DoFormRetVal(windows::gplUpdate, {{"HLD"}, true}), QStringList{"HLD"});
  EXPECT_EQ(heads("Hoya"), "HLDOWN");
  EXPECT_EQ(further("Hoya"), "HLDOWN,HLDO,H");
  EXPECT_THAT(user.told(), HasText("Preislisten-Update erfolgreich abgeschlossen!"));
  EXPECT_THAT(tempFolder().folders(), IsEmpty());
}

TEST_F(PriceListUpdates, HearingAidCataloguesAreFetchedIntoTheSuppliersFolder) {
  const QString catalogue = QDir(oSettings.DeliverGlassPath).filePath("KLANGWERK");
  QDir().mkpath(catalogue);
  DbaseTable({{"katalognr", DbaseType::Numeric, 8}, {"modell", DbaseType::Character, 30}})
      .save(Folder::made(catalogue), "hgartikel.dbf");
  // The update needs a row with a folder in pfad; without one it refuses the supplier.
  session.insert(Row<LiefGl>{LiefGl::filiale.to(1), LiefGl::lieferant.to("KLANGWERK"), LiefGl::pfad.to("KLANGWERK")});
  session.insert(Row<Hgnamen>{Hgnamen::lief_lang.to("KLANGWERK"), Hgnamen::lief_kurz.to("KLW"),
                              Hgnamen::upfilename.to("klangwerk.txt")});
  // Both catalogues belong to the same supplier and folder, but the server has no "fehlt.txt", so
  // KLW2 fails while KLW succeeds.
  session.insert(Row<Hgnamen>{Hgnamen::lief_lang.to("KLANGWERK"), Hgnamen::lief_kurz.to("KLW2"),
                              Hgnamen::upfilename.to("fehlt.txt")});
  server.answer("/preislisten/klangwerk.txt", "1\tVivo 5\r\n2\tClassic 3\r\n");
  EXPECT_EQ(DoFormRetVal(windows::hglUpdate, {{"KLW", "KLW2"}, false}), QStringList{"KLW"});
  EXPECT_EQ(dbaseLines(catalogue + "/hgartikel.dbf").size(), 3);
  EXPECT_THAT(user.told(), HasText("KLW2: "));

  // The second line ends after its first field, so MODELL is missing there. The file is refused,
  // and both the record count and the text file of the earlier run stay.
  server.answer("/preislisten/klangwerk.txt", "1\tVivo 6\r\n2");
  EXPECT_EQ(DoFormRetVal(windows::hglUpdate, {{"KLW"}, false}), QStringList());
  EXPECT_THAT(user.told(), HasText("klangwerk.txt wurde nicht übernommen: Zeile 2, Feld MODELL"));
  EXPECT_EQ(dbaseLines(catalogue + "/hgartikel.dbf").size(), 3);
  EXPECT_EQ(readFile(catalogue + "/klangwerk.txt"), "1\tVivo 5\r\n2\tClassic 3\r\n")
      << "the file it was read from stays";
}

}  // namespace
}  // namespace suppliers
