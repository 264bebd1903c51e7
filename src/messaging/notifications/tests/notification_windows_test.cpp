/*
 * Drives the notification windows and the sending behind them against loopback SMS and mail
 * servers, recorded printouts and the test shop's database. A run first claims its entries,
 * stamping them as sent and taking their SMS units, then hands the messages over and settles them.
 * Several tests kill a forked desk between these steps, or leave a receiver silent, and check what
 * the next run gives back, asks about or sends. Window steps and answers are queued before the
 * call that needs them.
 */
#include <sys/wait.h>
#include <unistd.h>

#include <QFileInfo>
#include <QScopedValueRollback>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QThread>
#include <QUuid>
#include <csignal>

#include "core/clock.h"
#include "core/messages.h"
#include "core/paths.h"
#include "core/settings.h"
#include "data/dbase_rows.h"
#include "data/installation/open_shop.h"
#include "data/outbox/as_stored.h"
#include "data/tables/frame/memdat.h"
#include "data/tables/messaging/going_out.h"
#include "data/tables/orders/cauftrag.h"
#include "driver/rights.h"
#include "driver/window_test.h"
#include "frame/contracts/messaging.h"
#include "frame/dialogs/window_user.h"
#include "messaging/compose/rules/text_templates.h"
#include "messaging/credit/rules/sms_credit.h"
#include "messaging/dispatch/rules/messages.h"
#include "messaging/dispatch/rules/sending.h"
#include "messaging/mailmerge/rules/word_merge.h"
#include "messaging/notifications/rules/lens_orders.h"
#include "messaging/notifications/rules/notification_entries.h"
#include "messaging/notifications/rules/notification_sending.h"
#include "messaging/notifications/windows/notification_desk.h"
#include "platform/opener.h"
#include "printing/printed.h"
#include "shop/kill_at_commit.h"
#include "support/folders.h"
#include "support/mail_server.h"
#include "support/web_server.h"

namespace messaging {
namespace {

using K = Kontrolle;

constexpr qint64 customer = 100002;  // Maria Huber, who has no notification yet

/// This workstation's messages handed over and never known taken or refused.
std::vector<outbox::Job> inDoubt(Session& session) {
  std::vector<outbox::Job> jobs = outbox::owedJobs(session, kinds::windowMessages);
  // The owed jobs also hold those not yet handed over. They can be given back without a question,
  // so they must not count as doubts.
  std::erase_if(jobs, [](const outbox::Job& job) { return !job.inDoubt(); });
  return jobs;
}

// Fixture for the tests that go through windows or channels. It points the global settings at its
// own servers and offers the customer's entries, a way to type them in, and a walk through a
// killed run that the SMS and mail tests share.
class Notifications : public WindowTest {
 protected:
  // The servers are members, so they are already constructed when their addresses and ports are
  // read here, and the settings have been saved by then.
  Notifications() {
    oSettings.SendXmlSms = 1;
    oSettings.SmsServiceHost = web.address();
    oSettings.ClientToCode = "PRAVELT";  // the loopback server speaks http
    web.answer("/sendSimpleSMS", "2000");
    oSettings.Pop3Server = mail.host();
    oSettings.SmtpPort = QString::number(mail.port());
    // Both forms of encryption are off, so the client opens a plain connection to the loopback
    // mail server.
    oSettings.SmtpUseSsl = oSettings.SmtpStartTLS = 0;
  }

  // Limited to this customer, so the notifications of the sample data do not enter the counts.
  Query<K> entries() const { return session.rows<K>(K::kd_nr == customer); }
  QString day() const { return today().toString("dd.MM.yyyy"); }

  /// Three entries: an SMS and a letter due today, and one for next month.
  void keepEntries() {
    // The steps are registered first and run when DoForm, at the end, opens the window. Calling
    // DoForm first would leave the window without anyone to work it.
    user.inDialog("kontrolle", [this](Screen window) {
      const GridDriver grid = window.grid("grdKontrolle");
      window.click("cmdNeu");
      grid.type("via", "SMS").type("   Schreiben", "Sms Kontrolle");
      EXPECT_THAT(window.text("edtNachricht"), HasText("zur Kontrolle fällig"));
      window.click("cmdNeu");
      // No channel is typed for this one. It is stored as "Brief", which the test of the copied
      // entries relies on.
      grid.type("   Schreiben", "Kontrolle Linsen");
      window.click("cmdNeu");
      grid.type("via", "Anruf").type("   Schreiben", "Anrufliste");
      // Index 0 is the current month, so index 1 is the next one: the call list entry is open but
      // not due today. The menu choice is queued before the right click that opens the menu.
      user.willChoose({"Monat", monthTerms(today())[1]});
      grid.rightClick("Anrufliste", "Termin");
      window.click("speichern und zurück");
    });
    // The order number given here ends up as lf_nr in each of the three entries.
    DoForm(windows::kontrolle, {customer, 1000003, today().addDays(-20)});
  }

  /// A channel that `walkARunKilledMidway` sends on, with the channel's own checks at the walk's steps.
  struct Channel {
    // Named after the SMS sender, but sendNotificationMails is stored here too, so both must keep
    // the same signature.
    decltype(&sendNotificationSms) send;
    QString via;
    // Answers an assignment rather than a text, because the channels keep their address in
    // different columns, mobil and email.
    std::function<Assignment(int i)> address;  // of the i-th entry
    QString first;  // the first entry's message, as the question and the refusal name it
    // Called after the fork, in the child, so a setting it changes there leaves this process
    // untouched.
    std::function<void()> silence;  // in the killed desk: the receiver takes the first and does not answer
    std::function<qsizetype()> received;  // what the receiver has, as this desk sees it
    // Runs before the entries of a case are stored, for example to reset the credit to a known
    // number.
    std::function<void()> eachCase = [] {};
    // The second argument is what the receiver got from the killed desk alone, without the
    // messages of earlier cases.
    std::function<void(bool inDoubt, qsizetype fromTheKilledDesk)> afterTheKill = [](bool, qsizetype) {};
    /// Once the desk's next run has finished what the killed one left, the first given back where it did not arrive.
    std::function<void(bool firstGivenBack)> afterTheNextRunAsked = [](bool) {};
    // Called while the doubt of the last case still stands, so a check of the credit is not
    // disturbed by the unit given back when that doubt is ended.
    std::function<void()> afterSendingAgain = [] {};
  };

  /// A desk killed while it sends three messages: between the first and the second, or while the receiver has the
  /// first and has not answered. Its next run gives back the two that the killed one owed and never handed over, so
  /// that only the first stays stamped as sent, and each goes out once; the one in doubt is asked about by name, goes
  /// again only where it did not arrive, and is not sent again while nobody knows.
  void walkARunKilledMidway(const Channel& channel) {
    struct Case {
      const char* moment;
      bool whileTheReceiverHasIt;
      QString answer;  // to the question about the one in doubt
      // The second and third go in each case, which makes 2; the first joins them where it is
      // answered as not arrived, which makes 3.
      int sentAfterwards;  // by this desk, until all are settled
    };
    // The first case is killed after the first message was settled, so nothing is in doubt and no
    // answer is needed. The other three leave the same doubt and differ in how it is answered.
    const std::vector<Case> cases{
        {"between the first and the second", false, "", 2},
        {"it arrived", true, "Angekommen", 2},
        {"it did not arrive", true, "Nicht angekommen", 3},
        {"nobody knows yet", true, "Später fragen", 2},
    };
    const DeskView due{.tab = DeskTab::Due, .branch = 1, .today = today()};
    for (const Case& test : cases) {
      SCOPED_TRACE(test.moment);
      // Entries of the case before are still stored, some of them stamped, and would distort the
      // counts of unsent ones below.
      session.rows<K>(K::kd_nr == customer).remove();
      channel.eachCase();
      Rows<K> entries;
      for (int i = 0; i < 3; ++i) {
        entries.push_back(session.insert(Row<K>{K::kd_nr.to(customer), K::filiale.to(1), K::markiert.to(true),
                                                K::termin.to(day()), K::via.to(channel.via), channel.address(i),
                                                K::vorname.to("Maria"), K::name.to(QString("Huber %1").arg(i)),
                                                K::nachricht.to(QString("Ihre Kontrolle ist fällig (%1).").arg(i))}));
      }
      // The servers count on across the cases, so the checks compare differences from this number
      // and from the one taken after the kill.
      const qsizetype before = channel.received();
      const pid_t child = fork();
      if (child == 0) {
        // A database connection must not be used by two processes, so the child opens its own
        // instead of going on with the inherited one.
        const auto own = openShopDatabase();
        Session desk{*own};
        if (test.whileTheReceiverHasIt) channel.silence();
        // The child kills itself when the first message is reported done. SIGKILL runs no
        // destructors and no rollback, so the database keeps exactly what was committed so far.
        // With a silent receiver this point is not reached, and the parent kills it instead.
        channel.send(desk, entries, due, {.progress = [](int done, int) {
                       if (done == 1) raise(SIGKILL);
                     }});
        // Leaves without the cleanup and the exit handlers of the test program, which belong to
        // the parent. Getting here at all makes the check of WIFSIGNALED fail.
        _exit(0);
      }
      if (test.whileTheReceiverHasIt) {
        // Polls the database up to 500 times at 10 ms, about five seconds, until the child's first
        // message shows as begun. Killing it earlier could hit the claim, and then there would be
        // no doubt to ask about.
        for (int wait = 0; wait < 500 && inDoubt(session).empty(); ++wait) QThread::msleep(10);
        kill(child, SIGKILL);
      }
      int status = 0;
      waitpid(child, &status, 0);
      // Makes sure that the child died by the signal; a normal exit would mean that the run went
      // through and the rest of the case proves nothing.
      ASSERT_TRUE(WIFSIGNALED(status));
      const qsizetype killed = channel.received();
      channel.afterTheKill(test.whileTheReceiverHasIt, killed - before);

      // The desk's next run first finishes what the killed one left.
      (void)user.told();
      // The answer must be waiting before finishLeftMessages asks. The first case has no doubt, so
      // no answer is queued that a later question could pick up.
      if (test.whileTheReceiverHasIt) user.willAnswer(test.answer);
      finishLeftMessages(session, windowUser());
      // The question names the first message, and the check works both ways: in the first case it
      // must not be asked.
      EXPECT_EQ(user.told().contains(channel.first + " wurde am"), test.whileTheReceiverHasIt);
      const bool givenBack = test.answer == "Nicht angekommen";
      channel.afterTheNextRunAsked(givenBack);
      // The second and third are unstamped in any case, which makes 2. The first makes it 3 where
      // it did not arrive.
      EXPECT_EQ(session.rows<K>(K::kd_nr == customer && K::gesendet.isEmpty()).count(), givenBack ? 3 : 2)
          << "only the first is stamped as sent";
      const bool unknown = test.answer == "Später fragen";
      // While its stamp stands, the first would be passed over as already sent. Clearing it makes
      // the entry a candidate again, so what holds it back now is the doubt itself, and the
      // refusal says so.
      if (unknown) changeEntries(session, {entries[0].recno()}, {K::gesendet.to(QDate())});  // moved back by hand
      QStringList told;
      // These are the rows as inserted, all without a stamp. That the first is not sent again
      // after it arrived shows that the run goes by what is stored and not by the rows handed in.
      channel.send(session, entries, due, {.failed = [&](const QString& message) { told << message; }});
      EXPECT_EQ(told.join('\n').contains(channel.first + " ist vielleicht schon gesendet"), unknown);
      // Counted from the kill on, so the first message does not count unless it goes a second
      // time.
      EXPECT_EQ(channel.received() - killed, test.sentAfterwards);
      channel.afterSendingAgain();
      EXPECT_EQ(inDoubt(session).size(), unknown ? 1u : 0u);
      // Ends the doubt that this case left open on purpose, so no job in doubt outlives the walk.
      if (unknown) {
        user.willAnswer("Nicht angekommen");
        finishLeftMessages(session, windowUser());
      }
    }
  }

  // Declared ahead of the servers, so it is destroyed after them and the settings go back once
  // both are gone.
  QScopedValueRollback<Settings> settings{oSettings};
  WebServer web;
  MailServer mail;
};

TEST_F(Notifications, EntriesCopyTheCustomerAndKeepTheirTerms) {
  keepEntries();
  const Rows<K> stored = entries().all();
  ASSERT_EQ(stored.size(), 3u);
  // The rows come back in the order in which they were typed: SMS, letter, call.
  EXPECT_EQ(stored[0][K::via], "SMS");
  EXPECT_EQ(stored[0][K::mobil], "0664 5551002");
  EXPECT_EQ(stored[0][K::termin], day());
  EXPECT_EQ(stored[1][K::via], "Brief");
  EXPECT_EQ(stored[1][K::schreiben], "Kontrolle Linsen");
  EXPECT_EQ(stored[2][K::termin], monthTerms(today())[1]);
  // None of these values was typed in the window; name and street are copied from the customer,
  // the order number comes from the call that opened it.
  for (const Row<K>& entry : stored) {
    EXPECT_EQ(entry[K::name], "Huber");
    EXPECT_EQ(entry[K::strasse], "Kastanienweg 17");
    EXPECT_EQ(entry[K::lf_nr], 1000003);
    EXPECT_EQ(entry[K::filiale], 1);
  }
}

TEST_F(Notifications, ABadTermIsRefusedAndZurueckAsksBeforeDropping) {
  user.inDialog("kontrolle", [this](Screen window) {
    window.click("cmdNeu");
    window.grid("grdKontrolle").type("Termin", "31.02.2026");
    // 31 February has the form of a date but does not exist. The refusal comes while the cell is
    // left, and the same cell then takes a valid date.
    EXPECT_EQ(user.told(), DATENO_LOC);
    window.grid("grdKontrolle").type("Termin", "01.04.2026");
    EXPECT_EQ(window.grid("grdKontrolle").cell("Termin"), "01.04.2026");
    // Refusing to save is what drops the new row, so no entry may be stored afterwards.
    user.willAnswer("Nein");
    window.click("zurück");
    EXPECT_THAT(user.told(), HasText("Wollen Sie die durchgeführten Änderungen speichern?"));
  });
  DoForm(windows::kontrolle, {customer, 0, {}});
  EXPECT_EQ(entries().count(), 0);
}

TEST_F(Notifications, TheDispatchPrintsTheLetterSendsTheSmsAndStampsBoth) {
  keepEntries();
  setSmsCredit(session, 5);
  // The workstation dials each time it goes online: the run's channels share one line.
  const QTemporaryDir commands;
  // The dial command below appends one line to this file each time it runs, so the number of lines
  // is the number of times the workstation dialled.
  const QString dialled = commands.filePath("dialled");
  oSettings.DialMode = 2;
  oSettings.DialCommand = QString("sh -c \"echo >> '%1'\"").arg(dialled);
  user.inDialog("benach", [this](Screen desk) {
    const GridDriver list = desk.grid("grdKontrolle");
    // The column without a caption holds the marks; a click on its header marks the whole tab, the
    // sample's own entry included.
    list.clickHeader("");  // marks every entry of the tab
    EXPECT_EQ(desk.text("lblAnzMark"), QString::number(list.rows().size()));
    EXPECT_EQ(desk.text("OptMark"), "markiert");
    user.inDialog("wAusfuhren", [](Screen dispatch) {
      const GridDriver status = dispatch.grid("grdStatus");
      EXPECT_THAT(status.rows().join('\n'), HasText("Brief"));
      EXPECT_THAT(status.column("Status   ").join('\n'), HasText("5 Todo"));
      dispatch.click("Ausführen...");
      // The three channels report on their own: the letter as printed, the SMS and the sample's
      // e-mail as sent, none failed.
      EXPECT_THAT(status.rows().join('\n'), HasText("(gedruckt 1) ; (fehlehaft 0)"));
      EXPECT_THAT(status.rows().join('\n'), HasText("SMS|(versendet 1) ; (fehlehaft 0)"));
      EXPECT_THAT(status.rows().join('\n'), HasText("eMail|(versendet 1) ; (fehlehaft 0)"));
      // After a run without failures there is nothing left to do, so a second click cannot send
      // anything twice.
      EXPECT_FALSE(dispatch.isEnabled("Ausführen..."));
      dispatch.picture("ausfuehren-versandt");
      dispatch.click("zurück");
    });
    desk.click("cmdAusführen");
    // The stamped entries have left the tab of due ones, and the call list entry for next month
    // was not on it.
    EXPECT_THAT(list.rows().join('\n'), testing::Not(HasText("Huber")));
    desk.click("verlassen");
  });
  DoForm(windows::benach);
  EXPECT_THAT(printed(), HasText("Einladung zur Kontrolle"));
  EXPECT_EQ(web.requests().size(), 1);
  ASSERT_EQ(mail.mails().size(), 1);  // the sample's e-mail of today
  EXPECT_EQ(mail.mails()[0].recipients, QStringList{"sabine.mueller@example.org"});
  EXPECT_EQ(mail.mails()[0].subject, "eigener Text") << "the entry's subject and text, as it holds them";
  EXPECT_EQ(mail.mails()[0].text, "Es ist Zeit für Ihre Kontrolle. Wir freuen uns auf Ihren Besuch.");
  // The SMS and the letter. The call for next month stays unstamped.
  EXPECT_EQ(session.rows<K>(K::kd_nr == customer && K::gesendet == today()).count(), 2);
  // Five units less one for the SMS; neither the letter nor the mail takes any.
  EXPECT_EQ(smsCredit(session), 4);
  QFile dials(dialled);
  ASSERT_TRUE(dials.open(QIODevice::ReadOnly));
  EXPECT_EQ(dials.readAll().count('\n'), 1) << "dialled once for the SMS and the mail";
}

TEST_F(Notifications, WhatAnotherDeskSentMeanwhileIsNotSentAgain) {
  setSmsCredit(session, 5);
  // Stands in for a second desk on a connection of its own: it stamps the marked, unsent entries
  // without sending anything, so whatever arrives at a server or printer below would come from
  // this desk.
  const auto sendElsewhere = [] {
    const auto otherDesk = openShopDatabase();
    Session(*otherDesk).rows<K>(K::markiert == true && K::gesendet.isEmpty()).update({K::gesendet.to(today())});
  };
  // Before the dispatch window opens, and while it stands open.
  for (const bool whileOpen : {false, true}) {
    // The entries of the first pass are stamped by now, so the second pass needs new ones to have
    // something due.
    keepEntries();
    user.inDialog("benach", [&](Screen desk) {
      desk.grid("grdKontrolle").clickHeader("");
      if (!whileOpen) sendElsewhere();
      user.inDialog("wAusfuhren", [&](Screen dispatch) {
        // Stamped before the window opens, the entries are not even listed; stamped while it is
        // open, they are still listed, and the run itself has to pass over them.
        EXPECT_EQ(dispatch.grid("grdStatus").rows().isEmpty(), !whileOpen);
        if (whileOpen) {
          sendElsewhere();
          dispatch.click("Ausführen...");
        }
        dispatch.click("zurück");
      });
      desk.click("cmdAusführen");
      desk.click("verlassen");
    });
    DoForm(windows::benach);
  }
  EXPECT_EQ(printed(), "");
  EXPECT_TRUE(web.requests().isEmpty());
  EXPECT_TRUE(mail.mails().empty());
  // No unit may be lost for an SMS that the other desk had already stamped.
  EXPECT_EQ(smsCredit(session), 5);
}

TEST_F(Notifications, WhatFailsAfterItsClaimGoesBackToTheTabWithItsUnits) {
  setSmsCredit(session, 5);
  const Row<K> due{K::kd_nr.to(customer), K::filiale.to(1), K::markiert.to(true), K::termin.to(day()),
                   K::nachricht.to("Ihre Kontrolle ist fällig.")};
  // One address that the mail server refuses and one that it takes. The copy of due keeps the
  // common fields unchanged for the next insert.
  for (const QString address : {"unknown@example.org", "maria.huber@example.org"})
    session.insert(Row<K>(due).set(K::via, "eMail").set(K::email, address));
  // An SMS without a number fails after its unit was taken, which is the case that has to return
  // the unit.
  for (const QString number : {"", "0664 5551002"})
    session.insert(Row<K>(due).set(K::via, "SMS").set(K::mobil, number));
  const DeskView view{.tab = DeskTab::Due, .branch = 1, .today = today()};
  const auto stored = [&](const Condition& condition) { return session.rows<K>(K::kd_nr == customer && condition); };
  // Reads the entries afresh at the time of the call, so each run gets them as they are stored
  // just then.
  const auto ofChannel = [&](const QString& via) { return stored(K::via == via).all(); };
  QStringList told;
  const RunDisplay display{.failed = [&](const QString& message) { told << message; }};

  const ChannelRun mails = sendNotificationMails(session, ofChannel("eMail"), view, display);
  EXPECT_EQ(std::pair(mails.done, mails.failed), std::pair(1, 1));
  EXPECT_THAT(told.join('\n'), HasText(EMAILNOSEND_LOC));
  const ChannelRun sms = sendNotificationSms(session, ofChannel("SMS"), view, display);
  EXPECT_EQ(std::pair(sms.done, sms.failed), std::pair(1, 1));
  // The claim takes two units, 5 to 3, and the failed one returns its own, which makes 4.
  EXPECT_EQ(smsCredit(session), 4) << "the unit of the one without a number is given back";
  const auto unsent = stored(K::gesendet.isEmpty() && K::markiert == true);
  EXPECT_EQ(unsent.distinct(K::email), (QStringList{"", "unknown@example.org"}))
      << "the refused mail and the SMS without a number are due again, and marked";
  // The accepted mail and the SMS with a number, one of each channel.
  EXPECT_EQ(stored(K::gesendet == today()).count(), 2);
}

// A service that nothing answers has had none of the run's messages: the run stops at the first, told once, since the
// rest would fare alike, and every entry goes back on the tab, an SMS with its unit, to go once the service is there;
// each that the run left untried is named.
TEST_F(Notifications, AServiceThatCannotBeReachedStopsTheRunAndGivesEachBack) {
  // The parts in which the SMS run and the mail run differ; the loop below treats them alike.
  struct Channel {
    const char* via;
    decltype(&sendNotificationSms) send;
    std::function<void(bool reachable)> reach;
  };
  // Port 1 of the loopback address stands for a service that cannot be reached; the other value
  // leads back to the test server. Both are read from the global settings when a run starts, so
  // switching between two runs is enough.
  const std::vector<Channel> channels{
      {"SMS", sendNotificationSms,
       [this](bool reachable) { oSettings.SmsServiceHost = reachable ? web.address() : "http://127.0.0.1:1"; }},
      {"eMail", sendNotificationMails,
       [this](bool reachable) { oSettings.SmtpPort = QString::number(reachable ? mail.port() : 1); }},
  };
  const DeskView view{.tab = DeskTab::Due, .branch = 1, .today = today()};
  for (const Channel& channel : channels) {
    SCOPED_TRACE(channel.via);
    session.rows<K>(K::kd_nr == customer).remove();
    setSmsCredit(session, 5);
    for (int i = 0; i < 3; ++i) {
      // The rows carry a mobile number and an e-mail address, so the same entries serve either
      // channel.
      session.insert(Row<K>{K::kd_nr.to(customer), K::filiale.to(1), K::markiert.to(true), K::termin.to(day()),
                            K::via.to(channel.via), K::mobil.to(QString("0664 555100%1").arg(i)),
                            K::email.to(QString("maria%1@example.org").arg(i)), K::vorname.to("Maria"),
                            K::name.to(QString("Huber %1").arg(i)), K::schreiben.to("Kontrolle"),
                            K::nachricht.to("Ihre Kontrolle ist fällig.")});
    }
    // Read again for each run, since the first run stamps the entries and then takes the stamps
    // back.
    const auto listed = [&] { return session.rows<K>(K::kd_nr == customer).all(); };
    channel.reach(false);
    QStringList told;
    const ChannelRun run = channel.send(session, listed(), view, {.failed = [&](const QString& why) { told << why; }});
    // The two that were not tried count as failed too, so 0 and 3 cover all three entries.
    EXPECT_EQ(std::pair(run.done, run.failed), std::pair(0, 3));
    ASSERT_EQ(told.size(), 3) << "the service told once, and each that it left untried named";
    // told[0] is the message about the service, so indexes 1 and 2 happen to match the numbers in
    // the names Huber 1 and Huber 2.
    for (const int left : {1, 2})
      EXPECT_THAT(told[left], testing::AllOf(HasText(QString("Huber %1").arg(left)), HasText("nicht gesendet worden"),
                                             HasText("zurück unter „zu benachrichtigen“")));
    EXPECT_EQ(session.rows<K>(K::kd_nr == customer && K::gesendet.isEmpty()).count(), 3) << "all due again";
    EXPECT_EQ(smsCredit(session), 5);
    EXPECT_TRUE(outbox::owedJobs(session, kinds::windowMessages).empty()) << "nothing owed or in doubt";
    channel.reach(true);
    // Nothing is reset before this run. That all three go shows that their marks, stamps and jobs
    // were left as they had been.
    EXPECT_EQ(channel.send(session, listed(), view, {}).done, 3) << "each goes once the service is there";
  }
}

// A run killed once it had claimed its entries, before it handed the first over: when the desk opens next, they stand
// on the tab "zu benachrichtigen" again, with their units given back.
TEST_F(Notifications, TheDeskGivesBackWhatAKilledRunClaimedAndNeverHandedOver) {
  setSmsCredit(session, 5);
  Rows<K> listed;
  for (int i = 0; i < 2; ++i) {
    listed.push_back(
        session.insert(Row<K>{K::kd_nr.to(customer), K::filiale.to(1), K::markiert.to(true), K::termin.to(day()),
                              K::via.to("SMS"), K::mobil.to("0664 5551002"), K::vorname.to("Maria"),
                              K::name.to(QString("Huber %1").arg(i)), K::nachricht.to("Ihre Kontrolle ist fällig.")}));
  }
  // The child is a desk of its own, with its own connection, and dies in the middle of the run
  // while this process goes on with the shared database.
  const pid_t child = fork();
  if (child == 0) {
    const auto own = openShopDatabase();
    Session desk{*own};
    // The first commit of a run is its claim. Killed as soon as that commit is answered, the desk
    // leaves stamps and taken units behind, but nothing that was begun or handed over.
    killAtCommit(desk, 1, Connection::CommitMoment::Answered);
    sendNotificationSms(desk, listed, {.tab = DeskTab::Due, .branch = 1, .today = today()});
    _exit(0);
  }
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFSIGNALED(status));
  EXPECT_EQ(session.rows<K>(K::kd_nr == customer && K::gesendet == today()).count(), 2) << "claimed";
  // Both units were taken with the claim, before any SMS went out: 5 less 2.
  EXPECT_EQ(smsCredit(session), 3);
  // Opening the desk is enough to give the entries back; no answer is queued, since messages that
  // were not handed over raise no question.
  user.inDialog("benach", [](Screen desk) {
    EXPECT_THAT(desk.grid("grdKontrolle").rows().join('\n'), testing::AllOf(HasText("Huber 0"), HasText("Huber 1")));
    desk.click("verlassen");
  });
  DoForm(windows::benach);
  EXPECT_EQ(session.rows<K>(K::kd_nr == customer && K::gesendet.isEmpty()).count(), 2);
  EXPECT_EQ(smsCredit(session), 5);
  // The SMS service heard neither from the killed run nor from the desk that gave its entries
  // back.
  EXPECT_TRUE(web.requests().isEmpty());
}

// A mail server that takes a run's message to its final "." and never answers may have it: an e-mail, or an SMS by
// the mail gateway, stays stamped and paid, is named as in doubt, is not sent again by the next run, and is asked about
// by name before it can go again.
TEST_F(Notifications, WhatASilentMailServerHasIsInDoubtAndNotSentTwice) {
  // The mail and the SMS differ in their address, in the words of the doubt, and in whether a unit
  // is paid.
  struct Case {
    QString via;
    Assignment address;
    QString named;  // as the doubt names it
  };
  const std::vector<Case> cases{
      {"eMail", K::email.to("silent@example.org"), "Die E-Mail an Maria Huber, silent@example.org"},
      {"SMS", K::mobil.to("0664 5551002"), "Die SMS an Maria Huber, 0664 5551002"}};
  // With the gateway an SMS leaves as an e-mail, so both cases run into the same silence of the
  // mail server.
  oSettings.SendXmlSms = 0;  // by the mail gateway
  oSettings.SmsMailGateway = "silent-gateway@example.org";
  const DeskView view{.tab = DeskTab::Due, .branch = 1, .today = today()};
  for (const Case& test : cases) {
    SCOPED_TRACE(test.via.toStdString());
    session.rows<K>(K::kd_nr == customer).remove();
    setSmsCredit(session, 5);
    session.insert(Row<K>{K::kd_nr.to(customer), K::filiale.to(1), K::markiert.to(true), K::termin.to(day()),
                          K::via.to(test.via), test.address, K::vorname.to("Maria"), K::name.to("Huber"),
                          K::nachricht.to("Ihre Kontrolle ist fällig.")});
    const auto listed = [&] { return session.rows<K>(K::kd_nr == customer).all(); };
    // The second run below must take the same path as the first, so both go through this one call.
    const auto send = [&](const RunDisplay& display) {
      return test.via == "SMS" ? sendNotificationSms(session, listed(), view, display)
                               : sendNotificationMails(session, listed(), view, display);
    };
    const qsizetype before = mail.mails().size();
    QStringList told;
    const ChannelRun run = send({.failed = [&](const QString& message) { told << message; }});
    // A message in doubt is not counted as done, although its entry keeps the stamp.
    EXPECT_EQ(run.done, 0);
    EXPECT_THAT(told.join('\n'), HasText(test.named + " ist dem"));
    EXPECT_THAT(told.join('\n'), HasText("doch es kam keine Antwort"));
    EXPECT_EQ(session.rows<K>(K::kd_nr == customer && K::gesendet == today()).count(), 1) << "it stays stamped";
    // One unit of the five stays taken, because the SMS may have arrived; an e-mail takes none.
    EXPECT_EQ(smsCredit(session), test.via == "SMS" ? 4 : 5) << "the SMS stays paid";
    ASSERT_EQ(inDoubt(session).size(), 1u);
    const outbox::Job doubt = inDoubt(session).front();
    const std::optional<MessageJob> message = messageOf(doubt);
    ASSERT_TRUE(message);
    // Sections are cut at spaces and counted from 0, so section 3 to the end of "Die SMS an Maria
    // Huber, 0664 5551002" is "Maria Huber, 0664 5551002", the recipient as the job stores it.
    EXPECT_EQ(test.via == "SMS" ? message->as<SmsMessage>()->recipient : message->as<MailMessage>()->recipient,
              test.named.section(' ', 3));

    // The entry is still stamped and its job still in doubt. The count from before the first run
    // must therefore stay at 1 after this one.
    send({});
    EXPECT_EQ(mail.mails().size() - before, 1) << "the next run does not send it again";
    user.willAnswer("Nicht angekommen");
    finishLeftMessages(session, windowUser());
    EXPECT_THAT(user.told(), HasText(test.named + " wurde am"));
    // The answer returns the unit of the SMS, 4 to 5; for the e-mail the credit was 5 all along.
    EXPECT_EQ(smsCredit(session), 5);
    EXPECT_EQ(session.rows<K>(K::kd_nr == customer && K::gesendet.isEmpty()).count(), 1) << "due again";
  }
}

// Each SMS is paid once: the killed desk has taken the first one's unit and no other.
TEST_F(Notifications, AnSmsRunKilledMidwayPaysEachOnceAndAsksAboutTheOneInDoubt) {
  // The credit starts at 100 and the claim takes three units, which leaves 97. The next run
  // returns two, or three where the first did not arrive, and sending again takes the same number,
  // so every case ends at 97.
  walkARunKilledMidway({
      .send = sendNotificationSms,
      .via = "SMS",
      .address = [](int) { return K::mobil.to("0664 5551002"); },
      .first = "Die SMS an Maria Huber 0, 0664 5551002",
      .silence = [this] { web.answerRaw("/sendSimpleSMS", {}); },
      .received = [this] { return web.requests().size(); },
      .eachCase = [this] { setSmsCredit(session, 100); },
      .afterTheNextRunAsked =
          [this](bool firstGivenBack) {
            EXPECT_EQ(smsCredit(session), firstGivenBack ? 100 : 99) << "the first is paid, the others given back";
          },
      .afterSendingAgain = [this] { EXPECT_EQ(smsCredit(session), 97); },
  });
}

TEST_F(Notifications, AMailRunKilledMidwayStampsOnlyWhatWentAndAsksAboutTheOneInDoubt) {
  // Takes the connection and never greets: a mail server that has the mail and does not answer.
  QTcpServer silent;
  ASSERT_TRUE(silent.listen(QHostAddress::LocalHost));
  // The silent server's port is set in the child alone, while this process keeps the port of the
  // real test server. A mail in doubt therefore does not show among the mails received, which is
  // why the killed desk accounts for 0 there and for 1 when it was killed between two messages.
  walkARunKilledMidway({
      .send = sendNotificationMails,
      .via = "eMail",
      .address = [](int i) { return K::email.to(QString("maria%1@example.org").arg(i)); },
      .first = "Die E-Mail an Maria Huber 0, maria0@example.org",
      .silence = [&] { oSettings.SmtpPort = QString::number(silent.serverPort()); },
      .received = [this] { return mail.mails().size(); },
      .afterTheKill = [](bool inDoubt, qsizetype fromTheKilledDesk) { EXPECT_EQ(fromTheKilledDesk, inDoubt ? 0 : 1); },
  });
}

// A dispatch killed while the printer had a letter or a call list: the entries stay stamped, are not claimed again
// while nobody knows, and are asked about by name, a call list once for all its entries; what was not printed goes
// back on the tab.
TEST_F(Notifications, WhatThePrinterHadWhenTheDispatchWasKilledIsAskedAboutByName) {
  // The four cases cross two kinds of printout with the two answers; the last number is how many
  // entries the answer brings back.
  struct Case {
    MessageKind<PrintCodec> kind;
    QString answer;
    QString told;
    int backOnTheTab;
  };
  const std::vector<Case> cases{
      {kinds::letter, "Gedruckt", "Der Brief an Maria Huber 0 wurde am", 0},
      {kinds::letter, "Nicht gedruckt", "Der Brief an Maria Huber 0 wurde am", 1},
      {kinds::callList, "Gedruckt", "Die Anrufliste mit Maria Huber 0, Maria Huber 1 wurde am", 0},
      {kinds::callList, "Nicht gedruckt", "Die Anrufliste mit Maria Huber 0, Maria Huber 1 wurde am", 2}};
  const DeskView due{.tab = DeskTab::Due, .branch = 1, .today = today()};
  for (const Case& test : cases) {
    SCOPED_TRACE(test.told.toStdString() + " " + test.answer.toStdString());
    session.rows<K>(K::kd_nr == customer).remove();
    const bool list = QString(test.kind.name) == kinds::callList.name;
    Rows<K> entries;
    // A call list covers two entries with one job, a letter one. That tells a question per
    // printout from a question per entry.
    for (int i = 0; i < (list ? 2 : 1); ++i) {
      entries.push_back(session.insert(Row<K>{K::kd_nr.to(customer), K::filiale.to(1), K::termin.to(day()),
                                              K::via.to(list ? "Anruf" : "Brief"),
                                              K::schreiben.to(list ? "Anrufliste" : "Kontrolle Linsen"),
                                              K::vorname.to("Maria"), K::name.to(QString("Huber %1").arg(i))}));
    }
    // Killed as the printout's settling goes to the database: the claim, the message's begin, then its settling.
    const pid_t child = fork();
    if (child == 0) {
      const auto own = openShopDatabase();
      Session desk{*own};
      // Killed while the third commit is on its way, so the settling is not stored. The printer
      // has the page, but the database still shows a message that was begun.
      killAtCommit(desk, 3, Connection::CommitMoment::Sending);
      // A list makes one job for all entries of the same template, a letter makes one for each
      // entry.
      sendEntries(desk, entries, due,
                  {.kind = test.kind,
                   .covers = list ? Covers::EachTemplate : Covers::EachEntry,
                   .printout = {.printer = "Testdrucker"}});
      _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));
    const auto onTheTab = [&] { return session.rows<K>(K::kd_nr == customer && K::gesendet.isEmpty()).count(); };
    // The claim was committed, so its stamps outlive the kill, for a list on both entries.
    EXPECT_EQ(onTheTab(), 0);
    // Takes the stamp off the first entry, so the claim that follows is held back by the doubt and
    // not by the stamp.
    changeEntries(session, {entries[0].recno()}, {K::gesendet.to(QDate())});  // moved back by hand
    const EntryClaims again = claimForSending(session, entries, due, today(), {.kind = test.kind});
    EXPECT_TRUE(again.jobs.empty());
    EXPECT_EQ(again.inDoubt.size(), 1u) << "not printed again while nobody knows";
    // Puts the stamp back. Without it the first entry would count as back on the tab even after
    // the answer "Gedruckt", where 0 is expected.
    changeEntries(session, {entries[0].recno()}, {K::gesendet.to(today())});

    user.willAnswer(test.answer);  // once, for all the entries of a list
    finishLeftMessages(session, windowUser());
    const QString told = user.told();
    EXPECT_THAT(told, HasText(test.told));
    EXPECT_THAT(told, HasText(list ? "die Benachrichtigungen kommen zurück" : "die Benachrichtigung kommt zurück"));
    EXPECT_THAT(told, testing::Not(HasText(": und"))) << "a printout takes no units to give back";
    // Both entries of a list share its fate: 2 come back or none, and for a letter 1 or none.
    EXPECT_EQ(onTheTab(), test.backOnTheTab);
    EXPECT_TRUE(inDoubt(session).empty());
  }
}

// What an older version left in doubt of its printouts and sheets is taken over as a job of its own kind and medium: it
// is asked about by name with its medium's answers, and one that did not go out puts its entry back on the tab.
TEST_F(Notifications, AnOlderVersionsPrintoutsAndSheetsInDoubtAreTakenOverByTheirKind) {
  using G = GoingOut;
  // The table of older jobs is created here, before the loop, and filled with one row per case.
  session.database().createTable(tableOf<G>());
  const struct {
    // The name under which the old table keeps the kind; it must lead to the job kind in the next
    // field.
    const char* stored;
    outbox::KindName kind;
    QString told;
    QString answer;
  } cases[] = {
      {"Brief", kinds::letter, "Der Brief an Maria Huber wurde am", "Nicht gedruckt"},
      {"Anrufliste", kinds::callList, "Die Anrufliste mit Maria Huber wurde am", "Nicht gedruckt"},
      {"Bestellliste", kinds::orderList, "Die Bestellliste mit Maria Huber wurde am", "Nicht gedruckt"},
      {"Word", kinds::wordLetter, "Der Word-Serienbrief an Maria Huber wurde am", "Nicht erstellt"},
      {"Datei", kinds::dataFile, "Die Datendatei mit Maria Huber wurde am", "Nicht erstellt"},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.stored);
    // Stamped already, as the older version left an entry whose message it had handed over. Only
    // then does the empty date at the end prove that the answer took the stamp off.
    const Row<K> entry = session.insert(Row<K>{K::kd_nr.to(customer), K::filiale.to(1), K::termin.to(day()),
                                               K::gesendet.to(today()), K::vorname.to("Maria"), K::name.to("Huber")});
    // The row bears this workstation's name, because doubts are looked up per workstation, and
    // handed is set, which makes the job doubtful instead of merely owed.
    session.insert(Row<G>{G::workstation.to(folders().workstation), G::kind.to(test.stored),
                          G::kontrolle.to(entry.recno()), G::recipient.to("Maria Huber"), G::sent_on.to(today()),
                          G::handed.to(true), G::begun.to(now())});
    outbox::carryOverOlderJobs(session);
    const std::vector<outbox::Job> doubts = inDoubt(session);
    ASSERT_EQ(doubts.size(), 1u);
    EXPECT_TRUE(doubts.front().is(test.kind));
    // The old row holds one record number; the job taken over names its entries as a list, here
    // with one element.
    EXPECT_EQ(messageOf(doubts.front())->entries(), std::vector<qint64>{entry.recno()});
    user.willAnswer(test.answer);
    finishLeftMessages(session, windowUser());
    EXPECT_THAT(user.told(), HasText(test.told));
    EXPECT_TRUE(inDoubt(session).empty());
    EXPECT_FALSE(session.findRecno<K>(entry.recno()).value()[K::gesendet].isValid()) << "back on the tab";
  }
}

// Each printout of the desk goes by what its job stores: where the user chose to print it (a printer, or a PDF file
// in which it is numbered among the run's letters), the layout it is made of and the entries it names, as they are
// stored when it goes. An older version's job, which kept only its entry, goes by the entry's layout.
TEST_F(Notifications, EachPrintoutGoesByWhatItsJobStores) {
  Rows<K> called;
  for (int i = 0; i < 2; ++i) {
    called.push_back(session.insert(Row<K>{
        K::kd_nr.to(customer), K::filiale.to(1), K::termin.to(day()), K::via.to("Anruf"), K::schreiben.to("Anrufliste"),
        K::vorname.to("Maria"), K::name.to(QString("Huber %1").arg(i)), K::mobil.to(QString("0664 555100%1").arg(i))}));
  }
  const Row<K> written =
      session.insert(Row<K>{K::kd_nr.to(customer), K::filiale.to(1), K::termin.to(day()), K::via.to("Brief"),
                            K::schreiben.to("Kontrolle Linsen"), K::vorname.to("Maria"), K::name.to("Huber")});
  // Printer and file stay empty here; the two copies below each fill in one of them, so the
  // payloads differ in nothing but where they print.
  const PrintMessage letter{.recipient = "Maria Huber", .entries = {written.recno()}, .layout = "Kontrolle Linsen"};
  PrintMessage onThePrinter = letter;
  onThePrinter.printer = "Testdrucker";
  PrintMessage intoTheFile = letter;
  intoTheFile.printFile = programPath("Pdf\\Briefe.pdf");
  // Counted from 0, so 1 is the second letter of the run, and the file becomes "Briefe (2).pdf".
  intoTheFile.printNumber = 1;
  struct Case {
    const char* what;
    outbox::KindName kind;
    // The text is stored as it stands, so a case can hold a form that the present writer does not
    // produce.
    QString payload;
    QString printer;  // empty for the workstation's default one
    QString file;  // that it went into, in place of a printer
    QStringList printed;
  };
  // The last payload is written by hand in the older form: a single entry, no layout, no printer.
  // Its text can come only from the layout named in the entry, "Kontrolle Linsen", and it prints
  // on the default printer.
  const std::vector<Case> cases{
      {"a letter on the printer chosen",
       kinds::letter,
       PrintCodec::write(onThePrinter),
       "Testdrucker",
       "",
       {"Einladung zur Kontrolle"}},
      {"the second letter into the PDF file",
       kinds::letter,
       PrintCodec::write(intoTheFile),
       "",
       "Briefe (2).pdf",
       {"Einladung zur Kontrolle"}},
      {"a call list of both entries",
       kinds::callList,
       PrintCodec::write({.recipient = "Maria Huber 0, Maria Huber 1",
                          .entries = {called[0].recno(), called[1].recno()},
                          .layout = "Anrufliste",
                          .printer = "Testdrucker"}),
       "Testdrucker",
       "",
       {"0664 5551000", "0664 5551001"}},
      {"an older letter",
       kinds::letter,
       QString(R"({"recipient":"Maria Huber","receiver":"","units":0,"entry":%1})").arg(written.recno()),
       "",
       "",
       {"Einladung zur Kontrolle"}},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.what);
    // The list of print jobs grows over the cases, so each case looks at what was added since.
    const size_t before = user.printers.jobs.size();
    std::optional<outbox::Job> job;
    {
      // The job is owed inside a transaction and committed before it is finished; the scope ends
      // the transaction first.
      Transaction transaction{session};
      job = outbox::oweAsStored(
          session, outbox::asStored(test.kind.name, QUuid::createUuid().toString(QUuid::WithoutBraces), test.payload),
          outbox::Begin::AtCommit);
      transaction.commit();
    }
    EXPECT_EQ(outbox::finish(session, std::vector{*job}, {.user = windowUser()}).done, 1);
    // One printout for each job, also for the call list with its two entries, whose numbers must
    // both stand in it.
    ASSERT_EQ(user.printers.jobs.size(), before + 1);
    const Printout& printout = user.printers.jobs.back();
    EXPECT_EQ(QFileInfo(printout.file).fileName(), test.file);
    EXPECT_EQ(printout.printer, test.printer);
    for (const QString& text : test.printed) EXPECT_THAT(printout.text, HasText(text));
  }
}

TEST_F(Notifications, AWordLetterGoesToTheWordProcessorWithItsSheet) {
  user.inDialog("kontrolle", [](Screen window) {
    window.click("cmdNeu");
    window.grid("grdKontrolle").type("via", "Word").type("   Schreiben", "Brief Kontrolle");
    window.click("speichern und zurück");
  });
  DoForm(windows::kontrolle, {customer, 1000003, today().addDays(-20)});
  // Records what would be handed to the word processor, so no program starts. It has to exist
  // before the dispatch runs.
  RecordingOpener opener;
  user.inDialog("benach", [this](Screen desk) {
    desk.grid("grdKontrolle").clickHeader("");
    user.inDialog("wAusfuhren", [this](Screen dispatch) {
      // The sheet names every recipient, so it is an export.
      askRight("excelexport");
      // Giving up the login must leave the letter unprinted and the button usable; the second
      // click with a login then does the work. Both replies are queued ahead of their click.
      willCancelLogin(user);
      dispatch.click("Ausführen...");
      EXPECT_THAT(dispatch.grid("grdStatus").rows().join('\n'), testing::Not(HasText("gedruckt")));
      willLogIn(user);
      dispatch.click("Ausführen...");
      EXPECT_THAT(dispatch.grid("grdStatus").rows().join('\n'), HasText("Word|(gedruckt 1) ; (fehlehaft 0)"));
      dispatch.click("zurück");
    });
    desk.click("cmdAusführen");
    desk.click("verlassen");
  });
  DoForm(windows::benach);
  ASSERT_EQ(opener.opened.size(), 1);
  // The document is found by the template's name without regard to case: "Brief Kontrolle" was
  // typed in the entry.
  EXPECT_THAT(opener.opened[0], HasText("brief kontrolle.docx"));
}

TEST_F(Notifications, AWordLetterPastWordsLimitIsRefusedBeforeItsSheetIsWritten) {
  {
    Transaction transaction{session};
    const Row<K> due{K::kd_nr.to(customer), K::filiale.to(1), K::termin.to(day()), K::via.to("Word"),
                     K::schreiben.to("Brief Kontrolle")};
    // The loop includes the limit itself, so it stores 16,383 + 1 = 16,384 entries, one more than
    // a data source may hold.
    for (size_t entry = 0; entry <= wordRecipientLimit; ++entry) session.insert(due);
    transaction.commit();
  }
  RecordingOpener opener;
  user.inDialog("benach", [this](Screen desk) {
    desk.grid("grdKontrolle").clickHeader("");
    user.inDialog("wAusfuhren", [](Screen dispatch) {
      dispatch.click("Ausführen...");
      // The whole letter is refused, not just the surplus one, so all 16,384 count as failed.
      EXPECT_THAT(dispatch.grid("grdStatus").rows().join('\n'), HasText("Word|(gedruckt 0) ; (fehlehaft 16384)"));
      dispatch.click("zurück");
    });
    desk.click("cmdAusführen");
    desk.click("verlassen");
  });
  DoForm(windows::benach);
  EXPECT_THAT(user.told(), HasText("Word übernimmt aus einer Datenquelle höchstens 16.383 Empfänger"));
  // Neither the sheet nor the document exists as a result: the limit is checked before anything is
  // written or opened.
  EXPECT_FALSE(templateFolder().has("Brief Kontrolle.xls"));
  EXPECT_TRUE(opener.opened.empty());
}

TEST_F(Notifications, TheLensExchangeGoesToADataFileAndToLabels) {
  oSettings.abotausch = 1;
  const QString file = programPath("Serienbrief/Datenquellen/abo.dbf");
  user.inDialog("benach", [&](Screen desk) {
    desk.choose("optBenachTausch", "Abotausch");
    // In this mode the desk works on subscriptions, so the grid of notifications gives way.
    EXPECT_FALSE(desk.isVisible("grdKontrolle"));
    desk.choose("optAusgabe", "Datei");
    // Queued before the click, which asks for the file name. The second output, labels, asks
    // whether to show or print instead.
    user.willChooseFile(file);
    desk.click("cmdAusführen");
    desk.choose("optAusgabe", "Etiketten ab Zeile");
    desk.type("txtZeile", "3");
    user.willAnswer("Anzeigen");
    desk.click("cmdAusführen");
    desk.click("verlassen");
  });
  DoForm(windows::benach);
  EXPECT_EQ(dbaseStructure(fileAt(file))->fields().size(), 45u);
  // Position 17, counted from 0, holds the chosen month. The test of the data file finds T_MAR
  // there for month 3, so this file was written for January.
  EXPECT_EQ(QString(dbaseStructure(fileAt(file))->fields()[17].name).toLower(), "t_jan");
  EXPECT_THAT(printed(), HasText("Bahnhofstraße 41/7"));
}

TEST_F(Notifications, AStatusSettlesTheEntryAndTheAddressFollowsTheCustomer) {
  keepEntries();
  // The street changes after the entries copied the old one, so they hold "Kastanienweg 17" until
  // the desk compares them with the customer.
  Row<Stamm> huber = session.find<Stamm>(Stamm::kd_nr == customer).value();
  session.update(huber.set(Stamm::strasse, "Lindenweg 3"));
  user.inDialog("benach", [](Screen desk) {
    desk.page("alle");
    const GridDriver list = desk.grid("grdKontrolle");
    // The choice of the row comes first, as the typed status goes to the chosen row.
    list.choose("Kontrolle Linsen").type("   Status", "Besuch");
    desk.click("Abgleich mit Stammdaten");
    desk.page("abgeschlossen");
    EXPECT_THAT(list.rows().join('\n'), HasText("Kontrolle Linsen"));
    desk.click("verlassen");
  });
  DoForm(windows::benach);
  const auto letter = session.find<K>(K::kd_nr == customer && K::via == "Brief").value();
  EXPECT_EQ(letter[K::status], "Besuch");
  // Nobody typed this date: the status sets it.
  EXPECT_EQ(letter[K::erledigt], today());
  EXPECT_EQ(letter[K::strasse], "Lindenweg 3");
  EXPECT_THAT(user.told(), HasText("Datensätze aktualisiert!"));
}

TEST_F(Notifications, AStatusThatAnotherDeskPickedMeanwhileIsShownAndNotOverwritten) {
  keepEntries();
  user.inDialog("benach", [this](Screen desk) {
    desk.page("alle");
    const GridDriver list = desk.grid("grdKontrolle");
    list.choose("Kontrolle Linsen");
    const auto otherDesk = openShopDatabase();
    // Changes the status in the database behind the open window, which still shows the old, empty
    // one when the user types.
    Session(*otherDesk).rows<K>(K::kd_nr == customer && K::via == "Brief").update({K::status.to("Kommt nicht")});
    list.type("   Status", "Besuch");
    EXPECT_THAT(user.told(), HasText("inzwischen der Status dieser Benachrichtigung auf „Kommt nicht“ geändert"));
    EXPECT_EQ(list.choose("Kontrolle Linsen").cell("   Status"), "Kommt nicht");
    desk.click("verlassen");
  });
  DoForm(windows::benach);
  const auto letter = session.find<K>(K::kd_nr == customer && K::via == "Brief").value();
  // The other desk's status stands. It wrote no settling date, so a valid one would mean that this
  // desk had stored its own change after all.
  EXPECT_EQ(letter[K::status], "Kommt nicht");
  EXPECT_FALSE(letter[K::erledigt].isValid());
}

TEST_F(Notifications, PeriodTermsAreOrderedByARangeAndOnlyThePrintedOnesClose) {
  // Next month's term is not due yet, so the test works on the page "offen" and in the mode for
  // period terms.
  session.insert<K>({K::kd_nr.to(100001), K::lf_nr.to(1000001), K::via.to("Anruf"),
                     K::termin.to(monthTerms(today())[1]), K::filiale.to(1)});
  user.inDialog("benach", [this](Screen desk) {
    desk.choose("optBenachTausch", "Monats- und Wochentermine");
    desk.page("offen");
    desk.grid("grdKontrolle").clickHeader("");
    user.inDialog("wBestellen", [this](Screen order) {
      // The end of the range is the month after next, which takes the entry in with room to spare.
      order.choose("comboMonthTo", monthTerms(today())[2]);
      // Runs the order twice: shown on the screen, the list leaves the term open, so the second
      // run still has it to print and to close.
      user.willAnswer("Anzeigen");
      order.click("Ausführen...");
      user.willAnswer("Drucken");
      order.click("Ausführen...");
      order.click("Zurück");
    });
    desk.click("Bestellen");
    desk.click("verlassen");
  });
  DoForm(windows::benach);
  EXPECT_THAT(printed(), HasText("Huber Franz"));
  EXPECT_EQ(session.rows<K>(K::status == "Bestellt" && K::erledigt == today()).count(), 1);
}

TEST_F(Notifications, AWeekRangePickedOverTheTurnOfTheYearOrdersTheWeeksBetween) {
  // In December 2026 the week menus reach into January 2027, where the range of this test begins
  // and ends.
  shop.clock.set(QDate(2026, 12, 1));
  for (const char* term : {"TK53/26", "TK53/27", "TK02/27", "TK03/27", "TK30/26"})
    session.insert<K>(
        {K::kd_nr.to(100001), K::lf_nr.to(1000001), K::via.to("Anruf"), K::termin.to(term), K::filiale.to(1)});
  user.inDialog("benach", [this](Screen desk) {
    desk.choose("optBenachTausch", "Monats- und Wochentermine");
    desk.page("offen");
    desk.grid("grdKontrolle").clickHeader("");
    user.inDialog("wBestellen", [this](Screen order) {
      order.choose("optMonatKalender", "Woche");
      // The menu is chosen by month and then by week. January's first week is TK53/26, labelled
      // with the old year.
      user.willChoose({"Januar 2027", "TK53/26"});
      order.click("cmdWeekFrom");
      user.willChoose({"Januar 2027", "TK02/27"});
      order.click("cmdWeekTo");
      EXPECT_EQ(order.text("comboWeekFrom") + ' ' + order.text("comboWeekTo"), "TK53/26 TK02/27");
      order.picture("bestellen-wochen");
      user.willAnswer("Drucken");
      order.click("Ausführen...");
      order.click("Zurück");
    });
    desk.click("Bestellen");
    desk.click("verlassen");
  });
  DoForm(windows::benach);
  QStringList ordered;
  session.rows<K>(K::status == "Bestellt").forEach([&](const Row<K>& entry) { ordered << entry[K::termin]; });
  // TK53/27 lies in the range as another label of its first week. TK30/26 is too early and TK03/27
  // too late, so both stay open.
  EXPECT_EQ(ordered.join(' '), "TK53/26 TK53/27 TK02/27");
}

TEST_F(Notifications, WithoutAPrinterTheOrderListSavedFromTheScreenClosesItsTerms) {
  // With no printer installed, "Drucken" leads to the screen, from where the list is saved as a
  // PDF.
  user.printers.installed.clear();
  // Gives the right lens an addition and a colour, which the saved list must show; the stored
  // "+1.50" appears there as "+1,50".
  session.rows<Cauftrag>(Cauftrag::lf_nr == 1000001)
      .update({Cauftrag::re_add.to("+1.50"), Cauftrag::re_farb.to("blau")});
  session.insert<K>({K::kd_nr.to(100001), K::lf_nr.to(1000001), K::via.to("Anruf"),
                     K::termin.to(monthTerms(today())[1]), K::filiale.to(1)});
  const QString saved = programPath("Pdf\\Bestellliste.pdf");
  user.inDialog("benach", [&](Screen desk) {
    desk.choose("optBenachTausch", "Monats- und Wochentermine");
    desk.page("offen");
    desk.grid("grdKontrolle").clickHeader("");
    user.inDialog("wBestellen", [&](Screen order) {
      order.choose("comboMonthTo", monthTerms(today())[2]);
      user.willAnswer("Drucken");
      user.willSaveFromTheScreen(saved);
      order.click("Ausführen...");
      order.click("Zurück");
    });
    desk.click("Bestellen");
    desk.click("verlassen");
  });
  DoForm(windows::benach);
  const QString list = pdfText(saved);
  for (const char* text : {"Huber Franz", "+1,50", "blau"}) EXPECT_THAT(list, HasText(text));
  // Saving from the screen counts as printing here, unlike merely looking at the list.
  EXPECT_EQ(session.rows<K>(K::status == "Bestellt" && K::erledigt == today()).count(), 1);
}

/// Two month terms to order, of Franz Huber's order and of Anna Gruber's.
class OrderList : public Notifications {
 protected:
  OrderList() {
    // The second order belongs to the same customer number but bears the name "Gruber Anna".
    // Printed lists show the order's name, while the question about a doubt uses first and last
    // name of the entry, as in "Anna Gruber".
    session.insert<Cauftrag>({Cauftrag::lf_nr.to(1000090), Cauftrag::kd_nr.to(100001), Cauftrag::name.to("Gruber Anna"),
                              Cauftrag::li_lie.to("LENTICA"), Cauftrag::li_bez.to("Lentica Day")});
    for (const auto& [order, first, name] : {std::tuple{1000001, "Franz", "Huber"}, {1000090, "Anna", "Gruber"}}) {
      // Kept in this order, so terms[0] is Huber's and terms[1] Gruber's.
      terms.push_back(
          session.insert<K>({K::kd_nr.to(100001), K::lf_nr.to(order), K::via.to("Anruf"), K::vorname.to(first),
                             K::name.to(name), K::termin.to(monthTerms(today())[1]), K::filiale.to(1)}));
    }
  }

  /// Runs the order window over next month, answering the questions as given, and answers what it printed.
  QString order(const QStringList& answers) {
    user.inDialog("wBestellen", [&](Screen window) {
      window.choose("comboMonthTo", monthTerms(today())[2]);
      // The answers are queued in the order in which the questions come: first the one about a
      // list in doubt, if there is one, then how to put out the new list.
      for (const QString& answer : answers) user.willAnswer(answer);
      window.click("Ausführen...");
      window.click("Zurück");
    });
    showOrderWindow(session);
    return printed();
  }
  qint64 ordered() const { return session.rows<K>(K::status == "Bestellt" && K::erledigt == today()).count(); }
  const TermRange nextMonth{false, keyOfNextMonth(), keyOfNextMonth()};
  static QString keyOfNextMonth() {
    const QString term = monthTerms(today())[1];
    // "TM05/26" has its year at position 5 and its month at position 2, which gives the key
    // "2605".
    return term.mid(5, 2) + term.mid(2, 2);
  }

  Rows<K> terms;
};

// Another desk prints its list while this one runs: each prints only the terms that it claimed, and each term is
// ordered once.
TEST_F(OrderList, TwoDesksAtOnceOrderEachTermOnce) {
  const auto database = openShopDatabase();
  Session other{*database};
  // A desk without a register: the register's number is this one's alone.
  const auto atTheOtherDesk = [&](const std::function<void()>& work) {
    // Both desks live in one process and share these globals, so they are switched for the length
    // of one piece of work and restored when it returns. Work done outside would be stored under
    // the wrong workstation.
    const QScopedValueRollback workstation{folders().workstation, QString("PC2")};
    const QScopedValueRollback register_{oSettings.CashNumber, 0};
    work();
  };
  EntryClaims theirs;
  // Claims the first term and stops there. The other desk's list is now on its way, neither
  // printed nor settled, while this desk opens its window.
  atTheOtherDesk([&] { theirs = claimForOrdering(other, {terms[0]}, today()); });
  ASSERT_EQ(theirs.claimed.size(), 1u);

  // One answer is enough: the question about a doubt does not come up, since the claimed list
  // belongs to the other workstation.
  const QString list = order({"Drucken"});
  EXPECT_THAT(list, HasText("Gruber Anna"));
  EXPECT_THAT(list, testing::Not(HasText("Huber Franz")));
  EXPECT_THAT(user.told(), testing::Not(HasText("Die Bestellliste mit"))) << "the other desk's is not asked about here";
  atTheOtherDesk([&] {
    // Tries both terms, the one that this desk has ordered and the one that the other desk has
    // claimed itself; neither can be claimed again.
    EXPECT_TRUE(claimForOrdering(other, terms, today()).claimed.empty()) << "this desk's are ordered";
    (void)outbox::finish(other, jobsOf(theirs.jobs), {.user = {}});
  });
  // One term was closed by each desk.
  EXPECT_EQ(ordered(), 2);
  EXPECT_TRUE(entriesToOrder(session, nextMonth).empty());
  const Row<K> stored = session.findRecno<K>(terms[0].recno()).value();
  EXPECT_FALSE(stored[K::gesendet].isValid()) << "ordered as an order by fax leaves it";
}

// A desk killed while its list was printing, or as the list was printed: the terms it claimed are listed by nobody
// while nobody knows, and are asked about by name in the next run, once for the whole list; what was not printed goes
// in that run's list, so that each term is ordered once.
TEST_F(OrderList, AKillWhileTheListPrintsLeavesEachTermOrderedOnceOrAskedAbout) {
  using Moment = Connection::CommitMoment;
  struct Case {
    const char* moment;
    int commit;  // of the desk: the claim of the terms, the list's begin, its settling
    Moment at;
    QStringList answers;  // to the question about the list in doubt, then to the next list's
    bool asked;
    // How many terms are closed at the moment of the kill, before anyone answers. Unless the
    // settling was committed this is 0, even if the paper came out.
    qint64 orderedByTheDesk;
    // Empty where the terms are already ordered or the answer settles them, so there is nothing
    // left for a new list.
    QStringList printedNext;
  };
  // Commit 1 is the claim, 2 the begin, 3 the settling. Without a begin the terms come back
  // unasked; between begin and settling the question is needed, since the database cannot tell
  // whether the paper came out; after the settling there is nothing left to do.
  const std::vector<Case> cases{
      {"after the claim, before the list began",
       1,
       Moment::Answered,
       {"Drucken"},
       false,
       0,
       {"Huber Franz", "Gruber Anna"}},
      {"begun, not printed",
       2,
       Moment::Answered,
       {"Nicht gedruckt", "Drucken"},
       true,
       0,
       {"Huber Franz", "Gruber Anna"}},
      {"printed, not settled", 3, Moment::Sending, {"Gedruckt"}, true, 0, {}},
      {"printed and settled", 3, Moment::Answered, {}, false, 2, {}},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.moment);
    // Each case ends with both terms ordered, so they are opened again for the next one.
    for (const Row<K>& term : terms)
      changeEntries(session, {term.recno()}, {K::status.to(""), K::erledigt.to(QDate())});
    const pid_t child = fork();
    if (child == 0) {
      const auto own = openShopDatabase();
      Session desk{*own};
      // Set before the claim, because the claim's commit is the first one counted.
      killAtCommit(desk, test.commit, test.at);
      (void)outbox::finish(desk, jobsOf(claimForOrdering(desk, entriesToOrder(desk, nextMonth), today()).jobs),
                           {.user = {}});
      _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(ordered(), test.orderedByTheDesk);
    // Holds in all four cases, be it because the terms are claimed or because they are ordered, so
    // another desk would not order them again.
    EXPECT_TRUE(entriesToOrder(session, nextMonth).empty()) << "not listed while nobody knows";

    // Opening the order window finishes what the killed desk left before it lists anything, so
    // terms given back by an answer can go into this very list.
    const QString list = order(test.answers);
    const QString told = user.told();
    EXPECT_EQ(told.contains("Die Bestellliste mit Franz Huber, Anna Gruber wurde am"), test.asked);
    EXPECT_EQ(told.contains("die Termine werden als „Bestellt“ erledigt; Nicht gedruckt: sie kommen"), test.asked);
    // Compared in both directions: a name must be missing where the case expects no new list.
    for (const char* name : {"Huber Franz", "Gruber Anna"})
      EXPECT_EQ(list.contains(name), test.printedNext.contains(name)) << name;
    // Whatever the moment of the kill and the answer, each of the two terms ends up ordered, and
    // no doubt remains for the next case.
    EXPECT_EQ(ordered(), 2);
    EXPECT_TRUE(inDoubt(session).empty());
  }
}

}  // namespace
}  // namespace messaging
