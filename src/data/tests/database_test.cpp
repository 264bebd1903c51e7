#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include <QThread>

#include "core/files.h"
#include "data/committed_files/committed_files.h"
#include "data/engine/connection.h"
#include "data/engine/schema.h"
#include "data/tables/desktop/letztdat.h"
#include "data/tests/engine_test.h"
#include "data/text_scan.h"
#include "support/posing_server.h"
#include "support/postgres_server.h"
#include "support/small_disk.h"

namespace storage_tests {
namespace {

/// Runs `work` in a process of its own.
pid_t spawn(const std::function<bool()>& work) {
  const pid_t child = fork();
  if (child != 0) return child;
  try {
    _exit(work() ? 0 : 1);
  } catch (const std::exception& error) {
    std::cerr << error.what() << std::endl;
    _exit(1);
  }
}

int statusOf(pid_t child) {
  int status = -1;
  waitpid(child, &status, 0);
  return status;
}

/// The committed files whose rename was done now.
QStringList namedNow(const std::vector<CommittedFile>& files) {
  QStringList named;
  for (const CommittedFile& file : files)
    if (file.named.state == StepState::Done) named << file.path();
  return named;
}

/// A table of names and branches, in the order of the names, made in the shop.
TablePtr namesTable(Database& shop, const QString& name) {
  const auto table = std::make_shared<TableDef>(name, std::vector<FieldInfo>{Person::name, Person::branch});
  table->orders.push_back({"by_name", {Person::name}});
  shop.createTable(table);
  return table;
}

using Databases = EngineTest;
ON_BOTH_ENGINES(Databases);

TEST_P(Databases, FourProcessesLoseNoRowAndDrawNoNumberTwice) {
  constexpr int rounds = 30;
  const qint64 visit = session.insert(Row<Visit>()).recno();
  std::vector<pid_t> writers(4);
  std::ranges::generate(writers, [&] {
    return spawn([&] {
      const auto own = place.open();
      Session writer{*own};
      for (int round = 0; round < rounds; ++round) {
        writer.fileselect<Person>().newappendblank();
        writer.insert(Row<Person>());
        writer.saveAll();
        Transaction transaction{writer};
        Row<Visit> held = writer.hold<Visit>(visit).value();
        held.set(Visit::price, held[Visit::price] + 1);
        writer.update(held);
        transaction.commit();
      }
      return true;
    });
  });
  for (const pid_t writer : writers) EXPECT_EQ(statusOf(writer), 0);
  EXPECT_EQ(session.rows<Person>().count(), 4 * 2 * rounds);
  EXPECT_EQ(session.rows<Person>().distinct(Person::number).size(), 4 * 2 * rounds);
  EXPECT_EQ(session.rows<Visit>().sum(Visit::price), 4 * rounds);
}

TEST_P(Databases, StoreANewRowInOneStatementWhereTheEngineDrawsItsNumber) {
  QStringList sent;
  Transaction transaction{session};
  session.rows<Person>().exists();
  database->connection().listenToStatements([&](const QString& text) {
    if (!text.startsWith("SAVEPOINT") && !text.startsWith("RELEASE")) sent << text;
  });
  const qint64 anna = session.insert(Row<Person>{Person::number.to(100), Person::name.to("Anna")}).recno();
  const qint64 bert = session.insert(Row<Person>{Person::number.to(101), Person::name.to("Bert")}).recno();
  database->connection().listenToStatements({});
  transaction.commit();
  // The container numbers a row after the highest stored one, which it asks for first.
  EXPECT_EQ(sent.size(), GetParam() == Engine::Server ? 2 : 4) << sent.join('\n');
  EXPECT_GT(bert, anna);
  EXPECT_EQ(session.findRecno<Person>(anna).value()[Person::name], "Anna");
  EXPECT_EQ(session.findRecno<Person>(bert).value()[Person::name], "Bert");
}

TEST_P(Databases, ARowHeldInTheOpenTransactionIsWrittenWithoutReadingItAgain) {
  addPeople({"Anna"});
  const qint64 anna = session.rows<Person>().records().front().recno();
  enum class Read { HeldNow, Plainly, HeldInAnEndedTransaction };
  for (const auto& [read, statements] :
       {std::pair{Read::HeldNow, 1}, {Read::Plainly, 2}, {Read::HeldInAnEndedTransaction, 2}}) {
    std::optional<Row<Person>> row;
    if (read == Read::HeldInAnEndedTransaction) {
      Transaction earlier{session};
      row = session.hold<Person>(anna);
      earlier.commit();
    }
    Transaction transaction{session};
    if (read == Read::HeldNow) row = session.hold<Person>(anna);
    if (read == Read::Plainly) row = session.findRecno<Person>(anna);
    QStringList sent;
    database->connection().listenToStatements([&](const QString& text) {
      if (!text.startsWith("BEGIN") && !text.startsWith("SAVEPOINT") && !text.startsWith("RELEASE")) sent << text;
    });
    session.update(row->set(Person::town, QString("Graz %1").arg(int(read))));
    database->connection().listenToStatements({});
    transaction.commit();
    EXPECT_EQ(sent.size(), statements) << int(read) << '\n' << sent.join('\n').toStdString();
    EXPECT_EQ(session.findRecno<Person>(anna).value()[Person::town], QString("Graz %1").arg(int(read)));
  }
}

// A row held inside a save point is held only while that one lives: rolled back, it lets the row go on the server,
// another desk may change it, and a save of the row compares; released, the row stays held and is written as it is.
TEST_P(Databases, ARowHeldInASavePointThatWasRolledBackIsCompared) {
  if (!database->isServer()) GTEST_SKIP() << "the container's transaction keeps the whole file to its end";
  addPeople({"Anna"});
  const qint64 anna = session.rows<Person>().records().front().recno();
  const auto other = place.open();
  Session second{*other};
  for (const bool released : {false, true}) {
    SCOPED_TRACE(released ? "released" : "rolled back");
    Transaction transaction{session};
    std::optional<Row<Person>> row;
    {
      Transaction inner{session};
      row = session.hold<Person>(anna);
      if (released) inner.commit();
    }
    QStringList sent;
    if (released) {
      database->connection().listenToStatements([&](const QString& text) {
        if (!text.startsWith("SAVEPOINT") && !text.startsWith("RELEASE")) sent << text;
      });
      session.update(row->set(Person::town, "Wien"));
      database->connection().listenToStatements({});
      EXPECT_EQ(sent.size(), 1) << sent.join('\n');
    } else {
      second.update(second.findRecno<Person>(anna).value().set(Person::town, "Linz"));
      EXPECT_THROW(session.update(row->set(Person::town, "Graz")), ConflictError);
    }
    transaction.commit();
    EXPECT_EQ(session.findRecno<Person>(anna).value()[Person::town], released ? "Wien" : "Linz");
  }
}

TEST_P(Databases, ARowHeldThroughAnotherConnectionIsComparedAndABatchIsOfOneTable) {
  addPeople({"Anna"});
  const qint64 anna = session.rows<Person>().records().front().recno();
  std::optional<Row<Person>> row;
  {
    Transaction earlier{session};
    row = session.hold<Person>(anna);
    earlier.commit();
  }
  session.rows<Person>().update({Person::town.to("Graz")});
  // Another workstation's connection, in a transaction whose number it would have counted up to the row's.
  const auto other = place.open();
  Session second{*other};
  std::optional<Transaction> transaction;
  for (int tries = 0; tries <= int(row->heldIn()); ++tries) {
    transaction.reset();
    transaction.emplace(second);
    if (other->connection().transactionNumber() >= row->heldIn()) break;
  }
  EXPECT_NE(other->connection().transactionNumber(), row->heldIn());
  EXPECT_THROW(second.update(row->set(Person::town, "Linz")), ConflictError);
  transaction.reset();
  EXPECT_EQ(session.findRecno<Person>(anna).value()[Person::town], "Graz");

  Transaction mixed{session};
  Record person = *session.hold(tableOf<Person>(), anna);
  Record visit = session.insert(Row<Visit>{Visit::id.to("V1")});
  person.setValue(Person::town, "Wels");
  visit.setValue(Visit::town, "Wels");
  EXPECT_THAT(messageOf([&] { session.update(std::vector{&person, &visit}); }), HasText("verschiedener Tabellen"));
}

TEST_P(Databases, AWriterWaitsOnlyForWhatAnotherHolds) {
  addPeople({"Anna", "Bert"});
  const auto other = place.open();
  Session second{*other};
  const Record anna = session.rows<Person>(Person::name == "Anna").records().front();
  const Record bert = session.rows<Person>(Person::name == "Bert").records().front();
  auto first = std::make_unique<Transaction>(session);
  first->lock(topicOf<Letztdat>(), 1);
  session.rows<Person>(Person::name == "Anna").update({Person::town.to("Graz")});
  const qint64 rolledBack = session.insert(Row<Person>{Person::name.to("Carla")}).recno();

  // On the container the open transaction is the only writer; on the server the other rows are free.
  const bool server = database->isServer();
  EXPECT_FALSE(bool(Transaction(second, {topicOf<Letztdat>(), 1})));
  EXPECT_EQ(bool(Transaction(second, {topicOf<Letztdat>(), 2})), server);
  if (server) {
    Row<Person> held = Row<Person>(*second.hold(tableOf<Person>(), bert.recno()));
    second.update(held.set(Person::town, "Linz"));
    const Row<Person> dora = second.insert(Row<Person>{Person::name.to("Dora")});
    EXPECT_NE(dora.recno(), rolledBack);
    EXPECT_NE(dora[Person::number], session.rows<Person>(Person::name == "Carla").max(Person::number));
    // Looking waits for no writer and sees what is committed.
    EXPECT_EQ(second.findRecno<Person>(anna.recno()).value()[Person::town], "");
  }
  first.reset();
  const Row<Person> emil = second.insert(Row<Person>{Person::name.to("Emil")});
  // On the server a number once given is never given again; on the container the number of a row that was never
  // stored comes free with the rollback.
  EXPECT_GT(emil.recno(), server ? rolledBack : bert.recno());
  EXPECT_EQ(storedNames(), server ? "Anna Bert Dora Emil" : "Anna Bert Emil");
  EXPECT_TRUE(bool(Transaction(second, {topicOf<Letztdat>(), 1})));
}

TEST_P(Databases, TwoThatWaitForEachOtherEndOneWithAMessageAndKeepNothingOfIt) {
  if (!database->isServer()) GTEST_SKIP() << "the container has one writer at a time";
  addPeople({"Anna"});
  int toChild[2], toParent[2];
  ASSERT_EQ(pipe(toChild), 0);
  ASSERT_EQ(pipe(toParent), 0);
  const auto signal = [](int file) { return write(file, "x", 1) == 1; };
  const auto await = [](int file) {
    char sign;
    return read(file, &sign, 1) == 1;
  };
  const auto crossing = [&](Session& own, const QString& mine, const QString& theirs, int out, int in) {
    Transaction transaction{own};
    transaction.lock(topicOf<Person>(), mine);
    own.insert(Row<Person>{Person::name.to(mine)});
    signal(out);
    await(in);
    transaction.lock(topicOf<Person>(), theirs);
    transaction.commit();
  };
  const pid_t child = spawn([&] {
    close(toParent[0]);
    close(toChild[1]);
    const auto own = place.open();
    Session writer{*own};
    const QString message = messageOf([&] { crossing(writer, "Bert", "Carl", toParent[1], toChild[0]); });
    return message.isEmpty() || (message.contains("zur selben Zeit") && !message.contains("deadlock"));
  });
  // A child that ends early ends the parent's wait.
  close(toParent[1]);
  close(toChild[0]);
  // The server gives one of the two up; the other is through once that one has let go.
  const QString message = messageOf([&] { crossing(session, "Carl", "Bert", toChild[1], toParent[0]); });
  EXPECT_EQ(statusOf(child), 0);
  // The server's own words go into the log, not to the user.
  EXPECT_TRUE(message.isEmpty() || (message.contains("Es wurde nichts gespeichert") && !message.contains("deadlock")))
      << message.toStdString();
  const QString stored = storedNames();
  EXPECT_TRUE(stored == "Anna Bert" || stored == "Anna Carl") << stored.toStdString();
}

TEST_P(Databases, AKilledWriterLeavesNothingOfItsTransaction) {
  addPeople({"Anna"});
  const int status = statusOf(spawn([&] {
    const auto own = place.open();
    Session writer{*own};
    const Transaction transaction{writer};
    writer.rows<Person>().update({Person::name.to("half done")});
    // More than the engine's cache holds, so that the file has been written to.
    for (int row = 0; row < 8; ++row) {
      writer.insert(Row<Person>{Person::name.to("Berta"), Person::photo.to(QByteArray(500'000, 'x'))});
    }
    return raise(SIGKILL) == 0;
  }));
  EXPECT_TRUE(WIFSIGNALED(status));
  addPeople({"Bert"});
  EXPECT_EQ(storedNames(), "Anna Bert");
  // The full-text index went back with the rows.
  expectTextIndexAgrees(*database);
  const auto found = [&](const QString& text) {
    QStringList names;
    findIndexed(*database, tableOf<Person>(), text, [&](const std::vector<Record>& rows, int) {
      names << namesOf(rows);
      return true;
    });
    return names.join(' ');
  };
  EXPECT_EQ(found("half"), "");
  EXPECT_EQ(found("ber"), "Bert");
}

TEST_P(Databases, AFileOfATransactionTakesItsNameWithTheCommitAndNeverWithoutIt) {
  const QTemporaryDir folder;
  const QString path = folder.filePath("send/invoice.txt");
  const Folder send = Folder::made(folder.filePath("send"));
  const auto files = [&] { return QDir(folder.filePath("send")).entryList(QDir::Files | QDir::Hidden).join(' '); };
  const auto written = [&](const QByteArray& content, bool commitOuter, bool commitInner) {
    Transaction outer{session};
    {
      Transaction inner{session};
      writeFileOnCommit(*database, send, "invoice.txt", content);
      addPeople({QString(content)});
      EXPECT_TRUE(!QFile::exists(path) || readFile(path) != content) << content.constData();
      if (commitInner) inner.commit();
    }
    if (commitOuter) outer.commit();
  };
  written("rolled back", false, true);
  EXPECT_EQ(files(), "");
  written("inner rolled back", true, false);
  EXPECT_EQ(files(), "");
  written("first", true, true);
  EXPECT_EQ(files(), "invoice.txt");
  written("second", true, true);
  EXPECT_EQ(readFile(path), "second");
  EXPECT_EQ(storedNames(), "first second");

  // A writer killed before its commit leaves the old file, and the new one only under its pending name.
  const int status = statusOf(spawn([&] {
    const auto own = place.open();
    Session writer{*own};
    const Transaction transaction{writer};
    writeFileOnCommit(*own, send, "invoice.txt", "killed");
    return raise(SIGKILL) == 0;
  }));
  EXPECT_TRUE(WIFSIGNALED(status));
  EXPECT_EQ(readFile(path), "second");
  EXPECT_EQ(files(), "invoice.txt ~invoice.txt.tmp ~invoice.txt.tmp.lock");
  // The next writer removes the pending files of killed runs, but not one that a living transaction holds.
  const auto other = place.open();
  Session living{*other};
  {
    const Transaction open{living};
    writeFileOnCommit(*other, send, "living.txt", "living");
    writeFileWhole(folder.filePath("send/~older.txt.tmp"), "of an older run");
    // Without a transaction the file is there at once.
    writeFileOnCommit(*database, send, "other.txt", "at once");
    EXPECT_EQ(readFile(folder.filePath("send/other.txt")), "at once");
    EXPECT_EQ(files(), "invoice.txt other.txt ~living.txt.tmp ~living.txt.tmp.lock");
  }
  writeFileOnCommit(*database, send, "invoice.txt", "at once");
  EXPECT_EQ(readFile(path), "at once");
  EXPECT_EQ(files(), "invoice.txt other.txt");
}

// A file and the moment of its commit: a kill or a broken line between the COMMIT and the file's name.

/// What the data layer logs while it lives.
class DataLogged {
 public:
  DataLogged() {
    setDataLog([this](const QString& text) { lines_ << text; });
  }
  ~DataLogged() { setDataLog({}); }
  QString text() const { return lines_.join('\n'); }

 private:
  QStringList lines_;
};

QString filesIn(const QString& folder) { return QDir(folder).entryList(QDir::Files | QDir::Hidden).join(' '); }

/// Stores Anna in a transaction that writes the file "invoice.txt" into the folder, and tells what the commit threw.
QString issued(Database& database, const Folder& folder) {
  return messageOf<Error>([&] {
    Session writer{database};
    Transaction transaction{writer};
    transaction.names("Rechnung 1");
    writeFileOnCommit(database, folder, "invoice.txt", "issued");
    writer.insert(Row<Person>{Person::name.to("Anna")});
    transaction.commit();
  });
}

using CommitMoment = Connection::CommitMoment;

// A writer killed after its COMMIT and before its file's name: the file is its transaction's, and whoever comes next
// into the folder gives it its name. A new file of that name never replaces it unseen: it takes it in, or waits.
TEST_P(Databases, AFileWhoseTransactionWasCommittedBeforeAKillTakesItsNameWithTheNextWriter) {
  const QTemporaryDir folder;
  const QString send = folder.filePath("send"), path = send + "/invoice.txt";
  const JoinWaiting appended = [](const QByteArray& waiting, const QByteArray& content) { return waiting + content; };
  struct Case {
    QString next;
    /// What the writer of the next file is told, and what the folder then holds.
    QString told;
    QString files;
    QByteArray invoice;
  };
  const QString waits = "Die Datei " + QDir::toNativeSeparators(path) + " einer früheren Aktion";
  for (const auto& [next, told, files, invoice] :
       {Case{"another", "", "invoice.txt next.txt", "issued"}, Case{"same", waits, "invoice.txt", "issued"},
        Case{"same, joined", "", "invoice.txt", "issued+next"}, Case{"none", "", "invoice.txt", "issued"},
        Case{"same name elsewhere", "", "invoice.txt", "issued"}}) {
    SCOPED_TRACE(next.toStdString());
    const Folder sent = Folder::made(send);
    const int status = statusOf(spawn([&] {
      const auto own = place.open();
      own->connection().breakInAtCommit([](CommitMoment moment) {
        if (moment == CommitMoment::Answered) raise(SIGKILL);
        return false;
      });
      return issued(*own, sent).isEmpty();
    }));
    EXPECT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(storedNames(), "Anna");
    EXPECT_EQ(filesIn(send), "~invoice.txt.tmp ~invoice.txt.tmp.lock");
    const DataLogged log;
    const QString message = messageOf<Error>([&] {
      Transaction transaction{session};
      if (next == "another") writeFileOnCommit(*database, sent, "next.txt", "next");
      if (next == "same") writeFileOnCommit(*database, sent, "invoice.txt", "next");
      if (next == "same, joined") writeFileOnCommit(*database, sent, "invoice.txt", "+next", appended);
      if (next == "same name elsewhere")
        writeFileOnCommit(*database, Folder::made(folder.filePath("other")), "invoice.txt", "other");
      if (next.startsWith("none") || next.endsWith("elsewhere")) {
        EXPECT_EQ(namedNow(finishCommittedFiles(*database, sent)), QStringList{path});
      }
      addPeople({"Bert"});
      transaction.commit();
    });
    EXPECT_THAT(message, HasText(told));
    EXPECT_EQ(message.isEmpty(), told.isEmpty()) << message;
    EXPECT_EQ(storedNames(), told.isEmpty() ? "Anna Bert" : "Anna") << "a file that waits stores nothing new";
    EXPECT_EQ(filesIn(send), files);
    EXPECT_EQ(readFile(path), invoice);
    EXPECT_THAT(log.text(), HasText(QDir::toNativeSeparators(path)));
    EXPECT_TRUE(finishCommittedFiles(*database, sent).empty()) << "finished once";
    session.rows<Person>().remove();
    QDir(send).removeRecursively();
  }
}

// A receiver that takes its files from the folder has not taken the one that lies there: a new file of its name
// stores nothing, also one of a second writer that waited for the first's lock, until it has been taken. A file
// updated from the one that lies there keeps what another program changed in it while the transaction ran.
TEST_P(Databases, AFileNotTakenYetRefusesANewOneAndAnUpdatedOneKeepsAnotherProgramsChange) {
  const QTemporaryDir folder;
  const QString send = folder.filePath("send"), order = send + "/order.xml", settings = send + "/sender.ini";
  const Folder sent = Folder::made(send);
  const LyingFile untilTaken{.waits = [](const QByteArray&) { return true; }};
  const auto written = [&](Database& into, const QByteArray& content) {
    return messageOf<Error>([&] {
      Session writer{into};
      Transaction transaction{writer};
      writeFileOnCommit(into, sent, "order.xml", content, untilTaken);
      writer.insert(Row<Person>{Person::name.to(QString(content))});
      transaction.commit();
    });
  };
  // The second writer comes while the first holds the file's lock, and finds the first's file once it may write. The
  // container lets no second process in while a transaction lives.
  if (!database->isServer()) {
    EXPECT_EQ(written(*database, "first"), "");
  } else {
    Transaction first{session};
    writeFileOnCommit(*database, sent, "order.xml", "first", untilTaken);
    addPeople({"first"});
    const pid_t second = spawn([&] {
      const auto own = place.open();
      return written(*own, "second").contains("liegt noch im Ordner");
    });
    QThread::msleep(500);
    first.commit();
    EXPECT_EQ(statusOf(second), 0);
  }
  EXPECT_THAT(written(*database, "third"), HasText("ist von ihrem Empfänger noch nicht abgeholt"));
  EXPECT_EQ(readFile(order), "first");
  EXPECT_EQ(storedNames(), "first");
  EXPECT_EQ(filesIn(send), "order.xml");
  QFile::remove(order);  // the receiver takes it
  EXPECT_EQ(written(*database, "third"), "");
  EXPECT_EQ(readFile(order), "third");

  writeFileWhole(settings, "port=1\n");
  const LyingFile go{.update = [](const QByteArray& lying) { return lying + "go=1\n"; }};
  {
    Transaction transaction{session};
    writeFileOnCommit(*database, sent, "sender.ini", {}, go);
    writeFileWhole(settings, "port=2\n");  // the other program, meanwhile
    addPeople({"fourth"});
    transaction.commit();
  }
  EXPECT_EQ(readFile(settings), "port=2\ngo=1\n");
  EXPECT_EQ(filesIn(send), "order.xml sender.ini");
}

// One of two files of a transaction killed after its COMMIT cannot take its name: the other has its name and is
// answered all the same, the one left waits under its pending name and is told with its cause, and no new file goes
// into the folder beside it until it has its name.
TEST_P(Databases, AFileThatCannotTakeItsNameKeepsNoneOfTheOthersBack) {
  const QTemporaryDir folder;
  const QString send = folder.filePath("send"), invoice = send + "/invoice.txt", copy = send + "/copy.txt";
  const Folder sent = Folder::made(send);
  const int status = statusOf(spawn([&] {
    const auto own = place.open();
    own->connection().breakInAtCommit([](CommitMoment moment) {
      if (moment == CommitMoment::Answered) raise(SIGKILL);
      return false;
    });
    Session writer{*own};
    Transaction transaction{writer};
    writeFileOnCommit(*own, sent, "copy.txt", "the copy");
    writeFileOnCommit(*own, sent, "invoice.txt", "issued");
    transaction.commit();
    return true;
  }));
  ASSERT_TRUE(WIFSIGNALED(status));
  // Settled in the order of their names: the copy comes first and is the one kept back.
  makeFolder(copy);
  const std::vector<CommittedFile> finished = finishCommittedFiles(*database, sent);
  EXPECT_EQ(namedNow(finished), QStringList{invoice});
  ASSERT_EQ(finished.size(), 2u);
  const CommittedFile& waits = finished.front();
  EXPECT_EQ(waits.path(), copy);
  EXPECT_EQ(waits.named.state, StepState::Refused);
  EXPECT_EQ(waits.named.why, "An ihrer Stelle steht ein Ordner.");
  EXPECT_EQ(readFile(invoice), "issued");
  EXPECT_EQ(messageOf<Error>([&] { writeFileOnCommit(*database, sent, "next.txt", "next"); }),
            FileWaits(waits).message());
  EXPECT_THAT(FileWaits(waits).message(),
              testing::AllOf(HasText(QDir::toNativeSeparators(copy)), HasText("~copy.txt.tmp"),
                             HasText("An ihrer Stelle steht ein Ordner.")));
  EXPECT_FALSE(QFile::exists(send + "/next.txt"));
  QDir(copy).removeRecursively();
  EXPECT_EQ(namedNow(finishCommittedFiles(*database, sent)), QStringList{copy});
  EXPECT_EQ(readFile(copy), "the copy");
  EXPECT_EQ(filesIn(send), "copy.txt invoice.txt");
}

TEST_P(Databases, ACommitWhoseAnswerIsLostIsFoundStoredOrNotWhenTheLineIsBack) {
  if (!database->isServer()) GTEST_SKIP() << "the container answers a commit from its own file";
  const QTemporaryDir folder;
  const QString path = folder.filePath("invoice.txt");
  const Folder held = Folder::made(folder.path());
  struct Case {
    CommitMoment cut;
    QString told;
    QString stored;
    QString files;
  };
  for (const auto& [cut, told, stored, files] :
       {Case{CommitMoment::Sending, "brach beim Speichern ab (Rechnung 1). Es wurde nichts gespeichert", "", ""},
        Case{CommitMoment::Answering, "", "Anna", "invoice.txt"}}) {
    SCOPED_TRACE(int(cut));
    const DataLogged log;
    database->connection().breakInAtCommit([cut](CommitMoment moment) { return moment == cut; });
    const QString message = issued(*database, held);
    database->connection().breakInAtCommit({});
    EXPECT_EQ(message.isEmpty(), told.isEmpty()) << message;
    EXPECT_THAT(message, HasText(told));
    EXPECT_EQ(storedNames(), stored);
    EXPECT_EQ(filesIn(folder.path()), files);
    EXPECT_EQ(log.text().contains("trotzdem alles gespeichert"), !stored.isEmpty()) << log.text();
    session.rows<Person>().remove();
    QFile::remove(path);
  }
  // A lone write commits in a transaction of its own, whose lost answer is settled alike.
  session.insert(Row<Person>{Person::name.to("Anna")});
  const DataLogged log;
  database->connection().breakInAtCommit([](CommitMoment moment) { return moment == CommitMoment::Answering; });
  EXPECT_EQ(messageOf<Error>([&] { session.rows<Person>().update({Person::name.to("Berta")}); }), "");
  database->connection().breakInAtCommit({});
  EXPECT_EQ(storedNames(), "Berta");
  EXPECT_THAT(log.text(), HasText("trotzdem alles gespeichert"));
}

// On the server each commit leaves one mark, the connection's last, and takes the one before away; the first commit of
// a connection takes away those older than a year, which a run that was killed left.
TEST_P(Databases, ACommitsMarkGoesWithTheNextAndOneAYearOldWithTheFirstOfAnyConnection) {
  if (!database->isServer()) GTEST_SKIP() << "the container answers a commit from its own file";
  Connection& connection = database->connection();
  const auto marks = [&](const QString& where) {
    return connection.readInt(R"(SELECT COUNT(*) FROM "commit_marks" WHERE )" + where);
  };
  session.insert(Row<Person>{Person::name.to("Anna")});
  connection.write(R"(INSERT INTO "commit_marks" (_recno, "mark", "made") VALUES )"
                   R"((nextval(CAST('"_seq_commit_marks"' AS regclass)), 1, '2000-01-01'))");
  const qint64 before = marks("TRUE");
  for (int commit = 0; commit < 5; ++commit) session.insert(Row<Person>{Person::name.to("Anna")});
  EXPECT_EQ(marks("TRUE"), before);
  EXPECT_EQ(marks(R"("mark" = 1)"), 1);
  const auto other = place.open();
  Session(*other).insert(Row<Person>{Person::name.to("Bert")});
  EXPECT_EQ(marks(R"("mark" = 1)"), 0);
}

// The server halts with the answer to a COMMIT. The program that lives on learns the outcome once the server is back,
// and so does the next run of one that ended before: each says what the action was and that it was stored, once, and
// it stays known stored until the program has owed again what followed the commit.
TEST(LostCommit, WhoseOutcomeCannotBeAskedKeepsItsFileAndIsSettledOnceTheServerIsBackAlsoByTheNextRun) {
  for (const bool restarted : {false, true}) {
    SCOPED_TRACE(restarted ? "restarted" : "lived on");
    PostgresServer server;
    const QTemporaryDir folder, workstation;
    const QString outcomes = workstation.filePath("unknown_outcomes.txt");
    const Folder held = Folder::made(folder.path());
    const ServerLogin login = server.newDatabase();
    const DatabaseOptions options{.tables = {{tableOf<Person>()}}};
    auto database = Database::openServer(login, Create::Yes, options);
    database->keepOutcomesIn({outcomes});
    const DataLogged log;
    database->connection().breakInAtCommit([&](CommitMoment moment) {
      if (moment != CommitMoment::Answering) return false;
      server.halt();
      return true;
    });
    const QString message = issued(*database, held);
    database->connection().breakInAtCommit({});
    EXPECT_THAT(message, testing::AllOf(HasText("(Rechnung 1)"), HasText("Ob gespeichert wurde, ist nicht bekannt")));
    EXPECT_THAT(message, testing::Not(HasText("versuchen Sie es erneut")));
    EXPECT_EQ(filesIn(folder.path()), "~invoice.txt.tmp");
    EXPECT_TRUE(QFile::exists(outcomes));
    if (restarted) database.reset();
    server.resume();
    if (restarted) {
      database = Database::openServer(login, Create::No, options);
      database->keepOutcomesIn({outcomes});
    }
    EXPECT_EQ(namesOf(Session(*database).rows<Person>().all()), "Anna");
    EXPECT_THAT(database->takeOutcomes().join('\n'),
                testing::AllOf(HasText("Rechnung 1: Beim Speichern am"), HasText("es wurde trotzdem gespeichert.")));
    EXPECT_THAT(log.text(), HasText("Rechnung 1: Beim Speichern am"));
    EXPECT_EQ(database->takeOutcomes(), QStringList()) << "told once";
    // Known stored, also to the next run, until what followed its commit is owed again.
    database = Database::openServer(login, Create::No, options);
    database->keepOutcomesIn({outcomes});
    EXPECT_EQ(database->takeOutcomes(), QStringList()) << "told once";
    EXPECT_EQ(database->wasStored("Rechnung 1"), true);
    database->forgetStoredOutcomes();
    EXPECT_FALSE(QFile::exists(outcomes));
    database = Database::openServer(login, Create::No, options);
    database->keepOutcomesIn({outcomes});
    EXPECT_EQ(database->wasStored("Rechnung 1"), std::nullopt);
    writeFileOnCommit(*database, held, "next.txt", "next");
    EXPECT_EQ(filesIn(folder.path()), "invoice.txt next.txt");
  }
}

// The server loses its plug while the COMMIT is on its way, and after its start gives the transaction's number to
// another. The workstation starts as usual, before and after the number is used again, and learns that nothing was
// stored.
TEST(LostCommit, WhoseNumberTheServerGivesOutAgainIsToldAsNotStored) {
  for (const bool reused : {false, true}) {
    SCOPED_TRACE(reused ? "its number given again" : "its number not yet given");
    PostgresServer server;
    // So that what the transaction wrote is lost with the server's memory, as where it writes no sooner than others.
    server.administer("ALTER SYSTEM SET wal_writer_delay = '10s'");
    server.administer("SELECT pg_reload_conf()");
    const QTemporaryDir folder, workstation;
    const QString outcomes = workstation.filePath("unknown_outcomes.txt");
    const ServerLogin login = server.newDatabase();
    const DatabaseOptions options{.tables = {{tableOf<Person>()}}};
    auto database = Database::openServer(login, Create::Yes, options);
    database->keepOutcomesIn({outcomes});
    database->connection().breakInAtCommit([&](CommitMoment moment) {
      if (moment != CommitMoment::Sending) return false;
      server.halt();
      return true;
    });
    // Nothing else commits meanwhile, which would write what the transaction wrote on the server's disk.
    EXPECT_THAT(messageOf<Error>([&] {
                  Session writer{*database};
                  Transaction transaction{writer};
                  transaction.names("Rechnung 1");
                  writer.insert(Row<Person>{Person::number.to(1), Person::name.to("Anna")});
                  transaction.commit();
                }),
                HasText("Ob gespeichert wurde, ist nicht bekannt"));
    database.reset();
    server.resume();
    if (reused) {
      auto other = Database::openServer(login, Create::No, options);
      for (int write = 0; write < 50; ++write) Session(*other).insert(Row<Person>{Person::name.to("Other")});
      Session(*other).rows<Person>().remove();
    }
    database = Database::openServer(login, Create::No, options);
    EXPECT_NO_THROW(database->keepOutcomesIn({outcomes}));
    EXPECT_THAT(database->takeOutcomes().join('\n'),
                testing::AllOf(HasText("Rechnung 1: Beim Speichern am"),
                               HasText("es wurde nichts gespeichert. Bitte erfassen Sie den Vorgang erneut.")));
    EXPECT_EQ(database->wasStored("Rechnung 1"), false);
    EXPECT_EQ(namesOf(Session(*database).rows<Person>().all()), "");
    EXPECT_FALSE(QFile::exists(outcomes));
  }
}

// A doubt that an older version of the program kept names the transaction by the server's number. It is asked by that
// number only where the server has run since well before the doubt; else, and where the question fails, it stays in
// doubt, and the workstation goes on.
TEST(LostCommit, KeptByAnOlderVersionIsAskedByItsNumberOnlyWhileTheServerRanSinceBefore) {
  PostgresServer server;
  const ServerLogin login = server.newDatabase();
  const DatabaseOptions options{.tables = {{tableOf<Person>()}}};
  auto database = Database::openServer(login, Create::Yes, options);
  const qint64 committed = database->connection().readInt("SELECT CAST(CAST(pg_current_xact_id() AS TEXT) AS BIGINT)");
  const QDateTime now = QDateTime::currentDateTime();
  struct Case {
    qint64 number;
    QDateTime at;
    QString told;
  };
  for (const auto& [number, at, told] :
       {Case{committed, now.addSecs(7200), "; es wurde trotzdem gespeichert."},
        Case{committed, now, "Ob gespeichert wurde, ist noch nicht bekannt"},
        Case{committed + 1'000'000, now.addSecs(7200), "Ob gespeichert wurde, ist noch nicht bekannt"}}) {
    SCOPED_TRACE(told.toStdString() + ' ' + std::to_string(number - committed));
    const QTemporaryDir workstation;
    const QString outcomes = workstation.filePath("unknown_outcomes.txt");
    writeFileWhole(outcomes, QString("%1 4711\t%2\tRechnung 7\n").arg(number).arg(at.toString(Qt::ISODate)).toUtf8());
    database = Database::openServer(login, Create::No, options);
    EXPECT_NO_THROW(database->keepOutcomesIn({outcomes}));
    EXPECT_THAT(database->takeOutcomes().join('\n'),
                testing::AllOf(HasText("Rechnung 7: Beim Speichern am"), HasText(told)));
    EXPECT_EQ(namesOf(Session(*database).rows<Person>().all()), "");
    EXPECT_EQ(database->wasStored("Rechnung 7"), told.startsWith(';') ? std::optional(true) : std::nullopt);
  }
}

// The workstation's folder is write-protected when a COMMIT loses its line before the server had it. What is in doubt
// goes to the other place, which the next run reads and settles; where no place takes it, the message says that only
// this run can tell, and how to find out otherwise.
TEST(LostCommit, WhoseRecordTheWorkstationCannotWriteIsKeptElsewhereOrToldAsKnownOnlyWhileTheProgramRuns) {
  SmallDisk disk;
  if (!disk.mounted()) GTEST_SKIP() << "mounting a small disk needs root";
  disk.makeReadOnly();
  const QTemporaryDir other;
  const QString own = disk.path("unknown_outcomes.txt");
  struct Case {
    QString elsewhere;
    bool restarted;
    QStringList told;
  };
  for (const auto& [elsewhere, restarted, told] :
       {Case{other.filePath("kept/unknown_outcomes.txt"), true, {"spätestens beim nächsten Start"}},
        Case{disk.path("kept/unknown_outcomes.txt"),
             false,
             {"Nach einem Neustart kann es das nicht mehr sagen", "Die Datei " + own + " kann nicht geschrieben werden",
              "sehen Sie bitte selbst nach, sobald die Datenbank wieder erreichbar ist, ob „Rechnung 1“ gespeichert "
              "ist"}}}) {
    SCOPED_TRACE(restarted ? "kept elsewhere" : "kept nowhere");
    PostgresServer server;
    const QTemporaryDir folder;
    const ServerLogin login = server.newDatabase();
    const DatabaseOptions options{.tables = {{tableOf<Person>()}}};
    auto database = Database::openServer(login, Create::Yes, options);
    database->keepOutcomesIn({own, elsewhere});
    const DataLogged log;
    database->connection().breakInAtCommit([&](CommitMoment moment) {
      if (moment != CommitMoment::Sending) return false;
      server.halt();
      return true;
    });
    const QString message = issued(*database, Folder::made(folder.path()));
    database->connection().breakInAtCommit({});
    EXPECT_THAT(message, HasText("Ob gespeichert wurde, ist nicht bekannt"));
    for (const QString& text : told) EXPECT_THAT(message, HasText(text));
    EXPECT_EQ(QFile::exists(elsewhere), restarted);
    if (restarted) database.reset();
    server.resume();
    if (restarted) {
      database = Database::openServer(login, Create::No, options);
      database->keepOutcomesIn({own, elsewhere});
    }
    EXPECT_THAT(database->takeOutcomes().join('\n'),
                testing::AllOf(HasText("Rechnung 1: Beim Speichern am"),
                               HasText("es wurde nichts gespeichert. Bitte erfassen Sie den Vorgang erneut.")));
    EXPECT_EQ(namesOf(Session(*database).rows<Person>().all()), "");
    EXPECT_FALSE(QFile::exists(elsewhere));
  }
}

// The workstation's folder became write-protected while a doubt was kept there. Its outcome is told once: the next runs
// find the old file and the note beside it that it was told.
TEST(LostCommit, SettledInAFileThatCannotBeEmptiedIsToldOnce) {
  SmallDisk disk;
  if (!disk.mounted()) GTEST_SKIP() << "mounting a small disk needs root";
  const QTemporaryDir other, folder;
  const QStringList files{disk.path("unknown_outcomes.txt"), other.filePath("kept/unknown_outcomes.txt")};
  PostgresServer server;
  const ServerLogin login = server.newDatabase();
  const DatabaseOptions options{.tables = {{tableOf<Person>()}}};
  auto database = Database::openServer(login, Create::Yes, options);
  database->keepOutcomesIn(files);
  database->connection().breakInAtCommit([&](CommitMoment moment) {
    if (moment != CommitMoment::Sending) return false;
    server.halt();
    return true;
  });
  EXPECT_THAT(issued(*database, Folder::made(folder.path())), HasText("spätestens beim nächsten Start"));
  database->connection().breakInAtCommit({});
  database.reset();
  disk.makeReadOnly();
  server.resume();
  for (const int run : {1, 2, 3}) {
    SCOPED_TRACE(run);
    database = Database::openServer(login, Create::No, options);
    database->keepOutcomesIn(files);
    const QStringList outcomes = database->takeOutcomes();
    if (run == 1) {
      EXPECT_THAT(outcomes.join('\n'), HasText("Rechnung 1: Beim Speichern am"));
    } else {
      EXPECT_EQ(outcomes, QStringList()) << "told by the first run";
    }
    EXPECT_TRUE(QFile::exists(files[0])) << "write-protected";
  }
}

// The server stops answering while it has the COMMIT. The wait asks, and where it is given up, the outcome is in doubt
// and settled once the server answers again; a wait that goes on ends with the answer.
TEST(SilentServer, AtTheCommitIsWaitedForAsLongAsAskedAndElseLeftInDoubt) {
  using namespace std::chrono_literals;
  enum class Wait { On, GivenUp, GivenUpAfterTheAnswer };
  for (const Wait wait : {Wait::On, Wait::GivenUp, Wait::GivenUpAfterTheAnswer}) {
    SCOPED_TRACE(int(wait));
    // An answer that came while the user was asked is taken all the same.
    const bool waitOn = wait != Wait::GivenUp;
    PostgresServer server;
    const QTemporaryDir folder, workstation;
    const QString outcomes = workstation.filePath("unknown_outcomes.txt");
    const DatabaseOptions options{.tables = {{tableOf<Person>()}}};
    const auto database = Database::openServer(server.newDatabase(), Create::Yes, options);
    database->keepOutcomesIn({outcomes});
    const auto process = pid_t(database->connection().readInt("SELECT pg_backend_pid()"));
    std::vector<SilentCommit> asked;
    setCommitWait([&](const SilentCommit& commit) {
      asked.push_back(commit);
      if (commit.silent < 300ms) return true;
      if (waitOn) kill(process, SIGCONT);
      if (wait == Wait::GivenUpAfterTheAnswer) QThread::msleep(300);
      return wait == Wait::On;
    });
    const auto answered = qScopeGuard([&] {
      setCommitWait({});
      kill(process, SIGCONT);
    });
    database->connection().breakInAtCommit([&](CommitMoment moment) {
      if (moment == CommitMoment::Sending) kill(process, SIGSTOP);
      return false;
    });
    QElapsedTimer took;
    took.start();
    const QString message = issued(*database, Folder::made(folder.path()));
    database->connection().breakInAtCommit({});
    EXPECT_LT(took.elapsed(), 5000);
    ASSERT_GE(asked.size(), 2U);
    EXPECT_EQ(asked.front().action, "Rechnung 1");
    EXPECT_EQ(asked.front().place, database->connection().place());
    EXPECT_TRUE(asked.back().over);
    if (waitOn) {
      EXPECT_EQ(message, "");
      EXPECT_EQ(namesOf(Session(*database).rows<Person>().all()), "Anna");
      continue;
    }
    EXPECT_THAT(message, testing::AllOf(HasText("antwortet nicht auf das Speichern (Rechnung 1)"),
                                        HasText("Ob gespeichert wurde, ist nicht bekannt")));
    EXPECT_TRUE(QFile::exists(outcomes));
    // Asking a server that is silent still keeps nobody waiting.
    QElapsedTimer asking;
    asking.start();
    EXPECT_EQ(database->takeOutcomes(), QStringList()) << "told already";
    EXPECT_LT(asking.elapsed(), 2000);
    kill(process, SIGCONT);
    const QString outcome = database->takeOutcomes().join('\n');
    EXPECT_THAT(outcome, HasText("Rechnung 1: Beim Speichern am"));
    EXPECT_THAT(outcome, HasText("antwortete die Datenbank")) << "not a broken line";
    // The server may yet have committed what it had; the outcome says which.
    EXPECT_EQ(outcome.contains("es wurde trotzdem gespeichert"),
              namesOf(Session(*database).rows<Person>().all()) == "Anna")
        << outcome;
    EXPECT_FALSE(QFile::exists(outcomes));
  }
}

TEST_P(Databases, ALockThatNamesNobodyIsFreeAtOnceAndOneOfAnotherComputerIsNamed) {
  if (database->isServer()) GTEST_SKIP() << "the locks lie beside the files on either engine";
  const QTemporaryDir folder;
  const QString path = folder.filePath("invoice.txt"), lock = folder.filePath(pendingNameOf("invoice.txt") + ".lock");
  const Folder held = Folder::made(folder.path());
  // Left by a run killed between making the lock and writing it.
  writeFileWhole(lock, "");
  QFile(lock).setFileTime(QDateTime::currentDateTime().addSecs(-2), QFileDevice::FileModificationTime);
  QElapsedTimer took;
  took.start();
  EXPECT_EQ(issued(*database, held), "");
  // A lock of another writer is waited for five seconds; this one is taken away without waiting for it.
  EXPECT_LT(took.elapsed(), 4500);
  EXPECT_EQ(readFile(path), "issued");
  writeFileWhole(lock, "4242\nzelto\nKASSE-2\n");
  EXPECT_THAT(issued(*database, held),
              testing::AllOf(HasText("am Computer KASSE-2"), HasText("eine Stunde nach dem Beginn dort wieder frei"),
                             testing::Not(HasText("löschen"))));
  // What never goes away by waiting is told as what it is, at once.
  QFile::remove(lock);
  makeFolder(lock);
  took.restart();
  EXPECT_THAT(issued(*database, held),
              HasText("Ihre Sperrdatei " + QDir::toNativeSeparators(lock) + " ist ein Ordner"));
  EXPECT_LT(took.elapsed(), 1000);
  QDir(lock).removeRecursively();
  QFile::remove(path);
  makeFolder(path);
  EXPECT_THAT(issued(*database, held), HasText("An ihrer Stelle steht ein Ordner"));
}

TEST_P(Databases, AFullOrWriteProtectedSendFolderIsNamedAsSuch) {
  if (database->isServer()) GTEST_SKIP() << "the send folder is the same on either engine";
  SmallDisk disk;
  if (!disk.mounted()) GTEST_SKIP() << "mounting a small disk needs root";
  const Folder send = Folder::made(disk.path());
  const Transaction transaction{session};
  disk.leave(4096);
  EXPECT_EQ(messageOf<Error>([&] { writeFileOnCommit(*database, send, "invoice.txt", QByteArray(40000, 'x')); }),
            send.diskFullMessage("invoice.txt"));
  disk.free();
  disk.makeReadOnly();
  QElapsedTimer took;
  took.start();
  EXPECT_EQ(messageOf<Error>([&] { writeFileOnCommit(*database, send, "invoice.txt", "x"); }),
            "Im Ordner " + disk.path() +
                " kann nicht geschrieben werden: Er ist schreibgeschützt, oder es fehlen die "
                "Rechte dazu.");
  EXPECT_LT(took.elapsed(), 1000);
}

TEST_P(Databases, OpeningAddsWhatIsMissingAndDropsNothing) {
  const auto older =
      std::make_shared<TableDef>("auftrag", std::vector<FieldInfo>{Visit::name, Visit::id, Person::note});
  place.options = {.Auf2Name = "Auf2", .tables = {{older}}};
  for (const char* name : {"Zorn", "Ähre"}) {
    Record row(older);
    row.assign({Visit::name.to(name), Visit::id.to("41"), Person::note.to("kept")});
    Session(*place.open()).insertRecord(row);
  }
  const auto optional = std::make_shared<TableDef>("later", older->fields());
  optional->optional = true;
  place.options.tables = {{tableOf<Visit>(), optional}};
  const auto newer = place.open();
  Session renamed{*newer};
  const auto visits = renamed.fileselect<Visit>();
  visits.neworderset(Visit::by_place);
  EXPECT_EQ(namesOf(visits.records()), "Ähre Zorn");
  EXPECT_EQ(renamed.insert(Row<Visit>())[Visit::id], "42");
  EXPECT_EQ(renamed.findRecno(newer->table("AUFTRAG"), 1)->value("note").toText(), "kept");
  EXPECT_EQ(renamed.sql<Visit>("SELECT id FROM {auftrag}").size(), 3u);
  EXPECT_EQ(session.rows<Visit>().count(), 0);
  EXPECT_FALSE(newer->hasTable("later"));
  EXPECT_THAT(messageOf([&] { renamed.fileselect(optional); }), HasText("nicht vorhanden"));
  EXPECT_EQ(newer->checkifsql("person"), GetParam() == Engine::Server);
}

TEST_P(Databases, AMissingTableOfTheShopsOwnNameIsMadeOnlyWhileThereAreNoOrders) {
  place.options.Auf2Name = "Auf2";
  Session(*place.open()).insert(Row<Visit>{Visit::name.to("Zorn")});
  place.options.Auf2Name = "Auf3";
  EXPECT_THAT(messageOf([&] { place.open(); }), testing::AllOf(HasText("\"auf3\""), HasText("Auf2Name")));
  // A shop's name lost from zeltoinit.ini gives the table its own name, which must not be made anew either.
  TestDatabase renamed{GetParam()};
  renamed.options.Auf2Name = "Auf2";
  Session(*renamed.open(Create::Yes)).insert(Row<Visit>{Visit::name.to("Zorn")});
  renamed.options.Auf2Name = "";
  EXPECT_THAT(messageOf([&] { renamed.open(); }),
              testing::AllOf(HasText("\"auftrag\""), HasText("Auf2Name"), HasText("\"auf2\"")));
  renamed.options.Auf2Name = "Auf2";
  EXPECT_THAT(renamed.open()->tableNames(), testing::Not(testing::Contains("auftrag")));
  place.options.Auf2Name = "Auf2";
  EXPECT_EQ(namesOf(Session(*place.open()).fileselect<Visit>().records()), "Zorn");
  EXPECT_FALSE(database->hasTable("auf3"));
}

TEST_P(Databases, AShopsOwnNameForOrdersTakesOnlyATableOfTheirKind) {
  const auto made = [&](const QString& name, const std::vector<FieldInfo>& fields) {
    database->createTable(std::make_shared<TableDef>(name, fields));
    return name;
  };
  const QStringList others{
      "person",  // another declaration's
      made("liste", {Person::name, Person::town}),  // without the key
      made("zahlen", {FieldInfo::named("id", FieldType::Integer, 2, 0), Visit::name}),  // the key of another type
  };
  for (const QString& name : others) {
    place.options.Auf2Name = name;
    EXPECT_THAT(messageOf([&] { place.open(); }),
                testing::AllOf(HasText('"' + name + '"'), HasText("zeltoinit.ini"), HasText("Auf2Name")));
    EXPECT_FALSE(database->hasColumn(name, "price")) << name;
  }
  place.options.Auf2Name = made("auf2", {Visit::id, Visit::name, Person::note});
  Session(*place.open()).insert(Row<Visit>{Visit::name.to("Zorn")});
  EXPECT_TRUE(database->hasColumn("auf2", "price"));
}

/// The other table of orders, which a shop may name for itself as well.
struct LensVisit {
  TABLE(LensVisit, "cauftrag");
  TEXT_FIELD(id, 2);
  TEXT_FIELD(name, 30);
  INT_FIELD(lenses, 4);
  KEY(id);
};

// The two tables of orders named crosswise, or one by the other's name, open no shop: each would take the other's
// orders and keep the other's columns for good. The message names the key that holds the wrong name, and the name.
TEST_P(Databases, TheTwoTablesOfOrdersNamedCrosswiseAreRefused) {
  place.options.tables = {{tableOf<Person>(), tableOf<Visit>(), tableOf<LensVisit>()}};
  {
    const auto opened = place.open();
    Session shop{*opened};
    shop.insert(Row<Visit>{Visit::name.to("Brille")});
    shop.insert(Row<LensVisit>{LensVisit::name.to("Linse"), LensVisit::lenses.to(2)});
  }
  const auto columns = [&] {
    return QString("%1 %2").arg(database->hasColumn("auftrag", "lenses")).arg(database->hasColumn("cauftrag", "price"));
  };
  struct Case {
    const char* auf2;
    const char* cauf2;
    const char* key;
    const char* name;
  };
  for (const Case& c : {Case{"cauftrag", "auftrag", "Auf2Name", "\"cauftrag\""},
                        Case{"cauftrag", "cauftrag", "Auf2Name", "\"cauftrag\""},
                        Case{"auftrag", "auftrag", "Cauf2Name", "\"auftrag\""},
                        Case{"CAUFTRAG ", "Auftrag", "Auf2Name", "\"cauftrag\""}}) {
    place.options.Auf2Name = c.auf2;
    place.options.Cauf2Name = c.cauf2;
    const QString message = messageOf([&] { place.open(); });
    EXPECT_THAT(message, testing::AllOf(HasText(c.key), HasText(c.name), HasText("zeltoinit.ini")))
        << c.auf2 << "/" << c.cauf2;
    EXPECT_THAT(message.toStdString(),
                testing::Not(testing::HasSubstr(std::string(c.key) == "Auf2Name" ? "Cauf2Name" : " Auf2Name")))
        << c.auf2 << "/" << c.cauf2;
    EXPECT_EQ(columns(), "0 0") << c.auf2 << "/" << c.cauf2;
  }
  place.options.Auf2Name = place.options.Cauf2Name = "";
  const auto opened = place.open();
  Session shop{*opened};
  EXPECT_EQ(namesOf(shop.fileselect<Visit>().records()), "Brille");
  EXPECT_EQ(namesOf(shop.fileselect<LensVisit>().records()), "Linse");
}

// A table of the shop's own name that exists without the key of orders is not reported as missing.
TEST_P(Databases, AnOwnTableWithoutTheKeyIsReportedAsSuch) {
  session.insert(Row<Visit>{Visit::name.to("Brille")});
  database->connection().execute("CREATE TABLE liste (name TEXT)");
  place.options.Auf2Name = "liste";
  const QString message = messageOf([&] { place.open(); });
  EXPECT_THAT(message, testing::AllOf(HasText("\"liste\""), HasText("Auf2Name"), HasText("Aufbau")));
  EXPECT_THAT(message, testing::Not(HasText("nicht, doch")));
}

TEST_P(Databases, TablesAreMadeAndExtendedAtRunTime) {
  const QString name = "Inventur \"1\"; --?";
  TableDef table(name, {Person::name});
  database->createTable(std::make_shared<TableDef>(table));
  session.cursor(name).append(Row<Person>{Person::name.to("Öl")});
  session.saveAll();

  table.addField(FieldInfo::named("Menge", FieldType::Decimal, 6, 1));
  table.orders.push_back({"by_name", {Person::name}});
  const auto elsewhere = place.open();
  elsewhere->createTable(std::make_shared<TableDef>(table));
  EXPECT_TRUE(database->hasColumn(name, "MENGE"));
  EXPECT_FALSE(database->hasColumn(name, "preis"));
  EXPECT_TRUE(session.newCursor(database->table(name)).seek("by_name", {"ol"}, AnyCursor::Match::Whole));
}

TEST_P(Databases, RowsWithoutKeysGoInTogetherAfterThoseStoredAndAreFoundByTheirTexts) {
  const auto shop = place.open();
  const TablePtr copies = namesTable(*shop, "zaehlung");
  Session session{*shop};
  Record first(copies);
  first.setValue(Person::name, "Öl");
  session.insertRecord(first);
  // More values than one statement carries.
  std::vector<Record> rows;
  for (int index = 0; index < 2500; ++index)
    rows.emplace_back(copies).assign({Person::name.to(QString("Größe %1").arg(index)), Person::branch.to(index % 3)});
  session.insertRecords(rows);
  EXPECT_EQ(rows.back().recno(), 2501);
  EXPECT_EQ(session.rows<Person>(copies).count(), 2501);
  const auto found = session.rows<Person>(copies, Person::name == "Größe 1234").first();
  ASSERT_TRUE(found);
  EXPECT_EQ(found->recno(), 1236);
  EXPECT_EQ((*found)[Person::branch], 1);
  EXPECT_TRUE(session.newCursor(copies).seek("by_name", {"größe 2499"}, AnyCursor::Match::Whole));
}

TEST_P(Databases, RowsAreCopiedByTheEngineWithTheirFoldedTextsOrNotAtAll) {
  const auto shop = place.open();
  const auto people =
      std::make_shared<TableDef>("leute", std::vector<FieldInfo>{Person::name, Person::branch, Person::born});
  people->orders.push_back({"by_name", {Person::name}});
  const auto copies = std::make_shared<TableDef>(*people);
  copies->name = "kopie";
  copies->addField(Person::town);
  for (const auto& table : {people, copies}) shop->createTable(table);
  Session session{*shop};
  const std::pair<const char*, qint64> rows[] = {{"Öller", 1}, {"Maier", 2}, {"Bauer", 1}};
  for (const auto& [name, branch] : rows) {
    Record row(people);
    row.assign({Person::name.to(name), Person::branch.to(branch), Person::born.to(QDate(1980, 1, branch))});
    session.insertRecord(row);
  }
  Record before(copies);
  before.setValue(Person::name, "Zuvor");
  session.insertRecord(before);

  const auto copied =
      session.copyRows(people, Person::branch == 1, copies, {{Person::town, Person::name}}, {Person::branch.to(7)});
  ASSERT_EQ(copied, 2);
  const auto kept = session.rows<Person>(copies).orderBy({Person::name}).all();
  ASSERT_EQ(kept.size(), 3u);
  EXPECT_EQ(kept[1][Person::name], "Öller");
  EXPECT_EQ(kept[1][Person::town], "Öller");
  EXPECT_EQ(kept[1][Person::branch], 7);
  EXPECT_EQ(kept[1][Person::born], QDate(1980, 1, 1));
  EXPECT_EQ(kept[1].recno(), 2) << "after the rows there, in the order of the source";
  EXPECT_EQ(kept[0].recno(), 3);
  EXPECT_TRUE(session.newCursor(copies).seek("by_name", {"oller"}, AnyCursor::Match::Whole));
  // A folded column that would have to follow a set field, and a field that the source lacks.
  EXPECT_FALSE(session.copyRows(people, {}, copies, {}, {Person::name.to("X")}));
  EXPECT_FALSE(session.copyRows(people, {}, copies, {}));
  EXPECT_EQ(session.rows<Person>(copies).count(), 3);
}

TEST_P(Databases, ATableFilledAsItIsMadeIsWholeOrNotThere) {
  const auto shop = place.open();
  const TablePtr people = namesTable(*shop, "leute");
  Session session{*shop};
  for (const char* name : {"Öller", "Maier"}) {
    Record row(people);
    row.setValue(Person::name, name);
    session.insertRecord(row);
  }
  const auto copies = std::make_shared<TableDef>(*people);
  copies->name = "kopie";

  EXPECT_THROW(shop->createTable(copies,
                                 [&] {
                                   session.copyRows(people, {}, shop->table("kopie"), {});
                                   throw Refusal("abgebrochen");
                                 }),
               Refusal);
  EXPECT_FALSE(shop->hasTable("kopie")) << "a fill broken off leaves no table";
  shop->createTable(copies, [&] { EXPECT_EQ(session.copyRows(people, {}, shop->table("kopie"), {}), 2); });
  EXPECT_EQ(session.rows<Person>(shop->table("kopie")).count(), 2);
  EXPECT_TRUE(session.newCursor(shop->table("kopie")).seek("by_name", {"oller"}, AnyCursor::Match::Whole));
  // The record number is the filled table's key as it is any other's, and numbers on after the copies.
  EXPECT_THROW(shop->connection().write({"INSERT INTO kopie (_recno) VALUES (1)", {}}), DataError);
  Record later(shop->table("kopie"));
  later.setValue(Person::name, "Bauer");
  EXPECT_EQ(session.insertRecord(later).recno(), 3);
}

TEST_P(Databases, EveryDeclaredTableTakesARowThatIsFilledToTheBrim) {
  place.options = {.Auf2Name = "auf2"};
  const auto shop = place.open();
  Session filler{*shop};
  for (const TablePtr& table : declaredTables()) {
    shop->createTable(table);
    Record row(table);
    for (const FieldInfo& field : table->fields()) {
      if (isTextual(field.type)) row.setValue(field, QString("Größe").repeated(60));
    }
    EXPECT_EQ(messageOf([&] { filler.insertRecord(row); }), "") << table->name;
  }
}

TEST(Server, ThatCannotKeepTheSearchIndexSaysSoAtTheStart) {
  const ServerLogin admin = PostgresServer::shared().newDatabase();
  const QString clerk = "clerk_" + QString::number(QRandomGenerator::global()->generate());
  {
    const auto owner = Database::openServer(admin, Create::Yes, {.tables = {{}}});
    owner->connection().execute("DROP EXTENSION pg_trgm");
  }
  PostgresServer::shared().administer("CREATE ROLE " + clerk + " LOGIN PASSWORD 'secret'");
  ServerLogin login = admin;
  login.user = clerk;
  login.password = "secret";
  EXPECT_THAT(messageOf([&] { Database::openServer(login, Create::Yes, TestDatabase(Engine::Container).options); }),
              HasText("Die Erweiterung pg_trgm für die Volltextsuche lässt sich in der Datenbank"));
}

// The driver and the server say it in English.
TEST(Server, ThatCannotBeReachedSaysWhyInGerman) {
  const ServerLogin sound = PostgresServer::shared().newDatabase();
  struct Case {
    ServerLogin login;
    const char* said;
  };
  ServerLogin password = sound, database = sound, port = sound, driver = sound;
  password.password = "geheim";
  database.database += "_fehlt";
  port.port = 1;
  driver.provider = "100001";
  for (const auto& [login, said] :
       {Case{password, "lehnt den Benutzer"}, Case{database, "gibt es diese Datenbank nicht"},
        Case{port, "nimmt am Port 1 keine Verbindung an"},
        Case{driver, "Den ODBC-Treiber „100001“ gibt es auf diesem Computer nicht"}}) {
    const DataLogged log;
    const QString message = messageOf([&] { Database::openServer(login, Create::No, {.tables = {{}}}); });
    EXPECT_THAT(message, testing::AllOf(HasText("ist nicht erreichbar: "), HasText(said),
                                        testing::Not(HasText("FATAL")), testing::Not(HasText("refused"))));
    EXPECT_EQ(log.text(), "") << "a known cause is no incident";
  }
}

TEST(Server, TakesACopyOfAContainerOnce) {
  const auto container = TestDatabase(Engine::Container);
  const auto source = container.open(Create::Yes);
  Session before{*source};
  for (const char* name : {"Zorn", "Ähre", "Gone"}) before.insert(Row<Person>{Person::name.to(name)});
  before.rows<Person>(Person::name == "Gone").remove();
  before.fileselect<Person>().newappendblank();
  source->createTable(std::make_shared<TableDef>("extra", std::vector<FieldInfo>{Person::name}));

  ServerLogin login = PostgresServer::shared().newDatabase();
  EXPECT_THAT(messageOf([&] { Database::openServer(login, Create::No, container.options); }),
              HasText("noch keine Geschäftsdaten"));
  // A user who may make databases makes his own.
  login.database += "_new";
  login.user = "maker_" + QString::number(QRandomGenerator::global()->generate());
  PostgresServer::shared().administer("CREATE ROLE " + login.user + " LOGIN CREATEDB PASSWORD 'secret'");
  login.password = "secret";
  const auto server = Database::openServer(login, Create::Yes, container.options);
  source->copyTo(*server);
  Session after{*server};
  EXPECT_EQ(namesOf(after.rows<Person>().orderBy({Person::name}).all()), "Ähre Zorn");
  std::vector<Record> found;
  findIndexed(*server, tableOf<Person>(), "ÄHR", [&](const std::vector<Record>& rows, int) {
    found.insert(found.end(), rows.begin(), rows.end());
    return true;
  });
  EXPECT_EQ(namesOf(found), "Ähre");
  const Row<Person> next = after.insert(Row<Person>());
  EXPECT_EQ(next.recno(), 4);
  EXPECT_EQ(next[Person::number], 104);
  EXPECT_TRUE(server->hasTable("extra"));
  EXPECT_THROW(source->copyTo(*server), Refusal);
}

TEST(Server, ThatIsGoneGivesAnErrorAndIsUsedAgainWhenBack) {
  PostgresServer server;
  for (const char* provider : {"", "PostgreSQL Unicode"}) {
    SCOPED_TRACE(provider);
    ServerLogin login = server.newDatabase();
    login.provider = provider;
    const DatabaseOptions options{.tables = {{tableOf<Person>()}}};
    const auto database = Database::openServer(login, Create::Yes, options);
    Session session{*database};
    const auto people = session.fileselect<Person>();
    people.append(Row<Person>{Person::name.to("Anna")});
    {
      Transaction transaction{session};
      people.newtableupdate();
      server.halt();
      EXPECT_THAT(messageOf([&] { transaction.commit(); }), HasText("unterbrochen"));
    }
    EXPECT_THAT(messageOf([&] { people.newtableupdate(); }), HasText("nicht erreichbar"));
    server.resume();
    people.newtableupdate();
    EXPECT_EQ(namesOf(session.rows<Person>().all()), "Anna");
    // Idle while the server went away and came back: the first read, and the first change, go on without a word.
    for (const bool change : {false, true}) {
      server.halt();
      server.resume();
      if (change) session.insert(Row<Person>{Person::name.to("Berta")});
      EXPECT_EQ(namesOf(session.rows<Person>().orderBy({Person::name}).all()), change ? "Anna Berta" : "Anna");
    }

    login.password = "geheim";
    EXPECT_THAT(messageOf([&] { Database::openServer(login, Create::No, options); }),
                testing::AllOf(HasText("Anmeldedaten"), testing::Not(HasText("geheim"))));
  }
}

// A server that lets the login in and ends the line at its first statement: each way to it tries the line again a few
// times, then fails with the server's place, and never goes on connecting. Run apart, so that a way that would go on
// for ever ends with its time.
TEST(Server, ThatEndsEveryLineAtItsFirstStatementFailsAfterAFewTries) {
  const PosingServer server(PosingServer::Mode::Drop);
  for (const char* provider : {"", "PostgreSQL Unicode"}) {
    SCOPED_TRACE(provider);
    const int before = server.lines();
    int pipe[2];
    ASSERT_EQ(::pipe(pipe), 0);
    const pid_t child = fork();
    if (child == 0) {
      ::close(pipe[0]);
      alarm(20);
      const ServerLogin login{.host = "127.0.0.1",
                              .port = server.port(),
                              .database = "yolzelto",
                              .user = "zelto",
                              .password = "geheim",
                              .provider = provider,
                              .check = ServerCheck::None};
      const QByteArray message =
          messageOf([&] { Database::openServer(login, Create::No, {.tables = {{tableOf<Person>()}}}); }).toUtf8();
      (void)!::write(pipe[1], message.constData(), size_t(message.size()));
      _exit(0);
    }
    ::close(pipe[1]);
    QByteArray told;
    char buffer[4096];
    for (ssize_t got; (got = ::read(pipe[0], buffer, sizeof buffer)) > 0;) told.append(buffer, got);
    ::close(pipe[0]);
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status)) << "the child ended by signal " << WTERMSIG(status) << " after "
                                   << server.lines() - before << " lines";
    EXPECT_THAT(QString::fromUtf8(told), HasText(QString("yolzelto auf dem Server 127.0.0.1:%1").arg(server.port())));
    EXPECT_GE(server.lines() - before, 1);
    EXPECT_LE(server.lines() - before, 4);
  }
}

class Container : public testing::Test {
 protected:
  TestDatabase place{Engine::Container};
  std::unique_ptr<Database> database = place.open(Create::Yes);
};

TEST_F(Container, OnAFullDiskKeepsTheChangesPending) {
  Session session{*database};
  const auto people = session.fileselect<Person>();
  people.append(Row<Person>{Person::name.to("small")});
  people.append(Row<Person>{Person::photo.to(QByteArray(500'000, 'x'))});
  database->connection().execute("PRAGMA max_page_count = 50");
  EXPECT_THAT(messageOf([&] { people.newtableupdate(); }), HasText("ist voll"));
  EXPECT_EQ(session.rows<Person>().count(), 0);
  database->connection().execute("PRAGMA max_page_count = 5000");
  people.newtableupdate();
  EXPECT_EQ(session.rows<Person>().count(), 2);
}

TEST_F(Container, LetsOthersReadWhileALargeWriteIsUnderWay) {
  Session session{*database};
  session.insert(Row<Person>{Person::name.to("before")});
  const QString table = database->schema().layoutOf(tableOf<Person>())->name;
  {
    const Transaction transaction{session};
    // Some 20 MB, ten times what the engine keeps in memory by itself.
    for (int count = 0; count < 40; ++count) session.insert(Row<Person>{Person::photo.to(QByteArray(500'000, 'x'))});
    // Another workstation's reader, which would fail at once rather than wait.
    QSqlDatabase reader = QSqlDatabase::addDatabase("QSQLITE", "reader");
    reader.setDatabaseName(place.file());
    reader.setConnectOptions("QSQLITE_BUSY_TIMEOUT=0");
    ASSERT_TRUE(reader.open());
    {
      QSqlQuery query(reader);
      EXPECT_TRUE(query.exec("SELECT COUNT(*) FROM " + table) && query.next())
          << query.lastError().text().toStdString();
      EXPECT_EQ(query.value(0).toInt(), 1);
    }
    reader.close();
  }
  QSqlDatabase::removeDatabase("reader");
  EXPECT_EQ(session.rows<Person>().count(), 1);
}

TEST_F(Container, ThatIsReadOnlyCanBeReadButSaysSoOnWriting) {
  database.reset();
  std::filesystem::permissions(QFileInfo(place.file()).path().toStdString(), std::filesystem::perms(0755));
  std::filesystem::permissions(place.file().toStdString(), std::filesystem::perms(0444));
  EXPECT_EQ(0, statusOf(spawn([&] {
              constexpr uid_t nobody = 65534;
              if (geteuid() == 0 && setuid(nobody) != 0) return false;
              const auto own = place.open();
              Session session{*own};
              return !session.rows<Person>().exists() &&
                     messageOf([&] { session.insert(Row<Person>()); }).contains("schreibgeschützt");
            })));
}

TEST_F(Container, ThatIsDamagedEmptyOrMissingSaysSo) {
  database.reset();
  const auto problem = [&] { return messageOf([&] { Session(*place.open()).rows<Person>().all(); }); };
  QFile file(place.file());
  ASSERT_TRUE(file.open(QIODevice::ReadWrite | QIODevice::Unbuffered));
  for (const qint64 from : {4096, 0}) {
    file.seek(from);
    file.write(QByteArray(file.size() - from, 'x'));
    EXPECT_THAT(problem(), HasText("beschädigt"));
  }
  file.resize(0);
  EXPECT_THAT(problem(), HasText("noch keine Geschäftsdaten"));
  file.remove();
  EXPECT_THAT(problem(), HasText("nicht gefunden"));
  EXPECT_FALSE(file.exists());
}

}  // namespace
}  // namespace storage_tests

TEST(Server, AnOdbcLoginQuotesThePasswordAndRefusesWhatWouldChangeTheString) {
  ServerLogin login{.host = "db",
                    .port = 5433,
                    .database = "zizo",
                    .user = "YolZizoUser",
                    .password = "a;b}c",
                    .provider = "{PostgreSQL Unicode}",
                    .check = ServerCheck::ChannelBinding};
  EXPECT_EQ(odbcConnectionString(login),
            "Driver={PostgreSQL Unicode};Server=db;Port=5433;Database=zizo;Uid=YolZizoUser;Pwd={a;b}}c};"
            "SSLmode=require;pqopt={channel_binding=require}");
  // The server's client library reads the root only by a path: it is given one that holds the bytes that the folder
  // read, which stay as they were whatever is put in the file's place afterwards, and a name with a quote is no
  // matter.
  const QTemporaryDir folder;
  const QString root = folder.filePath("Zertifikat d'Server.crt");
  writeFileWhole(root, "-----BEGIN CERTIFICATE-----\nread\n");
  login.check = ServerCheck::Certificate;
  login.rootCertificate = root;
  const QString options = odbcConnectionString(login);
  const QRegularExpressionMatch held =
      QRegularExpression(R"(SSLmode=verify-full;pqopt=\{sslrootcert='([^'\\]+)'\}$)").match(options);
  ASSERT_TRUE(held.hasMatch()) << options.toStdString();
  writeFileWhole(root, "-----BEGIN CERTIFICATE-----\nswapped in\n");
  const auto given = [&] {
    QFile file(held.captured(1));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("not open");
  };
  EXPECT_EQ(given(), "-----BEGIN CERTIFICATE-----\nread\n");
  if (QFile changed(held.captured(1)); changed.open(QIODevice::ReadWrite)) changed.write("changed");
  EXPECT_EQ(given(), "-----BEGIN CERTIFICATE-----\nread\n") << "nobody changes what the library reads";
  for (QString ServerLogin::*part : {&ServerLogin::host, &ServerLogin::database, &ServerLogin::user}) {
    ServerLogin bad = login;
    bad.*part += ";Driver=x";
    EXPECT_THROW(odbcConnectionString(bad), DataError);
  }
}
