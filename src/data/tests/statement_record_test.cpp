#include "shop/statement_record.h"

#include "data/engine/connection.h"
#include "data/tests/engine_test.h"
#include "support/child_process.h"

namespace storage_tests {
namespace {

class StatementRecord : public EngineTest {};
ON_BOTH_ENGINES(StatementRecord);

/// What the plans of the walks read: every statement that any connection of a process sends, prepared with its values
/// or without values, each sending once, and the test that sent it.
TEST_P(StatementRecord, HoldsEverySendingOfEveryConnectionOnce) {
  const QTemporaryDir folder;
  // The recorder listens until its process ends, so a child of the test records.
  const QString failure = errorInChild([&] {
    recordStatementsIn(folder.path());
    const std::unique_ptr<Database> first = place.open();
    const std::unique_ptr<Database> second = place.open();
    const Sql rename("UPDATE person SET name = ? WHERE number = ?", {"Anna", 7});
    first->connection().write(rename);
    first->connection().write(rename);
    first->connection().write({rename.text, {"Bert", 7}});
    first->connection().execute("DELETE FROM person WHERE number < 0");
    second->connection().readInt({"SELECT COUNT(*) FROM person WHERE town = ?", {"Ulm"}});
  });
  ASSERT_EQ(failure, "");

  QStringList sent;
  for (const auto& [statement, onServer, test] : recordedStatements({folder.path()}, GetParam() == Engine::Server)) {
    if (!statement.text.contains("person")) continue;
    QStringList values;
    for (const Value& value : statement.values) values << value.toText();
    sent << statement.text + " with " + values.join(", ");
    EXPECT_TRUE(test.contains("HoldsEverySendingOfEveryConnectionOnce")) << test.toStdString();
  }
  EXPECT_EQ(sent, QStringList({"UPDATE person SET name = ? WHERE number = ? with Anna, 7",
                               "UPDATE person SET name = ? WHERE number = ? with Bert, 7",
                               "DELETE FROM person WHERE number < 0 with ",
                               "SELECT COUNT(*) FROM person WHERE town = ? with Ulm"}));
  EXPECT_TRUE(recordedStatements({folder.path()}, GetParam() != Engine::Server).empty())
      << "a statement is read only for the engine that it was sent to";
}

}  // namespace
}  // namespace storage_tests
