/*
 * Runs the import and start windows through the driver, from a device's answer to the stored order
 * or protocol row. A case sets the server's answer or writes a result file, queues the handlers
 * for the dialogs to come, and then opens the window; the handlers must be in place first, because
 * the dialogs run while the window is being opened. Results are read from the session's current
 * records, from stored rows, from what the user was told and from the calls the server received.
 */
#include <QDir>
#include <QFile>

#include "core/files.h"
#include "core/ini_file.h"
#include "core/settings.h"
#include "data/procedures/selection_lists.h"
#include "data/tables/customers/stamm.h"
#include "data/tables/frame/popdat.h"
#include "data/tables/optics/prtrefday.h"
#include "data/tables/optics/prtrefrak.h"
#include "data/tables/optics/prttopo.h"
#include "data/tables/orders/auftrag.h"
#include "driver/window_test.h"
#include "frame/contracts/devices.h"
#include "support/web_server.h"

namespace devices {
namespace {

// Must be an order that the shop's data holds, because the fixture looks up its customer and
// positions the session on it.
constexpr OrderRef shownOrder{OrderKind::Spectacles, 100009};

/// Two items with a prism on each of the first item's lenses, and the word Error in a text.
const QByteArray icomOrder = R"(<?xml version="1.0" encoding="UTF-8"?>
<b2bOptic><header><remark>Error-free</remark></header><items>
 <item><pair>
  <lens side="RIGHT"><rxData><sphere>-1.25</sphere><cylinder><power>-0.5</power><axis>90</axis></cylinder>
    <addition>2.25</addition><prism><power>2</power><base>270</base></prism></rxData>
   <centration><monocularCentrationDistance>31.5</monocularCentrationDistance><height>22.5</height></centration></lens>
  <lens side="LEFT"><rxData><sphere>-1</sphere><addition>2.25</addition>
    <prism><power>1.5</power><base>180</base></prism></rxData>
   <centration><monocularCentrationDistance>32</monocularCentrationDistance><height>23</height></centration></lens>
 </pair></item>
 <item><pair><lens side="RIGHT"><rxData><sphere>4</sphere><prism><power>1</power><base>0</base></prism>
   <prism><power>1</power><base>90</base></prism></rxData></lens></pair></item>
</items></b2bOptic>)";

// Places the session on the shown order and its customer and points the link at a local server,
// where the calls of a handover succeed unless a case says otherwise.
class ConsultationLink : public WindowTest {
 protected:
  ConsultationLink() {
    kd_nr = session.find<Auftrag>(Auftrag::lf_nr == shownOrder.lf_nr).value()[Auftrag::kd_nr];
    // The windows work on the session's current records, so both cursors have to stand on the
    // right customer and order before one is opened.
    session.fileselect<Stamm>().newseek(Stamm::by_kd_nr, kd_nr);
    session.fileselect<Auftrag>().newseek(Auftrag::by_lf_nr, shownOrder.lf_nr);
    // Emptied so that the values found later must come from the import: `r_pd` goes from 0 to 31.5
    // and `r_fth` from empty to "22,50", while `r_pris` has to stay 0.
    session.fileselect<Auftrag>().assign({Auftrag::r_pd.to(0), Auftrag::r_fth.to(""), Auftrag::r_pris.to(0)});
    oSettings.KombiUrl = server.address() + "/icom";
    for (const QString call : {"setwebservice", "getversion", "setpatient", "setorder", "activateclient"})
      server.answer("/icom/" + call, "OK");
    server.answer("/icom/geterrormessage", "Auftrag unbekannt");
  }
  // Fills in the order and the session, so a case names just the system it imports from.
  void import(windows::DeviceImport request) {
    request.target = shownOrder;
    request.session = &session;
    DoForm(windows::icomdaten, request);
  }
  QStringList calls() const {
    QStringList names;
    for (const WebServer::Request& request : server.requests()) names << request.path.section('/', -1);
    return names;
  }
  // The row under the session's cursor, which is the one the import writes into.
  Row<Auftrag> order() { return session.fileselect<Auftrag>().row(); }

  WebServer server;
  qint64 kd_nr = 0;
};

TEST_F(ConsultationLink, TakesTheIcomOrderWithCentrationAndEachLensOwnPrism) {
  server.answer("/icom/getorder", icomOrder);
  // The board comes first and the preview second, as the import opens them.
  user.inDialog("infoboard", [](Screen board) {
    board.picture("infoboard");
    // Numbers are shown with a comma and two decimals, so 31.5 reads "31,50"; the axis and the
    // prism base stay whole.
    EXPECT_THAT(board.texts(), HasText("Rechts: Sph -1,25  Zyl -0,50  Achse 90  Add 2,25  PD 31,50  Höhe 22,50  "
                                       "Prisma 2,00 Basis 270°"));
    EXPECT_THAT(board.texts(), HasText("Links: Sph -1,00"));
    board.click("OK");
  });
  // Accepting here is what lets the values into the order; a cancelled preview would leave it as
  // it was.
  user.inDialog("dptpreview", [](Screen preview) {
    EXPECT_EQ(preview.text("txtR_sph"), "-1,25");
    preview.click("übernehmen");
  });
  import({.system = "ICOM"});
  EXPECT_EQ(user.told(), "");
  const Row<Auftrag> taken = order();
  EXPECT_EQ(taken[Auftrag::r_sph], -1.25_dec);
  EXPECT_EQ(taken[Auftrag::r_ax], 90);
  EXPECT_EQ(taken[Auftrag::l_add], 2.25_dec);
  EXPECT_EQ(std::pair(taken[Auftrag::r_pd], taken[Auftrag::l_pd]), std::pair(31.5_dec, 32_dec));
  // The PDs are numbers in the order but the fitting heights are texts, so 23 has to arrive as
  // "23,00".
  EXPECT_EQ(std::pair(taken[Auftrag::r_fth], taken[Auftrag::l_fth]), std::pair(QString("22,50"), QString("23,00")));
  // Each lens has one prism, which goes to the fields of the resulting prism with its base as the
  // axis.
  EXPECT_EQ(std::pair(taken[Auftrag::res_rpris], taken[Auftrag::res_rax]), std::pair(2_dec, qint64(270)));
  EXPECT_EQ(std::pair(taken[Auftrag::res_lpris], taken[Auftrag::res_lax]), std::pair(1.5_dec, qint64(180)));
  EXPECT_EQ(taken[Auftrag::r_pris], 0) << "the second item's prisms are another lens's";
  // Fetching an order sends neither customer nor order and does not activate the client.
  EXPECT_EQ(calls(), QStringList({"setwebservice", "getversion", "getorder"}));
}

TEST_F(ConsultationLink, AFailureOrAnAnswerWithoutLensesTakesNothing) {
  const Decimal before = order()[Auftrag::r_sph];
  // Three ways to fail: the link reports an error, the document has no lenses, or the answer is no
  // XML at all although it begins with "OK". No dialog handler is queued, since each ends before
  // the board opens.
  for (const auto& [answer, told] : {std::pair<QByteArray, QString>{"Error 17", "Auftrag unbekannt"},
                                     {"<b2bOptic><items/></b2bOptic>", "enthält keine Brillengläser"},
                                     {"OK, aber kein XML", "kein lesbarer b2bOptic-Auftrag"}}) {
    server.answer("/icom/getorder", answer);
    import({.system = "ICOM"});
    EXPECT_THAT(user.told(), HasText(told)) << answer.toStdString();
    EXPECT_EQ(order()[Auftrag::r_sph], before);
  }
  EXPECT_THAT(takeErrorLog(), HasText("Auftrag unbekannt")) << "what the link reports is an outside failure";
}

TEST_F(ConsultationLink, HandsTheCustomerOverAndStopsWhereTheLinkFails) {
  oSettings.KombiSystem = "ICOM";
  // Points to a program that does not exist, so the four calls succeed and the run then ends at
  // the start of the program.
  oSettings.KombiSoft = shop.path("fehlt/icom.exe");
  user.willAnswer("iCom Mobile");
  DoForm(windows::icomstart, {kd_nr, shownOrder});
  EXPECT_EQ(calls().mid(0, 4), QStringList({"setwebservice", "getversion", "setpatient", "setorder"}))
      << "without iCom Mobile the stationary module runs";
  EXPECT_THAT(user.told(), HasText("icom.exe")) << "the program cannot be started";
  EXPECT_FALSE(calls().contains("activateclient"));

  server.answer("/icom/setpatient", "Error 17");
  user.willAnswer("iCom");
  DoForm(windows::icomstart, {kd_nr, shownOrder});
  EXPECT_THAT(user.told(), HasText("Auftrag unbekannt"));
  // That one call belongs to the first run; the second stopped at `setpatient`, one step earlier.
  EXPECT_EQ(calls().count("setorder"), 1);
  EXPECT_THAT(takeErrorLog(), HasText("icom.exe wurde nicht gefunden"));
}

TEST_F(ConsultationLink, TheMobileModuleGetsTheCustomerInItsFile) {
  oSettings.KombiSystem = "ICOMMOBILE";
  const QString folder = shop.path("icommobil/");
  // The mobile module's folder is read from the local ini file. It does not exist yet, so the
  // first attempt is refused and the second, after `mkpath`, writes the file.
  localIni().write("Defaults", "KombiPath", folder);
  user.willAnswer("iCom Mobile");
  DoForm(windows::icomstart, {kd_nr, shownOrder});
  EXPECT_THAT(user.told(), HasText("Pfad der ini-Datei nicht vorhanden: " + folder));

  QDir().mkpath(folder);
  user.willAnswer("iCom Mobile");
  DoForm(windows::icomstart, {kd_nr, shownOrder});
  const QString file = QString::fromLatin1(readFile(folder + "einstellungen.ini"));
  EXPECT_THAT(file, HasText("[iComMobile]\r\nValue_Patient=" + QString::number(kd_nr) + "\r\nFamily="));
  EXPECT_THAT(file, HasText("\r\nToDoStatus=1\r\n"));
  // The mobile way works through the file alone and makes no web call.
  EXPECT_TRUE(server.requests().empty());
}

// Makes the consultation the measuring system, so its orders are looked for in the "log" folder
// below `MesPath`.
class Consultation : public ConsultationLink {
 protected:
  Consultation() {
    oSettings.MesSystem = "VISUCONSULT";
    oSettings.MesPath = shop.path("visuconsult/");
    QDir().mkpath(oSettings.MesPath + "log");
  }
  // Counts protocol entries, to compare the number before and after a window has stored something.
  qsizetype count(const Condition& condition) { return session.rows<Prtrefday>(condition).all().size(); }
};

TEST_F(Consultation, ShowsTheNewestOrderAndStoresWhatIsShown) {
  // A file that is no order lies beside the real one; the search has to pass over it whichever of
  // the two is newer.
  writeFileWhole(oSettings.MesPath + "log/alt.xml", "kein XML");
  writeFileWhole(oSettings.MesPath + "log/auftrag.xml", icomOrder);
  const qsizetype entries = count(Prtrefday::kd_nr == kd_nr);
  user.inDialog("icomdaten", [](Screen consultation) {
    consultation.picture("icomdaten");
    EXPECT_EQ(consultation.text("txtsphR1"), "-1,25");
    EXPECT_EQ(consultation.text("txtpdL"), "32,00");
    // The order says -1 for the left eye. The entry has to hold -0.75, because what is stored is
    // what the window shows at the click.
    consultation.type("txtsphL1", "-0,75");
    consultation.click("cmdrefraktion1");
    consultation.type("txtsteilR", "7,65");
    consultation.type("txtsteilaxR", "90");
    consultation.type("txtflachR", "7,80");
    // Stores the cornea values typed just above, apart from the refraction that was stored by the
    // earlier click.
    consultation.click("cmdkeratometer");
    consultation.close();
  });
  import({.system = "VISUCONSULT"});
  const auto stored = session.rows<Prtrefday>(Prtrefday::kd_nr == kd_nr && Prtrefday::refmit == "Beratung").all();
  ASSERT_EQ(stored.size(), 1);
  EXPECT_EQ(stored[0][Prtrefday::r_sph], -1.25_dec);
  EXPECT_EQ(stored[0][Prtrefday::l_sph], -0.75_dec);
  // The refraction and the keratometer values each add an entry. The query for "Beratung" still
  // finds one, as the other entry is marked "Keratometer".
  EXPECT_EQ(count(Prtrefday::kd_nr == kd_nr), entries + 2);
  const auto cornea = session.rows<Prttopo>(Prttopo::kd_nr == kd_nr && Prttopo::re_v == 7.65_dec).first();
  ASSERT_TRUE(cornea);
  EXPECT_EQ(std::pair((*cornea)[Prttopo::re_vax], (*cornea)[Prttopo::re_h]), std::pair(qint64(90), 7.8_dec));
}

TEST_F(Consultation, ToldWhenTheFolderHoldsNoOrder) {
  // Well-formed XML whose root name merely begins like that of an order does not count as one.
  writeFileWhole(oSettings.MesPath + "log/alt.xml", "<b2bOpticJobData/>");
  import({.system = "VISUCONSULT"});
  EXPECT_THAT(user.told(), HasText("liegt kein Auftrag der Beratung vor"));
}

TEST_F(ConsultationLink, AnEssiboxResultBecomesAnEntryOfTheChosenKindInTodaysProtocol) {
  // Taken from the shop's own list, so the double click below meets a line that the dialog really
  // offers.
  const QString kind = selectionList(session, Popdat::refart).value(0);
  ASSERT_FALSE(kind.isEmpty());
  const QString file = shop.path("essibox/ergebnis.xml");
  // The `nsSBJ` prefix is not declared anywhere in this text, and the value has to be found all
  // the same.
  writeFileWhole(file,
                 "<nsSBJ:ExamDistance No=\"1\"><nsSBJ:R><nsSBJ:Sph unit=\"D\">-2.00</nsSBJ:Sph></nsSBJ:R>"
                 "</nsSBJ:ExamDistance>");
  oSettings.KombiUr2 = shop.path("essibox/");
  // Answers the file dialog, which opens before the list of kinds.
  user.willChooseFile(file);
  user.inDialog("popupedit", [&](Screen list) { list.grid("lstPopup").doubleClick(kind); });
  import({.system = "ESSIBOX"});
  const auto entry = session.rows<Prtrefday>(Prtrefday::kd_nr == kd_nr && Prtrefday::refmit == "EssiBox").first();
  ASSERT_TRUE(entry);
  EXPECT_EQ((*entry)[Prtrefday::refart], kind);
  EXPECT_EQ((*entry)[Prtrefday::r_sph], -2);
  // After the import the session stands on the protocol that the new entry belongs to.
  EXPECT_EQ(session.fileselect<Prtrefrak>()[Prtrefrak::refrak_nr], (*entry)[Prtrefday::refrak_nr]);
}

}  // namespace
}  // namespace devices
