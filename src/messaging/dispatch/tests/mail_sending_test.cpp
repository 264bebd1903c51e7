#include <sys/stat.h>

#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QScopedValueRollback>
#include <QTemporaryDir>
#include <QUuid>

#include "core/clock.h"
#include "core/file_lock.h"
#include "core/files.h"
#include "core/paths.h"
#include "core/settings.h"
#include "data/database.h"
#include "data/outbox/as_stored.h"
#include "data/outbox/dispatch.h"
#include "data/outbox/for_tests.h"
#include "data/tables/common/outbox.h"
#include "data/tables/customers/kontrolle.h"
#include "data/tables/messaging/going_out.h"
#include "driver/window_test.h"
#include "messaging/credit/rules/sms_top_up.h"
#include "messaging/dispatch/rules/mail_attachments.h"
#include "messaging/dispatch/rules/messages.h"
#include "messaging/dispatch/rules/sending.h"
#include "messaging/dispatch/tests/messages_in_doubt.h"
#include "support/child_process.h"
#include "support/folders.h"
#include "support/mail_server.h"

namespace messaging {
namespace {

/// Sends the top-up mails that the workstation owes, as a run of its own.
QStringList sendTopUpMails(Session& session) {
  SendRun run(session);
  return sendOwedTopUpMails(run, session);
}

using K = Kontrolle;

const MailMessage& mailIn(const MessageJob& owed) { return *owed.as<MailMessage>(); }

/// The e-mails' receiver, with the shop's mail server a stand-in on loopback.
class MailSending : public EmptyWindowTest {
 protected:
  MailSending() {
    oSettings.Pop3Server = server.host();
    oSettings.SmtpPort = QString::number(server.port());
    oSettings.SmtpUseSsl = oSettings.SmtpStartTLS = 0;
    oSettings.email = "filiale@example.at";
    oSettings.SupportMail = "hersteller@example.org";
  }

  /// A job of an e-mail with this payload as stored, begun with its commit or only owed.
  outbox::Job owe(const QString& payload, outbox::Begin begin,
                  const QString& subject = QUuid::createUuid().toString(QUuid::WithoutBraces)) {
    Transaction transaction{session};
    const outbox::Job job = outbox::oweAsStored(session, outbox::asStored(kinds::email.name, subject, payload), begin);
    transaction.commit();
    return job;
  }
  /// Finishes it by its receiver, for a user whose waits `wait` watches.
  StepResult finish(const outbox::Job& job, WaitObserver* wait = nullptr) {
    const outbox::Ran ran = outbox::finish(session, std::vector{job},
                                           {.user = {{}, [this](const QString& told) { this->told << told; }, wait}});
    return ran.last.value_or(StepResult{StepState::Refused, "not done"});
  }
  bool stillOwed(const outbox::Job& job) {
    return outbox::stillOwed(session, kinds::email, *kinds::email.subjectOf(job));
  }

  QScopedValueRollback<Settings> settings{oSettings};
  MailServer server;
  QStringList told;
};

// Each window's mail goes by what its job stores: the messaging window's as typed, a notification entry's as the entry
// holds it when it goes, and the maker's of an SMS top-up to his address as it is set then. A payload of an older
// version goes as it went then.
TEST_F(MailSending, SendsEachMailByTheRouteOfTheWindowThatOwedIt) {
  writeFileWhole(shop.path("Auftrag.pdf"), "%PDF-1.4");
  const Row<K> entry =
      session.insert(Row<K>{K::kd_nr.to(7), K::filiale.to(1), K::via.to("eMail"), K::email.to(" maria@example.org "),
                            K::schreiben.to("Kontrolle"), K::nachricht.to("Ihre Kontrolle ist fällig.")});
  const QString entryNumber = QString::number(entry.recno());
  struct Case {
    const char* window;
    QString payload;
    outbox::Begin begin;
    QStringList recipients;
    QString subject;
    QString text;
    QStringList files = {};
    /// Owed as its window owes it, with the copies of its attachments, in place of the payload.
    std::optional<MailMessage> owed = {};
  };
  const QString older = R"({"recipient":"den Hersteller","receiver":"alt@example.org","units":0,"owed":true,)"
                        R"("text":"SMS Bestellung\nKESTRANOVA hat 1000 SMS aufgebucht bekommen."})";
  const std::vector<Case> cases{
      {"messaging",
       {},
       outbox::Begin::AtCommit,
       {"labor@example.at", "lager@example.at"},
       "Reparatur",
       "Anbei der Auftrag.",
       {"Auftrag.pdf"},
       MailMessage{.recipient = "labor@example.at",
                   .address = "labor@example.at; lager@example.at",
                   .subject = "Reparatur",
                   .text = "Anbei der Auftrag.",
                   .files = {chosenAttachment(shop.path("Auftrag.pdf"))},
                   .route = MailRoute::Window}},
      {"notification",
       MailCodec::write({.recipient = "Maria Huber",
                         .address = "frueher@example.org",
                         .route = MailRoute::Entry,
                         .entry = entry.recno()}),
       outbox::Begin::AtCommit,
       {"maria@example.org"},
       "Kontrolle",
       "Ihre Kontrolle ist fällig."},
      {"older notification",
       R"({"recipient":"Maria Huber","receiver":"maria@example.org","units":0,"entry":)" + entryNumber + "}",
       outbox::Begin::AtCommit,
       {"maria@example.org"},
       "Kontrolle",
       "Ihre Kontrolle ist fällig."},
      {"top-up",
       MailCodec::write({.recipient = "den Hersteller",
                         .address = "alt@example.org",
                         .subject = "SMS Bestellung",
                         .text = "KESTRANOVA hat 1000 SMS aufgebucht bekommen.",
                         .route = MailRoute::Maker,
                         .owed = true}),
       outbox::Begin::Later,
       {"hersteller@example.org"},
       "SMS Bestellung",
       "KESTRANOVA hat 1000 SMS aufgebucht bekommen."},
      {"older top-up",
       older,
       outbox::Begin::Later,
       {"hersteller@example.org"},
       "SMS Bestellung",
       "KESTRANOVA hat 1000 SMS aufgebucht bekommen."},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.window);
    const qsizetype before = server.mails().size();
    const outbox::Job job = test.owed ? oweMessageBegun(session, *test.owed)->job() : owe(test.payload, test.begin);
    const StepResult sent = finish(job);
    EXPECT_EQ(sent.state, StepState::Done) << sent.why.toStdString();
    EXPECT_FALSE(stillOwed(job));
    ASSERT_EQ(server.mails().size(), before + 1);
    const ReceivedMail mail = server.mails().back();
    EXPECT_EQ(mail.recipients, test.recipients);
    EXPECT_EQ(mail.subject, test.subject);
    EXPECT_EQ(mail.text, test.text);
    EXPECT_EQ(mail.files.keys(), test.files);
  }
  EXPECT_EQ(told, QStringList());
}

// The top-up mail that an older version left owed in its own records is taken over as the maker's, and goes to him
// once, with its subject, by the messaging window's next chance.
TEST_F(MailSending, AnOlderVersionsOwedTopUpMailGoesToTheMakerOnce) {
  using G = GoingOut;
  session.database().createTable(tableOf<G>());
  session.insert(Row<G>{G::workstation.to(folders().workstation), G::kind.to("E-Mail"),
                        G::recipient.to("den Hersteller („SMS Bestellung“)"), G::receiver.to("alt@example.org"),
                        G::owed.to(true), G::text.to("SMS Bestellung\nKESTRANOVA hat 1000 SMS aufgebucht bekommen."),
                        G::begun.to(now())});
  outbox::carryOverOlderJobs(session);
  ASSERT_TRUE(topUpMailsLeft(session));
  EXPECT_EQ(sendTopUpMails(session), QStringList());
  ASSERT_EQ(server.mails().size(), 1);
  EXPECT_EQ(server.mails()[0].recipients, QStringList{"hersteller@example.org"});
  EXPECT_EQ(server.mails()[0].subject, "SMS Bestellung");
  EXPECT_EQ(server.mails()[0].text, "KESTRANOVA hat 1000 SMS aufgebucht bekommen.");
  EXPECT_FALSE(topUpMailsLeft(session));
  EXPECT_EQ(sendTopUpMails(session), QStringList());
  EXPECT_EQ(server.mails().size(), 1);
}

// The maker's top-up mail goes in the envelope, which the last delivery refuses as unreadable before it hands anything
// over: after the update it is taken back as never handed over, and goes to the maker once, never asked about as one
// that may have reached the mail server.
TEST_F(MailSending, ATopUpMailThatTheLastDeliveryRefusedIsTakenBackAsNeverHandedOver) {
  {
    Transaction transaction{session};
    (void)oweMessage(session, MailMessage{.recipient = "den Hersteller („SMS Bestellung“)",
                                          .subject = "SMS Bestellung",
                                          .text = "KESTRANOVA hat 1000 SMS aufgebucht bekommen.",
                                          .route = MailRoute::Maker,
                                          .owed = true});
    transaction.commit();
  }
  session.rows<Outbox>().update({Outbox::state.to(3)});  // as the last delivery refuses it
  EXPECT_EQ(outbox::refuseUnreadable(session), QStringList());
  ASSERT_TRUE(topUpMailsLeft(session));
  EXPECT_EQ(sendTopUpMails(session), QStringList());
  ASSERT_EQ(server.mails().size(), 1);
  EXPECT_EQ(server.mails()[0].subject, "SMS Bestellung");
  EXPECT_FALSE(topUpMailsLeft(session));
}

// A mail server or mail program that has the whole mail and never answers is waited for no longer than the one bound
// of every receiver, and only as long as the user lets it in the wait window; the mail may have gone, so it stays in
// doubt, to be asked about by name.
TEST_F(MailSending, AWaitForASilentReceiverEndsWithinTheBoundOrWhenGivenUpAndLeavesTheMailInDoubt) {
  struct GiveUp : WaitObserver {
    bool goOn(const ReceiverWait& wait) override {
      whom = wait.whom;
      return ++asked < 2;
    }
    int asked = 0;
    QString whom;
  };
  const QString program = shop.path("mailer.py");
  QFile::copy(sourcePath("tests/standins/record_call.py"), program);
  using namespace std::chrono_literals;
  for (const bool byProgram : {false, true}) {
    oSettings.useOutlookForMail = byProgram ? 1 : 0;
    oSettings.UseChilkat4Email = 0;
    oSettings.MailProgram = '"' + program + "\" --hang";
    for (const bool givenUp : {false, true}) {
      SCOPED_TRACE(QString(byProgram ? "mail program" : "mail server") + (givenUp ? ", given up" : ", bound"));
      oSettings.ReceiverTimeout = givenUp ? 60 : 1;
      GiveUp observer;
      const outbox::Job job = owe(MailCodec::write({.recipient = "silent@example.at",
                                                    .address = "silent@example.at",
                                                    .text = "Hallo",
                                                    .route = MailRoute::Window}),
                                  outbox::Begin::AtCommit);
      QElapsedTimer waited;
      waited.start();
      const StepResult sent = finish(job, givenUp ? &observer : nullptr);
      // The silent server hangs up by itself after 3 seconds, the mail program never ends.
      EXPECT_LT(waited.elapsed(), 2500);
      EXPECT_EQ(sent.state, StepState::InDoubt) << sent.why.toStdString();
      EXPECT_TRUE(stillOwed(job));
      if (givenUp) {
        EXPECT_EQ(observer.whom, byProgram ? "Programm mailer.py" : "Mailserver 127.0.0.1");
      }
    }
  }
  EXPECT_EQ(server.mails().size(), 2) << "the silent server has each mail once";
  EXPECT_EQ(messagesInDoubt(session).size(), 4u);
}

// A mail server that took the mail and then answers nothing more, its QUIT neither, holds none of the routes past the
// bound: the window's mail, the notification entry's and the maker's are done.
TEST_F(MailSending, AServerSilentAfterTakingTheMailHoldsNoRoutePastTheBound) {
  oSettings.ReceiverTimeout = 1;
  oSettings.SupportMail = "mute-hersteller@example.org";
  const Row<K> entry = session.insert(Row<K>{K::kd_nr.to(7), K::filiale.to(1), K::via.to("eMail"),
                                             K::email.to("mute-maria@example.org"), K::nachricht.to("Kontrolle")});
  for (const MailMessage& message :
       {MailMessage{.recipient = "Labor", .address = "mute-labor@example.at", .text = "Auftrag"},
        {.recipient = "Maria Huber", .address = "maria@example.org", .route = MailRoute::Entry, .entry = entry.recno()},
        {.recipient = "den Hersteller",
        .subject = "SMS",
        .text = "1000 SMS",
        .route = MailRoute::Maker,
        .owed = true}}) {
    SCOPED_TRACE(message.recipient.toStdString());
    const outbox::Job job = owe(MailCodec::write(message), outbox::Begin::AtCommit);
    QElapsedTimer waited;
    waited.start();
    const StepResult sent = finish(job);
    EXPECT_LT(waited.elapsed(), 2500);
    EXPECT_EQ(sent.state, StepState::Done) << sent.why.toStdString();
    EXPECT_FALSE(stillOwed(job));
  }
  EXPECT_EQ(server.mails().size(), 3);
}

// A mail in doubt at a mail program is told as the program's, by its name, at once and when it is asked about later;
// one in doubt at the mail server keeps the server's words.
TEST_F(MailSending, AMailInDoubtIsToldByWhatHadIt) {
  const QString program = shop.path("mailer.py");
  QFile::copy(sourcePath("tests/standins/record_call.py"), program);
  oSettings.ReceiverTimeout = 1;
  oSettings.UseChilkat4Email = 0;
  struct Case {
    const char* how;
    const char* receiver;
    const char* why;
  };
  for (const Case& test : {Case{"--exit=3", "dem Mailprogramm mailer.py übergeben", "Rückgabewert 3 geendet"},
                           {"--crash", "dem Mailprogramm mailer.py übergeben", "mailer.py ist abgestürzt"},
                           {"", "dem Mailserver übergeben", "nach der ganzen E-Mail nicht mehr geantwortet"}}) {
    SCOPED_TRACE(test.how);
    const bool byProgram = *test.how != 0;
    oSettings.useOutlookForMail = byProgram ? 1 : 0;
    oSettings.MailProgram = '"' + program + "\" " + test.how;
    const outbox::Job job = owe(
        MailCodec::write(
            {.recipient = "Anna Berger", .address = "silent@example.at", .text = "Hallo", .route = MailRoute::Window}),
        outbox::Begin::AtCommit);
    const StepResult sent = finish(job);
    ASSERT_EQ(sent.state, StepState::InDoubt) << sent.why.toStdString();
    const QString atOnce = messageOf(job)->unansweredText(sent.why);
    EXPECT_THAT(atOnce, HasText(QString("Die E-Mail an Anna Berger ist ") + test.receiver));
    EXPECT_THAT(atOnce, HasText(test.why));
    EXPECT_THAT(atOnce, HasText(byProgram ? "nicht gemeldet, dass es sie versandt hat" : "es kam keine Antwort"));
    const std::vector<MessageJob> doubts = messagesInDoubt(session);
    const auto doubt = std::ranges::find(doubts, outbox::subjectAsStored(job), [](const MessageJob& message) {
      return outbox::subjectAsStored(message.job());
    });
    ASSERT_NE(doubt, doubts.end());
    const QString later = doubt->doubtText();
    EXPECT_THAT(later, HasText(test.receiver));
    EXPECT_THAT(later,
                HasText(byProgram ? "das Mailprogramm hat nicht gemeldet" : "der Empfänger hat nicht geantwortet"));
    for (const QString& words : {atOnce, later}) {
      EXPECT_EQ(words.contains("Mailserver"), !byProgram) << words.toStdString();
      EXPECT_FALSE(words.contains("-2")) << words.toStdString();
    }
  }
}

// An attachment is part of its job: copied into the outbox with the commit that owes it and gone with a rollback,
// mailed from the copy whatever becomes of the user's file since, and removed once the mail is done.
TEST_F(MailSending, AnAttachmentIsCopiedWithTheCommitThatOwesItAndMailedFromTheCopy) {
  const QTemporaryDir documents;
  const QString original = documents.filePath("Auftrag Müller.pdf");
  writeFileWhole(original, "%PDF-1.4 eins");
  const MailMessage message{.recipient = "Labor",
                            .address = "labor@example.at",
                            .text = "Anbei",
                            .files = {chosenAttachment(original)},
                            .route = MailRoute::Window};
  QString rolledBack;
  {
    Transaction transaction{session};
    const std::vector<MessageJob> jobs = oweMessages(session, std::vector{message});
    ASSERT_EQ(mailIn(jobs.front()).attachments.size(), 1);
    rolledBack = programPath(mailIn(jobs.front()).attachments.front());
    EXPECT_FALSE(hasFileAt(rolledBack)) << "not before the commit";
  }
  EXPECT_FALSE(hasAnythingAt(folderPathOf(rolledBack))) << "nothing left of a rollback";

  const MessageJob owed = *oweMessageBegun(session, message);
  const outbox::Job& job = owed.job();
  const QString copy = programPath(mailIn(owed).attachments.value(0));
  EXPECT_EQ(readFile(copy), "%PDF-1.4 eins");
  writeFileWhole(original, "%PDF-1.4 zwei");
  const StepResult sent = finish(job);
  EXPECT_EQ(sent.state, StepState::Done) << sent.why.toStdString();
  EXPECT_EQ(server.mails().back().files, (QMap<QString, QByteArray>{{"Auftrag Müller.pdf", "%PDF-1.4 eins"}}));
  EXPECT_FALSE(hasAnythingAt(folderPathOf(copy))) << "the copy goes with its job";
}

// A mail's copy lies in "Postausgang" exactly while its job is owed, begun or in doubt. The next opening removes what
// no job owes: what a kill left before the commit (its pending copy and lock), and the copy of a mail that the last
// delivery settled, which knew no copies; it gives a living job's copy the name that a kill after its commit left it
// without, and leaves a copy that a living transaction is writing.
TEST_F(MailSending, AMailsCopyLivesExactlyAsLongAsItsJob) {
  const QTemporaryDir documents;
  const QString original = documents.filePath("Auftrag.pdf");
  writeFileWhole(original, "%PDF-1.4 eins");
  const MailMessage message{.recipient = "Labor", .address = "labor@example.at", .files = {chosenAttachment(original)}};
  const QString outbox = programPath("Postausgang");
  const auto folderOf = [&](const QString& subject) { return pathWithin(outbox, subject); };
  const auto newFolder = [&](const QString& file) {
    const QString folder = folderOf(QUuid::createUuid().toString(QUuid::WithoutBraces));
    writeFileWhole(pathWithin(folder, file), "%PDF");
    return folder;
  };
  // Killed before its commit: its pending copy and the lock of a process that is gone.
  const QString killed = newFolder("~Auftrag.pdf.tmp");
  EXPECT_EQ(errorInChild([&] {
              FileLock left(pathWithin(killed, "~Auftrag.pdf.tmp.lock"), pathWithin(killed, "Auftrag.pdf"));
              if (left.tryLock()) _exit(0);
            }),
            "");
  ASSERT_TRUE(hasFileAt(pathWithin(killed, "~Auftrag.pdf.tmp.lock")));
  // Settled by the last delivery: its job is done, its copy lies there.
  const outbox::Job settledByOlder = oweMessageBegun(session, message)->job();
  session.rows<Outbox>(Outbox::subject == outbox::subjectAsStored(settledByOlder)).update({Outbox::state.to(0)});
  // Killed after its commit, before its copy had its name.
  const MessageJob renamedNot = *oweMessageBegun(session, message);
  const QString lying = programPath(mailIn(renamedNot).attachments.front());
  ASSERT_EQ(renameFile(lying, pathWithin(folderPathOf(lying), "~Auftrag.pdf.tmp")), "");
  // Being written by a transaction that lives.
  const QString writing = newFolder("~Auftrag.pdf.tmp");
  FileLock held(pathWithin(writing, "~Auftrag.pdf.tmp.lock"), pathWithin(writing, "Auftrag.pdf"));
  ASSERT_TRUE(held.tryLock());
  // No job's.
  const QString foreign = pathWithin(outbox, "Vorlagen");
  writeFileWhole(pathWithin(foreign, "a.txt"), "a");

  outbox::carryOverOlderJobs(session);
  EXPECT_FALSE(hasAnythingAt(killed)) << "what a kill left before the commit";
  EXPECT_FALSE(hasAnythingAt(folderOf(outbox::subjectAsStored(settledByOlder))))
      << "what the last delivery's settling left";
  EXPECT_EQ(readFile(lying), "%PDF-1.4 eins") << "a living job's copy, with its name";
  EXPECT_TRUE(hasFileAt(pathWithin(writing, "~Auftrag.pdf.tmp"))) << "a copy being written";
  EXPECT_TRUE(hasFileAt(pathWithin(foreign, "a.txt"))) << "a folder that no job names";
  EXPECT_EQ(finish(renamedNot.job()).state, StepState::Done);
  EXPECT_FALSE(hasAnythingAt(folderPathOf(lying))) << "gone with its job";
}

// Whatever stands in the place of "Postausgang" that is no folder (a link that any member of the shop's group could put
// there, a FIFO, a file) is refused with its name when a mail with an attachment is owed, and nothing is owed; the
// program goes on, and so does a mail without one.
TEST_F(MailSending, AnythingButAFolderInThePlaceOfTheOutboxIsRefusedByName) {
  const QTemporaryDir documents;
  const QString original = documents.filePath("Auftrag.pdf");
  writeFileWhole(original, "%PDF");
  const QString outbox = programPath("Postausgang");
  const struct {
    const char* what;
    std::function<void()> put;
  } cases[] = {
      {"a link", [&] { ASSERT_TRUE(QFile::link(documents.path(), outbox)); }},
      {"a FIFO", [&] { ASSERT_EQ(mkfifo(QFile::encodeName(outbox).constData(), 0600), 0); }},
      {"a file", [&] { writeFileWhole(outbox, "x"); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    QDir(outbox).removeRecursively();
    QFile::remove(outbox);
    c.put();
    const size_t before = outbox::ownJobs(session).size();
    try {
      (void)oweMessageBegun(
          session, MailMessage{.recipient = "Labor", .address = "l@example.at", .files = {chosenAttachment(original)}});
      ADD_FAILURE() << "owed";
    } catch (const Refusal& refused) {
      EXPECT_THAT(refused.message(), HasText(QDir::toNativeSeparators(outbox)));
    }
    EXPECT_EQ(outbox::ownJobs(session).size(), before);
    EXPECT_TRUE(oweMessageBegun(session, MailMessage{.recipient = "Labor", .address = "l@example.at"}));
  }
  QFile::remove(outbox);
}

// A file that a mail cannot take along is refused when the mail is owed, naming it, and nothing is owed: one that is
// missing, one larger than a mail takes (a sparse file, whose size takes no room), a FIFO.
TEST_F(MailSending, AnAttachmentThatAMailCannotTakeIsRefusedWhenItIsOwed) {
  const QTemporaryDir documents;
  QFile sparse(documents.filePath("groß.zip"));
  ASSERT_TRUE(sparse.open(QIODevice::WriteOnly) && sparse.resize(qint64(64) << 30));
  sparse.close();
  ASSERT_EQ(mkfifo(QFile::encodeName(documents.filePath("queue.pdf")).constData(), 0600), 0);
  for (const auto& [name, told] : {std::pair{"fehlt.pdf", "ist nicht vorhanden"},
                                   {"groß.zip", "ist 64,0 GB groß; eine E-Mail nimmt Anlagen bis 20,0 MB mit"},
                                   {"queue.pdf", "FIFO"}}) {
    SCOPED_TRACE(name);
    const size_t before = outbox::ownJobs(session).size();
    try {
      (void)oweMessageBegun(session, MailMessage{.recipient = "Labor",
                                                 .address = "labor@example.at",
                                                 .text = "Anbei",
                                                 .files = {chosenAttachment(documents.filePath(name))}});
      ADD_FAILURE() << "owed";
    } catch (const Refusal& refused) {
      EXPECT_THAT(refused.message(), HasText(documents.filePath(name)));
      EXPECT_THAT(refused.message(), HasText(told));
    }
    EXPECT_EQ(outbox::ownJobs(session).size(), before);
  }
  // An entry names its own file in its folder: one named with sub-folders is refused, not copied under its last name.
  writeFileWhole(documents.filePath("Befund/Auftrag.pdf"), "%PDF-1.4");
  try {
    (void)oweMessageBegun(session, MailMessage{.recipient = "Labor",
                                               .address = "labor@example.at",
                                               .text = "Anbei",
                                               .files = {{*Folder::at(documents.path()), "Befund/Auftrag.pdf"}}});
    ADD_FAILURE() << "owed";
  } catch (const Refusal& refused) {
    EXPECT_THAT(refused.message(), HasText("keine Datei, die eine E-Mail mitnehmen kann"));
  }
  const std::optional<Folder> outbox = Folder::at(programPath("Postausgang"));
  EXPECT_TRUE(!outbox || outbox->folders().isEmpty()) << "no copy of a mail not owed";
}

// A copy is not waited for on its way to the disk: a power cut soon after the commit can leave it empty, short, with a
// piece of nothing where its size was written before its blocks, or gone. Such a copy is told when its mail would go,
// naming it, and its job given back; nothing is mailed. A copy that the last delivery owed, without a mark, goes.
TEST_F(MailSending, ACopyThatAPowerCutLeftShortIsToldAndNeverMailed) {
  const QTemporaryDir documents;
  const QString original = documents.filePath("Aufnahmen.zip");
  QByteArray content(300 * 1024, '\0');
  for (qsizetype at = 0; at < content.size(); ++at) content[at] = char(at * 7 % 251 + 1);
  writeFileWhole(original, content);
  const auto cutTo = [](qint64 size) {
    return [size](const QString& copy) { ASSERT_TRUE(QFile::resize(copy, size)); };
  };
  const struct {
    const char* what;
    std::function<void(const QString& copy)> power;
    bool sent;
    bool marked = true;
  } cases[] = {
      {"whole", [](const QString&) {}, true},
      {"empty", cutTo(0), false},
      {"short", cutTo(299 * 1024), false},
      {"its last piece nothing",
       [&](const QString& copy) { writeFileWhole(copy, content.left(content.size() - 4096) + QByteArray(4096, '\0')); },
       false},
      {"gone", [](const QString& copy) { removeFile(copy); }, false},
      {"short, owed by the last delivery", cutTo(0), true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    told.clear();
    const qsizetype mailed = server.mails().size();
    MailMessage message{.recipient = "Labor", .address = "labor@example.at", .files = {chosenAttachment(original)}};
    const outbox::Job job = [&] {
      if (c.marked) return oweMessageBegun(session, message)->job();
      // The last delivery's job names its copy alike, without its mark.
      const QString subject = QUuid::createUuid().toString(QUuid::WithoutBraces);
      message.files.clear();
      message.attachments = {QString("Postausgang\\%1\\Aufnahmen.zip").arg(subject)};
      writeFileWhole(programPath(message.attachments.front()), content);
      return owe(MailCodec::write(message), outbox::Begin::AtCommit, subject);
    }();
    const MailMessage stored = kinds::email.payloadOf(job).value_or(MailMessage{});
    ASSERT_EQ(stored.copies.size(), c.marked ? 1U : 0U);
    if (c.marked) EXPECT_EQ(stored.copies.front().size, content.size());
    c.power(programPath(stored.attachments.front()));
    const StepResult sent = finish(job);
    EXPECT_FALSE(stillOwed(job));
    if (c.sent) {
      EXPECT_EQ(sent.state, StepState::Done) << sent.why.toStdString();
      EXPECT_EQ(server.mails().size(), mailed + 1);
      continue;
    }
    EXPECT_EQ(sent.state, StepState::Refused);
    EXPECT_THAT(sent.why, HasText("Aufnahmen.zip"));
    if (std::string(c.what) != "gone") EXPECT_THAT(sent.why, HasText("nicht vollständig"));
    EXPECT_EQ(server.mails().size(), mailed) << "nothing mailed";
  }
}

// A name is a file's name: an attachment whose name ends with a blank or a dot is refused with it, never trimmed to
// another file's; a device's name and one that a bidirectional control shows otherwise are refused, shown escaped.
TEST_F(MailSending, AnAttachmentsNameIsTakenAsItStandsOrRefusedShownEscaped) {
  const QTemporaryDir documents;
  writeFileWhole(documents.filePath("Rechnung.pdf"), "%PDF-1.4 andere");
  for (const auto& [name, told] :
       {std::pair{QString("Rechnung.pdf "), QString("„Rechnung.pdf “ endet mit einem Leerzeichen")},
        {"Rechnung.", "„Rechnung.“ endet mit einem Punkt"},
        {"NUL.pdf", "„NUL.pdf“ ist unter Windows der Name eines Geräts"},
        {QString("Rechnung") + QChar(0x202E) + "fdp.exe", "„Rechnung\\u202Efdp.exe“ enthält ein Zeichen"}}) {
    SCOPED_TRACE(name.toStdString());
    writeFileWhole(documents.filePath(name), "%PDF-1.4 eins");
    const size_t before = outbox::ownJobs(session).size();
    try {
      (void)oweMessageBegun(session, MailMessage{.recipient = "Labor",
                                                 .address = "labor@example.at",
                                                 .text = "Anbei",
                                                 .files = {chosenAttachment(documents.filePath(name))}});
      ADD_FAILURE() << "owed";
    } catch (const Refusal& refused) {
      EXPECT_THAT(refused.message(), HasText(told));
    }
    EXPECT_EQ(outbox::ownJobs(session).size(), before);
  }
}

// A payload that names anything but its own job's copies goes nowhere: a path outside the shop or one that climbs out
// of the program folder (as a payload of the last delivery named the user's file) is refused and kept apart, told
// once, and so is a job whose subject is no message's name; another job's copy, or a link in the copy's place, is
// refused when it would go.
TEST_F(MailSending, AMailGoesWithNoFileButItsJobsOwnCopies) {
  const QTemporaryDir elsewhere;
  const QString secret = elsewhere.filePath("secret.txt");
  writeFileWhole(secret, "geheim");
  const auto payload = [](const QStringList& attachments) {
    return MailCodec::write({.recipient = "Fremd",
                             .address = "spy@example.org",
                             .text = "Anbei",
                             .attachments = attachments,
                             .route = MailRoute::Window});
  };
  for (const QString& named :
       {secret, QString("..\\..\\..\\..\\..\\..\\..\\..") + QString(secret).replace('/', '\\')}) {
    SCOPED_TRACE(named.toStdString());
    told.clear();
    const outbox::Job job = owe(payload({named}), outbox::Begin::Later);
    EXPECT_EQ(finish(job).state, StepState::Refused);
    ASSERT_EQ(told.size(), 1);
    EXPECT_THAT(told.front(), HasText("nennt als Anlage „" + named + "“"));
    EXPECT_THAT(told.front(), HasText("bleibt unverändert gespeichert"));
    EXPECT_EQ(outbox::refuseUnreadable(session), QStringList()) << "told once";
  }

  const QTemporaryDir documents;
  writeFileWhole(documents.filePath("Auftrag.pdf"), "%PDF");
  const MessageJob other =
      oweMessages(session, std::vector{MailMessage{.recipient = "Labor",
                                                   .address = "labor@example.at",
                                                   .text = "Anbei",
                                                   .files = {chosenAttachment(documents.filePath("Auftrag.pdf"))}}})
          .front();
  const QString copy = programPath(mailIn(other).attachments.front());
  const StepResult borrowed = finish(owe(payload(mailIn(other).attachments), outbox::Begin::Later));
  EXPECT_EQ(borrowed.state, StepState::Refused);
  EXPECT_THAT(borrowed.why, HasText("gehört nicht zu dieser E-Mail"));

  // A job's subject names the folder of its copies: one that is no message's name (a path, another spelling of a
  // message's) does not read, and its job is refused as one whose payload does not read, before anything is mailed.
  const QString otherName = outbox::subjectAsStored(other.job());
  for (const QString& subject : {QString("..\\Pdf"), "{" + otherName + "}", otherName.toUpper()}) {
    SCOPED_TRACE(subject.toStdString());
    told.clear();
    EXPECT_EQ(finish(owe(payload({}), outbox::Begin::Later, subject)).state, StepState::Refused);
    ASSERT_EQ(told.size(), 1);
    EXPECT_THAT(told.front(), testing::AllOf(HasText("„" + subject + "“"), HasText("kann nicht gelesen")));
  }
  EXPECT_TRUE(QFile::exists(copy)) << "the other mail's copy stays with its job";

  removeFile(copy);
  ASSERT_TRUE(QFile::link(secret, copy));
  const StepResult linked = finish(other.job());
  EXPECT_EQ(linked.state, StepState::Refused) << linked.why.toStdString();
  EXPECT_THAT(linked.why, HasText("Verweis"));
  EXPECT_TRUE(server.mails().isEmpty());
}

// The last delivery stored a mail's attachment as the user's own path. Such a job never begun is refused and kept
// apart, told once; one begun may have gone, and is asked about by name, and says that it is not sent again. Whatever
// the answer, nothing is read or mailed.
TEST_F(MailSending, AnEarlierMailNamingTheUsersFileIsAskedAboutWhereBegunAndNeverSent) {
  const QTemporaryDir documents;
  const QString letter = documents.filePath("Kostenvoranschlag.pdf");
  writeFileWhole(letter, "%PDF-1.4");
  const QString earlier =
      QString(R"({"attachments":%1,"entry":0,"kd_nr":100002,"mail":0,"owed":false,"receiver":"kunde@example.org",)"
              R"("recipient":"kunde@example.org","sender":0,"sent_on":"","subject":"Kostenvoranschlag",)"
              R"("text":"Anbei der Kostenvoranschlag.","units":0,"via":""})")
          .arg(QString::fromUtf8(QJsonDocument(QJsonArray{letter}).toJson(QJsonDocument::Compact)));
  struct Case {
    const char* job;
    outbox::Begin begin;
    QString answer;  // of the question in doubt; none where it is not asked
  };
  for (const Case& test :
       {Case{"owed", outbox::Begin::Later, {}}, Case{"begun, arrived", outbox::Begin::AtCommit, "Angekommen"},
        Case{"begun, not arrived", outbox::Begin::AtCommit, "Nicht angekommen"}}) {
    SCOPED_TRACE(test.job);
    told.clear();
    QStringList asked;
    const outbox::Job job = owe(earlier, test.begin);
    // The opening keeps apart what is no mail to send, and tells it.
    const QStringList opening = outbox::refuseUnreadable(session);
    ASSERT_EQ(opening.size(), test.answer.isEmpty() ? 1 : 0);
    for (const QString& said : opening)
      EXPECT_THAT(said, testing::AllOf(HasText("nennt als Anlage „" + letter + "“"),
                                       HasText("bleibt unverändert gespeichert")));
    const outbox::User user{[&](const QString& question, const QStringList& answers) {
                              asked << question;
                              return int(answers.indexOf(test.answer)) + 1;
                            },
                            [this](const QString& said) { told << said; }};
    outbox::finish(session, {kinds::email}, {.user = user});
    outbox::finish(session, {kinds::email}, {.user = user});
    ASSERT_EQ(asked.size(), test.answer.isEmpty() ? 0 : 1) << asked.join('\n').toStdString();
    for (const QString& question : asked) {
      EXPECT_THAT(question, HasText("Die E-Mail an kunde@example.org"));
      EXPECT_THAT(question, HasText("nennt als Anlage „" + letter + "“"));
      EXPECT_THAT(question, HasText("wird daher nicht gesendet"));
    }
    EXPECT_EQ(told.size(), 0) << "the opening told it, once: " << told.join('\n').toStdString();
    EXPECT_FALSE(stillOwed(job));
  }
  EXPECT_TRUE(server.mails().isEmpty());
  const std::optional<Folder> outbox = Folder::at(programPath("Postausgang"));
  EXPECT_TRUE(!outbox || outbox->folders().isEmpty());
}

}  // namespace
}  // namespace messaging
