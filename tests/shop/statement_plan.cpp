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
  if (!explain.exec((reads ? "EXPLAIN (ANALYZE, TIMING OFF, FORMAT JSON) " : "EXPLAIN (FORMAT JSON) ") + text))
    throw std::runtime_error(explain.lastError().text().toStdString() + ": " + text.toStdString());
  QString json;
  while (explain.next()) json += explain.value(0).toString();
  const QJsonObject top = QJsonDocument::fromJson(json.toUtf8()).array().at(0).toObject();
  StatementPlan plan{.plan = QJsonDocument(top["Plan"].toObject()).toJson(QJsonDocument::Indented)};
  if (reads) {
    plan.returned = qint64(top["Plan"]["Actual Rows"].toDouble() * top["Plan"]["Actual Loops"].toDouble(1));
    plan.work = 0;
    if (isCount(statement.text)) plan.counted = connection.readInt(statement);
  }
  addServerNode(top["Plan"].toObject(), plan);
  if (!reads) plan.work = -1;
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
  }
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
  const qint64 rows = std::max(plan.returned, plan.counted);
  return onServer ? plan.work > 500 + 20 * rows : plan.work > 3000 + (30 + 2 * plan.columns) * rows;
}
