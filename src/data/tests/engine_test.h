#pragma once

// What the tests of the storage share: two small tables, and a fixture that runs a test on each engine.

#include "data/database.h"
#include "data/session.h"
#include "support/test.h"

namespace storage_tests {

inline QString townAndName(const Record& row) { return row.value("town").toText() + '/' + row.value("name").toText(); }

/// Several of its fields are named like words of SQL.
struct Person {
  TABLE(Person, "person");
  FULL_TEXT_INDEX;
  INT_FIELD(number, 8);
  TEXT_FIELD(name, 30);
  TEXT_FIELD(town, 30);
  TEXT_FIELD(user, 30);
  INT_FIELD(branch, 2);
  DECIMAL_FIELD(value, 8, 2);
  DATE_FIELD(born);
  DATETIME_FIELD(seen);
  BOOL_FIELD(order);
  MEMO_FIELD(note);
  BLOB_FIELD(photo);
  KEY(number, 100, 999'999);
  DEFAULT(branch, 1);
  ORDER(by_number, number);
  ORDER(by_name, name, born);
  ORDER(by_branch, branch);
  ORDER(by_town_downwards, town.descending());
  ONE_RECORD_PER(name, branch);
};

struct Visit {
  TABLE(Visit, "auftrag");
  TEXT_FIELD(id, 2);
  INT_FIELD(person, 8);
  TEXT_FIELD(name, 30);
  TEXT_FIELD(town, 30);
  DECIMAL_FIELD(price, 6, 2);
  KEY(id);
  ORDER(by_person, person);
  COMPUTED_ORDER(by_place, townAndName);
};

enum class Engine { Container, Server, Odbc };
void PrintTo(Engine engine, std::ostream* out);

/// A fresh database with the two tables.
class TestDatabase {
 public:
  explicit TestDatabase(Engine engine);

  /// A further connection, as another workstation has it.
  std::unique_ptr<Database> open(Create create = Create::No) const;
  QString file() const { return folder_.filePath("yoldaten"); }

  DatabaseOptions options{.tables = {{tableOf<Person>(), tableOf<Visit>()}}};

 private:
  QTemporaryDir folder_;
  std::optional<ServerLogin> login_;
};

class EngineTest : public testing::TestWithParam<Engine> {
 protected:
  /// Stores a person for each name.
  void addPeople(const QStringList& names);
  QString storedNames() const;

  TestDatabase place{GetParam()};
  std::unique_ptr<Database> database = place.open(Create::Yes);
  Session session{*database};
};

/// Whether the full-text index of the table agrees with its rows, where the engine can say so.
void expectTextIndexAgrees(Database& database, const QString& table = "person");

#define ON_BOTH_ENGINES(Suite)                                                          \
  INSTANTIATE_TEST_SUITE_P(, Suite, testing::Values(Engine::Container, Engine::Server), \
                           testing::PrintToStringParamName())

/// The names of the rows, with blanks between them.
template <class Records>
QString namesOf(const Records& rows) {
  QStringList names;
  for (const Record& row : rows) names << row.value("name").toText();
  return names.join(' ');
}

/// The message of the error E that the action throws; empty when it throws none.
template <class E = DataError>
QString messageOf(const std::function<void()>& action) {
  try {
    action();
  } catch (const E& error) {
    return error.message();
  }
  return {};
}

}  // namespace storage_tests
