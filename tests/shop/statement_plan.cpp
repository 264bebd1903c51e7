#include "shop/statement_plan.h"

#include <sqlite3.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlResult>

#include "data/engine/sql.h"

namespace {

/// The statement with its values written in, as the server's driver quotes them: it explains no statement with
/// parameters.
QString withValuesWritten(const Sql& statement, const QSqlDriver& driver) {
  QString text;
  size_t next = 0;
  bool quoted = false;
  for (const QChar c : statement.text) {
    if (c == '\'') quoted = !quoted;
    if (c != '?' || quoted || next >= statement.values.size()) {
      text += c;
      continue;
    }
    const QVariant stored = toStorage(statement.values[next++], true);
    QSqlField field("value", stored.metaType());
    field.setValue(stored);
    text += driver.formatValue(field);
  }
  return text;
}

/// A read of one number, the rows that its condition leaves.
bool isCount(const QString& statement) { return statement.startsWith("SELECT COUNT(*) FROM "); }

/// A sum of one column over the rows of one table that a condition leaves visits them as a count does: the count of
/// those rows, or nothing for another statement.
std::optional<Sql> countOfTheSummed(const Sql& statement) {
  static const QRegularExpression sum(R"x(^SELECT SUM\("\w+"\)( FROM "\w+" WHERE (?!.*\b(?:FROM|JOIN)\b).*)$)x");
  const auto match = sum.match(statement.text);
  if (!match.hasMatch()) return std::nullopt;
  return Sql("SELECT COUNT(*)" + match.captured(1), statement.values);
}

void addServerNode(const QJsonObject& node, StatementPlan& plan) {
  const QString type = node["Node Type"].toString();
  const QString relation = node["Relation Name"].toString();
  if (type == "Seq Scan") plan.walked << relation;
  if (type.endsWith("Scan") && node.contains("Actual Rows")) {
    plan.work += qint64(node["Actual Rows"].toDouble() * node["Actual Loops"].toDouble(1)) +
                 qint64(node["Rows Removed by Filter"].toDouble()) +
                 qint64(node["Rows Removed by Index Recheck"].toDouble());
  }
  for (const auto& child : node["Plans"].toArray()) addServerNode(child.toObject(), plan);
}

StatementPlan serverPlan(Connection& connection, const Sql& statement) {
  const QSqlDriver* driver = nullptr;
  connection.read(Sql("SELECT 1"), [&](const QSqlQuery& row) { driver = row.driver(); });
  const bool reads = onlyReads(statement.text);
  const QString text = withValuesWritten(statement, *driver);
  // Sent as it stands, on the connection's own line: its driver would prepare it, and EXPLAIN cannot be prepared.
  QSqlQuery explain(driver->createResult());
  // A change is run too, in a transaction that is given up: what it visits is its plan's work as much as a read's.
  // One that cannot run twice, such as a second insert of a key, is only planned.
  QSqlQuery around(driver->createResult());
  bool changed = false;
  if (!reads) {
    // Within a transaction of the caller a savepoint, which only a transaction has; else a transaction of its own.
    const bool inner = around.exec("SAVEPOINT planned");
    if (inner || around.exec("BEGIN")) changed = explain.exec("EXPLAIN (ANALYZE, TIMING OFF, FORMAT JSON) " + text);
    if (inner) {
      around.exec("ROLLBACK TO SAVEPOINT planned");
      around.exec("RELEASE SAVEPOINT planned");
    } else {
      around.exec("ROLLBACK");
    }
  }
  if (!changed &&
      !explain.exec((reads ? "EXPLAIN (ANALYZE, TIMING OFF, FORMAT JSON) " : "EXPLAIN (FORMAT JSON) ") + text))
    throw std::runtime_error(explain.lastError().text().toStdString() + ": " + text.toStdString());
  QString json;
  while (explain.next()) json += explain.value(0).toString();
  const QJsonObject top = QJsonDocument::fromJson(json.toUtf8()).array().at(0).toObject();
  StatementPlan plan{.plan = QJsonDocument(top["Plan"].toObject()).toJson(QJsonDocument::Indented)};
  if (reads) {
    plan.returned = qint64(top["Plan"]["Actual Rows"].toDouble() * top["Plan"]["Actual Loops"].toDouble(1));
    plan.work = 0;
    if (isCount(statement.text)) plan.counted = connection.readInt(statement);
    if (const auto count = countOfTheSummed(statement)) plan.counted = connection.readInt(*count);
  }
  if (changed) {
    plan.work = 0;
    plan.changed = 0;
    // The rows that reach the change are those it changes.
    for (const auto& child : top["Plan"]["Plans"].toArray()) {
      const QJsonObject node = child.toObject();
      plan.changed += qint64(node["Actual Rows"].toDouble() * node["Actual Loops"].toDouble(1));
    }
  }
  addServerNode(top["Plan"].toObject(), plan);
  if (!reads && !changed) plan.work = -1;
  return plan;
}

/// Prepares and binds a statement on the container's own handle, apart from the connection's prepared ones.
class ContainerStatement {
 public:
  ContainerStatement(sqlite3* handle, const QString& text, const std::vector<Value>& values) {
    const QByteArray utf8 = text.toUtf8();
    if (sqlite3_prepare_v2(handle, utf8.constData(), int(utf8.size()), &statement_, nullptr) != SQLITE_OK)
      throw std::runtime_error(std::string(sqlite3_errmsg(handle)) + ": " + utf8.toStdString());
    int position = 0;
    for (const Value& value : values) {
      const QVariant stored = toStorage(value, false);
      ++position;
      switch (stored.typeId()) {
        case QMetaType::LongLong:
        case QMetaType::Int: sqlite3_bind_int64(statement_, position, stored.toLongLong()); break;
        case QMetaType::Double: sqlite3_bind_double(statement_, position, stored.toDouble()); break;
        case QMetaType::QByteArray: {
          const QByteArray bytes = stored.toByteArray();
          sqlite3_bind_blob(statement_, position, bytes.constData(), int(bytes.size()), SQLITE_TRANSIENT);
          break;
        }
        default: {
          const QByteArray bytes = stored.toString().toUtf8();
          sqlite3_bind_text(statement_, position, bytes.constData(), int(bytes.size()), SQLITE_TRANSIENT);
        }
      }
    }
  }
  ~ContainerStatement() { sqlite3_finalize(statement_); }
  ContainerStatement(const ContainerStatement&) = delete;
  ContainerStatement& operator=(const ContainerStatement&) = delete;

  bool step() { return sqlite3_step(statement_) == SQLITE_ROW; }
  /// Runs a statement that returns no rows; whether it succeeded.
  bool done() { return sqlite3_step(statement_) == SQLITE_DONE; }
  QString text(int column) const {
    return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement_, column)));
  }
  qint64 steps() const { return sqlite3_stmt_status(statement_, SQLITE_STMTSTATUS_VM_STEP, 0); }
  int columns() const { return sqlite3_column_count(statement_); }

 private:
  sqlite3_stmt* statement_ = nullptr;
};

StatementPlan containerPlan(Connection& connection, const Sql& statement) {
  sqlite3* handle = nullptr;
  connection.read(Sql("SELECT 1"), [&](const QSqlQuery& row) {
    handle = *static_cast<sqlite3* const*>(row.driver()->handle().constData());
  });
  StatementPlan plan;
  ContainerStatement explained(handle, "EXPLAIN QUERY PLAN " + statement.text, statement.values);
  // "SCAN t", "SCAN t USING INDEX i", "SCAN t USING COVERING INDEX i": every row of the table or of the index.
  static const QRegularExpression walk("^SCAN (\\S+)");
  while (explained.step()) {
    const QString line = explained.text(3);
    plan.plan += line + '\n';
    if (const auto match = walk.match(line); match.hasMatch()) plan.walked << match.captured(1);
  }
  if (onlyReads(statement.text)) {
    ContainerStatement read(handle, statement.text, statement.values);
    plan.returned = 0;
    while (read.step()) {
      if (plan.returned++ == 0 && isCount(statement.text)) plan.counted = read.text(0).toLongLong();
    }
    plan.work = read.steps();
    plan.columns = read.columns();
    if (const auto count = countOfTheSummed(statement)) plan.counted = connection.readInt(*count);
    return plan;
  }
  // A change is run too, within a savepoint that is given up again; one that cannot run twice is only planned.
  sqlite3_exec(handle, "SAVEPOINT planned", nullptr, nullptr, nullptr);
  {
    ContainerStatement change(handle, statement.text, statement.values);
    if (change.done()) {
      plan.work = change.steps();
      plan.changed = sqlite3_changes64(handle);
    }
  }
  sqlite3_exec(handle, "ROLLBACK TO planned; RELEASE planned", nullptr, nullptr, nullptr);
  return plan;
}

}  // namespace

bool onlyReads(const QString& statement) {
  static const QRegularExpression read(
      "^\\s*(SELECT|WITH)\\b(?!.*\\bFOR UPDATE\\b)",
      QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
  return read.match(statement).hasMatch();
}

StatementPlan planOf(Connection& connection, const Sql& statement) {
  return connection.isServer() ? serverPlan(connection, statement) : containerPlan(connection, statement);
}

bool visitsFarMore(const StatementPlan& plan, bool onServer) {
  if (plan.work < 0) return false;
  const qint64 rows = std::max({plan.returned, plan.counted, plan.changed});
  return onServer ? plan.work > 500 + 20 * rows : plan.work > 3000 + (30 + 2 * plan.columns) * rows;
}
