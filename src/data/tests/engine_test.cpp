#include "data/tests/engine_test.h"

#include "data/engine/connection.h"
#include "data/engine/layout.h"
#include "support/postgres_server.h"

namespace storage_tests {

void PrintTo(Engine engine, std::ostream* out) { *out << std::array{"Container", "Server", "Odbc"}[int(engine)]; }

TestDatabase::TestDatabase(Engine engine) {
  Database::setDurable(false);
  if (engine != Engine::Container) login_ = PostgresServer::shared().newDatabase();
  if (engine == Engine::Odbc) login_->provider = "PostgreSQL Unicode";
}

std::unique_ptr<Database> TestDatabase::open(Create create) const {
  return login_ ? Database::openServer(*login_, create, options) : Database::openContainer(file(), create, options);
}

void EngineTest::addPeople(const QStringList& names) {
  for (const QString& name : names) session.insert(Row<Person>{Person::name.to(name)});
}

void expectTextIndexAgrees(Database& database, const QString& table) {
  // The container's index is a table of its own, which can compare itself with the rows; the server's is part of the
  // table.
  if (database.isServer()) return;
  const QString index = quotedName(DerivedColumn::textIndexName(table));
  EXPECT_NO_THROW(
      database.connection().execute("INSERT INTO " + index + " (" + index + ", rank) VALUES ('integrity-check', 1)"));
}

QString EngineTest::storedNames() const { return namesOf(session.rows<Person>().all()); }

}  // namespace storage_tests
