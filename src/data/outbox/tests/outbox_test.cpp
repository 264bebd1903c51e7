#include <QProcess>
#include <QSysInfo>
#include <cstdio>
#include <type_traits>
#include "data/outbox/states.h"

#include "core/files.h"
#include "core/paths.h"
#include "core/running_program.h"
#include "data/database.h"
#include "data/engine/connection.h"
#include "data/errors.h"
#include "data/outbox/as_stored.h"
#include "data/outbox/dispatch.h"
#include "data/outbox/for_tests.h"
#include "data/procedures/owed_steps.h"
#include "data/procedures/workstations.h"
#include "data/tables/common/outbox.h"
#include "data/tables/frame/terminal.h"
#include "data/tables/money/owed_steps.h"
#include "platform/program_hold.h"
#include "shop/test_shop.h"

namespace {

using outbox::Answer;
using outbox::Job;
using outbox::Reach;
using testing::AllOf;

/// What the letters of these tests carry: a number of units given, or nothing; also in a newer version's envelope.
struct Units {
  using Payload = QString;
  static QString write(const QString& units) { return units; }
  static std::optional<QString> read(const QString& stored) {
    static const QRegularExpression units("^(\\d+ Einheiten)?$");
    const std::optional<QString> text = outbox::unenveloped(stored);
    if (!text || !units.match(*text).hasMatch()) return std::nullopt;
    return text;
  }
  /// One that takes along what is none of its own ("Anlage: …") is no letter to do, but says what it did.
  static std::optional<QString> named(const QString& stored) {
    if (!stored.startsWith("Anlage: ")) return std::nullopt;
    return stored;
  }
};
/// What the letters of these tests are about: a letter's number, stored as "L1" and nothing else.
struct LetterNumber {
  using Subject = int;
  static QString write(int number) { return "L" + QString::number(number); }
  static std::optional<int> read(const QString& stored) {
    static const QRegularExpression number("^L([1-9]\\d*)$");
    const QRegularExpressionMatch match = number.match(stored);
    if (!match.hasMatch()) return std::nullopt;
    return match.captured(1).toInt();
  }
};
/// A letter's name as the receivers of these tests write it down, of the number that they are handed.
QString named(int letter) { return "L" + QString::number(letter); }
constexpr outbox::Kind<outbox::TextPayload> receiptPrintout{"ReceiptPrintout"};
constexpr outbox::Kind<outbox::NoPayload> handOver{"HandOver", Reach::Register};
constexpr outbox::Kind<Units, LetterNumber> letter{"Letter"};
constexpr outbox::Kind<Units, LetterNumber> letterAtOnce{"LetterAtOnce"};
constexpr outbox::Kind<Units, LetterNumber> letterUnasked{"LetterUnasked"};
constexpr outbox::Kind<outbox::NoPayload> dunningLetter{"DunningLetter", Reach::Branch};
[[maybe_unused]] const bool declared =
    outbox::declare({receiptPrintout, handOver, letter, letterAtOnce, letterUnasked, dunningLetter}) &&
    enrollOlderSteps({{1, receiptPrintout}, {3, handOver}, {7, dunningLetter}});
// A set of kinds is made of kinds, never of a kind's text, so that a kind misspelled does not compile.
static_assert(std::is_constructible_v<outbox::Kinds, std::initializer_list<outbox::KindName>>);
static_assert(!std::is_constructible_v<outbox::KindName, const char*> &&
              !std::is_constructible_v<outbox::Kinds, std::initializer_list<const char*>> &&
              !std::is_constructible_v<outbox::Kinds, QStringList>);
// Whether a stored payload reads is the outbox's to ask, never a program's.
template <class K>
concept ReadsOpenly = requires(const K& kind) { kind.reads_; } || requires(const K& kind) { kind.unread_; } ||
                      requires(const K& kind) { kind.named_; };
static_assert(!ReadsOpenly<outbox::KindName>);
// Only a kind makes a kind name, and only the outbox a job: nobody makes one of a kind's text, or says that it is
// begun.
static_assert(!std::is_default_constructible_v<outbox::KindName> && !std::is_default_constructible_v<Job> &&
              !std::is_constructible_v<Job, QString, QString> &&
              !std::is_constructible_v<Job, QString, QString, QString>);
template <class J>
concept BegunByHand = requires(J& job) { job.begun = true; } || requires(J& job) { job.payload; };
static_assert(!BegunByHand<Job>);
// A receiver is enrolled for a kind of its own codecs, and handed their subject and payload; nobody reads a job's
// subject as a text.
template <class K, class R>
concept EnrolledFor = requires(const K& kind, R receiver) { outbox::enroll(kind, std::move(receiver)); };
static_assert(EnrolledFor<outbox::Kind<outbox::TextPayload>, outbox::Receiver<outbox::TextPayload>> &&
              !EnrolledFor<outbox::Kind<outbox::TextPayload>, outbox::Receiver<outbox::NoPayload>> &&
              EnrolledFor<outbox::Kind<Units, LetterNumber>, outbox::Receiver<Units, LetterNumber>> &&
              !EnrolledFor<outbox::Kind<Units, LetterNumber>, outbox::Receiver<Units>>);
static_assert(std::is_invocable_v<decltype(outbox::Receiver<Units, LetterNumber>::send), Session&, const Job&,
                                  const int&, const QString&, const outbox::User&>);
template <class J>
concept SubjectReadOpenly = requires(const J& job) { job.subject(); } || requires(const J& job) { job.subject_; };
static_assert(!SubjectReadOpenly<Job>);
// Jobs are finished by one verb, given what their run needs as one value, and a copy is made by a verb of its own.
template <class J, class K, class U>
concept FinishedByMoreThanOneWay =
    requires(Session& session, const K& kinds, const U& user) { finishOwed(session, kinds, user); } ||
    requires(Session& session, const J& job, const U& user) { claimAndFinish(session, job, user); } ||
    requires(Session& session, const J& job, const U& user) { doAgain(session, job, user); } ||
    requires(Session& session, const J& job, const U& user) { outbox::finish(session, job, user); } ||
    requires(Session& session, const std::vector<J>& jobs, const U& user) { outbox::finish(session, jobs, user); } ||
    requires(const U& user) { user.seen; };
static_assert(!FinishedByMoreThanOneWay<Job, outbox::Kinds, outbox::User>);

/// A job as the outbox would hand it out, of a kind's name, as these tests name the jobs that they owe and settle.
struct AsStored {
  QString kind;
  QString subject;
  QString payload = {};
  Reach reach = Reach::Workstation;
  bool begun = false;
  operator Job() const { return outbox::asStored(kind, subject, payload, reach, begun); }  // NOLINT: names a job
};

class Jobs : public EmptyShopTest {
 protected:
  void owe(const AsStored& job, outbox::Begin begin = outbox::Begin::Later) {
    Transaction transaction{session};
    transaction.names("Bon " + job.subject);
    outbox::oweAsStored(session, job, begin);
    transaction.commit();
  }
  /// The subjects of what the workstation owes, each with a "*" where it has begun it.
  QStringList owed(const outbox::Kinds& kinds = {receiptPrintout, handOver, letter}) {
    QStringList subjects;
    for (const Job& job : outbox::owedJobs(session, kinds))
      subjects << outbox::subjectAsStored(job) + (job.inDoubt() ? "*" : "");
    return subjects;
  }
  const AsStored receipt{"ReceiptPrintout", "000123", "Kopie"};
};

TEST_F(Jobs, GoFromOwedToBegunToDoneAndOnlyOneWorkstationHasOne) {
  owe(receipt);
  ASSERT_EQ(outbox::owedJobs(session, {receiptPrintout}).size(), 1u);
  EXPECT_EQ(outbox::payloadAsStored(outbox::owedJobs(session, {receiptPrintout}).front()), "Kopie");
  EXPECT_EQ(owed({handOver}), QStringList());
  EXPECT_EQ(outbox::claim(session, receipt), outbox::Claim::Mine);
  EXPECT_EQ(owed(), QStringList{"000123*"});
  // Begun here, it is left to this workstation: another's claim has nothing.
  shop.switchTo("PC2");
  EXPECT_EQ(outbox::claim(session, receipt), outbox::Claim::Elsewhere);
  shop.switchTo("PC1");
  // Refused by its receiver, it is owed again; in doubt, it stays begun.
  EXPECT_EQ(outbox::settle(session, receipt, {StepState::Refused}), outbox::Settling::Recorded);
  EXPECT_EQ(owed(), QStringList{"000123"});
  EXPECT_EQ(outbox::claim(session, receipt), outbox::Claim::Mine);
  EXPECT_EQ(outbox::settle(session, receipt, {StepState::InDoubt, "keine Antwort"}), outbox::Settling::Recorded);
  EXPECT_EQ(owed(), QStringList{"000123*"});
  EXPECT_TRUE(outbox::stillOwed(session, receiptPrintout, receipt.subject));
  EXPECT_EQ(outbox::settle(session, receipt, {StepState::Done}), outbox::Settling::Recorded);
  EXPECT_EQ(owed(), QStringList());
  EXPECT_FALSE(outbox::stillOwed(session, receiptPrintout, receipt.subject));
  EXPECT_EQ(outbox::claim(session, receipt), outbox::Claim::Elsewhere);
}

TEST_F(Jobs, AreOwedOnlyWithTheirActionAndBegunWithItWhereTheReceiverFollowsAtOnce) {
  {
    Transaction transaction{session};
    outbox::oweAsStored(session, receipt);
  }
  EXPECT_EQ(owed(), QStringList());
  owe(receipt, outbox::Begin::AtCommit);
  EXPECT_EQ(owed(), QStringList{"000123*"});
  // A claim settles what came before it in the same commit.
  const AsStored next{"HandOver", "7", {}, Reach::Register};
  owe(next);
  EXPECT_EQ(outbox::claim(session, next, receipt), outbox::Claim::Mine);
  EXPECT_EQ(owed(), QStringList{"7*"});
}

TEST_F(Jobs, ReachTheWorkstationsOfTheBranchThatMayDoThem) {
  // PC2 has no register; PC1 is the branch's register.
  shop.switchTo("PC2");
  owe({"ReceiptPrintout", "1", {}, Reach::Workstation});
  owe({"Letter", "2", {}, Reach::Branch});
  owe({"HandOver", "3", {}, Reach::Register});
  shop.switchTo("PC1");
  EXPECT_EQ(owed(), (QStringList{"2", "3"}));
  // Another branch's register has none of them.
  oSettings.ShopNumber = 2;
  EXPECT_EQ(owed(), QStringList());
  oSettings.ShopNumber = 1;
  // One that another workstation has begun is left to it.
  shop.switchTo("PC2");
  EXPECT_EQ(outbox::claim(session, AsStored{"HandOver", "3"}), outbox::Claim::Mine);
  EXPECT_EQ(owed(), (QStringList{"1", "2", "3*"}));
  shop.switchTo("PC1");
  EXPECT_EQ(owed(), QStringList{"2"});
  EXPECT_EQ(outbox::claim(session, AsStored{"HandOver", "3"}), outbox::Claim::Elsewhere);
}

// A register replaced by a new computer (a new name, set up as the same register): what the old one still owed is the
// register's, and the new one does it, and asks about what the old one began and never knew done; another register
// and a workstation without one do not.
TEST_F(Jobs, OfARegisterAreDoneByTheNextRegisterOfItsNumber) {
  shop.switchTo("PC2");
  oSettings.CashNumber = 1;
  owe({"ReceiptPrintout", "000777", {}, Reach::Workstation});
  const AsStored begun{"ReceiptPrintout", "000778", {}, Reach::Workstation};
  owe(begun);
  ASSERT_EQ(outbox::claim(session, begun), outbox::Claim::Mine);
  owe({"HandOver", "56", {}, Reach::Register});
  shop.switchTo("PC1");
  for (const auto& [number, expected] :
       {std::pair{1, QStringList{"000777", "000778*", "56"}}, {2, QStringList{}}, {0, QStringList{}}}) {
    oSettings.CashNumber = number;
    EXPECT_EQ(owed(), expected) << "register " << number;
  }
  oSettings.CashNumber = 1;
  EXPECT_EQ(outbox::claim(session, AsStored{"HandOver", "56"}), outbox::Claim::Mine);
  // Not done, as the user says: it is owed again, now to be done here.
  EXPECT_EQ(outbox::settle(session, begun, {StepState::Refused}), outbox::Settling::Recorded);
  EXPECT_EQ(owed(), (QStringList{"000777", "000778", "56*"}));
}

// The old register's lock names a process of this computer whose number another program has now, or was made before
// the computer's last start: its program runs no more, and the next register of its number asks about what it began.
// One of another computer may still run there, and what it began is left to it.
TEST_F(Jobs, OfARegisterWhoseProgramRunsNoMoreAreAskedAboutByTheNextRegister) {
  shop.switchTo("PC2");
  oSettings.CashNumber = 1;
  const AsStored begun{"ReceiptPrintout", "000778", {}, Reach::Workstation};
  owe(begun);
  ASSERT_EQ(outbox::claim(session, begun), outbox::Claim::Mine);
  shop.switchTo("PC1");
  oSettings.CashNumber = 1;
  QProcess other;
  other.start("sleep", {"60"});
  ASSERT_TRUE(other.waitForStarted());
  const ProgramMark here = thisProgram();
  const struct {
    const char* lock;
    ProgramMark mark;
    QStringList owed;
  } cases[] = {
      {"a number that another program has now",
       {other.processId(), here.program, here.computer, here.machine, here.boot},
       {"000778*"}},
      {"made before the computer's start",
       {here.process, here.program, here.computer, here.machine, "earlier"},
       {"000778*"}},
      {"a number that another instance of the program has now, started later",
       {here.process, here.program, here.computer, here.machine, here.boot, "1"},
       {"000778*"}},
      {"of another computer", {here.process, here.program, "KASSE-ALT", here.machine, here.boot}, {}},
  };
  for (const auto& c : cases) {
    writeFileWhole(pathWithin(workstationsFolder(), "PC2/yolzelto.lock"), markLines(c.mark));
    EXPECT_EQ(owed(), c.owed) << c.lock;
  }
  other.kill();
  other.waitForFinished();
}

// A twin of this register (another workstation set up as register 1) whose program runs has owed jobs and claimed none
// yet: they are left to it, since it may claim them at any moment; once it has ended they are this register's.
TEST_F(Jobs, OfATwinRegisterThatRunsAreLeftToIt) {
  shop.switchTo("PC2");
  oSettings.CashNumber = 1;
  auto running = holdWorkstation();
  owe({"ReceiptPrintout", "000901", {}, Reach::Workstation});
  owe({"HandOver", "57", {}, Reach::Register});
  owe({"Letter", "L9", {}, Reach::Branch});
  shop.switchTo("PC1");
  oSettings.CashNumber = 1;
  EXPECT_EQ(owed(), QStringList{"L9"}) << "what the branch may do is the branch's";
  running.reset();
  EXPECT_EQ(owed(), (QStringList{"000901", "57", "L9"}));
}

// The old register still runs, and its lock file is removed or emptied meanwhile, or its file of locks is put back
// from a copy or removed while it runs on another computer: what it began is left to it for as long as it runs, and
// asked about by the next register once it has ended.
TEST_F(Jobs, OfARegisterThatStillRunsAreLeftToItWhateverBecomesOfItsLockFile) {
  const QString lock = pathWithin(workstationsFolder(), "PC2/yolzelto.lock");
  const QString running = pathWithin(folders().gcDatabasePath, "yolzelto.running");
  // What its lock file says on another computer, which cannot look into its process.
  const auto onAnotherComputer = [&] {
    writeFileWhole(lock, readFile(lock).replace(QSysInfo::machineHostName().toUtf8(), "KASSE-1"));
  };
  const struct {
    const char* done;
    std::function<void()> change;
  } cases[] = {
      {"removed", [&] { QFile::remove(lock); }},
      {"emptied", [&] { writeFileWhole(lock, ""); }},
      {"its file of locks put back from a copy",
       [&] {
         onAnotherComputer();
         ASSERT_TRUE(QFile::copy(running, running + ".copy"));
         ASSERT_EQ(::rename(QFile::encodeName(running + ".copy"), QFile::encodeName(running)), 0);
       }},
      {"its file of locks removed",
       [&] {
         onAnotherComputer();
         QFile::remove(running);
       }},
  };
  for (const auto& c : cases) {
    shop.switchTo("PC2");
    oSettings.CashNumber = 1;
    auto running = holdWorkstation();
    auto onServer = holdRunOnServer(session);
    const AsStored begun{"ReceiptPrintout", c.done, {}, Reach::Workstation};
    owe(begun);
    ASSERT_EQ(outbox::claim(session, begun), outbox::Claim::Mine);
    shop.switchTo("PC1");
    oSettings.CashNumber = 1;
    c.change();
    EXPECT_EQ(owed(), QStringList{}) << c.done;
    onServer.reset();
    running.reset();
    EXPECT_EQ(owed(), QStringList{QString(c.done) + "*"}) << c.done;
    EXPECT_EQ(outbox::settle(session, begun, {StepState::Done}), outbox::Settling::Recorded);
  }
}

// The line breaks as a job is claimed or settled: nothing is called, and what the next start does is said.
TEST_F(Jobs, SayWhatIsLeftWhereTheDatabaseCannotRecordThem) {
  owe(receipt);
  Connection& connection = session.database().connection();
  const auto breakLine = [&] {
    connection.listenToStatements([](const QString& statement) {
      if (statement.startsWith(R"(UPDATE "outbox")")) throw DataError("Die Verbindung zur Datenbank ist unterbrochen.");
    });
  };
  breakLine();
  const outbox::Claim claimed = outbox::claim(session, receipt);
  connection.listenToStatements({});
  EXPECT_EQ(claimed, outbox::Claim::Unrecorded);
  EXPECT_EQ(owed(), QStringList{"000123"});
  ASSERT_EQ(outbox::claim(session, receipt), outbox::Claim::Mine);
  for (const StepState state : {StepState::Done, StepState::Refused}) {
    breakLine();
    const outbox::Settling settled = outbox::settle(session, receipt, {state});
    connection.listenToStatements({});
    EXPECT_EQ(settled, outbox::Settling::Unrecorded);
    EXPECT_EQ(owed(), QStringList{"000123*"});
  }
}

TEST_F(Jobs, InDoubtAreAskedAboutByNameAndSettledAsTheUserKnowsThem) {
  owe(receipt, outbox::Begin::AtCommit);
  const outbox::Ask doubt =
      outbox::Ask::again("Der Bon 000123 ist gespeichert. Ob er gedruckt wurde, ist nicht bekannt.", "Kopie drucken",
                         "Nicht drucken", "Später");
  for (const auto& [answer, expected, left] :
       {std::tuple{1, Answer::Again, "000123*"}, {3, Answer::Later, "000123*"}, {2, Answer::Done, ""}}) {
    QString asked;
    const Answer given = outbox::askAbout(
        session, receipt, doubt,
        [&](const QString& question, const QStringList& answers) {
          asked = question + " " + answers.join('/');
          return answer;
        },
        [](const QString& told) { ADD_FAILURE() << told.toStdString(); });
    EXPECT_EQ(given, expected);
    EXPECT_EQ(asked, doubt.question + " Kopie drucken/Nicht drucken/Später");
    EXPECT_EQ(owed().join(""), left);
  }
}

// The owed steps that an older version stored are taken over once, begun as they were, nothing lost or doubled; a
// step that no area enrolls is left where it is.
// What an older version left is taken over only as a kind that an area declared, as a job is owed.
TEST_F(Jobs, AreTakenOverOnlyAsADeclaredKind) {
  static constexpr outbox::Kind<outbox::NoPayload> undeclared{"Undeclared"};
  Transaction transaction{session};
  EXPECT_THROW(outbox::takeOver(session, undeclared, "1", {}, {.stored = now()}), Error);
  outbox::takeOver(session, handOver, "2", {}, {.stored = now(), .filiale = oSettings.ShopNumber});
  transaction.commit();
  EXPECT_EQ(owed({handOver}), QStringList{"2"});
}

// Jobs taken over without a branch wait for their workstation's opening; those of one that will never open the shop
// again, unknown to the shop or without its folder, are the next opening one's, which asks about what was begun.
TEST_F(Jobs, LeftByAWorkstationThatIsGoneAreTheOpeningOnesAndAskedAboutByName) {
  Transaction transaction{session};
  for (const QString workstation : {"PC2", "PC8", "PC9"}) {
    outbox::takeOver(session, receiptPrintout, "Bon " + workstation, {},
                     {.stored = now(), .workstation = workstation, .begunBy = workstation, .begun = now()});
  }
  session.insert(Row<Terminal>{Terminal::clientname.to("PC8")});
  transaction.commit();
  outbox::ownLeftJobs(session);
  EXPECT_EQ(owed(), (QStringList{"Bon PC8*", "Bon PC9*"}));
  shop.switchTo("PC2");
  outbox::ownLeftJobs(session);
  EXPECT_EQ(owed(), QStringList{"Bon PC2*"});
}

TEST_F(Jobs, OfOlderVersionsAreTakenOverOnce) {
  using Older = OwedSteps;
  session.database().createTable(tableOf<Older>());
  const auto older = [&](qint64 step, const QString& subject, const QString& begunBy, const QString& workstation) {
    session.insert(Row<Older>{Older::filiale.to(1), Older::kassa_nr.to(workstation == "PC1" ? 1 : 0),
                              Older::step.to(step), Older::subject.to(subject), Older::kabuchnr.to("K7"),
                              Older::compname.to(workstation), Older::begun_by.to(begunBy),
                              Older::begun.to(begunBy.isEmpty() ? QDateTime() : now())});
  };
  older(1, "000001", "", "PC1");
  older(1, "000002", "PC1", "PC1");
  older(0, "000003", "", "PC1");  // done
  older(3, "55", "", "PC2");  // a closing's hand-over, which the register finishes
  older(7, "R9", "", "");  // a dunning letter of a version without workstations
  older(5, "T1", "", "PC1");  // of no area here
  outbox::carryOverOlderJobs(session);
  outbox::carryOverOlderJobs(session);
  EXPECT_EQ(session.rows<Older>().distinct(Older::subject), QStringList{"T1"});
  EXPECT_EQ(owed({receiptPrintout, handOver, dunningLetter}), (QStringList{"000001", "000002*", "55", "R9"}));
  EXPECT_EQ(session.rows<Outbox>().all().size(), 4u);
  const auto handOver = session.find<Outbox>(Outbox::subject == "55");
  ASSERT_TRUE(handOver);
  EXPECT_EQ((*handOver)[Outbox::payload], "K7");
  EXPECT_EQ((*handOver)[Outbox::reach], qint64(Reach::Register));
  shop.switchTo("PC2");
  EXPECT_EQ(owed({receiptPrintout, dunningLetter}), QStringList{"R9"});
  EXPECT_TRUE(outbox::stillOwed(session, dunningLetter, "R9"));
}

}  // namespace

namespace {

/// A receiver that writes down what it is asked to do, and answers as the test says. Each kind is enrolled once for the
/// test program: "Letter" as it is, "LetterAtOnce" asked about at once and done again by its own send, which first
/// leaves it in doubt, and "LetterUnasked" done again unasked.
struct Recording {
  QStringList did;
  StepState sends = StepState::Done;
  StepState copies = StepState::Done;
  int answer = 1;
  outbox::Answer offered = outbox::Answer::Again;
  bool forgetsRefused = false;
  int sent = 0;
  /// What another workstation does while the offer's question stands.
  std::function<void()> meanwhile = {};

  outbox::Receiver<Units, LetterNumber> receiver() {
    return {.send = [this](Session&, const Job&, int number, const QString&, const outbox::User&) -> StepResult {
              did << "send " + named(number);
              return {sends, "keine Antwort"};
            },
            .doubt = [](Session&, const Job&, int number, const QString&, const QString& cause,
                        const outbox::User&) -> outbox::Doubt {
              outbox::Ask doubt = outbox::Ask::again(named(number) + (cause.isEmpty() ? "?" : ": " + cause), "Kopie",
                                                     "Erledigt", "Später");
              doubt.choices.insert(doubt.choices.begin() + 2, {"Nicht angekommen", outbox::Answer::Refused});
              return doubt;
            },
            .again = [this](Session&, const Job&, int number, const QString&, const outbox::User&) -> StepResult {
              did << "copy " + named(number);
              return {copies};
            },
            .offer =
                [this](Session&, const Job&, int number, const QString&, const outbox::User&) {
                  did << "offer " + named(number);
                  if (meanwhile) meanwhile();
                  return offered;
                },
            .settles =
                [this](Session&, const Job&, int, const QString& units, const StepResult& result) {
                  if (result.state == StepState::Refused) did << "give back " + units;
                  return !forgetsRefused;
                },
            .locksFirst = outbox::nothing,
            .told = outbox::nothing,
            .asked = outbox::Asked::BeforeItsNextChance,
            .elsewhere =
                [](const Session&, const Job&, int number, const QString&, const outbox::Elsewhere& where) {
                  return QString("%1 at %2 %3").arg(named(number), where.workstation, where.live ? "live" : "settled");
                }};
  }
  outbox::Receiver<Units, LetterNumber> atOnce() {
    outbox::Receiver<Units, LetterNumber> receiver = this->receiver();
    receiver.asked = outbox::Asked::AtOnce;
    receiver.again = outbox::nothing;
    receiver.send = [this](Session&, const Job&, int number, const QString&, const outbox::User&) -> StepResult {
      did << "send " + named(number);
      return {++sent == 1 ? StepState::InDoubt : StepState::Done, "keine Antwort"};
    };
    return receiver;
  }
  outbox::Receiver<Units, LetterNumber> unasked() {
    outbox::Receiver<Units, LetterNumber> receiver = this->receiver();
    receiver.doubt = [](Session&, const Job&, int, const QString&, const QString&, const outbox::User&) {
      return outbox::Redo{};
    };
    receiver.again = outbox::nothing;
    return receiver;
  }
  outbox::User user() {
    return {[this](const QString& question, const QStringList& answers) {
              did << "ask " + question + " " + answers.join('/');
              return answer;
            },
            [this](const QString& told) { did << "tell " + told; }};
  }
  void reset() { *this = {}; }
};

Recording recording;
[[maybe_unused]] const bool enrolled = outbox::enroll(letter, recording.receiver()) &&
                                       outbox::enroll(letterAtOnce, recording.atOnce()) &&
                                       outbox::enroll(letterUnasked, recording.unasked());

class Receivers : public Jobs {
 protected:
  void SetUp() override {
    Jobs::SetUp();
    recording.reset();
  }
};

}  // namespace

// Whatever a workstation owes goes to the receiver of its kind by one way: an owed job is offered, claimed and done;
// one in doubt is asked about by name and done again as a copy, a failed copy leaving it in doubt; a refusal gives back
// what the job took, in the commit that settles it.
TEST_F(Receivers, FinishJobsOfTheirKind) {
  const AsStored owedLetter{"Letter", "L1", "2 Einheiten"};
  const auto run = [&](const QStringList& expected) {
    recording.did.clear();
    outbox::finish(session, {letter}, {.user = recording.user()});
    EXPECT_EQ(recording.did, expected);
  };

  owe(owedLetter);
  recording.offered = Answer::Later;
  run({"offer L1"});
  recording.offered = Answer::Again;
  recording.sends = StepState::Refused;
  run({"offer L1", "send L1", "give back 2 Einheiten"});
  EXPECT_EQ(owed(), QStringList{"L1"});
  recording.sends = StepState::InDoubt;
  run({"offer L1", "send L1"});
  EXPECT_EQ(owed(), QStringList{"L1*"});
  recording.copies = StepState::Refused;
  run({"ask L1? Kopie/Erledigt/Nicht angekommen/Später", "copy L1"});
  EXPECT_EQ(owed(), QStringList{"L1*"});
  recording.answer = 4;
  run({"ask L1? Kopie/Erledigt/Nicht angekommen/Später"});
  EXPECT_EQ(owed(), QStringList{"L1*"});
  // Put off, it is left for the run where the caller says so.
  recording.did.clear();
  outbox::finish(session, {letter}, {.user = recording.user(), .putOff = outbox::PutOff::LeaveForTheRun});
  EXPECT_EQ(recording.did, QStringList());
  outbox::forgetPutOff();
  recording.answer = 3;
  recording.forgetsRefused = true;
  run({"ask L1? Kopie/Erledigt/Nicht angekommen/Später", "give back 2 Einheiten"});
  EXPECT_EQ(owed(), QStringList());

  // A job just begun with its action, in doubt, is asked about at once where its receiver says so.
  owe({"LetterAtOnce", "L2"}, outbox::Begin::AtCommit);
  recording.did.clear();
  recording.answer = 1;
  const AsStored atOnce{.kind = "LetterAtOnce", .subject = "L2", .begun = true};
  EXPECT_EQ(outbox::finish(session, std::vector<Job>{atOnce}, {.user = recording.user()}).inDoubt, 1);
  EXPECT_EQ(recording.did,
            (QStringList{"send L2", "ask L2: keine Antwort Kopie/Erledigt/Nicht angekommen/Später", "send L2"}));
  EXPECT_EQ(owed({letterAtOnce}), QStringList());

  // One that another workstation has claimed meanwhile is left to it: no failure of its receiver, and the user reads
  // where it is.
  const AsStored branch{"Letter", "L3", {}, Reach::Branch};
  owe(branch);
  shop.switchTo("PC2");
  EXPECT_EQ(outbox::claim(session, branch), outbox::Claim::Mine);
  shop.switchTo("PC1");
  recording.did.clear();
  EXPECT_FALSE(outbox::finish(session, std::vector<Job>{branch}, {.user = recording.user()}).last);
  EXPECT_EQ(recording.did, QStringList{"tell L3 at PC2 live"});
}

// An offer's answer is settled only where this workstation claims the job: one that another workstation claimed while
// the question stood keeps what it took and goes there, and one that the other settled meanwhile is not settled twice;
// the user reads where it is. What a stopped run never reached is given back only where it is still this one's.
TEST_F(Receivers, AreSettledOnlyByTheWorkstationThatClaimedThem) {
  const AsStored owedHere{"Letter", "L1", "1 Einheiten", Reach::Branch};
  owe(owedHere);
  const auto meanwhile = [&](const std::function<void()>& other) {
    shop.switchTo("PC2");
    other();
    shop.switchTo("PC1");
  };
  recording.offered = Answer::Refused;
  // The other workstation claims it while this one's user answers "Verwerfen".
  bool claimed = false;
  const auto claimWhileAsked = [&] {
    if (!claimed) meanwhile([&] { EXPECT_EQ(outbox::claim(session, owedHere), outbox::Claim::Mine); });
    claimed = true;
  };
  recording.meanwhile = claimWhileAsked;
  outbox::finish(session, {letter}, {.user = recording.user()});
  EXPECT_EQ(recording.did, (QStringList{"offer L1", "tell L1 at PC2 live"})) << "nothing given back here";
  meanwhile([&] { EXPECT_EQ(owed({letter}), QStringList{"L1*"}); });

  // The other way round: this one's "Verwerfen" came first, and the other's claim finds it settled.
  owe(AsStored{"Letter", "L2", "2 Einheiten"});
  recording.did.clear();
  recording.meanwhile = {};
  recording.forgetsRefused = true;
  outbox::finish(session, {letter}, {.user = recording.user()});
  EXPECT_EQ(recording.did, (QStringList{"offer L2", "give back 2 Einheiten"}));
  recording.did.clear();
  EXPECT_FALSE(outbox::finish(session, std::vector<Job>{AsStored{"Letter", "L2"}}, {.user = recording.user()}).last);
  EXPECT_EQ(recording.did, QStringList{"tell L2 at PC1 settled"});

  // A stop gives back what it did not reach, but not what another workstation has claimed meanwhile.
  std::vector<Job> owedNow;
  {
    Transaction transaction{session};
    for (const int number : {3, 4, 5})
      owedNow.push_back(letter.owe(session, number, QString("%1 Einheiten").arg(number)));
    transaction.commit();
  }
  session.rows<Outbox>(Outbox::subject == "L4").update({Outbox::reach.to(qint64(Reach::Branch))});
  meanwhile([&] { EXPECT_EQ(outbox::claim(session, owedNow[1]), outbox::Claim::Mine); });
  recording.did.clear();
  recording.sends = StepState::Refused;
  recording.forgetsRefused = true;
  const outbox::Ran ran =
      outbox::finish(session, owedNow,
                     {.user = recording.user(),
                      .policy = {.atRefusal = outbox::AtRefusal::Stop, .unreached = outbox::Unreached::GivenBack}});
  EXPECT_EQ(recording.did,
            (QStringList{"send L3", "give back 3 Einheiten", "tell L4 at PC2 live", "give back 5 Einheiten"}));
  ASSERT_EQ(ran.givenBack.size(), 1u);
  EXPECT_EQ(letter.subjectOf(ran.givenBack.front()), 5);
}

// A run goes on after a failure as its policy says: at a refusal it stops where its caller declares so, and where the
// outbox cannot record a settling it always stops, says once what is so and what the next start does, and leaves the
// rest as it was.
TEST_F(Receivers, StopWhereTheirPolicySaysOrTheOutboxCannotRecord) {
  const auto run = [&](const outbox::Policy& policy) {
    recording.did.clear();
    outbox::finish(session, {letter}, {.user = recording.user(), .policy = policy});
    return recording.did;
  };
  owe(AsStored{"Letter", "L1", "1 Einheiten"});
  owe(AsStored{"Letter", "L2"});
  recording.sends = StepState::Refused;
  EXPECT_EQ(run({.atRefusal = outbox::AtRefusal::Stop}), (QStringList{"offer L1", "send L1", "give back 1 Einheiten"}));
  EXPECT_EQ(run({}),
            (QStringList{"offer L1", "send L1", "give back 1 Einheiten", "offer L2", "send L2", "give back "}));

  recording.sends = StepState::Done;
  Connection& connection = session.database().connection();
  int updates = 0;
  connection.listenToStatements([&](const QString& statement) {
    // The first claim goes through; what follows cannot be recorded.
    if (statement.startsWith(R"(UPDATE "outbox")") && ++updates > 1)
      throw DataError("Die Verbindung zur Datenbank ist unterbrochen.");
  });
  const QStringList did = run({});
  connection.listenToStatements({});
  EXPECT_EQ(did, (QStringList{"offer L1", "send L1", "tell " + outbox::nextStartText(StepState::Done)}));
  EXPECT_EQ(owed(), (QStringList{"L1*", "L2"}));
}

// What an action owes goes by one call: begun with the action, a job is done at once, owed, it is claimed first, and
// the window sees the run's progress and each answer; after a stop, what the run did not reach is given back where the
// caller says so. An offer that declines a job, or a doubt with nothing left to ask, has the outbox settle it.
TEST_F(Receivers, FinishWhatAnActionOwedInOneCallAndSettleWhatTheirReceiverDecided) {
  std::vector<Job> owedNow;
  {
    Transaction transaction{session};
    transaction.names("Briefe");
    owedNow.push_back(letter.owe(session, 1, "1 Einheiten", outbox::Begin::AtCommit));
    owedNow.push_back(letter.owe(session, 2, "2 Einheiten"));
    owedNow.push_back(letter.owe(session, 3, "3 Einheiten"));
    transaction.commit();
  }
  EXPECT_TRUE(outbox::begunAsStored(owedNow[0]));
  EXPECT_FALSE(outbox::begunAsStored(owedNow[1]));
  QStringList seen;
  const outbox::Seen window{.progress = [&](size_t done, size_t of) { seen << QString("%1/%2").arg(done).arg(of); },
                            .answered =
                                [&](const Job& job, const StepResult& result) {
                                  seen << named(*letter.subjectOf(job)) +
                                              (result.state == StepState::Done ? " done" : " not");
                                }};
  const outbox::Ran ran = outbox::finish(session, owedNow, {.user = recording.user(), .seen = window});
  EXPECT_EQ(ran.done, 3);
  EXPECT_EQ(recording.did, (QStringList{"send L1", "send L2", "send L3"})) << "nothing offered, nothing asked";
  EXPECT_EQ(seen, (QStringList{"0/3", "L1 done", "1/3", "L2 done", "2/3", "L3 done", "3/3"}));
  EXPECT_EQ(owed(), QStringList());

  owedNow.clear();
  {
    Transaction transaction{session};
    for (const int number : {4, 5, 6})
      owedNow.push_back(letter.owe(session, number, QString("%1 Einheiten").arg(number)));
    transaction.commit();
  }
  recording.did.clear();
  recording.sends = StepState::Refused;
  recording.forgetsRefused = true;
  (void)outbox::finish(session, owedNow,
                       {.user = recording.user(),
                        .policy = {.atRefusal = outbox::AtRefusal::Stop, .unreached = outbox::Unreached::GivenBack}});
  EXPECT_EQ(recording.did,
            (QStringList{"send L4", "give back 4 Einheiten", "give back 5 Einheiten", "give back 6 Einheiten"}));
  EXPECT_EQ(owed(), QStringList());

  // Declined at its offer, it is settled by the outbox as the receiver answered.
  owe(AsStored{"Letter", "L7", "7 Einheiten"});
  recording.did.clear();
  recording.offered = Answer::Refused;
  outbox::finish(session, {letter}, {.user = recording.user()});
  EXPECT_EQ(recording.did, (QStringList{"offer L7", "give back 7 Einheiten"}));
  EXPECT_EQ(owed(), QStringList());
}

// A kind is declared once and has one receiver: a second of either ends the program at its start, and names the kind.
TEST(ReceiversDeathTest, AreEnrolledOnceForAKindDeclaredOnce) {
  EXPECT_DEATH(outbox::enroll(letter, recording.receiver()), "Letter");
  EXPECT_DEATH(outbox::declare({letter}), "Letter");
}

namespace {

// A job owed twice is finished once, in doubt where either of its rows is; one in doubt that its receiver does again
// unasked (no choices) is not asked about; one that another workstation has is left to it, and the user reads where.
TEST_F(Receivers, FinishJobsOwedTwiceOnceAndLeaveAnotherWorkstationsToIt) {
  owe({"Letter", "L1"});
  owe({"Letter", "L1"});
  outbox::finish(session, {letter}, {.user = recording.user()});
  EXPECT_EQ(recording.did, (QStringList{"offer L1", "send L1"}));
  EXPECT_EQ(owed(), QStringList());

  owe({"Letter", "L2"}, outbox::Begin::AtCommit);
  owe({"Letter", "L2"});
  recording.did.clear();
  recording.answer = 4;
  outbox::finish(session, {letter}, {.user = recording.user()});
  EXPECT_EQ(recording.did, QStringList{"ask L2? Kopie/Erledigt/Nicht angekommen/Später"}) << "put off, it is not sent";
  EXPECT_EQ(owed(), (QStringList{"L2*", "L2"}));

  owe({"LetterUnasked", "L4"}, outbox::Begin::AtCommit);
  owe({"LetterUnasked", "L4"});
  recording.did.clear();
  outbox::finish(session, {letterUnasked}, {.user = recording.user()});
  EXPECT_EQ(recording.did, QStringList{"send L4"});
  EXPECT_EQ(owed({letterUnasked}), QStringList());

  const AsStored branchLetter{"Letter", "L3", {}, Reach::Branch};
  owe(branchLetter);
  const std::vector<Job> read = outbox::owedJobs(session, {letter});
  shop.switchTo("PC2");
  EXPECT_EQ(outbox::claim(session, branchLetter), outbox::Claim::Mine);
  shop.switchTo("PC1");
  recording.did.clear();
  // Asked for now, it is not offered first.
  EXPECT_FALSE(outbox::finish(session, std::vector{read.back()},
                              {.user = recording.user(), .policy = {.offer = outbox::Offer::Skipped}})
                   .last);
  EXPECT_EQ(recording.did, QStringList{"tell L3 at PC2 live"});
}

// An older version refused a job whose payload came in a newer one's envelope, or whose kind it did not know, and kept
// its row: this version's opening takes back what it can do and leaves the rest refused. One that nobody had begun was
// never handed over, and is offered as owed; one begun before the older version refused it is asked about by name.
TEST_F(Receivers, WhatAnOlderVersionRefusedOfANewerPayloadIsTakenBackAndAskedAbout) {
  owe({"Letter", "L1", outbox::enveloped("2 Einheiten")});
  owe({"Letter", "L2", "{"});
  owe({"Letter", "L3", outbox::enveloped("zwei")});
  owe({"Letter", "L4", "3 Einheiten"});
  owe({"Letter", "L5", outbox::enveloped("5 Einheiten")}, outbox::Begin::AtCommit);
  // As the older version refuses what it cannot read: the state alone.
  session.rows<Outbox>().update({Outbox::state.to(3)});
  EXPECT_EQ(owed(), QStringList());
  EXPECT_EQ(outbox::refuseUnreadable(session), QStringList());
  EXPECT_EQ(owed(), (QStringList{"L1", "L4", "L5*"}));
  recording.answer = 2;
  outbox::finish(session, {letter}, {.user = recording.user()});
  EXPECT_EQ(recording.did, (QStringList{"offer L1", "send L1", "offer L4", "send L4",
                                        "ask L5? Kopie/Erledigt/Nicht angekommen/Später"}));
  EXPECT_EQ(owed(), QStringList());
  EXPECT_EQ(outbox::refuseUnreadable(session), QStringList());
  EXPECT_EQ(owed(), QStringList()) << "done once";
  EXPECT_EQ(session.rows<Outbox>(Outbox::state == 3).count(), 2);
}

// What no receiver can do is refused by the outbox itself, whatever its receiver would make of it: a payload that its
// kind's codec does not read (owed, begun, or of another workstation that this one may do), and, at the opening, a
// job of this workstation whose kind this version has no receiver for. Each is told once, and its row is kept.
TEST_F(Receivers, RefuseWhatNoReceiverCanDoOnceAndKeepItsRow) {
  owe({"Letter", "L1", "zwei Einheiten"});
  owe({"Letter", "L2", "{"}, outbox::Begin::AtCommit);
  shop.switchTo("PC2");
  owe({"Letter", "L3", "?", Reach::Branch});
  shop.switchTo("PC1");
  {
    // A job that an older version, or a newer one, left of a kind that this one does not know.
    Transaction transaction{session};
    session.insert(Row<Outbox>{Outbox::kind.to("Vanished"), Outbox::subject.to("V1"), Outbox::filiale.to(1),
                               Outbox::workstation.to(folders().workstation), Outbox::state.to(1)});
    transaction.commit();
  }
  const qint64 rows = session.rows<Outbox>().count();
  outbox::finish(session, {letter}, {.user = recording.user()});
  ASSERT_EQ(recording.did.size(), 3) << recording.did.join('\n').toStdString();
  for (const QString& told : recording.did) EXPECT_THAT(told, AllOf(HasText("tell "), HasText("kann nicht gelesen")));
  EXPECT_EQ(owed(), QStringList());
  const QStringList opening = outbox::refuseUnreadable(session);
  ASSERT_EQ(opening.size(), 1) << opening.join('\n').toStdString();
  EXPECT_THAT(opening.front(), AllOf(HasText("„Vanished“"), HasText("nicht kennt")));
  recording.did.clear();
  outbox::finish(session, {letter}, {.user = recording.user()});
  EXPECT_EQ(recording.did, QStringList());
  EXPECT_EQ(outbox::refuseUnreadable(session), QStringList());
  EXPECT_EQ(session.rows<Outbox>().count(), rows) << "every row is kept";
  EXPECT_FALSE(
      session.rows<Outbox>(Outbox::kind == QString("Vanished") && Outbox::state > 0 && Outbox::state < 3).exists());
}

// A stored subject that its kind's codec does not read names nothing that a receiver could look up: its job is refused
// as one whose payload does not read, owed or begun (also where its payload says what it did), told once by its
// stored text, and its row kept. A subject that reads reaches the receiver as its codec read it.
TEST_F(Receivers, RefuseAStoredSubjectThatDoesNotReadAsAPayloadThatDoesNot) {
  owe({"Letter", "Brief 1", "1 Einheiten"});
  owe({"Letter", "L02", "2 Einheiten"}, outbox::Begin::AtCommit);
  owe({"Letter", " L3", "Anlage: fremd"}, outbox::Begin::AtCommit);
  owe({"Letter", "L4", "4 Einheiten"});
  const qint64 rows = session.rows<Outbox>().count();
  const QStringList opening = outbox::refuseUnreadable(session);
  ASSERT_EQ(opening.size(), 3) << opening.join('\n').toStdString();
  EXPECT_THAT(opening[0], AllOf(HasText("„Brief 1“"), HasText("kann nicht gelesen")));
  EXPECT_THAT(opening[1], AllOf(HasText("„L02“"), HasText("kann nicht gelesen")));
  EXPECT_THAT(opening[2], AllOf(HasText("„ L3“"), HasText("kann nicht gelesen")));
  outbox::finish(session, {letter}, {.user = recording.user()});
  EXPECT_EQ(recording.did, (QStringList{"offer L4", "send L4"}));
  EXPECT_EQ(outbox::refuseUnreadable(session), QStringList());
  EXPECT_EQ(session.rows<Outbox>(Outbox::state == 3).count(), 3);
  EXPECT_EQ(session.rows<Outbox>().count(), rows) << "every row is kept";

  // Of another workstation that this one may do, it is refused where it is finished, as a payload is.
  shop.switchTo("PC2");
  owe({"Letter", "L", {}, Reach::Branch});
  shop.switchTo("PC1");
  recording.did.clear();
  outbox::finish(session, {letter}, {.user = recording.user()});
  ASSERT_EQ(recording.did.size(), 1) << recording.did.join('\n').toStdString();
  EXPECT_THAT(recording.did[0], AllOf(HasText("tell "), HasText("„L“"), HasText("kann nicht gelesen")));
  EXPECT_EQ(owed(), QStringList());
}

// A payload that does not read, but says what its job did, is refused where its job was never begun, and asked about by
// name where it was, as one that may be done: it is never done again, whatever the user answers.
TEST_F(Receivers, AskAboutABegunJobThatSaysWhatItDidByNameAndNeverDoItAgain) {
  owe({"Letter", "L1", "Anlage: fremd"});
  owe({"Letter", "L2", "Anlage: fremd"}, outbox::Begin::AtCommit);
  owe({"Letter", "L3", "Anlage: fremd"}, outbox::Begin::AtCommit);
  const QStringList opening = outbox::refuseUnreadable(session);
  ASSERT_EQ(opening.size(), 1) << opening.join('\n').toStdString();
  EXPECT_THAT(opening.front(), AllOf(HasText("„L1“"), HasText("kann nicht gelesen")));
  EXPECT_EQ(owed(), (QStringList{"L2*", "L3*"}));

  recording.answer = 1;  // "Kopie"
  outbox::finish(session, {letter}, {.user = recording.user()});
  ASSERT_EQ(recording.did.size(), 4) << recording.did.join('\n').toStdString();
  EXPECT_EQ(recording.did[0], "ask L2? Kopie/Erledigt/Nicht angekommen/Später");
  EXPECT_THAT(recording.did[1], AllOf(HasText("tell "), HasText("„L2“"), HasText("kann nicht gelesen")));
  EXPECT_EQ(recording.did[2], "ask L3? Kopie/Erledigt/Nicht angekommen/Später");
  EXPECT_THAT(recording.did[3], HasText("„L3“"));
  EXPECT_EQ(owed(), QStringList());

  owe({"Letter", "L4", "Anlage: fremd"}, outbox::Begin::AtCommit);
  recording.did.clear();
  recording.answer = 3;  // "Nicht angekommen", and forgotten
  recording.forgetsRefused = true;
  outbox::finish(session, {letter}, {.user = recording.user()});
  EXPECT_EQ(recording.did, (QStringList{"ask L4? Kopie/Erledigt/Nicht angekommen/Später", "give back Anlage: fremd"}));
  recording.did.clear();
  outbox::finish(session, {letter}, {.user = recording.user()});
  EXPECT_EQ(outbox::refuseUnreadable(session), QStringList());
  EXPECT_EQ(recording.did, QStringList()) << "told once, asked once";
}

}  // namespace
