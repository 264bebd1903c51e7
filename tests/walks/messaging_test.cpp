/*
 * Sends text messages and emails to one customer and checks what arrives at local web and mail
 * servers, what the credit and the history hold afterwards, and whether the window closes. The
 * fixture points the settings at its web server and gives the customer a mobile number and a mail
 * address; the mail tests add their own server. Server and settings have to be ready before the
 * message window opens and sends.
 */
#include <QTemporaryDir>

#include "core/files.h"
#include "core/messages.h"
#include "core/settings.h"
#include "data/tables/customers/khistorie.h"
#include "data/tables/customers/stamm.h"
#include "driver/window_test.h"
#include "frame/contracts/desktop.h"
#include "frame/contracts/messaging.h"
#include "messaging/credit/rules/sms_credit.h"
#include "support/mail_server.h"
#include "support/web_server.h"

namespace {

constexpr qint64 huber = 100001;
// The order's number equals the customer's, but the two are separate keys: one finds the customer,
// the other, with its kind, the order.
constexpr OrderRef spectacles{OrderKind::Spectacles, 100001};

/// Messages to the customer on the desktop.
class MessagingWalk : public WindowTest {
 protected:
  // Members are built before this body runs, so the settings have already been saved and the web
  // server has an address when both are used here.
  MessagingWalk() {
    oSettings.SendXmlSms = 1;
    oSettings.SmsServiceHost = web.address();
    oSettings.ClientToCode = "PRAVELT";  // the loopback server speaks http
    oSettings.CountryCode = "A";
    Row<Stamm> customer = session.find<Stamm>(Stamm::kd_nr == huber).value();
    // The two values come back in the tests as the proposed mobile number and, from telefon4, as
    // the mail's recipient.
    customer.set(Stamm::telefon1, "0664 555 01 23");
    customer.set(Stamm::telefon4, "huber@example.at");
    session.update(customer);
  }

  qint64 histories(const char* code) const {
    return session.rows<Khistorie>(Khistorie::kd_nr == huber && Khistorie::hist_id == code).count();
  }

  // Keeps a copy of the global settings and writes it back when the fixture is destroyed, so a
  // test may change them freely without affecting the next one.
  QScopedValueRollback<Settings> settings{oSettings};
  WebServer web;
};

TEST_F(MessagingWalk, AnSmsCountsQuotesTwiceAndIsPaidFromTheCredit) {
  messaging::setSmsCredit(session, 5);
  web.answer("/sendSimpleSMS", "2000");
  const Screen desk = open(windows::desktop, {huber, spectacles});
  desk.click("cmdSms");
  const Screen sms = window("comunic");
  EXPECT_THAT(sms.widget()->window()->windowTitle(), HasText("SMS senden an"));
  EXPECT_EQ(sms.text("txtMobil"), "0664 555 01 23");
  sendText(sms.control("edtText"), "Ihre \"Brille\" ist da");
  // The text has 20 characters and its two quotes count twice, which makes 22; of 160 that leaves
  // 138.
  EXPECT_THAT(sms.texts(), HasText("Noch 138 Zeichen"));
  sms.click("cmdSenden");
  // Stops the test if nothing was sent, as the next line reads the first request.
  ASSERT_EQ(web.requests().size(), 1) << user.told().toStdString();
  // The spaces and the leading 0 are dropped and 43 is put in front: 0664 555 01 23 becomes
  // 436645550123.
  EXPECT_THAT(QString(web.requests()[0].body), HasText(R"("receiver":"436645550123")"));
  // One message costs one unit, 5 - 1 = 4, and leaves one history row.
  EXPECT_EQ(messaging::smsCredit(session), 4);
  EXPECT_EQ(histories("100080"), 1);
  EXPECT_FALSE(sms.isOpen());
}

TEST_F(MessagingWalk, WithoutCreditTheSendButtonHides) {
  messaging::setSmsCredit(session, 0);
  const Screen desk = open(windows::desktop, {huber, spectacles});
  desk.click("cmdSms");
  const Screen sms = window("comunic");
  sendText(sms.control("edtText"), "Hallo");
  // With a credit of 0 a short text is enough to exceed the account, so the button has to go
  // before anything can be sent.
  EXPECT_FALSE(sms.isVisible("cmdSenden"));
  EXPECT_THAT(sms.texts(), HasText("Achtung, SMS Konto wurde überschritten !!!"));
}

TEST_F(MessagingWalk, AnEmailGoesOutWithItsAttachment) {
  const MailServer server(MailServer::Mode::StartTls);
  QTemporaryDir folder;
  writeFileWhole(folder.filePath("rezept.txt"), "R -1,25");
  // The host for outgoing mail is taken from Pop3Server, in spite of that name, together with
  // SmtpPort.
  oSettings.Pop3Server = server.host();
  oSettings.SmtpPort = QString::number(server.port());
  oSettings.email = "filiale@example.at";
  const Screen desk = open(windows::desktop, {huber, spectacles});
  desk.click("cmdEmail");
  const Screen mail = window("comunic");
  EXPECT_EQ(mail.text("txtEmpfaenger"), "huber@example.at");
  mail.type("txtBetreff", "Ihre Brille");
  sendText(mail.control("edtText"), "Sie ist da.");
  mail.type("txtAnlage", folder.filePath("rezept.txt"));
  mail.click("cmdSenden");
  ASSERT_EQ(server.mails().size(), 1) << user.told().toStdString();
  EXPECT_EQ(server.mails()[0].recipients, QStringList{"huber@example.at"});
  EXPECT_EQ(server.mails()[0].files.value("rezept.txt"), "R -1,25");
  EXPECT_EQ(server.mails()[0].sender, "filiale@example.at");
  EXPECT_EQ(histories("100081"), 1);
  EXPECT_FALSE(mail.isOpen());
}

TEST_F(MessagingWalk, AnAttachmentIsPickedAndLookedAtBeforeTheMailGoes) {
  const MailServer server(MailServer::Mode::StartTls);
  QTemporaryDir folder;
  writeFileWhole(folder.filePath("rezept.txt"), "R -1,25");
  oSettings.Pop3Server = server.host();
  oSettings.SmtpPort = QString::number(server.port());
  oSettings.email = "filiale@example.at";
  oSettings.Title = "Optik";
  oSettings.name1 = "Müller";
  // The window is opened without a desktop here, so the customer's number has to be handed over in
  // the arguments.
  const Screen mail = open(windows::comunic, {.kind = windows::MessageArguments::Kind::Email, .kd_nr = huber});
  mail.choose("cboSchreiben", "Email Einladung");
  // The chosen template puts Title and name1 on two lines, which is why both are set before the
  // window opens.
  EXPECT_THAT(mail.text("edtText"), HasText("Optik\nMüller"));
  user.willChooseFile(folder.filePath("rezept.txt"));
  mail.click("cmdAnlage");
  EXPECT_EQ(mail.text("txtAnlage"), folder.filePath("rezept.txt"));
  mail.click("Anlage Datei anzeigen");
  // The existing file is viewed first, while no message about a missing file has been told; the
  // absent one must then bring it.
  EXPECT_THAT(user.told(), testing::Not(HasText(FILENOTEXIST_LOC)));
  mail.type("txtAnlage", folder.filePath("fehlt.txt"));
  mail.click("Anlage Datei anzeigen");
  EXPECT_THAT(user.told(), HasText(FILENOTEXIST_LOC));
  // The field still names the missing file, so the good path is restored before sending.
  mail.type("txtAnlage", folder.filePath("rezept.txt"));
  mail.click("cmdSenden");
  ASSERT_EQ(server.mails().size(), 1) << user.told().toStdString();
  EXPECT_EQ(server.mails()[0].files.value("rezept.txt"), "R -1,25");
  EXPECT_EQ(histories("100081"), 1);
}

}  // namespace
