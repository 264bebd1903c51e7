#include <QElapsedTimer>

#include "core/files.h"
#include "core/paths.h"
#include "platform/http.h"
#include "platform/online_calendar.h"
#include "platform/sms.h"
#include "support/folders.h"
#include "support/mail_server.h"
#include "support/secure_web_server.h"
#include "support/test.h"
#include "support/web_server.h"

class Messaging : public testing::Test {
 protected:
  Messaging() {
    folders().gcCurDir = folder.path() + '/';
    oSettings.Title = "Optik";
    oSettings.name1 = "Müller";
    oSettings.email = "shop@example.at";
    oSettings.ProductCode = "P7";
    oSettings.SmsServiceHost = oSettings.SmsSoapHost = oSettings.SmsPoolHost = web.address();
  }

  QScopedValueRollback<Settings> settings{oSettings, {}};
  QScopedValueRollback<Folders> installation{folders()};
  QTemporaryDir folder;
  WebServer web;
};

TEST_F(Messaging, MailChannelsDifferInLoginNameAndLog) {
  const MailServer server(MailServer::Mode::Tls, "shop", "geheim");
  oSettings.Pop3Server = server.host();
  oSettings.SmtpPort = QString::number(server.port());
  oSettings.SmtpUseSsl = 1;
  oSettings.SmtpUser = "shop";
  oSettings.SmtpPasswort = "geheim";
  const Mail mail{"anna@example.at", "Brille", "\r\n  Ihre Brille ist fertig.\r\n"};

  EXPECT_FALSE(SendMail(mail, nullptr));
  EXPECT_TRUE(sendShopMail(mail, nullptr));
  oSettings.LoginReq = 1;
  EXPECT_TRUE(SendMail(mail, nullptr));
  ASSERT_EQ(server.mails().size(), 2);
  EXPECT_EQ(server.mails()[0].senderName, "Optik Müller");
  EXPECT_EQ(server.mails()[0].text, "  Ihre Brille ist fertig.");

  EXPECT_FALSE(sendchilkatmail({"no address", "", ""}, nullptr));
  const SendResult last = sendchilkatmail({"unknown@example.at", "", ""}, nullptr);
  EXPECT_EQ(fromWindowsText(readFile(programPath("Logs/sendmail.log"))), last.error);
}

TEST_F(Messaging, TheMailProgramTakesAnEmlFileAndAnExitCodeOtherThan0LeavesItInDoubt) {
  const Mail mail{"anna@example.at", "Brille", "\r\nIhre Brille ist fertig.\r\n"};
  EXPECT_THAT(sendmailviaoutlook(mail, nullptr).error, HasText("kein Programm"));

  folders().gcLocalTempDir = folder.path() + '/';
  const QString program = folder.filePath("mailer.py");
  QFile::copy(sourcePath("tests/standins/record_call.py"), program);
  oSettings.MailProgram = '"' + program + "\" --exit=0 --keep";
  const SendResult handed = sendmailviaoutlook(mail, nullptr);
  ASSERT_TRUE(handed) << handed.error.toStdString();
  const QStringList call = QString(readFile(folder.filePath("call.txt"))).split('\n');
  ASSERT_EQ(call.size(), 3);
  // Handed over, the message is gone from the temporary folder.
  EXPECT_FALSE(QFile::exists(call[2]));
  const QString eml = readFile(folder.filePath("kept/" + QFileInfo(call[2]).fileName()));
  EXPECT_THAT(eml, HasText("To: anna@example.at"));
  EXPECT_THAT(eml, HasText(QByteArray("Ihre Brille ist fertig.").toBase64()));

  // Another code says nothing of whether it sent the mail, which it had: in doubt, never sent again unasked.
  oSettings.MailProgram = '"' + program + "\" --exit=3";
  const SendResult ended = sendmailviaoutlook(mail, nullptr);
  EXPECT_THAT(ended.error, HasText("Rückgabewert 3"));
  EXPECT_TRUE(ended.unanswered);
  EXPECT_FALSE(QFile::exists(QString(readFile(folder.filePath("call.txt"))).section('\n', 1, 1)));
  EXPECT_FALSE(
      sendmailviaoutlook({"anna@example.at", "Brille", "", {*Folder::entryAt(folder.filePath("fehlt.pdf"))}}, nullptr));
}

// A mail program's doubt names the program, and a crash is told as one, never as a code that it did not return.
TEST_F(Messaging, AMailProgramsDoubtNamesItAndItsCrash) {
  folders().gcLocalTempDir = folder.path() + '/';
  const QString program = folder.filePath("mailer.py");
  QFile::copy(sourcePath("tests/standins/record_call.py"), program);
  for (const auto& [how, told] :
       {std::pair{"--exit=3",
                  "Das Mailprogramm mailer.py hat mit dem Rückgabewert 3 geendet; ob es die Nachricht "
                  "versandt hat, ist nicht bekannt."},
        {"--crash",
         "Das Mailprogramm mailer.py ist abgestürzt oder wurde beendet; ob es die Nachricht versandt hat, "
         "ist nicht bekannt."}}) {
    oSettings.MailProgram = '"' + program + "\" " + how;
    const SendResult result = sendmailviaoutlook({"anna@example.at", "Brille", "Ihre Brille ist fertig."}, nullptr);
    EXPECT_EQ(result.error, told);
    EXPECT_TRUE(result.unanswered);
  }
  oSettings.useOutlookForMail = 1;
  EXPECT_EQ(windowMailProgram(), "mailer.py");
  oSettings.UseChilkat4Email = 1;
  EXPECT_EQ(windowMailProgram(), std::nullopt) << "the mail component mails over the server";
}

// A mail program that has the message and does not end is waited for as long as any receiver, and may have sent it.
TEST_F(Messaging, AMailProgramThatDoesNotEndIsWaitedForNoLongerThanTheBoundAndMayHaveSent) {
  oSettings.ReceiverTimeout = 1;
  folders().gcLocalTempDir = folder.path() + '/';
  const QString program = folder.filePath("mailer.py");
  QFile::copy(sourcePath("tests/standins/record_call.py"), program);
  oSettings.MailProgram = '"' + program + "\" --hang";
  QElapsedTimer waited;
  waited.start();
  const SendResult result = sendmailviaoutlook({"anna@example.at", "Brille", "Ihre Brille ist fertig."}, nullptr);
  EXPECT_GE(waited.elapsed(), 1000);
  EXPECT_LT(waited.elapsed(), 3000);
  EXPECT_FALSE(result);
  EXPECT_TRUE(result.unanswered) << result.error.toStdString();
  EXPECT_THAT(result.error, HasText("nicht rechtzeitig fertig"));
}

TEST_F(Messaging, JsonSmsIsOneEscapedLineInFixedOrder) {
  web.answer("/sendSimpleSMS", " code 2000 ");
  EXPECT_TRUE(SendSmsViaWebservice({"436641", "Ihre \"Brille\" \r\nist da "}));
  EXPECT_EQ(web.requests().at(0).body, R"({"receiver":"436641","message":"Ihre \"Brille\" ist da",)"
                                       R"("email":"shop@example.at","sender":"Optik Müller","productCode":"P7",)"
                                       R"("name":"Optik Müller"})");

  web.answer("/sendSimpleSMS", "4001 kein Guthaben");
  const SmsReply refused = SendSmsViaWebservice({"436641", "x"});
  EXPECT_FALSE(refused);
  EXPECT_EQ(refused.text, "4001 kein Guthaben");
  // The service's own result code decides, never a 2000 inside another number.
  for (const auto& [answer, sent] : {std::pair{"4001 Empfaenger 436642000123 unbekannt", false},
                                     {"Empfaenger 436642000123 unbekannt", false},
                                     {"20001", false},
                                     {"2000 gesendet an 436644001", true},
                                     {"Status: 2000", true}}) {
    web.answer("/sendSimpleSMS", answer);
    EXPECT_EQ(bool(SendSmsViaWebservice({"436641", "x"})), sent) << answer;
  }
  oSettings.SmsServiceHost = "127.0.0.1:1";
  EXPECT_THAT(SendSmsViaWebservice({"436641", "x"}).text, HasText("nicht erreichbar"));
}

TEST_F(Messaging, SoapSmsSucceedsByTheResultAlone) {
  // The one answer serves as the service's description and as its reply.
  const auto answerWith = [&](const QByteArray& result) {
    web.answer("/smswebservice/functions.asmx",
               "<r targetNamespace='urn:sms/2000/'><result>" + result + "</result></r>");
  };
  answerWith("2000");
  EXPECT_TRUE(SendSmsViaWebservice_Soap({"436641", "A<B\r\nC"}));
  EXPECT_EQ(web.requests().at(1).headers["soapaction"], "\"urn:sms/2000/SendSMS\"");
  EXPECT_THAT(QString(web.requests().at(1).body), HasText("<receiver>436641</receiver><message>A&lt;B C</message>"));

  answerWith("4001");
  EXPECT_FALSE(SendSmsViaWebservice_Soap({"436641", "x"}));
  answerWith("4001 Empfaenger 436642000123 unbekannt");
  EXPECT_FALSE(SendSmsViaWebservice_Soap({"436641", "x"}));
  // The description is only read: a service that hangs up on that has sent nothing.
  web.hangUp("/smswebservice/functions.asmx", "GET");
  const SmsReply undescribed = SendSmsViaWebservice_Soap({"436641", "x"});
  EXPECT_FALSE(undescribed.sent || undescribed.unanswered);
}

TEST_F(Messaging, ThePoolTellsAccountAndCredit) {
  EXPECT_EQ(CheckUserId(), 0);
  EXPECT_EQ(oSettings.nUserId, -1);

  web.answer("/php/getclientid.php", "42\n");
  web.answer("/php/getsmspool.php", "130 left");
  EXPECT_EQ(CheckUserId(), 130);
  EXPECT_EQ(oSettings.nUserId, 42);
  EXPECT_EQ(web.requests().last().query.toString(), "clientno=42");

  web.answer("/php/inksmspool.php", "");
  web.answer("/php/makesmspool.php", "");
  smspool::inksmspool(42, 500);
  EXPECT_EQ(web.requests().last().path, "/php/inksmspool.php");
  EXPECT_EQ(web.requests().last().query.toString(), "clientno=42&count=500");
  smspool::makesmspool(42, 100);
  EXPECT_EQ(web.requests().last().path, "/php/makesmspool.php");
}

TEST_F(Messaging, TheServiceStatusIsANoticeAndADate) {
  web.answer("/php/getservicestatus.php", " Wartung am Sonntag\n2025-03-31\n");
  auto status = smspool::GetServiceStatus("P 7&8");
  ASSERT_TRUE(status);
  EXPECT_EQ(status->cService, "Wartung am Sonntag");
  EXPECT_EQ(status->dServDate, QDate(2025, 3, 31));
  EXPECT_EQ(web.requests().last().query.query(QUrl::FullyDecoded), "prodcode=P 7&8");

  web.answer("/php/getservicestatus.php", "\n2025-04-01");
  status = smspool::GetServiceStatus("P7");
  ASSERT_TRUE(status);
  EXPECT_TRUE(status->cService.isEmpty());
  EXPECT_EQ(status->dServDate, QDate(2025, 4, 1));

  web.answer("/php/getservicestatus.php", "nur eine Zeile");
  status = smspool::GetServiceStatus("P7");
  ASSERT_TRUE(status);
  EXPECT_TRUE(status->cService.isEmpty());
  EXPECT_FALSE(status->dServDate.isValid());

  oSettings.SmsPoolHost = "127.0.0.1:1";
  EXPECT_FALSE(smspool::GetServiceStatus("P7"));
}

/// Whether the send throws HttpUnanswered; any other failure fails the test.
bool doubtOf(const std::function<void()>& send) {
  try {
    send();
  } catch (const HttpUnanswered&) {
    return true;
  } catch (const Error& error) {
    ADD_FAILURE() << error.message().toStdString();
  }
  return false;
}

/// Each way over the web, with the path and method of the request that it hands over, and whether that ended in doubt.
struct WebWay {
  QString path;
  QString method;
  std::function<bool()> inDoubt;
};
std::vector<WebWay> webWays(WebServer& web, const OnlineCalendar& calendar) {
  const auto doubtOfSms = [](const SmsReply& reply) { return !reply.sent && reply.unanswered; };
  web.answer("/smswebservice/functions.asmx", "<r targetNamespace='urn:sms'/>");
  return {{"/sendSimpleSMS", "POST",
           [=] {
             return doubtOfSms(SendSmsViaWebservice({"436641", "x"}));
           }},
          {"/smswebservice/functions.asmx", "POST",
           [=] {
             return doubtOfSms(SendSmsViaWebservice_Soap({"436641", "x"}));
           }},
          {"/php/sendsms.php", "POST", [] { return doubtOf([] {
                                              smspool::SendSMS(42, {"436641", "x"});
                                            }); }},
          {"/push/new", "POST",
           [&calendar] { return doubtOf([&] {
                           calendar.push("NEW", {{"event_summary", "Sehtest"}});
                         }); }},
          {"/any", "GET", [&web] { return doubtOf([&] { fetch({serviceUrl(web.address(), "/any")}); }); }}};
}

// A receiver that takes a whole request and hangs up may have done what was asked: each way over the web sends the
// request once and tells the doubt, never a plain failure.
TEST_F(Messaging, EveryWebRequestThatTheReceiverTookAndHungUpOnGoesOnceAndIsADoubt) {
  const OnlineCalendar calendar({web.address()});
  for (const auto& [path, method, inDoubt] : webWays(web, calendar)) {
    web.hangUp(path, method);
    EXPECT_TRUE(inDoubt()) << path.toStdString();
    EXPECT_EQ(
        std::ranges::count_if(web.requests(),
                              [&](const auto& request) { return request.path == path && request.method == method; }),
        1)
        << path.toStdString();
  }
}

// A receiver that begins its answer and then falls silent keeps no way over the web past the bound, and leaves a
// doubt.
TEST_F(Messaging, EveryWebRequestWhoseReceiverFallsSilentInItsAnswerEndsAtTheBoundInDoubt) {
  oSettings.ReceiverTimeout = 1;
  const OnlineCalendar calendar({web.address()});
  for (const auto& [path, method, inDoubt] : webWays(web, calendar)) {
    web.fallSilent(path, method);
    QElapsedTimer waited;
    waited.start();
    EXPECT_TRUE(inDoubt()) << path.toStdString();
    EXPECT_LT(waited.elapsed(), 2500) << path.toStdString();
  }
}

// A bare host is reached over HTTPS, so that a stranger listening in plain gets no request of the SMS services at all;
// where the pool's host names plain HTTP, its login is refused with the setting named before anything goes out.
TEST_F(Messaging, NoServiceOfTheSmsGoesInTheClearAndThePoolsLoginNeverDoes) {
  oSettings.ReceiverTimeout = 1;
  oSettings.SmsPoolUser = "kunde7";
  oSettings.SmsPoolPassword = "geheim";
  const Sms sms{"436641", "Ihre Brille ist fertig"};
  oSettings.SmsServiceHost = oSettings.SmsSoapHost = oSettings.SmsPoolHost = web.address().remove("http://");
  EXPECT_FALSE(SendSmsViaWebservice(sms));
  EXPECT_FALSE(SendSmsViaWebservice_Soap(sms));
  EXPECT_THROW(smspool::SendSMS(7, sms), HttpError);
  EXPECT_EQ(web.requests().size(), 0);

  oSettings.SmsPoolHost = web.address();
  const QString refused = "Die Einstellung „SMS: Pool-Adresse“ (SmsPoolHost) nennt eine Adresse mit http://";
  EXPECT_THAT(refusalOf([&] { smspool::SendSMS(7, sms); }), HasText(refused));
  EXPECT_THAT(refusalOf([] { smspool::getclientid("P7"); }), HasText(refused));
  EXPECT_THAT(refusalOf([] { smspool::GetServiceStatus("P7"); }), HasText(refused));
  EXPECT_THAT(refusalOf([] { smspool::inksmspool(7, 10); }), HasText(refused));
  EXPECT_EQ(web.requests().size(), 0);

  oSettings.SmsPoolUser = oSettings.SmsPoolPassword = "";
  web.answer("/php/getsmspool.php", "12");
  EXPECT_EQ(smspool::getsmspool(7), 12) << "without a login plain HTTP is the shop's choice";
}

// The same bare hosts with a server that speaks HTTPS: each service is reached, the pool with its login.
TEST_F(Messaging, EveryServiceOfTheSmsOfABareHostIsReachedOverHttpsThePoolWithItsLogin) {
  const SecureWebServer secure("<r targetNamespace='urn:sms'>2000</r>");
  oSettings.SmsServiceHost = oSettings.SmsSoapHost = oSettings.SmsPoolHost = secure.host();
  oSettings.SmsPoolUser = "kunde7";
  oSettings.SmsPoolPassword = "geheim";
  const Sms sms{"436641", "Ihre Brille ist fertig"};
  EXPECT_TRUE(SendSmsViaWebservice(sms));
  EXPECT_TRUE(SendSmsViaWebservice_Soap(sms));
  EXPECT_NO_THROW(smspool::SendSMS(7, sms));
  QStringList paths;
  for (const QJsonObject& request : secure.requests()) paths << request["path"].toString().section('?', 0, 0);
  EXPECT_EQ(paths, (QStringList{"/sendSimpleSMS", "/smswebservice/functions.asmx", "/smswebservice/functions.asmx",
                                "/php/sendsms.php"}));
  EXPECT_EQ(secure.requests().last()["authorization"].toString(), "Basic " + QByteArray("kunde7:geheim").toBase64());
}

// A login never goes in the clear: whatever route carries one (user info, an Authorization header) to an address with
// plain http:// is refused before anything goes out, naming the setting that gives the address; without a login plain
// HTTP stays the shop's choice.
TEST_F(Messaging, NoRouteSendsALoginOverPlainHttpAndEachNamesItsSetting) {
  oSettings.SmsPoolHost = web.address();
  oSettings.SmsPoolUser = "kunde7";
  oSettings.SmsPoolPassword = "geheim";
  const OnlineCalendar calendar({web.address(), "laden", "geheim"});
  QUrl withUser = serviceUrl(web.address(), "/any");
  withUser.setUserName("laden");
  withUser.setPassword("geheim");
  HttpRequest withHeader{serviceUrl(web.address(), "/any")};
  withHeader.headers.append(std::pair<QByteArray, QByteArray>{"authorization", "Bearer geheim"});
  const QString pool = "Die Einstellung „SMS: Pool-Adresse“ (SmsPoolHost) nennt eine Adresse mit http://";
  const QString bridge =
      "Die Einstellung „Online-Kalender: Brücke“ (CalendarBridgeHost) nennt eine Adresse mit http://";
  const QString server = "Die Adresse des Servers 127.0.0.1 nennt eine Adresse mit http://";
  const std::vector<std::tuple<const char*, QString, std::function<void()>>> routes{
      {"pool", pool,
       [] {
         smspool::SendSMS(7, {"436641", "Ihre Brille ist fertig"});
       }},
      {"pool's status", pool, [] { smspool::GetServiceStatus("P7"); }},
      {"pool's client", pool, [] { smspool::getclientid("P7"); }},
      {"calendar's push", bridge,
       [&] {
         calendar.push("NEW", {{"event_summary", "Sehtest"}});
       }},
      {"calendar's feed", bridge, [&] { calendar.calendars("feed"); }},
      {"calendar's event", bridge, [&] { calendar.remove("ALL", "evt-1"); }},
      {"user info", server, [&] { fetch({withUser}); }},
      {"Authorization header", server, [&] { sendHttp(withHeader); }},
  };
  for (const auto& [route, setting, send] : routes) {
    const QString told = refusalOf(send);
    EXPECT_THAT(told, HasText("Die Anmeldung geht nicht unverschlüsselt hinaus")) << route;
    EXPECT_THAT(told, HasText(setting)) << route;
    EXPECT_THAT(told, testing::Not(HasText("geheim"))) << route;
  }
  EXPECT_EQ(web.requests().size(), 0);

  web.answer("/push/new", "evt-1");
  EXPECT_EQ(OnlineCalendar({web.address()}).push("NEW", {}), "evt-1") << "without a login plain HTTP is the shop's";
}

// A bare address of the calendar's bridge is reached over HTTPS, with its login.
TEST_F(Messaging, TheCalendarsBridgeOfABareHostIsReachedOverHttpsWithItsLogin) {
  const SecureWebServer secure("evt-1");
  EXPECT_EQ(OnlineCalendar({secure.host(), "laden", "geheim"}).push("NEW", {}), "evt-1");
  ASSERT_EQ(secure.requests().size(), 1);
  EXPECT_EQ(secure.requests()[0]["authorization"].toString(), "Basic " + QByteArray("laden:geheim").toBase64());
}
