/*
 * Sends the customer of an open spectacle order to a web service and imports the order that the
 * service answers. The constructor sets up the answers and the link's settings before the desktop
 * opens; the test then checks which calls arrived, what the import displays and which row is
 * stored. The XML constant is the source of the expected values.
 */
#include "core/settings.h"
#include "data/tables/orders/auftrag.h"
#include "driver/window_test.h"
#include "frame/contracts/desktop.h"
#include "frame/contracts/frame.h"
#include "frame/contracts/launcher.h"
#include "support/web_server.h"

namespace {

constexpr qint64 huber = 100001;
constexpr qint64 shownOrder = 100009;

// The right lens has two prisms, to show that the second reaches the columns of its own, and the
// left lens has neither cylinder nor prism.
const QByteArray icomOrder = R"(<?xml version="1.0" encoding="UTF-8"?>
<b2bOptic><items><item><pair>
 <lens side="RIGHT"><rxData><sphere>-1.75</sphere><cylinder><power>-0.5</power><axis>10</axis></cylinder>
   <prism><power>1</power><base>0</base></prism><prism><power>2</power><base>270</base></prism></rxData>
  <centration><monocularCentrationDistance>31</monocularCentrationDistance><height>21.5</height></centration></lens>
 <lens side="LEFT"><rxData><sphere>-2</sphere></rxData>
  <centration><monocularCentrationDistance>32.5</monocularCentrationDistance><height>22</height></centration></lens>
</pair></item></items></b2bOptic>)";

/// The desktop of the sample shop's workstation linked to i.Com, whose web service a loopback server plays, on
/// Huber's open spectacle order in edit mode.
class ConsultationWalk : public WindowTest {
 protected:
  ConsultationWalk() {
    Settings& s = oSettings;
    s.KombiSystem = "ICOM";
    s.KombiImpExp = 3;
    s.KombiInForm = "1,0,0";
    s.KombiUrl = server.address() + "/icom";
    s.KombiSoft = shop.path("icom/fehlt.exe");
    // The paths must match KombiUrl plus the name of the call, or the server has no answer
    // prepared for them.
    for (const QString call : {"setwebservice", "getversion", "setpatient", "setorder", "activateclient"})
      server.answer("/icom/" + call, "OK");
    server.answer("/icom/getorder", icomOrder);
    oSettings.store(&Settings::CustomerId, int(huber));
    open(windows::launcher).within("startbutton").click("Kundenverwaltung");
    desk = window("desktop");
    desk.click("cmdaufedit");
  }
  // The last part of each request's path in order of arrival, so a comparison checks the sequence
  // too.
  QStringList calls() const {
    QStringList names;
    for (const WebServer::Request& request : server.requests()) names << request.path.section('/', -1);
    return names;
  }

  WebServer server;
  Screen desk;
};

TEST_F(ConsultationWalk, TheCustomerGoesToIcomAndItsOrderComesBackIntoTheSpectacleOrder) {
  user.willAnswer("iCom");
  user.willChoose({"Kundendaten an ICOM System senden..."});
  desk.click("Menü");
  EXPECT_EQ(calls(), QStringList({"setwebservice", "getversion", "setpatient", "setorder"}));
  EXPECT_THAT(user.told(), HasText("fehlt.exe")) << "the i.Com program is not there";
  EXPECT_THAT(takeErrorLog(), HasText("fehlt.exe"));

  // The import shows its values on the board and then the preview; both handlers must be queued
  // before cmdImport.
  user.inDialog("infoboard", [](Screen board) {
    EXPECT_THAT(board.texts(), HasText("Rechts: Sph -1,75  Zyl -0,50  Achse 10"));
    board.click("OK");
  });
  user.inDialog("dptpreview", [](Screen preview) { preview.click("übernehmen"); });
  user.willChoose({"Daten von ICOM System importieren..."});
  desk.click("cmdImport");
  EXPECT_EQ(user.told(), "");
  // Saves the form; the row read next holds the import only after this click.
  desk.click("cmdaufedit");
  const Row<Auftrag> order = session.find<Auftrag>(Auftrag::lf_nr == shownOrder).value();
  EXPECT_EQ(std::pair(order[Auftrag::r_sph], order[Auftrag::l_sph]), std::pair(-1.75_dec, -2_dec));
  EXPECT_EQ(std::pair(order[Auftrag::r_pd], order[Auftrag::l_pd]), std::pair(31_dec, 32.5_dec));
  // Heights are stored as text with a comma and two decimals: 21.5 becomes "21,50".
  EXPECT_EQ(std::pair(order[Auftrag::r_fth], order[Auftrag::l_fth]), std::pair(QString("21,50"), QString("22,00")));
  // On the right eye base 0 points to the nose, IN, and base 270 points down, UN.
  EXPECT_EQ(std::pair(order[Auftrag::r_pris], order[Auftrag::r_bas]), std::pair(1_dec, QString("IN")));
  EXPECT_EQ(std::pair(order[Auftrag::r2_pris], order[Auftrag::r2_bas]), std::pair(2_dec, QString("UN")));
}

}  // namespace
