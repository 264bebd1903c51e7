/*
 * Runs the updates of insurers and tariffs against a test database, with a local web server in
 * place of the real hosts and dBase files written by the tests. The fixture points both host
 * settings at that server and stores four insurers, three of them with one old tariff, ALT. Each
 * test sets up an answer or a file, calls one of the update functions and then reads the tables
 * back. The rule behind most checks is that a list which is missing, broken or refused leaves the
 * stored rows as they were.
 */
#include <QDir>

#include "core/files.h"
#include "core/paths.h"
#include "core/settings.h"
#include "data/dbase_rows.h"
#include "data/tables/insurers/kadress.h"
#include "data/tables/insurers/tarif.h"
#include "money/insurers/rules/insurer_updates.h"
#include "shop/test_shop.h"
#include "support/deep_xml.h"
#include "support/folders.h"
#include "support/web_server.h"

namespace money {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

// withVb = false leaves out a single column, which makes the list well-formed XML but incomplete.
// The three values go into one arg() call, which replaces them in one pass, so a percent sign
// inside a value is not taken for a placeholder.
QByteArray tariffXml(const QString& kasse, const QStringList& numbers, bool withVb = true) {
  QString xml = "<?xml version=\"1.0\"?><tarife>";
  for (const QString& number : numbers)
    xml += QString(
               "<tarif><tarif_nr>%2</tarif_nr><pos_nr>P%2</pos_nr><netto>10.50</netto><brutto>12.60</brutto>"
               "<t_mwst>2.10</t_mwst><t_kasse>%1</t_kasse><transstat/><zugrifftim/><zugriffdat/><t_sb/><art/>"
               "<geltung>Gläser %2</geltung><hochbetr>0</hochbetr>%3</tarif>")
               .arg(kasse, number, withVb ? "<vb/>" : "");
  return (xml + "</tarife>").toUtf8();
}

class InsurerUpdates : public EmptyShopTest {
 protected:
  // The server is a member, so it exists before this body runs and its address can be stored.
  InsurerUpdates() {
    oSettings.store(&Settings::UpdateDataHost, server.address());
    oSettings.store(&Settings::UpdateWebHost, server.address());
    for (const char* kasse : {"OGKK", "WGKK", "BVA", "SVA"}) session.insert<Kadress>({Kadress::kasse.to(kasse)});
    session.insert<Tarif>({Tarif::t_kasse.to("OGKK"), Tarif::tarif_nr.to("ALT")});
    session.insert<Tarif>({Tarif::t_kasse.to("WGKK"), Tarif::tarif_nr.to("ALT")});
    session.insert<Tarif>({Tarif::t_kasse.to("BVA"), Tarif::tarif_nr.to("ALT")});
  }
  // Joins number and text, so one comparison shows both. The old tariff has no text and reads
  // "ALT/"; an imported one has the text from geltung, as in "1/Gläser 1".
  QStringList tariffs(const QString& kasse) {
    QStringList numbers;
    for (const auto& row : session.rows<Tarif>(Tarif::t_kasse == kasse).all())
      numbers << row[Tarif::tarif_nr] + "/" + row[Tarif::text];
    return numbers;
  }

  WebServer server;
};

TEST_F(InsurerUpdates, EachInsurerKeepsItsTariffsUnlessAGoodListCame) {
  server.answer("/updates/tarife/OGKK.xml", tariffXml("OGKK", {"1", "2"}));
  server.answer("/updates/tarife/WGKK.xml", "kein XML <", 200);
  server.answer("/updates/tarife/BVA.xml", tariffXml("BVA", {"3"}, false));
  // SVA is not on the server: 404.
  const TariffUpdate update = updateTariffsFromWeb(session);
  EXPECT_THAT(update.taken, ElementsAre("OGKK: 2 Tarife"));
  // The three are WGKK with an answer that is no XML despite status 200, BVA with the missing
  // column and SVA with 404. None of them keeps the others from being tried.
  ASSERT_EQ(update.failed.size(), 3);
  EXPECT_THAT(update.failed.join('\n').toStdString(),
              HasSubstr("BVA.xml wurde nicht übernommen: Satz 1, Feld vb: die Spalte fehlt"));
  // A good list replaces the insurer's tariffs: ALT is gone.
  EXPECT_THAT(tariffs("OGKK"), ElementsAre("1/Gläser 1", "2/Gläser 2"));
  EXPECT_THAT(tariffs("WGKK"), ElementsAre("ALT/"));
  EXPECT_THAT(tariffs("BVA"), ElementsAre("ALT/"));
  EXPECT_THAT(describe(update).toStdString(), HasSubstr("Nicht übernommen"));
}

TEST_F(InsurerUpdates, AServiceOutOfReachStopsAndSaysSo) {
  // Nothing is expected to listen on this local port, so the connection itself fails; a 404, by
  // contrast, comes from a server that was reached.
  oSettings.store(&Settings::UpdateWebHost, QString("http://127.0.0.1:9"));
  int asked = 0;
  const TariffUpdate update = updateTariffsFromWeb(session, [&](int, int total, const QString&) {
    EXPECT_EQ(total, 4);
    // Counts the call and returns true, so it is the failed connection that ends the run after the
    // first of the four insurers.
    return ++asked > 0;
  });
  EXPECT_TRUE(update.connectionFailed);
  EXPECT_EQ(asked, 1) << "The other insurers are not tried.";
  EXPECT_THAT(tariffs("OGKK"), ElementsAre("ALT/"));
  EXPECT_THAT(describe(update).toStdString(), HasSubstr("Verbindungsaufbau fehlgeschlagen!"));
}

TEST_F(InsurerUpdates, KeysThatCouldLeaveAFolderAreRefused) {
  session.insert<Kadress>({Kadress::kasse.to("../x")});
  session.insert<Kadress>({Kadress::kasse.to("A B")});
  // The blank in the key is allowed and has to be encoded as %20 in the request.
  server.answer("/updates/tarife/A%20B.xml", tariffXml("A B", {"9"}));
  const TariffUpdate update = updateTariffsFromWeb(session);
  EXPECT_THAT(update.taken, ElementsAre("A B: 1 Tarife"));
  EXPECT_THAT(update.failed.join('\n').toStdString(), HasSubstr("../x: Der Kassenschlüssel"));
  // The web update collects a bad key in its list of failures and goes on; the folder update,
  // which handles one insurer, throws.
  EXPECT_THROW(updateTariffsFromFolder(session, shop.path(), "..\\x"), Refusal);
}

TEST_F(InsurerUpdates, WestTariffsAreMergedOnceWithoutDoubles) {
  makeFolder(dataPath("zelto"));
  writeDbase<TarifWest>(
      fileAt(dataPath("zelto/tarif_west.dbf")),
      Rows<TarifWest>{{TarifWest::t_kasse.to("OGKK"), TarifWest::tarif_nr.to("W1"), TarifWest::netto.to(10)},
                      {TarifWest::t_kasse.to("OGKK"), TarifWest::tarif_nr.to("ALT")}});
  // Of the two rows just W1 is added, since OGKK already has ALT.
  EXPECT_EQ(mergeWestTariffs(session), 1);
  const auto merged = session.rows<Tarif>(Tarif::tarif_nr == "W1").all();
  ASSERT_EQ(merged.size(), 1u);
  // Gross and VAT are calculated from the net: 10 at 20 % gives 2 of VAT and 12 gross.
  EXPECT_EQ(merged[0][Tarif::brutto], 12);
  EXPECT_EQ(merged[0][Tarif::t_mwst], 2);
  // The three tariffs from before the merge were saved; W1 is not among them.
  EXPECT_EQ(session.rows<Tarifsave>().all().size(), 3u);
  // A second update adds nothing that is already there.
  EXPECT_EQ(mergeWestTariffs(session), 0);
  EXPECT_EQ(session.rows<Tarif>().all().size(), 4u);
  // The shop's mark that the west tariffs are in stops every merge.
  session.insert<Tarif>({Tarif::tarif_nr.to("TESTTARIF")});
  // W2 is new and would be added, so the 0 below can only come from the TESTTARIF row.
  writeDbase<TarifWest>(fileAt(dataPath("zelto/tarif_west.dbf")),
                        Rows<TarifWest>{{TarifWest::t_kasse.to("OGKK"), TarifWest::tarif_nr.to("W2")}});
  EXPECT_EQ(mergeWestTariffs(session), 0);
}

TEST_F(InsurerUpdates, TariffsFromAFolderFile) {
  writeDbase<TarifWest>(fileAt(shop.path("OGKK.dbf")),
                        Rows<TarifWest>{{TarifWest::t_kasse.to("OGKK"), TarifWest::tarif_nr.to("D1")}});
  EXPECT_TRUE(updateTariffsFromFolder(session, shop.path(), "OGKK"));
  EXPECT_THAT(tariffs("OGKK"), ElementsAre("D1/"));
  // There is no WGKK.dbf in the folder: the result is false, and the old tariffs stay.
  EXPECT_FALSE(updateTariffsFromFolder(session, shop.path(), "WGKK"));
  EXPECT_THAT(tariffs("WGKK"), ElementsAre("ALT/"));
}

TEST_F(InsurerUpdates, TheInsurerListUpdatesKnownAndAddsNewInsurers) {
  Row<Kadress> known = session.find<Kadress>(Kadress::kasse == "OGKK").value();
  // zeignummer is also in the server's list, with 1, while kassnum and makeelda are not. All three
  // are expected to keep the shop's values.
  known.set(Kadress::zeignummer, 7).set(Kadress::kassnum, "123").set(Kadress::makeelda, true);
  session.update(known);
  server.answer("/updates/xml/kadress_nw.xml",
                "<?xml version=\"1.0\"?><kassen>"
                "<kasse><kasse>OGKK</kasse><name>Gebietskrankenkasse</name><kr_nr>3</kr_nr><ka_nr>9</ka_nr>"
                "<zeignummer>1</zeignummer><ptitel1>Postfach</ptitel1><modus>1</modus></kasse>"
                "<kasse><kasse>NEU</kasse><name>Neue Kasse</name><kr_nr>3</kr_nr><ka_nr>9</ka_nr>"
                "<zeignummer>4</zeignummer></kasse></kassen>");
  const InsurerUpdate update = updateInsurers(session);
  EXPECT_EQ(update.updated, 1);
  EXPECT_EQ(update.added, 1);
  EXPECT_TRUE(QFile::exists(update.safetyCopy));
  EXPECT_THAT(QString(readFile(update.safetyCopy)).toStdString(), HasSubstr("<kasse>OGKK</kasse>"));
  known = session.find<Kadress>(Kadress::kasse == "OGKK").value();
  EXPECT_EQ(known[Kadress::name], "Gebietskrankenkasse");
  EXPECT_EQ(known[Kadress::kr_nr], 3);
  EXPECT_EQ(known[Kadress::zeignummer], 7);
  EXPECT_EQ(known[Kadress::kassnum], "123");
  EXPECT_TRUE(known[Kadress::makeelda]);
  EXPECT_TRUE(known[Kadress::modus]);
  EXPECT_EQ(known[Kadress::pname01], "Postfach");
  const Row<Kadress> added = session.find<Kadress>(Kadress::kasse == "NEU").value();
  // Both entries send kr_nr 3 and ka_nr 9. The known insurer is expected to take the 3, the new
  // one the 9.
  EXPECT_EQ(added[Kadress::kr_nr], 9);
  EXPECT_EQ(added[Kadress::zeignummer], 4);

  // A refused request changes nothing.
  server.answer("/updates/xml/kadress_nw.xml", "weg", 404);
  EXPECT_THROW(updateInsurers(session), Error);
  server.answer("/updates/xml/kadress_nw.xml", "<kassen><kasse><name>ohne Schlüssel</name></kasse></kassen>");
  EXPECT_THROW(updateInsurers(session), Refusal);
  server.answer("/updates/xml/kadress_nw.xml",
                "<kassen><kasse><kasse>TIEF</kasse><name>" + nestedXml() + "</name></kasse></kassen>");
  EXPECT_THAT(refusalOf([&] { updateInsurers(session); }).toStdString(), HasSubstr("tiefer verschachtelt"));
  // The four insurers of the fixture and NEU make five. The three failed updates have added
  // nothing, not even TIEF, whose key could be read.
  EXPECT_EQ(session.rows<Kadress>().all().size(), 5u);
}

}  // namespace
}  // namespace money
