#include "platform/smtp.h"

#include <QElapsedTimer>

#include "core/error.h"
#include "core/files.h"
#include "core/settings.h"
#include "support/mail_server.h"
#include "support/test.h"

namespace {

using Mode = MailServer::Mode;
using Security = SmtpServer::Security;

const MailSender shop{"shop@example.at", "Optik \"Süd\""};
const Mail greeting{"anna@example.at", "Hallo", "Text"};

QString failureOf(const SmtpServer& server, const Mail& mail = greeting) {
  try {
    sendOverSmtp(server, shop, mail);
  } catch (const MailUnanswered& silence) {
    return "unanswered: " + silence.message();
  } catch (const MailUnreachable& unreached) {
    return "unreachable: " + unreached.message();
  } catch (const Error& error) {
    return error.message();
  }
  return {};
}

}  // namespace

TEST(Smtp, DeliversUmlautsAndAttachmentsAndLetsNoValueAddAHeader) {
  const MailServer server;
  const QTemporaryDir folder;
  const QByteArray pdf("%PDF\0\xff\r\n.\r\n", 11);
  writeFileWhole(folder.filePath("Rechnung Müller.pdf"), pdf);
  const QString subject = "Grüße zu Ihrer Brille für 199 €, die über Nacht früher fertig wurde";

  sendOverSmtp({server.host(), server.port()}, shop,
               {" anna@example.at; bert@müller.example ",
                subject + "\r\nBcc: spy@example.at",
                "Grüß Gott\n.\nIhr Team",
                {*Folder::entryAt(folder.filePath("Rechnung Müller.pdf"))}});

  const ReceivedMail mail = server.mails().at(0);
  EXPECT_EQ(mail.recipients, (QStringList{"anna@example.at", "bert@xn--mller-kva.example"}));
  EXPECT_EQ(mail.senderName, shop.name);
  EXPECT_EQ(mail.subject, subject + " Bcc: spy@example.at");
  EXPECT_FALSE(mail.headers.contains("Bcc"));
  EXPECT_EQ(mail.text, "Grüß Gott\r\n.\r\nIhr Team");
  EXPECT_EQ(mail.files, (QMap<QString, QByteArray>{{"Rechnung Müller.pdf", pdf}}));
}

TEST(Smtp, LogsInOverTlsAndDistrustsUnknownCertificates) {
  for (const auto& [mode, security] : {std::pair{Mode::Tls, Security::Tls},
                                       {Mode::StartTls, Security::StartTls},
                                       {Mode::StartTls, Security::Optional}}) {
    const MailServer server(mode, "shop", "gehéim");
    SmtpServer account{server.host(), server.port(), security, "shop", "gehéim"};
    ASSERT_EQ(failureOf(account), "");
    EXPECT_TRUE(server.mails().at(0).secure);
    EXPECT_EQ(server.logins(), QStringList{"shop secure"});

    account.password = "wrong";
    EXPECT_THAT(failureOf(account), HasText("Passwort abgelehnt"));
    qunsetenv("SSL_CERT_FILE");
    EXPECT_THAT(failureOf(account), HasText("nicht vertrauenswürdig"));
  }
}

// A server that demands a login and offers no STARTTLS, as a man in the middle leaves one who strips the offer, gets
// no password, whatever the shop ticked.
TEST(Smtp, GivesNoPasswordWithoutEncryption) {
  const MailServer server(Mode::Plain, "shop", "gehéim");
  for (const Security security : {Security::Optional, Security::StartTls}) {
    EXPECT_THAT(failureOf({server.host(), server.port(), security, "shop", "gehéim"}),
                HasText(security == Security::Optional ? "bietet keine Verschlüsselung (STARTTLS) an"
                                                       : "keine verschlüsselte Verbindung"));
  }
  EXPECT_EQ(server.logins(), QStringList{});
  EXPECT_TRUE(server.mails().isEmpty());
}

// A server that answered and said no was reached; only one that nothing answers is unreachable, so that what else
// goes to it now waits for the next chance.
TEST(Smtp, SendsNothingWhenAnythingIsWrong) {
  const MailServer server;
  const SmtpServer account{server.host(), server.port()};
  EXPECT_THAT(failureOf(account, {"a@example.at,unknown@example.at", "", ""}),
              testing::AllOf(HasText("nicht angenommen"), testing::Not(HasText("unreachable"))));
  EXPECT_THAT(failureOf(account, {"a@example.at>\r\nRCPT TO:<b@example.at", "", ""}), HasText("keine gültige"));
  const QTemporaryDir empty;
  EXPECT_THAT(failureOf(account, {"a@example.at", "", "", {*Folder::entryAt(empty.filePath("such.pdf"))}}),
              HasText("such.pdf"));
  EXPECT_THAT(failureOf({server.host(), server.port(), Security::StartTls}),
              testing::AllOf(HasText("keine verschlüsselte"), testing::Not(HasText("unreachable"))));
  EXPECT_THAT(failureOf({server.host(), 1}), HasText("unreachable: Der Mailserver 127.0.0.1 ist nicht erreichbar"));
  EXPECT_TRUE(server.mails().isEmpty());
}

// Only a server that had the whole mail and fell silent may have taken it; a reply that says no, even to the whole
// mail, is a refusal.
TEST(Smtp, TellsASilenceAfterTheWholeMailFromARefusal) {
  const MailServer server;
  using namespace std::chrono_literals;
  for (const auto& [recipient, timeout, told] :
       {std::tuple{"silent@example.at", 1s,
                   "unanswered: Der Mailserver 127.0.0.1 hat nach der ganzen E-Mail nicht mehr geantwortet"},
        {"silent@example.at", 30s,
         "unanswered: Der Mailserver 127.0.0.1 hat nach der ganzen E-Mail nicht mehr geantwortet"},
        {"dropped@example.at", 30s,
         "unanswered: Der Mailserver 127.0.0.1 hat nach der ganzen E-Mail nicht mehr geantwortet"},
        {"refused@example.at", 1s, "Der Mailserver 127.0.0.1 hat die E-Mail nicht angenommen"},
        {"unknown@example.at", 1s, "Der Mailserver 127.0.0.1 hat die E-Mail nicht angenommen"}}) {
    const QScopedValueRollback<int> bound(oSettings.ReceiverTimeout, int(timeout.count()));
    EXPECT_THAT(failureOf({server.host(), server.port()}, {recipient, "Hallo", "Text"}), HasText(told)) << recipient;
  }
  EXPECT_EQ(server.mails().size(), 3) << "the silent server has each mail once";
}

// A wait for a server that has the whole mail and says nothing can be given up: the mail may have been taken, so that
// is a doubt, told as given up.
TEST(Smtp, AWaitGivenUpAfterTheWholeMailIsADoubt) {
  const MailServer server;
  struct GiveUp : WaitObserver {
    bool goOn(const ReceiverWait& wait) override {
      whom = wait.whom;
      return ++asked < 3;
    }
    int asked = 0;
    QString whom;
  } observer;
  QString told;
  try {
    sendOverSmtp({server.host(), server.port()}, shop, {"silent@example.at", "Hallo", "Text"}, &observer);
  } catch (const MailUnanswered& silence) {
    told = silence.message();
  }
  EXPECT_EQ(told, "Das Warten auf den Mailserver 127.0.0.1 wurde nach der ganzen E-Mail abgebrochen.");
  EXPECT_EQ(observer.whom, "Mailserver 127.0.0.1");
  EXPECT_EQ(server.mails().size(), 1);
}

// A server that took the mail and then answers nothing more, its QUIT neither, keeps nobody waiting past the bound,
// nor more than a second for the QUIT where the bound is long, over TLS too: the mail is done, and told so.
TEST(Smtp, WaitsForAServerSilentAfterTakingTheMailNoLongerThanTheBound) {
  for (const auto& [mode, security, bound] : {std::tuple{Mode::Plain, Security::Optional, 1},
                                              {Mode::Tls, Security::Tls, 1},
                                              {Mode::Plain, Security::Optional, 60}}) {
    const QScopedValueRollback<int> timeout(oSettings.ReceiverTimeout, bound);
    const MailServer server(mode);
    QElapsedTimer waited;
    waited.start();
    EXPECT_EQ(failureOf({server.host(), server.port(), security}, {"mute@example.at", "Hallo", "Text"}), "");
    EXPECT_LT(waited.elapsed(), 2500);
    EXPECT_EQ(server.mails().size(), 1);
  }
}
