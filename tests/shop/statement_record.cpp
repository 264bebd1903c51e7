#include "shop/statement_record.h"

#include <fcntl.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <mutex>
#include <unordered_set>

#include "data/engine/connection.h"
#include "support/test.h"

namespace {

/// A longer text or blob is recorded with its beginning: its plan is that of any other.
constexpr qsizetype keptLength = 64 * 1024;

QJsonArray encoded(const Value& value) {
  const FieldType type = value.type();
  QString text;
  switch (type) {
    case FieldType::Date: text = value.toDate().toString(Qt::ISODate); break;
    case FieldType::DateTime: text = value.toDateTime().toString(Qt::ISODateWithMs); break;
    case FieldType::Blob: text = QString::fromLatin1(value.toBytes().left(keptLength).toBase64()); break;
    default: text = value.toText().left(keptLength);
  }
  return {int(type), text};
}

Value decoded(const QJsonArray& pair) {
  const QString text = pair.at(1).toString();
  switch (FieldType(pair.at(0).toInt())) {
    case FieldType::Integer: return text.toLongLong();
    case FieldType::Decimal: return Decimal::parse(text).value_or(Decimal());
    case FieldType::Logical: return text == "1";
    case FieldType::Date: return QDate::fromString(text, Qt::ISODate);
    case FieldType::DateTime: return QDateTime::fromString(text, Qt::ISODateWithMs);
    case FieldType::Blob: return QByteArray::fromBase64(text.toLatin1());
    default: return text;
  }
}

/// Writes each sending that the process has not written yet as a line of JSON, at once, so that a workstation that is
/// killed has written what it sent until then. A forked one writes on into the file of the process that forked it.
class Recorder {
 public:
  explicit Recorder(const QString& folder) {
    QDir().mkpath(folder);
    const QByteArray file = QDir(folder).filePath(QString::number(getpid()) + ".statements").toLocal8Bit();
    file_ = open(file.constData(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    if (file_ < 0) qFatal("The statements cannot be recorded in %s", file.constData());
  }

  void hear(const Sql& statement, bool onServer) {
    const QString key =
        QString(onServer ? "S" : "C") + (insertsValues(statement.text) ? statement.text : sendingKey(statement));
    const std::lock_guard lock(mutex_);
    if (!heard_.insert(key).second) return;
    QJsonArray values;
    for (const Value& value : statement.values) values.append(encoded(value));
    const auto* test = testing::UnitTest::GetInstance()->current_test_info();
    const QJsonObject line{{"server", onServer},
                           {"text", statement.text},
                           {"values", values},
                           {"test", test ? QString("%1.%2").arg(test->test_suite_name(), test->name()) : QString()}};
    const QByteArray bytes = QJsonDocument(line).toJson(QJsonDocument::Compact) + '\n';
    // One write, so that the lines of processes that share the file never mix.
    if (::write(file_, bytes.constData(), size_t(bytes.size())) != bytes.size())
      qFatal("A statement could not be recorded");
  }

 private:
  int file_ = -1;
  std::mutex mutex_;
  std::unordered_set<QString> heard_;
};

const bool recording = [] {
  const QString folder = qEnvironmentVariable("ZELTO_RECORD_STATEMENTS");
  if (folder.isEmpty()) return false;
  recordStatementsIn(folder);
  return true;
}();

}  // namespace

void recordStatementsIn(const QString& folder) {
  // Never destroyed: a connection may still be at work while the process ends.
  auto* const recorder = new Recorder(folder);
  Connection::listenToEveryStatement(
      [recorder](const Sql& statement, bool onServer) { recorder->hear(statement, onServer); });
}

QString sendingKey(const Sql& statement) {
  QString key = statement.text;
  for (const Value& value : statement.values) {
    key += QChar(0x1f) + QString::number(int(value.type()));
    key += value.type() == FieldType::Blob ? QString::number(qHash(value.toBytes())) : value.toText();
  }
  return key;
}

bool insertsValues(const QString& statement) {
  static const QRegularExpression values(R"x(^INSERT INTO [^;]*\) VALUES \()x");
  return values.match(statement).hasMatch() && !statement.contains(" SELECT ");
}

std::vector<RecordedStatement> recordedStatements(const QStringList& folders, bool onServer) {
  std::vector<RecordedStatement> recorded;
  std::unordered_set<QString> seen;
  // Each line names its engine so: a line without it is one of the other engine's, which is then not parsed.
  const QByteArray engine = onServer ? R"("server":true)" : R"("server":false)";
  for (const QString& folder : folders) {
    for (const QString& name : QDir(folder).entryList({"*.statements"}, QDir::Files, QDir::Name)) {
      QFile file(QDir(folder).filePath(name));
      if (!file.open(QIODevice::ReadOnly)) throw Error("Cannot read " + file.fileName());
      while (!file.atEnd()) {
        const QByteArray line = file.readLine();
        // A workstation killed in the middle of its write leaves a line cut off.
        if (!line.endsWith('\n')) break;
        if (!line.contains(engine)) continue;
        const QJsonObject sent = QJsonDocument::fromJson(line).object();
        if (sent["server"].toBool() != onServer) continue;
        RecordedStatement statement{
            .sql = Sql(sent["text"].toString()), .onServer = onServer, .test = sent["test"].toString()};
        for (const auto& value : sent["values"].toArray()) statement.sql.values.push_back(decoded(value.toArray()));
        if (seen.insert(sendingKey(statement.sql)).second) recorded.push_back(std::move(statement));
      }
    }
  }
  return recorded;
}
