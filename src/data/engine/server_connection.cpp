#include <libpq-fe.h>
#include <poll.h>
#include <sys/socket.h>

#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QSqlDriver>
#include <QThread>

#include "core/files.h"
#include "core/held_file.h"
#include "core/paths.h"
#include "core/shop_folders.h"
#include "data/database.h"
#include "data/engine/connection.h"
#include "data/engine/layout.h"
#include "platform/server_certificate.h"

namespace {

/// The root certificate by the path that the login names, which the installer's caller or the settings choose; none
/// where no file stands there.
std::optional<QByteArray> rootCertificateAt(const QString& path, qint64 bound) {
  const std::optional<Folder::Entry> root = chosenFile(path);
  return root ? root->folder.readIfThere(root->name, bound) : std::nullopt;
}

constexpr int connectSeconds = 10;
/// How often a COMMIT that has no answer yet looks again, and the windows are painted.
constexpr int commitLookMs = 100;
/// The size of the sample by which the server judges a search of the full text; the largest that it takes is 10,000.
constexpr int textStatistics = 1000;

/// The characters that pass a test, as a class of the server's regular expressions.
QString characterClass(bool (*test)(char32_t)) {
  const auto written = [](char32_t code) { return QString("\\u%1").arg(uint(code), 4, 16, QChar('0')); };
  QString ranges;
  for (char32_t code = 1; code < 0xffff; ++code) {
    if (!test(code)) continue;
    const char32_t first = code;
    while (test(code + 1)) ++code;
    ranges += written(first) + '-' + written(code);
  }
  return '[' + ranges + ']';
}

/// A PostgreSQL server, through Qt's own driver or ODBC.
class ServerConnection : public Connection {
 public:
  ServerConnection(const ServerLogin& login, CommitOutcomes& outcomes)
      : Connection(login.provider.trimmed().isEmpty() ? "QPSQL" : "QODBC", outcomes), login_(login) {}

  bool isServer() const override { return true; }
  QString place() const override { return serverPlace(login_.database, login_.host, login_.port); }
  bool hasSqlTable(const QString& name) override {
    return readInt({"SELECT COUNT(to_regclass(CAST(? AS TEXT)))", {quotedName(name)}}) > 0;
  }
  QStringList indexNames(const QString& storedName) override {
    QStringList names;
    read({"SELECT indexname FROM pg_indexes WHERE schemaname = current_schema() AND tablename = ?", {storedName}},
         [&](const QSqlQuery& row) { names << row.value(0).toString(); });
    return names;
  }
  QString columnType(FieldType type) const override {
    switch (type) {
      case FieldType::Integer: return "BIGINT NOT NULL DEFAULT 0";
      case FieldType::Logical: return "SMALLINT NOT NULL DEFAULT 0";
      case FieldType::Decimal: return "NUMERIC NOT NULL DEFAULT 0";
      case FieldType::Blob: return "BYTEA NOT NULL DEFAULT ''";
      default: return "TEXT COLLATE \"C\" NOT NULL DEFAULT ''";
    }
  }

  void installFunctions() override {
    const QString trimmed =
        QString(R"(regexp_replace(t, '^%1+|%1+$', '', 'g') COLLATE "und-x-icu")").arg(characterClass([](char32_t code) {
          return QChar::isSpace(code);
        }));
    const QString marks = characterClass([](char32_t code) { return QChar::isMark(code); });
    installFunction("zelto_folded", "upper",
                    "regexp_replace(normalize(upper(" + trimmed + "), NFD), '" + marks + "', '', 'g')");
    // The final sigma, the long s and the micro sign are lower case already, yet each has a twin.
    installFunction("zelto_caseless", "lower",
                    "translate(lower(" + trimmed + R"(), U&'\03c2\017f\00b5', U&'\03c3s\03bc'))");
  }

  void keepTextIndex(const QString& storedName) override {
    const QString table = quotedName(storedName), column = quotedName(DerivedColumn::fullTextName);
    execute("CREATE INDEX IF NOT EXISTS " + quotedName(DerivedColumn::textIndexName(storedName)) + " ON " + table +
            " USING gin (" + column + " gin_trgm_ops)");
    // The server weighs the index against reading the whole table by the share of rows that it expects to hold the
    // text, which it takes from a sample of the column. Its usual sample misjudged a word of every 11th customer of
    // 200,000 by half and read the whole table; a larger one is near the truth on any size of shop.
    const Sql target{"SELECT attstattarget FROM pg_attribute WHERE attrelid = CAST(? AS regclass) AND attname = ?",
                     {table, DerivedColumn::fullTextName}};
    if (readInt(target) == textStatistics) return;
    execute("ALTER TABLE " + table + " ALTER COLUMN " + column + " SET STATISTICS " + QString::number(textStatistics));
    // Statistics of the smaller sample are renewed now; a table without any gets them when the server first looks.
    if (readInt({"SELECT COUNT(*) FROM pg_class WHERE oid = CAST(? AS regclass) AND reltuples > 0", {table}}) > 0)
      execute("ANALYZE " + table + " (" + column + ")");
  }

  /// Makes the database when it cannot be opened, by way of the one that every server has.
  void createIfMissing() {
    if (open()) return sql_.close();
    ServerLogin maintenance = login_;
    maintenance.database = "postgres";
    ServerConnection server(maintenance, outcomes());
    if (!server.open()) return;
    if (server.readInt({"SELECT COUNT(*) FROM pg_database WHERE datname = ?", {login_.database}}) > 0) return;
    server.execute("CREATE DATABASE \"" + QString(login_.database).replace('"', "\"\"") +
                   "\" ENCODING 'UTF8' TEMPLATE template0");
  }

  /// The full-text search needs the extension pg_trgm, which PostgreSQL brings in its contrib modules.
  void requireTrigrams() override {
    if (readInt("SELECT COUNT(*) FROM pg_extension WHERE extname = 'pg_trgm'") > 0) return;
    if (readInt("SELECT COUNT(*) FROM pg_available_extensions WHERE name = 'pg_trgm'") == 0)
      throw DataError({DataFailure::TrigramsMissing, place()});
    try {
      inOneTransaction([&] { execute("CREATE EXTENSION IF NOT EXISTS pg_trgm"); });
    } catch (const DataError& error) {
      throw DataError({DataFailure::TrigramsNotMade, place(), {error.message()}, error.detail()});
    }
  }

 private:
  /// Plain ASCII, which most texts are, takes a much quicker way.
  void installFunction(const QString& name, const QString& asciiCase, const QString& general) {
    execute("CREATE OR REPLACE FUNCTION " + name + "(t TEXT) RETURNS TEXT LANGUAGE SQL IMMUTABLE PARALLEL SAFE AS $$ " +
            "SELECT CASE WHEN octet_length(t) = length(t) THEN " + asciiCase +
            R"((btrim(t, E' \t\n\x0b\f\r') COLLATE "C") ELSE ()" + general + R"() COLLATE "C" END $$)");
  }

  bool open() {
    line_ = QString("yolzelto-%1").arg(QRandomGenerator::system()->generate64(), 16, 16, QChar('0'));
    if (sql_.driverName() == "QPSQL") {
      sql_.setHostName(login_.host);
      sql_.setPort(login_.port);
      sql_.setDatabaseName(login_.database);
      sql_.setConnectOptions(
          QString("connect_timeout=%1;keepalives_idle=30;tcp_user_timeout=30000;application_name=%2;%3")
              .arg(connectSeconds)
              .arg(line_, serverSafetyOptions(login_)));
      return sql_.open(login_.user, login_.password);
    }
    // "Protocol" keeps the driver from rolling back on its own.
    sql_.setDatabaseName(odbcConnectionString(login_) +
                         ";Protocol=7.4-0;ByteaAsLongVarBinary=1;LFConversion=0;CommLog=0;");
    sql_.setConnectOptions(QString("SQL_ATTR_LOGIN_TIMEOUT=%1;SQL_ATTR_ODBC_VERSION=SQL_OV_ODBC3").arg(connectSeconds));
    return sql_.open();
  }

  void connect() override {
    if (!open()) throw DataError(connectionFailure());
    execute(QString("SET lock_timeout = '%1s'").arg(waitSeconds));
    execute("SET client_min_messages = error");
    execute("SET default_transaction_isolation = 'read committed'");
    execute("SET jit = off");
    execute("SET plan_cache_mode = auto");
    // Qt's own driver names the line as it connects.
    if (sql_.driverName() != "QPSQL") execute("SET application_name = '" + line_ + "'");
  }

  /// Qt's own driver keeps a statement prepared under a name of its own, and the server, left to choose, plans the
  /// first five runs of one for their values.
  int runsPlannedForTheValues() const override { return sql_.driverName() == "QPSQL" ? 5 : 0; }

  QString planSetting(Plan plan) const override {
    // Left to itself, the server keeps a plan that has cost no more than those made for the values.
    return plan == Plan::Kept ? "SET plan_cache_mode = auto" : "SET plan_cache_mode = force_custom_plan";
  }

  void startTransaction() override { execute("BEGIN"); }

  /// Through Qt's own driver the program waits for the answer itself, so that a server that has stopped answering
  /// keeps neither the windows nor the user waiting without a word.
  CommitAnswer sendCommit(const QString& action, const QString& before, QSqlError& error) override {
    const QVariant handle = sql_.driver()->handle();
    // The driver names the type by the structure behind it.
    if (qstrcmp(handle.typeName(), "pg_conn*") != 0 && qstrcmp(handle.typeName(), "PGconn*") != 0)
      return Connection::sendCommit(action, before, error);
    PGconn* const line = *static_cast<PGconn* const*>(handle.constData());
    const auto failed = [&](PGresult* result = nullptr) {
      const char* state = result ? PQresultErrorField(result, PG_DIAG_SQLSTATE) : nullptr;
      error = QSqlError("COMMIT", QString::fromUtf8(result ? PQresultErrorMessage(result) : PQerrorMessage(line)),
                        result ? QSqlError::StatementError : QSqlError::ConnectionError, state ? state : "");
      return CommitAnswer::Failed;
    };
    // A line that the server has closed meanwhile says so before anything goes.
    if (pollfd socket{.fd = PQsocket(line), .events = POLLIN, .revents = 0};
        line && ::poll(&socket, 1, 0) > 0 && PQconsumeInput(line) == 0)
      return CommitAnswer::LineGoneBefore;
    // The mark goes with the COMMIT, in one round trip; where it fails, the COMMIT is not run.
    const QByteArray commit = (before.isEmpty() ? QString("COMMIT") : before + "; COMMIT").toUtf8();
    if (PQsendQuery(line, commit.constData()) == 0) return failed();
    QElapsedTimer silent;
    silent.start();
    bool waited = false;
    const auto over = qScopeGuard([&] {
      if (waited) waitOnCommit({.place = place(), .action = action, .over = true});
    });
    std::optional<CommitAnswer> answer;
    for (;;) {
      if (PQconsumeInput(line) == 0) return failed();
      if (PQisBusy(line) != 0) {
        pollfd socket{.fd = PQsocket(line), .events = POLLIN, .revents = 0};
        if (::poll(&socket, 1, commitLookMs) < 0 && errno != EINTR) return failed();
        waited = true;
        if (!waitOnCommit({place(), action, std::chrono::milliseconds(silent.elapsed())})) {
          // The answer may have come while the user was asked.
          if (PQconsumeInput(line) != 0 && PQisBusy(line) == 0) continue;
          // Cut, so that nothing else waits for the server on this line: not even the closing of its statements.
          ::shutdown(PQsocket(line), SHUT_RDWR);
          return CommitAnswer::NotAwaited;
        }
        continue;
      }
      PGresult* const result = PQgetResult(line);
      if (!result) return answer.value_or(CommitAnswer::Committed);
      if (!answer && PQresultStatus(result) != PGRES_COMMAND_OK) answer = failed(result);
      PQclear(result);
    }
  }

  /// Qt's own driver sends a statement without values to the server as it stands.
  bool takesSeveralStatements() const override { return sql_.driverName() == "QPSQL"; }

  /// The two keys of the lock are hashes of the texts, which all workstations get alike from the one server. Two
  /// keys that share a hash only wait for each other.
  void takeKeyLock(const QString& topic, const QString& key) override {
    read(
        {"SELECT pg_advisory_xact_lock(hashtext(?), hashtext(?))", {topic, key}}, [](const QSqlQuery&) {}, Plan::Kept);
  }

  bool tryKeyLock(const QString& topic, const QString& key) override {
    return readInt(
               {"SELECT CASE WHEN pg_try_advisory_xact_lock(hashtext(?), hashtext(?)) THEN 1 ELSE 0 END", {topic, key}},
               Plan::Kept) == 1;
  }

  /// On a line of its own, which runs nothing else and so is never closed for a statement's failure; the server ends
  /// its lock with it.
  std::unique_ptr<Connection> lineHoldingForRun(const QString& topic, const QString& key) override {
    /// Lets its locks go as it is closed, so that the next to look sees them free at once: the server ends a line
    /// that was closed a moment later.
    class RunLine : public ServerConnection {
     public:
      using ServerConnection::ServerConnection;
      ~RunLine() override { tryExecute("SELECT pg_advisory_unlock_all()"); }
    };
    auto line = std::make_unique<RunLine>(login_, outcomes());
    if (line->readInt(
            {"SELECT CASE WHEN pg_try_advisory_lock(hashtext(?), hashtext(?)) THEN 1 ELSE 0 END", {topic, key}}) != 1)
      return nullptr;
    return line;
  }

  std::optional<RunLock> runLockOf(const QString& topic, const QString& key) override {
    std::optional<RunLock> lock;
    // The server lists a lock of two keys by their bits as numbers without sign.
    read({"SELECT COALESCE(host(activity.client_addr), '') FROM pg_locks AS lock LEFT JOIN pg_stat_activity AS "
          "activity ON activity.pid = lock.pid WHERE lock.locktype = 'advisory' AND lock.granted AND "
          "lock.objsubid = 2 AND lock.database = (SELECT oid FROM pg_database WHERE datname = current_database()) "
          "AND lock.classid = CAST(CAST(hashtext(?) AS BIGINT) & 4294967295 AS OID) "
          "AND lock.objid = CAST(CAST(hashtext(?) AS BIGINT) & 4294967295 AS OID)",
          {topic, key}},
         [&](const QSqlQuery& row) { lock = RunLock{row.value(0).toString()}; });
    return lock;
  }

  bool keepsRunLocks() const override { return true; }

  bool isConflict(const QSqlError& error) const override {
    return error.nativeErrorCode() == "40P01" || error.nativeErrorCode() == "40001";
  }

  QString forUpdate() const override { return " FOR UPDATE"; }

  QString lineName() const override { return line_; }

  /// The values are the program's own numbers and dates, written into the text so that the statement can go with the
  /// COMMIT. Marks older than a year, which the end of a run or a kill has left, are taken away with the first; none
  /// that another transaction holds is waited for.
  QString markStatement(qint64 mark, const std::vector<qint64>& forgotten, bool ageing) const override {
    const QDate today = QDate::currentDate();
    const QString insert = QString(R"(INSERT INTO "commit_marks" (_recno, "mark", "made") VALUES )"
                                   R"((nextval(CAST('"_seq_commit_marks"' AS regclass)), %1, '%2'))")
                               .arg(mark)
                               .arg(today.toString(Qt::ISODate));
    QStringList gone;
    if (!forgotten.empty()) gone << R"("mark" IN ()" + listOf(forgotten) + ')';
    if (ageing)
      gone << QString(R"(_recno IN (SELECT _recno FROM "commit_marks" WHERE "made" < '%1' LIMIT 1000 FOR UPDATE )"
                      "SKIP LOCKED)")
                  .arg(today.addYears(-1).toString(Qt::ISODate));
    if (gone.isEmpty()) return insert;
    return R"(WITH forgotten AS (DELETE FROM "commit_marks" WHERE )" + gone.join(" OR ") + ") " + insert;
  }

  static QString listOf(const std::vector<qint64>& marks) {
    QStringList texts;
    for (const qint64 mark : marks) texts << QString::number(mark);
    return texts.join(", ");
  }

  /// The line's process may still hold the transaction open, waiting for a COMMIT that never came, or that is yet to
  /// come: it is ended, and its end awaited, so that nothing commits after the mark was looked for. A line's name is
  /// never given again, also after the server's restart, and its mark is stored by nothing but its transaction.
  std::optional<bool> wasCommitted(const CommitDoubt& doubt, bool awaitTheEnd) override {
    if (doubt.mark == 0) return wasCommittedByNumber(doubt, awaitTheEnd);
    // Half a second is enough for a process that still answers to end; one that has stopped keeps nobody longer.
    const int looks = awaitTheEnd ? 100 : 10;
    const Sql serving{"SELECT COUNT(*) FROM pg_stat_activity WHERE application_name = ?", {doubt.line}};
    for (int look = 0; readInt(serving) > 0; ++look) {
      if (look == looks) return std::nullopt;
      if (look == 0)
        read({"SELECT pg_terminate_backend(pid) FROM pg_stat_activity WHERE application_name = ?", {doubt.line}},
             [](const QSqlQuery&) {});
      QThread::msleep(50);
    }
    return readInt({R"(SELECT COUNT(*) FROM "commit_marks" WHERE "mark" = ?)", {doubt.mark}}) > 0;
  }

  /// A doubt that an older version kept names the transaction by the server's number and its process. The server
  /// gives a number out again when it has lost what was written under it: the number is asked only while the server
  /// has run since well before the doubt, else the doubt stays.
  std::optional<bool> wasCommittedByNumber(const CommitDoubt& doubt, bool awaitTheEnd) {
    constexpr qint64 clocksApart = 3600;
    const qint64 started = readInt("SELECT CAST(EXTRACT(EPOCH FROM pg_postmaster_start_time()) AS BIGINT)");
    if (!doubt.at.isValid() || started > doubt.at.toSecsSinceEpoch() - clocksApart) return std::nullopt;
    const QString number = doubt.line.section(' ', 0, 0), process = doubt.line.section(' ', 1, 1);
    // The server shows the number of a transaction in its processes without the count of wrap-arounds.
    const QString shownNumber = QString::number(number.toULongLong() & 0xffffffffULL);
    const int looks = awaitTheEnd ? 100 : 10;
    for (int look = 0; look < looks; ++look) {
      const QString status =
          readValue({"SELECT pg_xact_status(CAST(? AS xid8))", {number}}, {.type = FieldType::Text}).toText();
      if (status != "in progress") return status.isEmpty() ? std::nullopt : std::optional<bool>(status == "committed");
      if (look == 0)
        read({"SELECT pg_terminate_backend(pid) FROM pg_stat_activity WHERE pid = CAST(? AS INTEGER) AND "
              "CAST(backend_xid AS TEXT) = ?",
              {process, shownNumber}},
             [](const QSqlQuery&) {});
      QThread::msleep(50);
    }
    return std::nullopt;
  }

  /// The server gives each sort and hash 4 MB unless told otherwise; a comparison of every customer with the orders
  /// of a large shop needs some 30 MB in all. Much more makes the planner choose to group without its parallel workers.
  void allowLargeSorts() override { execute("SET LOCAL work_mem = '32MB'"); }

  /// Each table has a sequence of its own, which gives a number to whoever asks and never waits for a transaction.
  static QString sequenceOf(const QString& storedName) { return quotedName("_seq_" + storedName); }

  std::vector<qint64> newRecordNumbers(const QString& storedName, qint64 count) override {
    std::vector<qint64> numbers;
    numbers.reserve(count);
    read(
        {"SELECT nextval(CAST(? AS regclass)) FROM generate_series(1, ?) ORDER BY 1", {sequenceOf(storedName), count}},
        [&](const QSqlQuery& row) { numbers.push_back(row.value(0).toLongLong()); }, Plan::Kept);
    return numbers;
  }

  void keepRecordNumbersAbove(const QString& storedName) override {
    const QString sequence = sequenceOf(storedName);
    execute("CREATE SEQUENCE IF NOT EXISTS " + sequence + " MINVALUE 1");
    // Only ever forward: a number that was given stays given.
    read({"SELECT setval(CAST(? AS regclass), m) FROM (SELECT MAX(_recno) AS m FROM " + quotedName(storedName) +
              ") AS stored, " + sequence + " WHERE m > last_value OR (m = last_value AND NOT is_called)",
          {sequence}},
         [](const QSqlQuery&) {});
  }

  /// On a line of its own, where each statement is its own transaction: the counter's row is held for that statement
  /// only.
  std::optional<qint64> issueKeysApart(const QString& counter, qint64 floor, qint64 count) override {
    try {
      if (!keys_) keys_ = std::make_unique<ServerConnection>(login_, outcomes());
      return keys_->readInt(
          {"INSERT INTO _counters VALUES (?, CAST(? AS BIGINT)) ON CONFLICT (name) DO UPDATE SET "
           "value = GREATEST(_counters.value + ?, excluded.value) RETURNING value",
           {counter, floor + count, count}});
    } catch (const DataError&) {
      // The counters are not there yet for others to see, while the shop is being made.
      keys_.reset();
      return std::nullopt;
    }
  }

  Sql recordNumberTerm(const QString& storedName) const override {
    return {"nextval(CAST(? AS regclass))", {sequenceOf(storedName)}};
  }

  DataFacts explain(const QSqlError& error) const override {
    // A failure that the program knows is told in its own words; the engine's go into the log (DataError::detail).
    const QString said = error.databaseText();
    // A unique key's index is named "_u_" table "__" and its fields, each after "__".
    static const QRegularExpression unique("\"_u_([^\"]+)\"");
    if (const auto found = unique.match(said); error.nativeErrorCode() == "23505" && found.hasMatch()) {
      const QStringList parts = found.captured(1).split("__");
      return {DataFailure::Duplicate, place(), {parts.value(0), parts.mid(1).join(", ")}, said};
    }
    return {problem(error.nativeErrorCode()), place(), {}, said};
  }

  /// Why a connection failed: the driver and the server say it in English. A cause that the program does not know
  /// goes to the data log in their words.
  DataFacts connectionFailure() const {
    const QString said = sql_.lastError().databaseText().simplified() + ' ' + sql_.lastError().driverText();
    const auto says = [&](std::initializer_list<const char*> words) {
      return std::ranges::any_of(words, [&](const char* word) { return said.contains(word, Qt::CaseInsensitive); });
    };
    const auto refusal = [&] {
      if (says({"can't open lib", "data source name not found"})) return LoginRefusal::NoOdbcDriver;
      if (says({"does not support SSL"})) return LoginRefusal::NoTls;
      if (says({"certificate verify failed", "does not match host name"})) return LoginRefusal::UnverifiedCertificate;
      if (says({"channel binding"})) return LoginRefusal::NoChannelBinding;
      if (says({"password authentication failed"})) return LoginRefusal::PasswordRefused;
      if (says({"no password supplied"})) return LoginRefusal::NoPassword;
      if (says({"role \""}) && says({"does not exist"})) return LoginRefusal::NoSuchUser;
      if (says({"does not exist"})) return LoginRefusal::NoSuchDatabase;
      if (says({"pg_hba.conf"})) return LoginRefusal::NotAdmitted;
      if (says({"connection refused"})) return LoginRefusal::PortClosed;
      if (says({"could not translate host name", "name or service not known", "unknown host", "could not resolve"}))
        return LoginRefusal::UnknownHost;
      if (says({"timeout expired", "timed out"})) return LoginRefusal::NoAnswer;
      if (says({"too many", "connection slots"})) return LoginRefusal::NoMoreLines;
      if (says({"starting up", "shutting down", "in recovery"})) return LoginRefusal::StartingOrStopping;
      return LoginRefusal::Unknown;
    }();
    if (refusal == LoginRefusal::Unknown) logDataNotice(wordedFailure({DataFailure::LoginFailed, place(), {}, said}));
    DataFacts facts{
        .failure = DataFailure::Unreachable,
        .place = place(),
        .names = {login_.host, QString::number(login_.port), login_.user, login_.provider, login_.rootCertificate},
        .said = said.trimmed(),
        .refusal = refusal};
    if (refusal == LoginRefusal::UnverifiedCertificate) tellOutOfTime(facts);
    return facts;
  }

  /// A certificate that the root vouches for, but whose time is past (a trial server's, after its 30 days) or still to
  /// come, is told as that, with its date, rather than as another's.
  void tellOutOfTime(DataFacts& facts) const {
    if (login_.check != ServerCheck::Certificate) return;
    const std::optional<QByteArray> root = rootCertificateAt(login_.rootCertificate, 1 << 20);
    if (!root) return;
    const auto presented = platform::outOfTimeCertificate(login_.host, login_.port, *root);
    if (!presented) return;
    facts.refusal = LoginRefusal::OutOfTimeCertificate;
    facts.names << (presented->expired() ? presented->validUntil : presented->validFrom).toString(Qt::ISODate)
                << (presented->expired() ? "expired" : "early");
  }

  static DataFailure problem(const QString& state) {
    if (state == "55P03") return DataFailure::Busy;
    if (state == "40P01" || state == "40001") return DataFailure::Conflict;
    if (state == "53100") return DataFailure::ServerDiskFull;
    if (state == "25006" || state == "42501") return DataFailure::ServerReadOnly;
    if (state == "XX001" || state == "XX002") return DataFailure::Damaged;
    return DataFailure::Unknown;
  }

  ServerLogin login_;
  /// `lineName`, new with each connection.
  QString line_;
  std::unique_ptr<ServerConnection> keys_;
};

}  // namespace

namespace {

/// The driver takes braces around the password alone, so any other part must be harmless as it stands.
QString odbcValue(const QString& text) {
  static const QRegularExpression special("[;{}]");
  if (text.contains(special)) throw DataError({DataFailure::OptionCharacter, {}, {text}});
  return text;
}

/// The settings of the server's client library for the login's check, with their values as its connection strings
/// quote them.
QList<std::pair<QString, QString>> safetySettings(const ServerLogin& login) {
  switch (login.check) {
    case ServerCheck::Certificate: {
      // The client library reads the root only by a path: it is given the bytes that the folder read, as a file of
      // the system's own, so that no link, FIFO or second name put in the file's place since reaches it.
      const std::optional<QByteArray> root = rootCertificateAt(login.rootCertificate, FileBound::settings);
      if (!root) throw DataError({DataFailure::RootCertificateMissing, {}, {login.host, login.rootCertificate}});
      return {{"sslmode", "verify-full"}, {"sslrootcert", '\'' + pathOfHeldBytes(*root) + '\''}};
    }
    case ServerCheck::ChannelBinding: return {{"sslmode", "require"}, {"channel_binding", "require"}};
    case ServerCheck::None: return {{"sslmode", "prefer"}};
  }
  return {};
}

}  // namespace

QString serverSafetyOptions(const ServerLogin& login) {
  QStringList options;
  for (const auto& [key, value] : safetySettings(login)) options << key + '=' + value;
  return options.join(';');
}

QString odbcConnectionString(const ServerLogin& login) {
  const QString driver = login.provider.trimmed().remove('{').remove('}');
  // The driver takes the mode of TLS as its own setting, and hands the rest to the server's client library.
  QString mode;
  QStringList more;
  for (const auto& [key, value] : safetySettings(login)) {
    if (key == "sslmode")
      mode = value;
    else
      more << key + '=' + value;
  }
  return "Driver={" + driver + "};Server=" + odbcValue(login.host) + ";Port=" + QString::number(login.port) +
         ";Database=" + odbcValue(login.database) + ";Uid=" + odbcValue(login.user) + ";Pwd={" +
         QString(login.password).replace('}', "}}") + "};SSLmode=" + mode +
         (more.isEmpty() ? QString() : ";pqopt={" + more.join(' ') + '}');
}

std::unique_ptr<Connection> Connection::toServer(const ServerLogin& login, Create create, CommitOutcomes& outcomes) {
  auto connection = std::make_unique<ServerConnection>(login, outcomes);
  if (create == Create::Yes) connection->createIfMissing();
  return connection;
}
