/*
 * Runs the catalogue updates of the orders page against local web servers. The lens tests share a
 * fixture with an HTTPS login server and a portal that serves a list, a catalogue and a barcode
 * archive; they click the update and check the messages, the requests received and the tables
 * written. A test changes one answer or address to bring about a failure. The last two tests need
 * no portal and work on catalogue tables and suppliers of the sample shop.
 */
#include "data/dbase_rows.h"
#include "data/tables/suppliers/firmen.h"
#include "data/tables/suppliers/lief_gl.h"
#include "launcher/pages/tests/page_test.h"
#include "suppliers/portal/rules/catalogue_files.h"
#include "support/folders.h"
#include "support/independent_readers.h"
#include "support/secure_web_server.h"
#include "support/web_server.h"

namespace launcher {
namespace {

using namespace suppliers;

constexpr char listPath[] = "/CatalogService/getCatalogInfos.ashx";
constexpr char cataloguePath[] = "/CatalogService/getSubCatalog.ashx";
constexpr char barcodesPath[] = "/CatalogService/getBarcodes.ashx";

// The servers are members, so they are already running when the constructor's body reads their
// addresses into the settings. The page is opened last, after settings and answers are in place.
class PortalTest : public PageTest {
 protected:
  PortalTest() {
    oSettings.PortalLoginHost = login.host();
    oSettings.PortalCatalogHost = portal.address();
    oSettings.store(&Settings::clportaluserid, "optik");
    // The ampersand must be escaped in the login's form body, or the password would end at "p".
    oSettings.store(&Settings::clportalpassword, "p&w");
    // Of the four catalogues two are wanted: 7 and 8 are contact lenses for AT. Number 9 is for CH
    // alone and 10 holds frames. Number 8 carries path parts in its names and an ampersand in its
    // company id, which must neither lead out of the folder nor split the query.
    portal.answer(listPath, R"(<catalogs>
      <catalog companyid="7" name1="A &amp; B-Optik" productgro="contactlenses" validcount="AT,DE" resourceke="abc-1.XML" newrevnr="3"/>
      <catalog companyid="8&amp;x=1" name1="../../Evil" productgro="contactlenses" validcount="AT" resourceke="..\e.xml" newrevnr="1"/>
      <catalog companyid="9" name1="Nur Schweiz" productgro="contactlenses" validcount="CH" resourceke="c.xml" newrevnr="1"/>
      <catalog companyid="10" name1="Fassungen" productgro="frames" validcount="AT" resourceke="f.xml" newrevnr="1"/>
    </catalogs>)");
    // Both wanted catalogues get this same answer, so each run yields two articles with the id L1.
    portal.answer(cataloguePath, R"(<catalog><article id="L1" artikel="Tageslinse" fa_vk_prei="19.90">
      <feature name="CLType" value="soft"/><delivery name="Diameter" value="14.2"/></article></catalog>)");
    // Python builds the zip, which makes the archive independent of the program's own code. Its
    // one line ties the article L1 to the barcode 9001234.
    runPython(
        "import sys, zipfile\nwith zipfile.ZipFile(sys.argv[1], 'w') as z: z.writestr('b.txt', 'L1;9001234\\r\\n')",
        {programPath("b.zip")});
    portal.answer(barcodesPath, readFile(programPath("b.zip")));
    page = openPage("Bestellungen");
  }

  // Answers the question in advance, runs one whole update and returns what the user was told.
  QString updateLenses() {
    user.willAnswer("Ja");
    page.click("Portal - Kontaktlinsen");
    return user.told();
  }

  // The login goes over HTTPS only; the catalogues come by the ticket it gives.
  const SecureWebServer login{{{"/SilentLogin.ashx", "T1"}}};
  WebServer portal;
  Screen page;
};

TEST_F(PortalTest, FetchesTheCountrysLensCataloguesIntoTheirFolders) {
  main.picture("page-orders");
  // The first run only fills the tables; the second shows that a repetition does not double them.
  updateLenses();
  EXPECT_THAT(updateLenses(), HasText("Alle Kataloge wurden aktualisiert!"));
  const QStringList downloads = QDir(programPath("xml")).entryList(QDir::Files | QDir::Hidden);
  // Two catalogues with an XML file and a barcode archive each. Hidden files are counted, so a
  // leftover under a dotted name would show.
  EXPECT_EQ(downloads.size(), 4);
  // File names keep only part of the portal's names: "A & B-Optik", revision 3 and "abc-1.XML"
  // become ABOptik_3_abc1.XML.
  EXPECT_THAT(downloads, testing::IsSupersetOf({QString("ABOptik_3_abc1.XML"), QString("bc_ABOptik_3_abc1.zip")}));
  // Catalogue 8 comes last, and its id arrives in one piece only if the ampersand was encoded in
  // the query.
  EXPECT_EQ(portal.requests().last().query.queryItemValue("CompanyID", QUrl::FullyDecoded), "8&x=1");
  EXPECT_EQ(login.requests().first()["body"].toString(), "user=optik&password=p%26w");
  const QStringList products = dbaseLines(pathOf(portalTable("products.dbf")));
  // The heading and one article from each of the two catalogues; without the replacement there
  // would be five lines.
  ASSERT_EQ(products.size(), 3) << "the second run replaces the first";
  // The barcode comes from the archive and the price from the XML, so this line proves that both
  // were joined by the article's id.
  EXPECT_THAT(products[1], HasText("|9001234||0|19.9"));
  EXPECT_THAT(dbaseLines(pathOf(portalTable("features.dbf")))[1], HasText("CLType|soft"));
  EXPECT_TRUE(QFile::exists(pathOf(portalTable("AB-Optik_3_abc1.dbf"))));
  EXPECT_TRUE(page.isVisible("Portal - Kontaktlinsen"));
}

TEST_F(PortalTest, ARefusedLoginEndsTheRun) {
  // A page of HTML with a successful status in place of the ticket is what counts as a refusal.
  const SecureWebServer refusing{{{"/SilentLogin.ashx", "<html>Bitte anmelden</html>"}}};
  oSettings.PortalLoginHost = refusing.host();
  EXPECT_THAT(updateLenses(), HasText("Anmeldung abgelehnt"));
  // One attempt only, and no catalogue is asked for without a ticket.
  EXPECT_EQ(refusing.requests().size(), 1);
  EXPECT_EQ(portal.requests().size(), 0);
}

// Only a portal that answered can have refused the login: one that cannot be reached, one whose certificate is not
// trusted and one that fails in itself are told as such, and the user is never sent to change a password that may be
// right.
TEST_F(PortalTest, ALoginThatNeverReachedThePortalIsNotToldAsRefused) {
  const SecureWebServer failing{{{"/other", "x"}}};  // 404 for the login
  // Read between the two servers, because creating the second one changes SSL_CERT_FILE.
  const QByteArray trusted = qgetenv("SSL_CERT_FILE");
  const SecureWebServer stranger{QByteArray("x")};  // whose certificate is trusted in place of the portal's
  const QByteArray strange = qgetenv("SSL_CERT_FILE");
  const struct {
    const char* what;
    QString host;
    QByteArray certificates;
    const char* told;
  } cases[] = {
      {"unreachable", "127.0.0.1:1", trusted, "nicht erreichbar"},
      {"not trusted", failing.host(), strange, "Seinem Zertifikat wird nicht vertraut"},
      {"failing", failing.host(), trusted, "nicht angenommen (Status 404)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    oSettings.PortalLoginHost = c.host;
    // Set anew for each case; the last case leaves the portal's own certificate in force.
    qputenv("SSL_CERT_FILE", c.certificates);
    const QString told = updateLenses();
    EXPECT_THAT(told, HasText(c.told));
    EXPECT_THAT(told, HasText("Benutzer und Kennwort wurden dabei nicht geprüft"));
    EXPECT_THAT(told, testing::Not(HasText("abgelehnt")));
  }
  EXPECT_EQ(portal.requests().size(), 0);
}

// The login never goes in the clear: a login address with plain http:// is refused, naming its setting, before
// anything goes out.
TEST_F(PortalTest, ALoginAddressWithPlainHttpIsRefusedNamingItsSetting) {
  // The portal could answer this login, so the count of zero requests below shows that nothing was
  // sent.
  portal.answer("/SilentLogin.ashx", "T1");
  oSettings.PortalLoginHost = portal.address();
  const QString told = updateLenses();
  EXPECT_THAT(told, HasText("Die Anmeldung geht nicht unverschlüsselt hinaus"));
  EXPECT_THAT(told,
              HasText("Die Einstellung „Linsenportal: Anmeldung“ (PortalLoginHost) nennt eine Adresse mit http://"));
  EXPECT_EQ(portal.requests().size(), 0);
}

TEST_F(PortalTest, FailedCataloguesAreNamedAndKeepTheirEarlierArticles) {
  // An undisturbed run first, so that there are earlier articles to keep.
  updateLenses();
  // A barcode file that is no zip, XML that breaks off, and a body shorter than its announced 900
  // bytes. The faults add up: the broken archive is still served in the later rounds.
  const std::function<void()> faults[] = {
      [&] { portal.answer(barcodesPath, "no archive"); },
      [&] { portal.answer(cataloguePath, "<catalog><article id='L1'"); },
      [&] { portal.answerRaw(cataloguePath, "HTTP/1.1 200 OK\r\nContent-Length: 900\r\n\r\n<catalog/>"); }};
  for (const auto& fault : faults) {
    fault();
    const QString told = updateLenses();
    EXPECT_THAT(told, HasText("Nicht aktualisiert wurden:\nA & B-Optik: "));
    EXPECT_THAT(told, HasText("Evil: "));
    EXPECT_FALSE(told.contains("Alle Kataloge"));
    // Still the two articles of the first run, as a failed catalogue must not clear its rows.
    EXPECT_EQ(readDbase<PortalArticle>(portalTable("products.dbf")).size(), 2);
  }
}

TEST_F(PageTest, FrameCataloguesAreCopiedUnderTheirMakersNames) {
  oSettings.yolproject = 1;
  // Only company 5 is known as a supplier. "Fremd" has company 6, so it has to be named in the
  // message while the others are copied.
  session.rows<Firmen>(Firmen::kurzname == "DANUBIA").update({Firmen::companyid.to("5")});
  Rows<Cataloginfo> catalogues;
  for (const char* name : {"Etnia Kids", "ETNIA SUN", "Marcolin Web", "Kering", "Safilo", "Sonst", "Fremd"}) {
    catalogues.push_back({Cataloginfo::companyid.to(QString(name) == "Fremd" ? "6" : "5"), Cataloginfo::name1.to(name),
                          Cataloginfo::catalognam.to(name), Cataloginfo::catalogid.to("../w-b_1"),
                          Cataloginfo::productgro.to("frames"), Cataloginfo::validcount.to("AT"),
                          Cataloginfo::resourceke.to("k.xml")});
    // Each catalogue gets a table with the same single article, so that differences in the result
    // come from the catalogue's name.
    writeDbase<PortalArticle>(catalogueTable(catalogues.back()),
                              {{PortalArticle::fa_modell.to("GG01"), PortalArticle::fa_farbe.to("001 black"),
                                PortalArticle::upccode.to("889"), PortalArticle::azg.to("18")}});
  }
  writeDbase(cataloginfoTable(), catalogues);
  openPage("Bestellungen").click("Fassungsdaten einpflegen");

  EXPECT_EQ(user.told(),
            "Die Company Id 6 des Lieferanten Fremd\nIst inder Lieferantenverwaltung nicht vorhanden!\nDaten wurden "
            "transponiert");
  const QDir target(programPath("Lieferscheine/look4brands"));
  // Six catalogues belong to company 5, yet the folder holds five files.
  EXPECT_EQ(target.entryList(QDir::Files, QDir::Name).join(' '),
            "DANUBIA.dbf DANUBIA.wb.dbf DANUBIA1.dbf DANUBIA2.dbf safilo.dbf");
  EXPECT_THAT(dbaseLines(target.filePath("DANUBIA.dbf"))[1], HasText("|DANUBIA|DANUBIA|GG01|"));
  // The catalogue's own table is rewritten as well: index 3 is Kering, whose colour "001 black" is
  // cut to "001" and whose 18 appears as the size 00/18.
  EXPECT_THAT(dbaseLines(pathOf(catalogueTable(catalogues[3])))[1], HasText("|Kering|GG|GG01|001|00/18||18||889|"));
}

TEST_F(PageTest, TheUpdatePanelListsEachSupplierOnce) {
  oSettings.HgkatWebupdate = 1;
  // All price list rows now carry one maker's code, so a list without merging would show the
  // supplier several times.
  session.rows<LiefGl>().update({LiefGl::hstcode.to("ALP")});
  const Screen page = openPage("Bestellungen");
  page.click("Glaspreislisten aktualisieren");
  EXPECT_EQ(page.grid("grdzuvor").column("Lieferant"), QStringList{"ALPENGLAS"});
  main.picture("page-orders-update");
  page.click("zurück");
  page.click("HG Kataloge aktualisieren");
  EXPECT_THAT(page.grid("grdzuvor").column("HST-Code"), testing::ElementsAre("AURISON"));
  EXPECT_EQ(page.text("cmdStarten"), "gewählten Katalog erstellen...");
}

}  // namespace
}  // namespace launcher
