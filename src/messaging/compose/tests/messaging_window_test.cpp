#include <sys/wait.h>
#include <unistd.h>

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QTemporaryDir>
#include <QTimer>

#include "core/clock.h"
#include "core/messages.h"
#include "core/settings.h"
#include "data/installation/open_shop.h"
#include "data/tables/customers/stamm.h"
#include "driver/giving_up_waits.h"
#include "driver/window_test.h"
#include "frame/contracts/messaging.h"
#include "messaging/credit/rules/sms_credit.h"
#include "messaging/credit/rules/sms_top_up.h"
#include "messaging/dispatch/rules/messages.h"
#include "messaging/dispatch/tests/messages_in_doubt.h"
#include "shop/kill_at_commit.h"
#include "support/mail_server.h"

namespace messaging {
namespace {

using Kind = windows::MessageArguments::Kind;

constexpr qint64 huber = 100001;

class MessagingWindow : public WindowTest {
 protected:
  MessagingWindow() {
    oSettings.Pop3Server = server.host();
    oSettings.SmtpPort = QString::number(server.port());
    oSettings.email = "filiale@example.at";
  }

  QScopedValueRollback<Settings> settings{oSettings};
  MailServer server{MailServer::Mode::StartTls};
};

// A sound address is never blamed for the shop's own settings: the message names the one that is missing.
TEST_F(MessagingWindow, AMailThatTheSettingsKeepBackNamesTheMissingSetting) {
  const auto sending = [this] {
    user.inDialog("comunic", [](Screen mail) {
      mail.type("txtEmpfaenger", "huber@example.at");
      sendText(mail.control("edtText"), "Ihre Brille ist fertig.");
      mail.click("cmdSenden");
      mail.close();
    });
    DoFormRetVal(windows::comunic, {.kind = Kind::Email, .waits = true});
    return user.told();
  };
  oSettings.Pop3Server.clear();
  EXPECT_THAT(sending(), testing::AllOf(HasText("nicht gesendet"), HasText("Der Postausgangsserver fehlt"),
                                        HasText("„E-Mail und SMS“"), testing::Not(HasText("Email Adresse falsch"))));
  oSettings.Pop3Server = server.host();
  oSettings.email.clear();
  EXPECT_THAT(sending(), testing::AllOf(HasText("E-Mail-Adresse der Filiale fehlt"), HasText("„Firmendaten“"),
                                        testing::Not(HasText("Postausgangsserver"))));
  EXPECT_TRUE(server.mails().empty());
}

TEST_F(MessagingWindow, AWaitingCallerLearnsWhetherAndWhereTheMailWent) {
  user.inDialog("comunic", [](Screen mail) {
    mail.type("txtEmpfaenger", "labor@example.at");
    mail.type("txtBetreff", "Reparatur");
    sendText(mail.control("edtText"), "Anbei der Auftrag.");
    mail.click("cmdSenden");
  });
  const auto sent = DoFormRetVal(windows::comunic, {.kind = Kind::Email, .waits = true});
  ASSERT_TRUE(sent) << user.told().toStdString();
  EXPECT_TRUE(sent->sendok);
  EXPECT_EQ(sent->retadress, "labor@example.at");
  ASSERT_EQ(server.mails().size(), 1);

  // A mail that cannot go out is reported as such; a window closed without a send reports nothing.
  oSettings.SmtpPort = "1";
  user.inDialog("comunic", [](Screen mail) {
    mail.type("txtEmpfaenger", "labor@example.at");
    sendText(mail.control("edtText"), "Noch einmal.");
    mail.click("cmdSenden");
  });
  const auto failed = DoFormRetVal(windows::comunic, {.kind = Kind::Email, .waits = true});
  ASSERT_TRUE(failed);
  EXPECT_FALSE(failed->sendok);
  EXPECT_THAT(user.told(), HasText(EMAILNOSEND_LOC));
  user.inDialog("comunic", [](Screen mail) { mail.click("zurück"); });
  EXPECT_FALSE(DoFormRetVal(windows::comunic, {.kind = Kind::Email, .waits = true}));
}

// A mail goes out as every message does: one that a kill cut off is asked about by name before the next is sent.
TEST_F(MessagingWindow, AMailCutOffIsAskedAboutBeforeTheNextAndASentOneLeavesNoDoubt) {
  oweMessageBegun(session, MailMessage{.recipient = "labor@example.at", .address = "labor@example.at"});
  user.willAnswer("Angekommen");
  user.inDialog("comunic", [](Screen mail) {
    mail.type("txtEmpfaenger", "labor@example.at");
    sendText(mail.control("edtText"), "Anbei der Auftrag.");
    mail.click("cmdSenden");
  });
  const auto sent = DoFormRetVal(windows::comunic, {.kind = Kind::Email, .waits = true});
  ASSERT_TRUE(sent && sent->sendok) << user.told().toStdString();
  EXPECT_THAT(user.told(), HasText("Die E-Mail an labor@example.at"));
  EXPECT_EQ(server.mails().size(), 1);
  EXPECT_TRUE(messagesInDoubt(session).empty());
}

// A mail server that has the whole mail and never answers is shown, for whom and since when, and the user gives the
// wait up: the mail may have gone, so it stays in doubt and is asked about by name before the next goes.
TEST_F(MessagingWindow, AWaitForASilentMailServerIsShownAndGivenUpAndTheMailIsAskedAboutBeforeTheNext) {
  oSettings.ReceiverTimeout = 60;
  bool givingUp = true;
  const GivingUpWaits waits([&](qsizetype) { return givingUp; });
  const auto send = [this](const QString& to) {
    user.inDialog("comunic", [to](Screen mail) {
      mail.type("txtEmpfaenger", to);
      sendText(mail.control("edtText"), "Anbei der Auftrag.");
      mail.click("cmdSenden");
    });
    return DoFormRetVal(windows::comunic, {.kind = Kind::Email, .waits = true});
  };
  QElapsedTimer waited;
  waited.start();
  const auto silent = send("silent@example.at");
  EXPECT_LT(waited.elapsed(), 2500) << "the silent server hangs up by itself after 3 seconds";
  ASSERT_TRUE(silent);
  EXPECT_FALSE(silent->sendok);
  EXPECT_THAT(waits.said.join('\n'),
              HasText("Warten auf Mailserver 127.0.0.1 seit " + now().toString("HH:mm:ss") + "."));
  EXPECT_THAT(user.told(), HasText("Die E-Mail an silent@example.at ist dem Mailserver übergeben, doch es kam keine "
                                   "Antwort"));
  EXPECT_EQ(messagesInDoubt(session).size(), 1u);

  givingUp = false;
  user.willAnswer("Angekommen");
  const auto next = send("labor@example.at");
  ASSERT_TRUE(next && next->sendok) << user.told().toStdString();
  EXPECT_THAT(user.told(), HasText("Die E-Mail an silent@example.at wurde am"));
  EXPECT_EQ(server.mails().size(), 2) << "the silent one once, and the next";
  EXPECT_TRUE(messagesInDoubt(session).empty());
}

TEST_F(MessagingWindow, WithoutWaitingItStaysOpenBesideTheCaller) {
  const Screen mail = open(windows::comunic, {.kind = Kind::Email, .kd_nr = huber});
  EXPECT_TRUE(mail.isOpen());
  EXPECT_FALSE(mail.widget()->isModal());
}

TEST_F(MessagingWindow, ALetterNamesItsRecipient) {
  const Row<Stamm> customer = session.find<Stamm>(Stamm::kd_nr == huber).value();
  const Screen letter = open(windows::comunic, {.kind = Kind::Letter, .kd_nr = huber});
  EXPECT_EQ(letter.widget()->window()->windowTitle(),
            "Brief an " + customer[Stamm::name].trimmed() + ' ' + customer[Stamm::vorname].trimmed());
  EXPECT_THAT(letter.texts(), HasText(customer[Stamm::strasse].trimmed()));
  EXPECT_THAT(user.told(), testing::Not(HasText(NOMODULE_LOC)));
}

// An SMS that went out, whose settling the database did not take, is said to be sent, and what is so of it beside.
TEST_F(MessagingWindow, AnSmsSentWhoseSettlingIsNotStoredSaysWhatIsSo) {
  oSettings.SendXmlSms = 0;
  oSettings.SmsMailGateway = "sms@example.org";
  setSmsCredit(session, 10);
  int commits = 0;  // the SMS's, begun with its units, and its settling
  session.database().connection().breakInAtCommit(
      [&](Connection::CommitMoment moment) { return moment == Connection::CommitMoment::Sending && ++commits == 2; });
  user.inDialog("comunic", [](Screen sms) {
    sms.type("txtMobil", "0664 5551002");
    sendText(sms.control("edtText"), "Ihre Brille ist da.");
    sms.click("cmdSenden");
  });
  DoFormRetVal(windows::comunic, {.kind = Kind::Sms, .waits = true});
  session.database().connection().breakInAtCommit({});
  EXPECT_THAT(user.told(), testing::AllOf(HasText(SMSSEND_LOC), HasText("ist dem SMS-Dienst übergeben und bezahlt")));
  EXPECT_EQ(commits, 2);
  EXPECT_THAT(takeErrorLog(), HasText("Es wurde nichts gespeichert"));
}

/// A firm with a standing order, whose SMS go by the mail gateway of the same server as its mails.
class TopUp : public MessagingWindow {
 protected:
  TopUp() {
    oSettings.ClientToCode = "KESTRANOVA";
    oSettings.SupportMail = "hersteller@example.org";
    oSettings.SendXmlSms = 0;
    oSettings.SmsMailGateway = "sms@example.org";
  }

  /// The mails that tell the maker of a top-up.
  qsizetype topUpMails() const {
    qsizetype found = 0;
    for (const ReceivedMail& mail : server.mails()) {
      if (mail.subject != "SMS Bestellung") continue;
      EXPECT_EQ(mail.recipients, QStringList{"hersteller@example.org"});
      EXPECT_THAT(mail.text, HasText("KESTRANOVA hat 1000 SMS aufgebucht bekommen."));
      ++found;
    }
    return found;
  }
  /// The mails that this workstation owes and has not handed over yet.
  std::vector<outbox::Job> owed() {
    std::vector<outbox::Job> jobs = outbox::owedJobs(session, {kinds::email});
    std::erase_if(jobs, [](const outbox::Job& job) { return job.inDoubt(); });
    return jobs;
  }

  void sendSms() {
    user.inDialog("comunic", [](Screen sms) {
      sms.type("txtMobil", "0664 5551002");
      sendText(sms.control("edtText"), "Ihre Brille ist da.");
      sms.click("cmdSenden");
    });
    DoFormRetVal(windows::comunic, {.kind = Kind::Sms, .waits = true});
  }
};

// The SMS that takes the credit below 100 tops it up by 1000, and the maker, who bills the top-up, is told once. One
// that cannot be told is said to be stored and owed, and goes with the next SMS.
TEST_F(TopUp, AnSmsBelowTheLimitTopsUpOnceAndTellsTheMakerOrSaysItIsOwed) {
  setSmsCredit(session, 100);
  // The workstation dials each time it goes online: the SMS and the maker's mail share one line.
  const QTemporaryDir commands;
  const QString dialled = commands.filePath("dialled");
  oSettings.DialMode = 2;
  oSettings.DialCommand = QString("sh -c \"echo >> '%1'\"").arg(dialled);
  sendSms();
  EXPECT_EQ(smsCredit(session), 1099);
  EXPECT_EQ(topUpMails(), 1);
  QFile dials(dialled);
  ASSERT_TRUE(dials.open(QIODevice::ReadOnly));
  EXPECT_EQ(dials.readAll().count('\n'), 1) << "dialled once for the SMS and its top-up's mail";
  oSettings.DialMode = 0;
  EXPECT_TRUE(owed().empty());
  EXPECT_THAT(user.told(), testing::Not(HasText("gutgeschrieben")));

  // A top-up whose mail cannot go out stays owed, and the window's next opening says so each time.
  setSmsCredit(session, 50);
  const QString address = std::exchange(oSettings.email, "");  // the branch's mail is not set up
  ASSERT_TRUE(topUpSmsCredit(session));
  open(windows::comunic, {.kind = Kind::Email}).close();
  EXPECT_THAT(user.told(),
              HasText("1000 SMS sind gutgeschrieben; die Mitteilung an den Hersteller („SMS Bestellung“) ist nicht "
                      "gesendet und geht beim nächsten Senden einer SMS oder Öffnen des Nachrichtenfensters an "
                      "diesem Arbeitsplatz.\nDie E-Mail-Adresse der Filiale fehlt; sie ist der Absender"));
  oSettings.email = address;
  oSettings.SupportMail = "unknown@example.org";
  open(windows::comunic, {.kind = Kind::Email}).close();
  EXPECT_THAT(user.told(), HasText("1000 SMS sind gutgeschrieben; die Mitteilung an den Hersteller („SMS Bestellung“) "
                                   "ist nicht gesendet und geht beim nächsten Senden einer SMS"));
  EXPECT_EQ(owed().size(), 1u);
  EXPECT_EQ(topUpMails(), 1);

  // The address mended, it goes with the next SMS, which tops up no more.
  oSettings.SupportMail = "hersteller@example.org";
  sendSms();
  EXPECT_EQ(smsCredit(session), 1049);
  EXPECT_EQ(topUpMails(), 2);
  EXPECT_TRUE(owed().empty());
}

// A desk killed after the top-up's commit, at each moment of its mail to the maker: the units stay given, and the mail
// goes once by the messaging window's next opening on that workstation, or the user is asked about it by name there.
TEST_F(TopUp, AKillAfterTheTopUpLeavesItsMailSentOnceOrAskedAbout) {
  using Moment = Connection::CommitMoment;
  struct Case {
    const char* moment;
    int commit;  // of the desk: the top-up's, the mail's hand-over, its end
    Moment at;
    size_t owed;
    size_t inDoubt;
    QString answer;  // to the question about the one in doubt
    qsizetype sentByTheDesk;
  };
  const std::vector<Case> cases{
      {"after the top-up's commit, before the mail is handed over", 1, Moment::Answered, 1, 0, "", 0},
      {"after the mail is handed over, before the server has it", 2, Moment::Answered, 0, 1, "Nicht angekommen", 0},
      {"after the server has taken it", 3, Moment::Sending, 0, 1, "Angekommen", 1},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.moment);
    const qsizetype before = topUpMails();
    setSmsCredit(session, 50);
    const pid_t child = fork();
    if (child == 0) {
      const auto own = openShopDatabase();
      Session desk{*own};
      killAtCommit(desk, test.commit, test.at);
      topUpSmsCredit(desk);
      SendRun run(desk);
      sendOwedTopUpMails(run, desk);
      _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(smsCredit(session), 1050);
    EXPECT_EQ(topUpMails() - before, test.sentByTheDesk);
    EXPECT_EQ(owed().size(), test.owed);
    EXPECT_EQ(messagesInDoubt(session).size(), test.inDoubt);

    if (test.inDoubt != 0) user.willAnswer(test.answer);
    open(windows::comunic, {.kind = Kind::Email}).close();
    const QString told = user.told();
    if (test.inDoubt != 0) {
      EXPECT_THAT(told, HasText("Die E-Mail an den Hersteller („SMS Bestellung“) wurde am"));
      EXPECT_THAT(told, HasText("Nicht angekommen: sie wird dann noch einmal gesendet."));
    }
    EXPECT_EQ(topUpMails() - before, 1) << "billed once";
    open(windows::comunic, {.kind = Kind::Email}).close();
    EXPECT_EQ(user.told(), "");
    EXPECT_EQ(topUpMails() - before, 1);
    EXPECT_TRUE(owed().empty());
    EXPECT_TRUE(messagesInDoubt(session).empty());
    EXPECT_EQ(smsCredit(session), 1050);
  }
}

}  // namespace
}  // namespace messaging
