/*
 * Drives the SMS desk through its window and through sendToRecipients, against a web server and a
 * mail server on this machine. The cases compare what the service received with the credit left,
 * the history and what the user was told. Those that look at the credit set it first, so that the
 * figure expected afterwards shows what was taken and what was given back. The last case needs
 * neither window nor session and checks the splitting of a text alone.
 */
#include <QScopedValueRollback>
#include <QTemporaryDir>

#include "core/clock.h"
#include "core/files.h"
#include "core/messages.h"
#include "core/paths.h"
#include "core/settings.h"
#include "data/tables/common/outbox.h"
#include "data/tables/customers/khistorie.h"
#include "driver/giving_up_waits.h"
#include "driver/window_test.h"
#include "frame/contracts/messaging.h"
#include "messaging/credit/rules/sms_credit.h"
#include "messaging/smsdesk/rules/desk_sending.h"
#include "support/mail_server.h"
#include "support/web_server.h"

namespace messaging {
namespace {

// Every case starts with the web service as its route and a service that accepts what it gets; a
// case that needs a refusal, silence or the mail route changes this itself.
class SmsDesk : public WindowTest {
 protected:
  SmsDesk() {
    oSettings.SendXmlSms = 1;
    oSettings.SmsServiceHost = web.address();
    oSettings.ClientToCode = "PRAVELT";  // the loopback server speaks http
    web.answer("/sendSimpleSMS", "2000");
  }

  qint64 histories() const { return session.rows<Khistorie>(Khistorie::hist_id == "100080").count(); }
  // Cuts the number out of the raw request bodies, in the order in which the requests came in.
  QStringList receivers() const {
    QStringList numbers;
    for (const auto& request : web.requests())
      numbers << QString(request.body).section("\"receiver\":\"", 1).section('"', 0, 0);
    return numbers;
  }

  // Saves the settings before the constructor body changes them and restores them when the fixture
  // goes, so a case may set them freely without touching the next one.
  QScopedValueRollback<Settings> settings{oSettings};
  WebServer web;
};

TEST_F(SmsDesk, AGroupOfTwoGetsTheTextAndPaysForBoth) {
  setSmsCredit(session, 5);
  const qint64 before = histories();
  const Screen desk = open(windows::desksms);
  desk.click("Gruppe Neu");
  const GridDriver groups = desk.grid("oleTree");
  // The name carries the place among all groups, so this also shows that the table had none
  // before.
  EXPECT_EQ(groups.rows(), QStringList{"neue Gruppe 1"});
  groups.doubleClick("neue Gruppe 1");
  desk.type("txtGruppe", "Stammkunden");
  desk.click("Alle");
  for (const QString customer : {"Bauer", "Berger"}) {
    // The choice has to be queued before the right click, which opens the menu that it answers.
    user.willChoose({"an Gruppe anhängen", "Stammkunden"});
    desk.grid("grdDynamic").rightClick(customer);
  }
  desk.grid("oleTree").doubleClick("Stammkunden");
  EXPECT_EQ(desk.grid("grdDynamic").rows().size(), 2);
  desk.click("SMS an Stammkunden");
  EXPECT_EQ(desk.grid("lstSMSDepot").rows().size(), 2);
  EXPECT_EQ(desk.text("lblInfoSms"), " mehrere Empfänger");
  desk.type("edtText", "Unsere \"Sommeraktion\" beginnt");
  // The text has 29 characters and its two quotes count twice, which makes 31 of 160.
  EXPECT_EQ(desk.text("lblLenChar"), "Noch 129 Zeichen");
  desk.click("cmdSenden");
  EXPECT_EQ(web.requests().size(), 2);
  // One unit for each of the two members: 5 - 2.
  EXPECT_EQ(smsCredit(session), 3);
  EXPECT_EQ(histories(), before + 2);
  EXPECT_THAT(user.told(), HasText(QString(SMSSEND_LOC) + " 2"));

  // One unit is too little for two recipients, so the desk shows the label in place of the send
  // button.
  setSmsCredit(session, 1);
  desk.type("edtText", "Noch einmal");
  EXPECT_TRUE(desk.isVisible("lblSMSOut"));
  EXPECT_FALSE(desk.isVisible("cmdSenden"));
}

TEST_F(SmsDesk, AnEmptyGroupSendsNothing) {
  setSmsCredit(session, 5);
  const Screen desk = open(windows::desksms);
  desk.click("Gruppe Neu");
  desk.grid("oleTree").doubleClick("neue Gruppe 1");
  desk.click("SMS an neue Gruppe 1");
  EXPECT_EQ(desk.text("txtMobilNumber"), "neue Gruppe 1...");
  desk.type("edtText", "Hallo");
  desk.click("cmdSenden");
  // A group without members yields no recipients, so no request goes out and no unit is taken.
  EXPECT_TRUE(web.requests().empty());
  EXPECT_EQ(smsCredit(session), 5);
  EXPECT_THAT(user.told(), HasText(SMSNOTEXT_LOC));
}

TEST_F(SmsDesk, ARecipientWithoutNumberFailsAndTheOthersArePaid) {
  setSmsCredit(session, 5);
  const qint64 before = histories();
  const DeskSend sent =
      sendToRecipients(session, {{"A", "0664 1", 100001}, {"B", "", 100002}, {"C", "491701234", 0}}, "43", "Hallo");
  // B has no number: it is left out of the messages, costs nothing and is counted as failed, while
  // A and C are sent.
  EXPECT_EQ(sent.messages, 2);
  EXPECT_EQ(sent.failed, 1);
  // The leading zero of A gives way to the country code 43; the number of C already carries 49 and
  // keeps it.
  EXPECT_EQ(receivers(), (QStringList{"436641", "491701234"}));
  EXPECT_EQ(smsCredit(session), 3);
  // Two messages went out but only one is noted, as C has no customer number.
  EXPECT_EQ(histories(), before + 1);

  // A refused message gives its unit back, so the credit stays at 3.
  web.answer("/sendSimpleSMS", "4001");
  const DeskSend refused = sendToRecipients(session, {{"A", "0664 1", 100001}}, "43", "Hallo");
  EXPECT_EQ(refused.failures.size(), 1);
  EXPECT_EQ(smsCredit(session), 3);
}

// A service that takes the SMS whole and never answers, a web service or the mail gateway's server: the desk says whom
// it waits for and since when, and the user gives the wait up. The SMS stays paid and in doubt, told so, and the next
// send asks about it by name first; nothing goes again unasked.
TEST_F(SmsDesk, AServiceThatNeverAnswersIsWaitedForVisiblyAndCanBeGivenUp) {
  const QScopedValueRollback<int> bound(oSettings.ReceiverTimeout, 5);
  const MailServer gateway;
  oSettings.SmsMailGateway = "silent-gateway@example.org";
  oSettings.Pop3Server = gateway.host();
  oSettings.SmtpPort = QString::number(gateway.port());
  oSettings.SmtpUseSsl = oSettings.SmtpStartTLS = 0;
  oSettings.email = "optik@example.at";
  // One way out to a silent service, with the name that the waiting text must show and a count of
  // what arrived there.
  struct Route {
    const char* name;
    int sendXmlSms;
    QString whom;
    std::function<qsizetype()> had;  // how many SMS the service had whole
  };
  const std::vector<Route> routes{
      {"a web service", 1, "Server 127.0.0.1", [&] { return web.requests().size(); }},
      {"the mail gateway", 0, "Mailserver 127.0.0.1", [&] { return gateway.mails().size(); }}};
  setSmsCredit(session, 5);
  const Screen desk = open(windows::desksms);
  desk.type("txtMobilNumber", "0664 7");
  desk.type("edtText", "Ihre Brille ist da");
  for (const Route& route : routes) {
    SCOPED_TRACE(route.name);
    oSettings.SendXmlSms = route.sendXmlSms;
    // The empty raw answer makes the service take the request without replying.
    web.answerRaw("/sendSimpleSMS", "");
    const qsizetype before = route.had();
    {
      // Once the service has had it whole.
      const GivingUpWaits waits([&](qsizetype givenUp) { return route.had() > before + givenUp; });
      desk.click("cmdSenden");
      ASSERT_EQ(waits.said.size(), 1);
      EXPECT_THAT(waits.said.front(), HasText("Warten auf " + route.whom + " seit " + now().toString("HH:mm:ss")));
    }
    EXPECT_THAT(user.told(), HasText("Die SMS an 436647 ist dem SMS-Dienst übergeben, doch es kam keine Antwort"));
    EXPECT_EQ(smsCredit(session), 4) << "paid while in doubt";

    // The second send goes by the web service in both rounds, so the mail count below must not
    // move.
    oSettings.SendXmlSms = 1;
    web.answer("/sendSimpleSMS", "2000");
    // Counted only now, so that the message in doubt is not mistaken for the one sent again.
    const qsizetype requests = web.requests().size();
    const qsizetype mails = gateway.mails().size();
    user.willAnswer("Nicht angekommen");
    desk.click("cmdSenden");
    EXPECT_THAT(user.told(), HasText("Die SMS an 436647 wurde am"));
    EXPECT_EQ(web.requests().size() - requests, 1) << "sent once more, as the user said";
    EXPECT_EQ(gateway.mails().size(), mails) << "by the web service alone";
    // The answer brings the doubtful unit back, 4 to 5, and the new message takes one again.
    EXPECT_EQ(smsCredit(session), 4);
    // Both rounds expect to start from 5.
    setSmsCredit(session, 5);
  }
}

// Over the SMTP object the first refusal ends the send: the SMS that it did not reach were never handed over, give
// their units back and are named, and nothing stays owed or in doubt.
TEST_F(SmsDesk, ARefusalOverTheSmtpObjectStopsTheSendAndGivesBackWhatItLeft) {
  // With the gateway on the SMTP object, refusalEndsIt holds for the send, so the refusal of A
  // means that B and C are not tried.
  const MailServer gateway;
  gateway.carrySms("refused-gateway@example.org");
  oSettings.email = "optik@example.at";
  setSmsCredit(session, 5);
  const DeskSend sent =
      sendToRecipients(session, {{"A", "0664 1", 100001}, {"B", "0664 2", 100002}, {"C", "0664 3", 0}}, "43", "Hallo");
  EXPECT_EQ(sent.messages, 0);
  ASSERT_EQ(sent.failures.size(), 3) << "the first, which stopped it, and the two it left";
  EXPECT_THAT(sent.failures.front(), HasText("nicht angenommen"));
  EXPECT_THAT(sent.failures[1], HasText("Die SMS an B, 436642 ist nicht gesendet worden"));
  EXPECT_THAT(sent.failures[2], HasText("Die SMS an C, 436643 ist nicht gesendet worden"));
  // Three units were taken ahead and all three came back: one for the refused message, two for
  // those not reached.
  EXPECT_EQ(smsCredit(session), 5);
  EXPECT_TRUE(session.rows<Outbox>(Outbox::state > qint64(0)).all().empty()) << "nothing owed or in doubt";
}

TEST_F(SmsDesk, ASerialTestRunIsFreeAndLeavesLaterSendsPaid) {
  oSettings.ClientToCode = "KESTRANOVA";
  oSettings.SmsServiceHost = web.address();
  setSmsCredit(session, 5);
  const QString folder = resolveFolder("../serienbrief/sms", folders().gcDatabasePath);
  makeFolder(folder);
  // The test run reads this list and not "smstelefon.csv". Its Windows line ends must not end up
  // in the numbers.
  writeFileWhole(folder + "smstestnummern.csv", "0664 1\r\n0664 2\r\n+49 170 3\r\n");
  writeFileWhole(folder + "smstext.txt", "Unsere Sommeraktion");
  // The workstation dials each time it goes online: the series goes on one line.
  const QTemporaryDir commands;
  const QString dialled = commands.filePath("dialled");
  oSettings.DialMode = 2;
  // Each dialling appends one line to the file, so the lines count the diallings.
  oSettings.DialCommand = QString("sh -c \"echo >> '%1'\"").arg(dialled);
  const Screen desk = open(windows::desksms);
  desk.tick("Tscheckbox1");
  // Three numbers bring two questions whether to stop, after the first and after the third.
  user.willAnswer("Nein");
  user.willAnswer("Nein");
  desk.click("SMS- Serie");
  // The first two get the Austrian code, while the number written with +49 keeps its own.
  EXPECT_EQ(receivers(), (QStringList{"436641", "436642", "491703"}));
  EXPECT_EQ(smsCredit(session), 5);
  QFile dials(dialled);
  ASSERT_TRUE(dials.open(QIODevice::ReadOnly));
  EXPECT_EQ(dials.readAll().count('\n'), 1) << "dialled once for the series";
  desk.type("txtMobilNumber", "0664 7");
  desk.click("cmdSenden");
  // The free run left the 5 units alone; this ordinary message must cost one, so being free does
  // not carry over.
  EXPECT_EQ(smsCredit(session), 4);
}

TEST_F(SmsDesk, TheSerialTextKeepsItsLengthAndGoesInItsParts) {
  oSettings.ClientToCode = "KESTRANOVA";
  setSmsCredit(session, 5);
  const QString folder = resolveFolder("../serienbrief/sms", folders().gcDatabasePath);
  makeFolder(folder);
  // 313 is 2 x 156 + 1, the shortest length that needs three numbered parts.
  writeFileWhole(folder + "smstext.txt", QString(313, 'x').toUtf8());
  const Screen desk = open(windows::desksms);
  desk.tick("Tscheckbox1");
  EXPECT_EQ(desk.text("edtText").size(), 313);
  // The limit of 160 that applies to typed text must not cut the text from the file.
  EXPECT_THAT(user.told(), testing::Not(HasText("maximale Länge")));
  desk.type("txtMobilNumber", "0664 7");
  desk.click("cmdSenden_zuvor");
  // One request for each part, all to the same number.
  EXPECT_EQ(receivers(), (QStringList{"436647", "436647", "436647"}));
}

TEST_F(SmsDesk, ATextIsCutAt160WeightedCharacters) {
  const Screen desk = open(windows::desksms);
  desk.type("edtText", QString(150, 'x') + QString(10, '"'));
  EXPECT_EQ(desk.text("edtText").size(), 160);
  // Without quotes each character counts once, so the first 160 of the 200 stay and the user is
  // told.
  desk.type("edtText", QString(200, 'y'));
  EXPECT_EQ(desk.text("edtText"), QString(160, 'y'));
  EXPECT_THAT(user.told(), HasText("maximale Länge für SMS von 160 Zeichen erreicht"));
}

// 315 characters fill two parts of 156 and leave 3 for the last. A text of 158 is longer than one
// part but still fits into a single message, so it goes whole and without a number in front.
TEST(SmsParts, ALongTextGoesInNumberedPartsOf156) {
  const QStringList parts = smsParts(QString(315, 'x'));
  ASSERT_EQ(parts.size(), 3);
  EXPECT_EQ(parts[0], "1/3 " + QString(156, 'x'));
  EXPECT_EQ(parts[2], "3/3 xxx");
  EXPECT_EQ(smsParts(QString(158, 'y')), QStringList{QString(158, 'y')});
}

}  // namespace
}  // namespace messaging
