#include <sqlite3.h>

#include <cstring>
#include <mutex>
#include <numeric>

#include <QElapsedTimer>
#include <QSqlDriver>
#include <QThread>

#include "core/files.h"
#include "core/paths.h"
#include "core/shop_folders.h"
#include "core/text.h"
#include "data/engine/connection.h"
#include "data/engine/layout.h"

namespace {

QString caseless(QStringView text) { return text.trimmed().toString().toCaseFolded(); }

template <QString (*convert)(QStringView)>
void textFunction(sqlite3_context* context, int, sqlite3_value** arguments) {
  const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(arguments[0]));
  const QByteArray result = convert(QString::fromUtf8(text, sqlite3_value_bytes(arguments[0]))).toUtf8();
  sqlite3_result_text(context, result.constData(), int(result.size()), SQLITE_TRANSIENT);
}

/// The name of the engine's way to the system's files that takes a path as it stands. The system's own way first puts
/// where the links of a path lead in their places, so a path into a held folder (`HeldFile`) would lead by the
/// folder's names again, whatever stands there by then. Both open every file, the journal too, without following a
/// link in its place.
const char* const pathAsItStands = "zelto_as_it_stands";

/// Registers it once, as a copy of the system's own way with only the full path changed.
void registerPathAsItStands() {
  static std::once_flag once;
  std::call_once(once, [] {
    static sqlite3_vfs own = *sqlite3_vfs_find(nullptr);
    static sqlite3_vfs* const system = sqlite3_vfs_find(nullptr);
    own.zName = pathAsItStands;
    own.xFullPathname = [](sqlite3_vfs*, const char* path, int size, char* full) {
      if (path[0] != '/') return system->xFullPathname(system, path, size, full);
      const size_t length = std::strlen(path);
      if (length >= size_t(size)) return SQLITE_CANTOPEN;
      std::memcpy(full, path, length + 1);
      return SQLITE_OK;
    };
    sqlite3_vfs_register(&own, 0);
  });
}

/// A SQLite file. It keeps the rollback journal, since the write-ahead log does not work in a shared folder.
class ContainerConnection : public Connection {
 public:
  ContainerConnection(std::unique_ptr<HeldFile> held, bool durable, CommitOutcomes& outcomes)
      : Connection("QSQLITE", outcomes), held_(std::move(held)), durable_(durable) {}
  // The engine's files are closed before their folder is let go.
  ~ContainerConnection() override { disconnect(); }

  bool isServer() const override { return false; }
  QString place() const override { return QDir::toNativeSeparators(held_->path()); }
  bool hasSqlTable(const QString& name) override {
    return readInt({"SELECT COUNT(*) FROM sqlite_master WHERE type = 'table' AND name = ?", {name}}) > 0;
  }
  QStringList indexNames(const QString& storedName) override {
    QStringList names;
    read({"SELECT name FROM sqlite_master WHERE type = 'index' AND tbl_name = ?", {storedName}},
         [&](const QSqlQuery& row) { names << row.value(0).toString(); });
    return names;
  }
  QString columnType(FieldType type) const override {
    switch (type) {
      case FieldType::Integer:
      case FieldType::Logical: return "INTEGER NOT NULL DEFAULT 0";
      case FieldType::Decimal: return "REAL NOT NULL DEFAULT 0";
      case FieldType::Blob: return "BLOB NOT NULL DEFAULT x''";
      default: return "TEXT NOT NULL DEFAULT ''";
    }
  }

  void keepTextIndex(const QString& storedName) override {
    const QString indexName = DerivedColumn::textIndexName(storedName);
    if (hasSqlTable(indexName)) return;
    const QString index = quotedName(indexName), table = quotedName(storedName);
    const QString column = DerivedColumn::fullTextName;
    // The index holds no copy of the texts: it reads them from the table.
    execute("CREATE VIRTUAL TABLE " + index + " USING fts5(" + column + ", content='" + storedName +
            "', content_rowid='_recno', tokenize='trigram')");
    execute("INSERT INTO " + index + " (" + index + ") VALUES ('rebuild')");
    const QString added = "INSERT INTO " + index + " (rowid, " + column + ") VALUES (new._recno, new." + column + ");";
    const QString removed = "INSERT INTO " + index + " (" + index + ", rowid, " + column +
                            ") VALUES ('delete', old._recno, old." + column + ");";
    const auto trigger = [&](const QString& name, const QString& event, const QString& actions) {
      execute("CREATE TRIGGER " + quotedName(indexName + '_' + name) + " AFTER " + event + " ON " + table + " BEGIN " +
              actions + " END");
    };
    trigger("insert", "INSERT", added);
    trigger("update", "UPDATE OF " + column, removed + ' ' + added);
    trigger("delete", "DELETE", removed);
  }

 private:
  void connect() override {
    if (held_->byHandle()) {
      registerPathAsItStands();
      QString path = held_->held();
      sql_.setDatabaseName("file:" + path.replace('%', "%25").replace('?', "%3f").replace('#', "%23") +
                           "?vfs=" + pathAsItStands);
      sql_.setConnectOptions("QSQLITE_OPEN_URI");
    } else {
      // Where the system has no handles to hold a folder by, its way was looked at.
      sql_.setDatabaseName(held_->held());
    }
    if (!sql_.open()) throw DataError({DataFailure::CannotOpen, place(), {}, sql_.lastError().databaseText()});
    auto* handle = *static_cast<sqlite3* const*>(sql_.driver()->handle().constData());
    sqlite3_busy_handler(handle, &ContainerConnection::whileBusy, this);
    // Else a quoted name that is no column would pass as a text.
    sqlite3_db_config(handle, SQLITE_DBCONFIG_DQS_DML, 0, nullptr);
    constexpr int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
    sqlite3_create_function(handle, "zelto_folded", 1, flags, nullptr, textFunction<folded>, nullptr, nullptr);
    sqlite3_create_function(handle, "zelto_caseless", 1, flags, nullptr, textFunction<caseless>, nullptr, nullptr);
    execute(durable_ ? "PRAGMA synchronous = FULL" : "PRAGMA synchronous = OFF");
    // One writer at a time, and the others read on until it commits. A large write's changes therefore stay in
    // memory: spilled into the file before the commit, they would take the exclusive lock at once, and every reader
    // would wait for the rest of the write.
    execute("PRAGMA cache_spill = OFF");
  }

  /// The only writer until it ends, so that what it has read stays true.
  void startTransaction() override { execute("BEGIN IMMEDIATE"); }

  bool startTransactionAtOnce() override {
    waits_ = false;
    const bool began = tryExecute("BEGIN IMMEDIATE");
    waits_ = true;
    return began;
  }

  /// Asked each time the file is locked by another workstation: waits a little and tries again, for at most
  /// `waitSeconds`. The naps stay short, since a reader that slept long would go on sleeping after a writer's commit
  /// had ended, and a write's commit is the only time that readers wait.
  static int whileBusy(void* self, int attempt) {
    auto& connection = *static_cast<ContainerConnection*>(self);
    if (attempt == 0) connection.busy_.start();
    if (!connection.waits_ || connection.busy_.hasExpired(waitSeconds * 1000)) return 0;
    QThread::usleep(attempt < 20 ? 500 : 2000);
    return 1;
  }

  /// Rows are only ever marked as deleted, so the highest number never comes free; and the transaction is the only
  /// writer.
  std::vector<qint64> newRecordNumbers(const QString& storedName, qint64 count) override {
    std::vector<qint64> numbers(count);
    inOneTransaction([&] {
      std::iota(numbers.begin(), numbers.end(), readInt("SELECT MAX(_recno) FROM main." + quotedName(storedName)) + 1);
    });
    return numbers;
  }

  DataFacts explain(const QSqlError& error) const override {
    const QString said = error.databaseText();
    // "UNIQUE constraint failed: bmdbeleg.monat, bmdbeleg.art, bmdbeleg.lfdnr"
    if ((error.nativeErrorCode().toInt() & 0xff) == SQLITE_CONSTRAINT && said.contains("UNIQUE constraint failed: ")) {
      const QStringList columns = said.section("failed: ", 1).split(", ");
      QStringList fields;
      for (const QString& column : columns) fields << column.section('.', 1);
      return {DataFailure::Duplicate, place(), {columns.value(0).section('.', 0, 0), fields.join(", ")}, said};
    }
    return {problem(error.nativeErrorCode().toInt() & 0xff), place(), {}, said};
  }

  static DataFailure problem(int code) {
    switch (code) {
      case SQLITE_BUSY:
      case SQLITE_LOCKED: return DataFailure::Busy;
      case SQLITE_FULL: return DataFailure::DiskFull;
      case SQLITE_PERM:
      case SQLITE_READONLY: return DataFailure::ReadOnly;
      case SQLITE_CORRUPT:
      case SQLITE_NOTADB: return DataFailure::Damaged;
      case SQLITE_CANTOPEN:
      case SQLITE_IOERR: return DataFailure::NoAccess;
      default: return DataFailure::Unknown;
    }
  }

  /// The file in its folder as that was opened, for as long as the engine may open it or its journal.
  std::unique_ptr<HeldFile> held_;
  bool durable_;
  bool waits_ = true;
  QElapsedTimer busy_;
};

}  // namespace

std::unique_ptr<Connection> Connection::toContainer(const QString& file, Create create, bool durable,
                                                    CommitOutcomes& outcomes) {
  const QString path = absolutePathOf(file);
  const auto missing = [&] { return DataError({DataFailure::NotFound, QDir::toNativeSeparators(file)}); };
  // What else stands there (a link, a folder) is refused below, as the file is held.
  if (const std::optional<Folder::Entry> entry = chosenFile(path);
      create == Create::No && !(entry && entry->folder.has(entry->name)))
    throw missing();
  // Made by the engine, the file would be for the shop's group to read only; made here, it has the rights of every
  // file that the program writes, and its journals take them from it.
  auto held = std::make_unique<HeldFile>(path, QStringList{"-journal"}, create == Create::Yes);
  if (!held->isFile()) throw missing();
  return std::make_unique<ContainerConnection>(std::move(held), durable, outcomes);
}
