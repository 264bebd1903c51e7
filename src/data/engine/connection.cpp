#include "data/engine/connection.h"

#include <QRandomGenerator>
#include <atomic>

#include "core/clock.h"

namespace {

constexpr size_t maxPreparedStatements = 600;
constexpr qint64 maxKeptResultRows = 1000;
/// Long enough for the windows of one action to share the counts, short enough for others' changes to count soon.
constexpr std::chrono::seconds choosingCountLife{5};
constexpr size_t maxChoosingCounts = 100;
/// The numbers of the transactions and save points of all connections of the process, so that a row held through one
/// is never taken for one held through another.
std::atomic<quint64> lastTransaction{0};

/// See `Connection::listenToEveryStatement`. Never destroyed: a connection may still be at work while the process ends.
std::function<void(const Sql&, bool)>& everyStatement() {
  static auto* const listener = new std::function<void(const Sql&, bool)>;
  return *listener;
}

/// A table's name as statements write it, quoted or not, and with its schema or not, in one form.
QString bareName(QString name) {
  name.remove('"');
  if (name.startsWith("main.", Qt::CaseInsensitive)) name.remove(0, 5);
  return name.toLower();
}

/// The table that a statement changes; empty when it does not say so at its start.
QString changedTable(const QString& statement) {
  static const QRegularExpression target(R"(^\s*(?:UPDATE|INSERT\s+INTO|DELETE\s+FROM)\s+((?:\w+\.)?("[^"]+"|\w+)))",
                                         QRegularExpression::CaseInsensitiveOption);
  return bareName(target.match(statement).captured(1));
}

/// Thrown past the statement whose line had broken before it, where it may open the line again and go on.
struct LineBroken {};

/// Thrown while a new line is set up and the engine has ended it meanwhile, with what the engine said of it.
struct LineGone {
  QString said;
};

/// How often a new line is opened in all where the engine ends each one while it is set up: a server that lets the
/// login in and then ends the line at once would otherwise be connected to for ever.
constexpr int lineTries = 3;

QString newConnectionName() {
  static int count = 0;
  return QString("zelto%1").arg(++count);
}

}  // namespace

Connection::Connection(const QString& driver, CommitOutcomes& outcomes)
    : sql_(QSqlDatabase::addDatabase(driver, newConnectionName())), outcomes_(outcomes) {}

Connection::~Connection() {
  disconnect();
  const QString name = sql_.connectionName();
  sql_ = {};
  QSqlDatabase::removeDatabase(name);
}

void Connection::disconnect() {
  prepared_.clear();
  plans_.reset();
  pending_.clear();
  sql_.close();
}

void Connection::ensureUsable() {
  if (failure_) throw DataError(*failure_);
  // Whatever the window does while it waits for the answer to a COMMIT waits as well.
  if (committing_) throw DataError(outcomes_.told(CommitEnd::StillCommitting, place(), action_));
  if (sql_.isOpen()) return;
  // The line that is being set up is gone already.
  if (connecting_) throw LineGone{sql_.lastError().databaseText()};
  openLine();
  if (!settling_ && outcomes_.anyUnsettled())
    outcomes_.settle(place(), [this](const CommitDoubt& doubt) { return ask(doubt); });
}

void Connection::openLine() {
  for (int tries = 1;; ++tries) {
    try {
      const QScopedValueRollback connecting(connecting_, true);
      // The statement under way is run again by the loop, not by its own way of opening a broken line again.
      const QScopedValueRollback reopening(reopening_, false);
      connect();
      if (sql_.isOpen()) return;
      throw LineGone{sql_.lastError().databaseText()};
    } catch (const LineGone& gone) {
      disconnect();
      if (tries == lineTries) throw DataError({DataFailure::LineBroken, place(), {}, gone.said});
    }
  }
}

bool Connection::tryExecute(const QString& statement) { return sql_.isOpen() && QSqlQuery(sql_).exec(statement); }

void Connection::fail(const QSqlError& error) {
  DataFacts facts = explain(error);
  facts.said = error.databaseText();
  conflict_ = isConflict(error);
  plans_.reset();
  // A failed transaction answers nothing but a rollback.
  if (isServer() && !tryExecute(inTransaction() ? "ROLLBACK TO " + savePoint() : "ROLLBACK")) {
    disconnect();
    if (connecting_) throw LineGone{error.databaseText()};
    if (reopening_) throw LineBroken{};
    // Outside a transaction, a read may follow an action already stored, which nobody is to enter again.
    facts = {inTransaction() ? DataFailure::LineBrokenMidAction : DataFailure::LineBroken,
             place(),
             {},
             error.databaseText()};
  }
  if (inTransaction()) failure_ = facts;
  throw DataError(facts);
}

void Connection::choosePlans(Plan plan) {
  if (plans_ == plan) return;
  // A setting that fails does so in a transaction that cannot go on, or changes nothing but plans.
  if (const QString setting = planSetting(plan); !setting.isEmpty()) send(withPending(setting));
  plans_ = plan;
}

QSqlQuery& Connection::run(const Sql& statement, Plan plan) {
  ensureUsable();
  const int planned = runsPlannedForTheValues();
  // A statement without values has one plan anyway.
  if (!statement.values.empty() && planned == 0) choosePlans(plan);
  if (!pending_.isEmpty()) send(withPending({}));
  auto known = prepared_.find(statement.text);
  if (known != prepared_.end() && plan == Plan::ForTheValues && planned > 0 && known->second.runs >= planned) {
    prepared_.erase(known);
    known = prepared_.end();
  }
  if (known == prepared_.end()) {
    if (prepared_.size() >= maxPreparedStatements) prepared_.clear();
    auto query = std::make_unique<QSqlQuery>(sql_);
    query->setForwardOnly(sql_.driverName() != "QPSQL");
    query->setNumericalPrecisionPolicy(isServer() ? QSql::HighPrecision : QSql::LowPrecisionDouble);
    if (!query->prepare(statement.text)) {
      const QSqlError error = query->lastError();
      query.reset();
      fail(error);
    }
    known = prepared_.emplace(statement.text, Prepared{std::move(query)}).first;
  }
  ++known->second.runs;
  QSqlQuery& query = *known->second.query;
  int position = 0;
  for (const Value& value : statement.values) query.bindValue(position++, toStorage(value, isServer()));
  if (listener_) listener_(statement.text);
  if (preparedListener_) preparedListener_(statement);
  if (const auto& every = everyStatement()) every(statement, isServer());
  if (query.exec()) return query;
  const QSqlError error = query.lastError();
  prepared_.erase(known);
  fail(error);
}

template <typename Work>
void Connection::reopeningOnce(bool may, const Work& work) {
  if (may && isServer() && !reopening_) {
    try {
      const QScopedValueRollback reopening(reopening_, true);
      return work();
    } catch (const LineBroken&) {
      // The server went away and came back since the line was last used, or is away still: the next try tells.
    }
  }
  work();
}

void Connection::read(const Sql& select, const std::function<void(const QSqlQuery&)>& visit, Plan plan) {
  readWhile(
      select,
      [&](const QSqlQuery& row) {
        visit(row);
        return true;
      },
      plan);
}

void Connection::readWhile(const Sql& select, const std::function<bool(const QSqlQuery&)>& visit, Plan plan) {
  // Outside a transaction nothing is at stake in a read.
  reopeningOnce(!inTransaction(), [&] { readOnce(select, visit, plan); });
}

void Connection::readOnce(const Sql& select, const std::function<bool(const QSqlQuery&)>& visit, Plan plan) {
  QSqlQuery& query = run(select, plan);
  QSqlError error;
  qint64 rows = 0;
  {
    // An unfinished statement would keep other workstations from writing.
    const auto finish = qScopeGuard([&] { query.finish(); });
    for (; query.next(); ++rows) {
      // A row that was seen is not seen twice.
      reopening_ = false;
      if (!visit(query)) break;
    }
    error = query.lastError();
  }
  if (error.isValid()) fail(error);
  // The server's driver holds the whole result of a prepared statement until the statement runs again. One that has
  // read many rows is not kept, so that they go now and not with the next change of the cache.
  if (isServer() && rows > maxKeptResultRows) prepared_.erase(select.text);
}

Value Connection::readValue(const Sql& select, const FieldInfo& field, Plan plan) {
  Value value = Value::emptyOf(field.type);
  read(
      select, [&](const QSqlQuery& row) { value = fromStorage(row.value(0), field); }, plan);
  return value;
}

qint64 Connection::readInt(const Sql& select, Plan plan) {
  return readValue(select, {.type = FieldType::Integer}, plan).toInt();
}

qint64 Connection::readChoosingCount(const Sql& count, const QString& table) {
  const auto now = std::chrono::steady_clock::now();
  while (!choosingCounts_.empty() && now - choosingCounts_.front().asked > choosingCountLife)
    choosingCounts_.pop_front();
  const auto known = std::ranges::find_if(choosingCounts_, [&](const ChoosingCount& asked) {
    return asked.count.text == count.text && asked.count.values == count.values;
  });
  if (known != choosingCounts_.end()) return known->answer;
  const qint64 answer = readInt(count);
  if (choosingCounts_.size() >= maxChoosingCounts) choosingCounts_.pop_front();
  choosingCounts_.push_back({bareName(table), count, answer, now});
  return answer;
}

void Connection::forgetCountsChangedBy(const QString& statement) {
  if (choosingCounts_.empty()) return;
  const QString table = changedTable(statement);
  std::erase_if(choosingCounts_, [&](const ChoosingCount& asked) { return table.isEmpty() || asked.table == table; });
}

qint64 Connection::write(const Sql& statement, Plan plan) {
  forgetCountsChangedBy(statement.text);
  qint64 rows = 0;
  const auto work = [&] {
    // Within the transaction that a lone write begins, so that a COMMIT whose answer is lost is settled too.
    wrote_ = true;
    QSqlQuery& query = run(statement, plan);
    rows = std::max(query.numRowsAffected(), 0);
    query.finish();
  };
  inTransaction() ? work() : repeatable(work);
  return rows;
}

qint64 Connection::writeAnswering(const Sql& statement, Plan plan) {
  if (!inTransaction()) throw DataError({DataFailure::AnsweringWriteOutsideTransaction});
  forgetCountsChangedBy(statement.text);
  wrote_ = true;
  return readInt(statement, plan);
}

void Connection::execute(const QString& statement) {
  ensureUsable();
  // Apart, so that the engine tells how the statement went.
  if (!pending_.isEmpty()) send(withPending({}));
  if (const auto& every = everyStatement()) every(Sql(statement), isServer());
  send(statement);
}

QString Connection::withPending(const QString& statement) {
  for (Level& level : levels_) level.begun = true;
  if (!statement.isEmpty()) pending_ << statement;
  return std::exchange(pending_, {}).join("; ");
}

void Connection::send(const QString& statement) {
  // Nothing of a transaction has reached the engine before its beginning.
  reopeningOnce(statement.startsWith("BEGIN"), [&] {
    ensureUsable();
    if (listener_) listener_(statement);
    const QSqlError error = [&] {
      QSqlQuery query(sql_);
      return query.exec(statement) ? QSqlError() : query.lastError();
    }();
    if (error.isValid()) fail(error);
  });
}

void Connection::listenToEveryStatement(std::function<void(const Sql&, bool)> listener) {
  everyStatement() = std::move(listener);
}

QString Connection::savePoint() const { return "level" + QString::number(levels_.size()); }

void Connection::begin() {
  if (!inTransaction()) {
    wrote_ = false;
    action_.clear();
  }
  const QString savePoint = "SAVEPOINT level" + QString::number(levels_.size() + 1);
  if (!takesSeveralStatements()) {
    if (!inTransaction()) startTransaction();
    execute(savePoint);
    return openLevel(true);
  }
  ensureUsable();
  if (!inTransaction()) pending_ = QStringList{"BEGIN"};
  pending_ << savePoint;
  openLevel(false);
}

void Connection::openLevel(bool begun) {
  Level& level = levels_.emplace_back();
  level.numbers = {++lastTransaction};
  level.begun = begun;
}

bool Connection::holds(quint64 number) const {
  return number != 0 && std::ranges::any_of(levels_, [&](const Level& level) {
           return std::ranges::find(level.numbers, number) != level.numbers.end();
         });
}

std::vector<std::function<void()>> Connection::commit() {
  const bool outermost = levels_.size() == 1;
  if (!levels_.back().begun) {
    // Nothing ran in it.
    pending_.removeAll("SAVEPOINT " + savePoint());
    if (outermost) pending_.clear();
  } else if (outermost) {
    // The end of the transaction releases every save point.
    pending_.clear();
    commitOutermost();
  } else if (takesSeveralStatements()) {
    // A level that cannot go on ends with its failure, as a statement would.
    ensureUsable();
    // It releases those within it.
    pending_.removeAll("RELEASE level" + QString::number(levels_.size() + 1));
    pending_ << "RELEASE " + savePoint();
  } else {
    execute("RELEASE " + savePoint());
  }
  Level done = std::move(levels_.back());
  levels_.pop_back();
  if (!inTransaction()) return std::move(done.committed);
  std::ranges::move(done.undo, std::back_inserter(levels_.back().undo));
  std::ranges::move(done.lasting, std::back_inserter(levels_.back().lasting));
  std::ranges::move(done.committed, std::back_inserter(levels_.back().committed));
  // What it held, the level around it holds now.
  std::ranges::move(done.numbers, std::back_inserter(levels_.back().numbers));
  return {};
}

bool Connection::breaksAt(CommitMoment moment) { return commitFault_ && commitFault_(moment); }

void Connection::commitOutermost() {
  ensureUsable();
  // Without a change nothing hangs on the outcome, and where the shop's tables are not there yet, opening it again
  // makes them again.
  CommitDoubt doubt{.line = wrote_ && marking_ ? lineName() : QString(), .at = now(), .action = action_};
  QString mark;
  if (!doubt.line.isEmpty()) {
    doubt.mark = qint64(QRandomGenerator::system()->generate64() >> 1) + 1;
    mark = markStatement(doubt.mark, forgotten_, ageing_);
  }
  const QString& action = doubt.action;
  if (breaksAt(CommitMoment::Sending)) disconnect();
  // Where it cannot go with the COMMIT, the mark goes just before it, and a line broken meanwhile is told as broken.
  if (!mark.isEmpty() && !takesSeveralStatements()) execute(std::exchange(mark, {}));
  if (listener_) listener_("COMMIT");
  QSqlError error;
  const CommitAnswer answer = [&] {
    const QScopedValueRollback committing(committing_, true);
    return sendCommit(action, mark, error);
  }();
  if (answer == CommitAnswer::LineGoneBefore) {
    disconnect();
    throw DataError(outcomes_.told(CommitEnd::LineGoneBefore, place(), action), {DataFailure::LineBroken, place()});
  }
  bool done = answer == CommitAnswer::Committed;
  if (answer == CommitAnswer::NotAwaited) {
    plans_.reset();
    disconnect();
    if (doubt.mark == 0)
      throw DataError(outcomes_.told(CommitEnd::NothingStored, place(), action), {DataFailure::LineBroken, place()});
    // Asking a server that does not answer would only keep the user waiting again.
    doubt.silent = true;
    throw leftInDoubt(doubt);
  }
  if (done && breaksAt(CommitMoment::Answering)) {
    disconnect();
    done = false;
  }
  if (done) {
    // The earlier marks went with it.
    if (doubt.mark != 0) {
      forgotten_ = {doubt.mark};
      ageing_ = false;
    }
    if (breaksAt(CommitMoment::Answered)) disconnect();
    return;
  }
  if (!isServer()) {
    // The container answers from its file: a COMMIT that failed is rolled back there, or by the next to open it.
    try {
      fail(error);
    } catch (const DataError& failed) {
      const DataFacts why = failed.facts().value_or(DataFacts{.place = place(), .said = failed.detail()});
      throw DataError(outcomes_.told(CommitEnd::NothingStored, place(), action, why), why);
    }
  }
  plans_.reset();
  if (tryExecute("ROLLBACK")) {
    // The server has answered, and a COMMIT that it refuses ends the transaction.
    conflict_ = isConflict(error);
    DataFacts why = explain(error);
    why.said = error.databaseText();
    throw DataError(outcomes_.told(CommitEnd::NothingStored, place(), action, why), why);
  }
  disconnect();
  const std::optional<bool> committed = doubt.mark == 0 ? false : settle(doubt);
  if (committed == true) return logDataNotice(outcomes_.told(CommitEnd::StoredAfterAll, place(), action));
  if (committed == false)
    throw DataError(outcomes_.told(CommitEnd::NothingStoredAfterAll, place(), action),
                    {DataFailure::LineBroken, place()});
  throw leftInDoubt(doubt);
}

OutcomeUnknown Connection::leftInDoubt(const CommitDoubt& doubt) {
  outcomeUnknown_ = true;
  return {outcomes_.leftInDoubt(doubt, place()), doubt.action};
}

Connection::CommitAnswer Connection::sendCommit(const QString&, const QString& before, QSqlError& error) {
  QSqlQuery query(sql_);
  if ((before.isEmpty() || query.exec(before)) && query.exec("COMMIT")) return CommitAnswer::Committed;
  error = query.lastError();
  return CommitAnswer::Failed;
}

std::optional<bool> Connection::ask(const CommitDoubt& doubt) {
  const QScopedValueRollback settling(settling_, true);
  try {
    const std::optional<bool> committed = wasCommitted(doubt, !doubt.silent);
    if (committed == true && doubt.mark != 0) forgotten_.push_back(doubt.mark);
    return committed;
  } catch (const DataError&) {
    // Asked again with the next line; the workstation goes on meanwhile.
    return std::nullopt;
  }
}

std::optional<bool> Connection::settle(const CommitDoubt& doubt) {
  try {
    ensureUsable();
  } catch (const DataError&) {
    disconnect();
    return std::nullopt;
  }
  return ask(doubt);
}

void Connection::settleDoubts() {
  if (!outcomes_.anyUnsettled() || inTransaction()) return;
  try {
    // A new line asks by itself.
    const bool open = sql_.isOpen();
    ensureUsable();
    if (open) outcomes_.settle(place(), [this](const CommitDoubt& doubt) { return ask(doubt); });
  } catch (const DataError&) {
    // Asked again with the next line.
    disconnect();
  }
}

void Connection::runCommitted(const std::vector<std::function<void()>>& works) {
  std::exception_ptr failure;
  for (const auto& work : works) {
    try {
      work();
    } catch (...) {
      if (!failure) failure = std::current_exception();
    }
  }
  if (failure) std::rethrow_exception(failure);
}

void Connection::rollBackStatements(const Level& level) {
  const bool outermost = levels_.size() == 1;
  if (!level.begun) {
    // Nothing ran in it; a failure can only have come before it.
    pending_.removeAll("SAVEPOINT " + savePoint());
    if (outermost) {
      pending_.clear();
      failure_.reset();
    }
    return;
  }
  plans_.reset();
  // What is pending ends within the level, which the rollback ends as well.
  pending_.clear();
  if (!outermost || !level.lasting.empty()) {
    try {
      if (!sql_.isOpen()) throw DataError(failure_.value_or(DataFacts{DataFailure::LineBroken, place()}));
      failure_.reset();
      execute("ROLLBACK TO " + savePoint());
      for (const Sql& statement : level.lasting) write(statement);
      return execute(outermost ? "COMMIT" : "RELEASE " + savePoint());
    } catch (const DataError&) {
      // The engine has given up the whole transaction; `failure_` tells the outer levels.
    }
  }
  if (!outermost) return;
  if (!tryExecute("ROLLBACK") && isServer()) disconnect();
  failure_.reset();
}

void Connection::rollback() noexcept {
  Level level = std::move(levels_.back());
  rollBackStatements(level);
  levels_.pop_back();
  if (inTransaction()) std::ranges::move(level.lasting, std::back_inserter(levels_.back().lasting));
  for (auto undo = level.undo.rbegin(); undo != level.undo.rend(); ++undo) (*undo)();
  if (!inTransaction()) outcomeUnknown_ = false;
}

void Connection::inOneTransaction(const std::function<void()>& work) { inTransaction() ? work() : allOrNothing(work); }

void Connection::repeatable(const std::function<void()>& work) {
  for (int run = 1;; ++run) {
    try {
      conflict_ = false;
      return allOrNothing(work);
    } catch (const DataError&) {
      if (!conflict_ || run == runs || inTransaction()) throw;
    }
  }
}

void Connection::lockKey(const QString& topic, const QString& key) {
  if (!inTransaction()) throw DataError({DataFailure::LockOutsideTransaction});
  takeKeyLock(topic, key);
}

bool Connection::beginAtOnce(const QString& topic, const QString& key) {
  if (inTransaction() || takesSeveralStatements()) {
    begin();
  } else {
    if (!startTransactionAtOnce()) return false;
    wrote_ = false;
    action_.clear();
    execute("SAVEPOINT level1");
    openLevel(true);
  }
  if (tryKeyLock(topic, key)) return true;
  rollback();
  return false;
}

void Connection::allOrNothing(const std::function<void()>& work) {
  begin();
  auto undo = qScopeGuard([&] { rollback(); });
  work();
  const auto committed = commit();
  undo.dismiss();
  runCommitted(committed);
}

void Connection::onRollback(std::function<void()> undo) {
  if (inTransaction()) levels_.back().undo.push_back(std::move(undo));
}

void Connection::onCommit(std::function<void()> work) {
  if (inTransaction())
    levels_.back().committed.push_back(std::move(work));
  else
    work();
}

void Connection::writeForGood(const Sql& statement) {
  write(statement);
  if (inTransaction()) levels_.back().lasting.push_back(statement);
}
