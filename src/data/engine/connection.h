#pragma once

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <chrono>
#include <deque>

#include "data/database.h"
#include "data/database_words.h"
#include "data/engine/commit_doubt.h"
#include "data/engine/sql.h"
#include "data/plan.h"

/// The line to one of the two engines: it runs statements, keeps them prepared, nests transactions and turns failures
/// into DataErrors. Both engines know the SQL functions `zelto_folded` (`folded`) and `zelto_caseless` (texts that are
/// the `sameText` give the same).
class Connection {
 public:
  /// How long a statement waits for a lock that another workstation holds.
  static constexpr int waitSeconds = 30;
  /// How often a step of the data layer is run in all when the engine gave it up for a conflict with another
  /// workstation (`repeatable`).
  static constexpr int runs = 3;

  /// A connection that hands over what became of its commits to `outcomes`, which outlives it.
  static std::unique_ptr<Connection> toContainer(const QString& file, Create create, bool durable,
                                                 CommitOutcomes& outcomes);
  static std::unique_ptr<Connection> toServer(const ServerLogin& login, Create create, CommitOutcomes& outcomes);
  virtual ~Connection();

  virtual bool isServer() const = 0;
  /// The file or server, for messages.
  virtual QString place() const = 0;
  virtual bool hasSqlTable(const QString& name) = 0;
  /// The names of the indexes that the engine keeps on the table `storedName`, its primary key's among them.
  virtual QStringList indexNames(const QString& storedName) = 0;
  virtual QString columnType(FieldType type) const = 0;
  /// Stores the SQL functions, where the engine keeps them with the data.
  virtual void installFunctions() {}
  /// Makes sure that the engine can keep trigram indexes, or throws a DataError that says what it lacks.
  virtual void requireTrigrams() {}
  /// Lays the trigram index on the column `DerivedColumn::fullTextName` of a full-text table, unless it has one. The
  /// engine then keeps it with each change of the column.
  virtual void keepTextIndex(const QString& storedName) = 0;

  /// A lock that the engine holds for a line of its own as long as the program runs, and lets go when the line ends,
  /// however its process ends: `from` is the computer's address as the engine saw it (empty where it saw none).
  struct RunLock {
    QString from;
  };
  /// Takes such a lock of the key of a topic, and answers the line that holds it until it is closed: none, at once,
  /// where another program holds it. Only where `keepsRunLocks`.
  virtual std::unique_ptr<Connection> lineHoldingForRun(const QString&, const QString&) { return nullptr; }
  /// Who holds such a lock, where anybody does; nothing where nobody does. Where the engine keeps no such locks,
  /// `keepsRunLocks` is false, and this says nothing.
  virtual std::optional<RunLock> runLockOf(const QString&, const QString&) { return std::nullopt; }
  virtual bool keepsRunLocks() const { return false; }

  /// Calls `visit` for each row of the result. It must not use the connection.
  void read(const Sql& select, const std::function<void(const QSqlQuery&)>& visit, Plan plan = Plan::ForTheValues);
  /// Calls `visit` for each row of the result for as long as it answers true: the rows after are not read.
  void readWhile(const Sql& select, const std::function<bool(const QSqlQuery&)>& visit, Plan plan = Plan::ForTheValues);
  /// The first column of the first row, read like the field; empty without a row.
  Value readValue(const Sql& select, const FieldInfo& field, Plan plan = Plan::ForTheValues);
  qint64 readInt(const Sql& select, Plan plan = Plan::ForTheValues);
  /// A count of rows of `table` that chooses only how to read, not what. The same count asked again within a few
  /// seconds, with no change of the table by this workstation between, is answered as before.
  qint64 readChoosingCount(const Sql& count, const QString& table);
  /// Runs a statement that changes rows and tells how many.
  qint64 write(const Sql& statement, Plan plan = Plan::ForTheValues);
  /// Runs a change that answers a number, such as an INSERT … RETURNING; in a transaction only.
  qint64 writeAnswering(const Sql& statement, Plan plan = Plan::ForTheValues);
  /// Runs a statement without values that is not worth keeping prepared.
  void execute(const QString& statement);

  /// Transactions nest. After a statement has failed, the innermost one can only be rolled back. Ending the
  /// outermost, `commit` answers the work that waits for it (`onCommit`), which the caller runs with `runCommitted`.
  void begin();
  [[nodiscard]] std::vector<std::function<void()>> commit();
  void rollback() noexcept;
  bool inTransaction() const { return !levels_.empty(); }
  /// The number of the innermost transaction that is open (a save point within the outermost), new with each one and
  /// never that of another connection of the process; 0 outside one. A row read held carries it, so that a write
  /// knows whether the row is held still (`holds`).
  quint64 transactionNumber() const { return inTransaction() ? levels_.back().numbers.front() : 0; }
  /// Whether what was held in the transaction of that number is held still: while that transaction is open, and after
  /// it was committed into the one around it while that one is. A save point rolled back lets go of what it held.
  bool holds(quint64 number) const;
  /// Runs `work` in a transaction of its own.
  void allOrNothing(const std::function<void()>& work);
  /// Runs `work` in the open transaction, else in one of its own.
  void inOneTransaction(const std::function<void()>& work);
  /// Runs `work` in a transaction of its own, and once more when the engine gave it up for a conflict with another
  /// workstation. The work must do nothing but statements that it makes anew each time.
  void repeatable(const std::function<void()>& work);
  /// Holds, until the open transaction ends, the lock on a key of a topic: another workstation that asks for the same
  /// waits until then. It guards a check of rows that may not exist yet ("is this employee clocked in"). The container
  /// has one writer at a time anyway.
  void lockKey(const QString& topic, const QString& key);
  /// Begins a transaction, a save point within the open one, that holds the key as `lockKey` does, but only if that
  /// needs no wait for another workstation; false, and nothing begun, when it would.
  bool beginAtOnce(const QString& topic, const QString& key);
  /// Whether the engine takes several statements without values, separated by semicolons, as one call (`execute`).
  /// It then tells how the first went; a later one that fails stops the transaction, so the next statement fails.
  virtual bool takesSeveralStatements() const { return false; }
  /// What makes a SELECT hold the rows that it reads until the transaction ends, or nothing where the engine has one
  /// writer at a time.
  virtual QString forUpdate() const { return {}; }
  /// See `Transaction::allowLargeSorts`.
  virtual void allowLargeSorts() {}
  /// Record numbers that no other workstation gets, ascending, for rows of a table that are to be stored. They are
  /// never given twice, even when the transaction rolls back.
  virtual std::vector<qint64> newRecordNumbers(const QString& storedName, qint64 count) = 0;
  /// Raises the counter of that name to above `floor` and by `count`, apart from the open transaction, and answers
  /// its new value; nothing where the engine has no way apart, or the counter cannot be reached so.
  virtual std::optional<qint64> issueKeysApart(const QString&, qint64, qint64) { return std::nullopt; }
  /// Makes sure that the numbers given after this are above every stored one.
  virtual void keepRecordNumbersAbove(const QString&) {}
  /// For an INSERT … SELECT over rows of a table that are ordered by their record numbers: the term that gives each
  /// new row its number, with its values; empty where the engine gives a row stored without a number the one above
  /// the highest stored number.
  virtual Sql recordNumberTerm(const QString&) const { return {}; }
  /// Leaves a function that takes back, in memory, what the open transaction has done, should it be rolled back.
  void onRollback(std::function<void()> undo);
  /// Leaves work that is to follow the commit of the outermost transaction, and is dropped when the level it was left
  /// in is rolled back. Without a transaction it is done at once.
  void onCommit(std::function<void()> work);
  /// Does each piece of work, also after one has failed; the first failure is thrown afterwards.
  static void runCommitted(const std::vector<std::function<void()>>& works);
  /// Runs a statement whose effect stays even if the open transaction is rolled back.
  void writeForGood(const Sql& statement);
  /// Hears the text of each statement that goes to the engine, each a round trip, until it is given another or none.
  void listenToStatements(std::function<void(const QString&)> listener) { listener_ = std::move(listener); }
  /// Hears each prepared statement with its values, until it is given another or none, so that what the engine makes
  /// of it can be asked afterwards. It must not send anything itself.
  void listenToPrepared(std::function<void(const Sql&)> listener) { preparedListener_ = std::move(listener); }
  /// For tests: hears each statement that any connection of the process sends, prepared with its values or without
  /// values at once (`execute`), and whether it goes to a server. It is given before any connection is at work, and
  /// may then be called from several threads at once; it must not send anything itself.
  static void listenToEveryStatement(std::function<void(const Sql&, bool onServer)> listener);

  /// The moments of the outermost commit: before the COMMIT goes to the engine, when the engine has committed but its
  /// answer is not yet taken, and after the answer, before the work that follows the commit.
  enum class CommitMoment { Sending, Answering, Answered };
  /// For tests: `fault` hears each moment of every commit, and where it answers true, the line to the engine breaks
  /// there, as a network that fails would; it may also end the process.
  void breakInAtCommit(std::function<bool(CommitMoment)> fault) { commitFault_ = std::move(fault); }
  /// Whether the outermost transaction that is being rolled back may yet have been committed: the answer to its COMMIT
  /// was lost, and the engine could not be asked since. What undoes something outside the database then leaves it.
  bool outcomeUnknown() const { return outcomeUnknown_; }
  /// Names the action that the open transaction stores ("Bon 000123"), for what is told of it should the outcome of
  /// its COMMIT be in doubt.
  void nameAction(const QString& action) { action_ = action; }
  /// What the open transaction stores, as it was named; empty where nothing named it.
  const QString& action() const { return action_; }
  /// Asks the engine about the commits in doubt, unless it cannot be reached or a transaction is open.
  void settleDoubts();
  /// From now on each transaction that writes stores a mark of its own in `commit_marks` with its COMMIT, where the
  /// outcome of a COMMIT can be in doubt. The schema calls it once the table is there.
  void markCommits() { marking_ = true; }

 protected:
  Connection(const QString& driver, CommitOutcomes& outcomes);

  /// How the engine answered a COMMIT; or that the line had broken before it went, which it therefore never did.
  enum class CommitAnswer { Committed, Failed, NotAwaited, LineGoneBefore };
  /// Sends the COMMIT of the transaction that stores `action`, after the statement `before` where there is one, and
  /// takes the answer; `error` tells a failure. Where the wait is given up (`waitOnCommit`), the line is cut.
  virtual CommitAnswer sendCommit(const QString& action, const QString& before, QSqlError& error);

  /// Opens `sql_` and sets it up, or throws.
  virtual void connect() = 0;
  /// Closes `sql_`, which opens again at the next statement.
  void disconnect();
  /// Starts a transaction. On the container it is the only writer until it ends.
  virtual void startTransaction() = 0;
  /// Starts a transaction unless that means waiting for another workstation.
  virtual bool startTransactionAtOnce() { return startTransaction(), true; }
  /// Takes the lock of `lockKey`; or, at once, false when another workstation holds it.
  virtual void takeKeyLock(const QString&, const QString&) {}
  virtual bool tryKeyLock(const QString&, const QString&) { return true; }
  bool tryExecute(const QString& statement);
  /// Whether a failure is one that the engine settles by giving up one of two transactions.
  virtual bool isConflict(const QSqlError&) const { return false; }
  /// What went wrong, as the engine's error tells it.
  virtual DataFacts explain(const QSqlError& error) const = 0;
  /// The statement that lets the engine keep plans or not, or nothing where it has no choice.
  virtual QString planSetting(Plan) const { return {}; }
  /// The name of the line to the engine, new with each connection, by which the engine knows the process that serves
  /// it. Empty where the outcome of a COMMIT is never in doubt: the container answers it from its file.
  virtual QString lineName() const { return {}; }
  /// The statement that stores `mark` in `commit_marks` and takes away the marks `forgotten`, and where `ageing`, any
  /// older than a year.
  virtual QString markStatement(qint64 /*mark*/, const std::vector<qint64>& /*forgotten*/, bool /*ageing*/) const {
    return {};
  }
  /// Whether the transaction of the doubt was committed, asked once the engine is reached again; nothing while that
  /// cannot be known. The process of its line that may still hold it open is ended, and its end awaited a few seconds
  /// where `awaitTheEnd`, else half a second: its server had stopped answering, and the user gave the wait up.
  virtual std::optional<bool> wasCommitted(const CommitDoubt&, bool /*awaitTheEnd*/) { return std::nullopt; }
  /// How many runs of a prepared statement the engine plans for their values before it may keep a plan for any
  /// values; 0 where it must be told (`planSetting`). A statement that is planned for its values is then prepared
  /// anew before it would run once more.
  virtual int runsPlannedForTheValues() const { return 0; }

  CommitOutcomes& outcomes() const { return outcomes_; }

  QSqlDatabase sql_;

 private:
  struct ChoosingCount {
    QString table;
    Sql count;
    qint64 answer;
    std::chrono::steady_clock::time_point asked;
  };

  struct Level {
    std::vector<std::function<void()>> undo;
    std::vector<Sql> lasting;
    std::vector<std::function<void()>> committed;
    /// Its own number first, then those of the levels committed into it.
    std::vector<quint64> numbers;
    /// Whether the engine has been told of the level; not until a statement runs in it.
    bool begun = true;
  };

  void ensureUsable();
  /// Opens a new line and sets it up (`connect`); where the engine ends it meanwhile, a few times, then throws.
  void openLine();
  /// Runs a statement without values as it stands.
  void send(const QString& statement);
  /// What is pending, with `statement` after it, as one text; the levels are then begun.
  QString withPending(const QString& statement);
  QSqlQuery& run(const Sql& statement, Plan plan);
  /// Does `work`, and where `may`, and its line to the server turns out to have broken before it (the server was away
  /// meanwhile), opens the line again and does it once more.
  template <typename Work>
  void reopeningOnce(bool may, const Work& work);
  void readOnce(const Sql& select, const std::function<bool(const QSqlQuery&)>& visit, Plan plan);
  /// Whatever the statement does to its table, the counts of that table are asked anew.
  void forgetCountsChangedBy(const QString& statement);
  void choosePlans(Plan plan);
  [[noreturn]] void fail(const QSqlError& error);
  void commitOutermost();
  bool breaksAt(CommitMoment moment);
  /// The engine's answer to whether a doubt's transaction was stored; nothing where it cannot say or the question
  /// fails.
  std::optional<bool> ask(const CommitDoubt& doubt);
  /// After a COMMIT whose answer was lost: whether it was committed, once the engine can be reached again.
  std::optional<bool> settle(const CommitDoubt& doubt);
  /// Leaves the outermost transaction, whose COMMIT had no answer, in doubt, and answers what is thrown of it.
  OutcomeUnknown leftInDoubt(const CommitDoubt& doubt);
  void rollBackStatements(const Level& level);
  /// Opens a level with a number of its own; `begun` as for `Level`.
  void openLevel(bool begun);
  QString savePoint() const;

  struct Prepared {
    std::unique_ptr<QSqlQuery> query;
    int runs = 0;
  };

  std::function<void(const QString&)> listener_;
  std::function<void(const Sql&)> preparedListener_;
  std::unordered_map<QString, Prepared> prepared_;
  std::vector<Level> levels_;
  /// Why the open transaction cannot go on.
  std::optional<DataFacts> failure_;
  /// Whether the last failure was a deadlock or a serialization failure, which the engine settles by giving up one
  /// transaction and which `repeatable` runs again.
  bool conflict_ = false;
  /// While the answer to a COMMIT is awaited.
  bool committing_ = false;
  /// Whether a broken line is opened again for the statement under way (`reopeningOnce`).
  bool reopening_ = false;
  /// While a new line is set up (`openLine`).
  bool connecting_ = false;
  /// Whether the open transaction has changed rows.
  bool wrote_ = false;
  bool outcomeUnknown_ = false;
  /// While the engine is asked about the commits in doubt.
  bool settling_ = false;
  /// Whether each transaction that writes stores its mark (`markCommits`).
  bool marking_ = false;
  /// The marks that the next commit takes away: the last one committed, and those found after a doubt.
  std::vector<qint64> forgotten_;
  /// Until the first mark is committed, it takes away those of any workstation that are older than a year.
  bool ageing_ = true;
  /// What became of the commits: it keeps each doubt as it arises, and the engine is asked about those unsettled
  /// with each new line to it.
  CommitOutcomes& outcomes_;
  /// Of the open transaction.
  QString action_;
  std::function<bool(CommitMoment)> commitFault_;
  /// What the engine was last told; unknown after a rollback, which takes a setting back with everything else.
  std::optional<Plan> plans_;
  /// Where the engine takes several statements at once: the beginnings and ends of levels that it has not yet been
  /// told of. They go together with the next statement, so that a level in which nothing ran costs nothing, and the
  /// end of one goes with the beginning of the next. Each would fail only in a transaction that cannot go on anyway.
  QStringList pending_;
  /// The newest last.
  std::deque<ChoosingCount> choosingCounts_;
};
