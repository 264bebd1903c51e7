/*
 * Holds the storage layer to costs that hardly grow with the table, by timing the same work on few
 * and on many rows and comparing the two. The limits leave a fixed allowance besides a factor, so
 * chance in very short tasks does not fail a test. Other tests count the statements sent, or ask
 * PostgreSQL's own views about plans and sort memory; those views answer for the session that
 * asks, so they are read over the connection under test.
 */
#include <malloc.h>

#include "data/engine/connection.h"
#include "data/tests/engine_test.h"

namespace storage_tests {
namespace {

/// The best of several runs, in microseconds, so that a busy machine does not matter.
qint64 bestTime(const std::function<void()>& work) {
  qint64 best = INT64_MAX;
  for (int run = 0; run < 12; ++run) {
    QElapsedTimer timer;
    timer.start();
    work();
    best = std::min(best, timer.nsecsElapsed() / 1000);
  }
  return best;
}

/// In one statement, which is many times quicker than row by row. Half of the people share one name, and all one
/// branch.
void addCrowd(Database& database, int from, int to) {
  // The record numbers are given here, so calls must not overlap: 1 to 2000 first, then from 2001.
  // Row 27 gets number 127, town T2 and, as 27 * 7919 % 200003 is 13810, the name N13810; row 28
  // is a MEIER. The names of the odd rows all differ and come unsorted.
  database.connection().execute(
      QString("WITH RECURSIVE n(i) AS (SELECT %1 UNION ALL SELECT i + 1 FROM n WHERE i < %2), "
              "p AS (SELECT i, CASE WHEN i % 2 = 0 THEN 'MEIER' ELSE 'N' || (CAST(i AS BIGINT) * 7919 % 200003) END AS "
              "name, "
              "'T' || (i / 10) AS town FROM n) "
              "INSERT INTO person (_recno, number, name, _folded_name, town, _folded_town, branch) "
              "SELECT i, i + 100, name, name, town, town, 1 FROM p")
          .arg(from)
          .arg(to));
  // The server does this by itself within a minute.
  if (database.isServer()) database.connection().execute("ANALYZE person");
}

using Speed = EngineTest;
ON_BOTH_ENGINES(Speed);

TEST_P(Speed, SeekAndStepCostTheSameOnAHundredTimesTheRows) {
  const auto browse = [](const Cursor<Person>& people) {
    people.first(), people.next(), people.last(), people.prior();
    // These are rows 1002 and 1003, a MEIER and an N name, both of town T100, so with each filter
    // used below at least one of them is there to be found.
    people.locate(Person::number.between(1102, 1103)), people.next(), people.prior();
    people.recordsAfter(&people.record(), 5);
  };
  const auto browsing = [&](const Condition& filter, const std::vector<SortKey>& keys) -> std::function<void()> {
    // Made and sorted outside the timed function, which holds a copy, so that only the browsing is
    // measured.
    const auto people = session.newCursor<Person>(filter);
    people.sortBy(keys);
    return [=] { browse(people); };
  };
  const auto measure = [&] {
    const auto people = session.newCursor<Person>();
    const std::map<QString, std::function<void()>> tasks{
        {"open", [&] { session.newCursor<Person>(); }},
        {"seek", [&] { people.newseek(Person::by_number, 1900), people.newseek(Person::by_name, "Meier"); }},
        {"miss", [&] { people.newseek(Person::by_name, "Adam"), people.seekPrefix(Person::by_name, "B"); }},
        {"find",
         [&] {
           // Neither finds a row, as all names are MEIER or begin with N. A miss must not cost a
           // walk through the table either.
           session.find<Person>(Person::town.is("t77") && Person::name == "X"),
               session.find<Person>(Person::name.beginsWith("O"));
         }},
        {"append", [&] { people.newappendblank(), people.ftablerevert(); }},
        {"stored order", browsing({}, {})},
        {"by name", browsing({}, {Person::name, Person::born})},
        {"few rows", browsing(Person::town == "T100", {})},
        {"few rows by name", browsing(Person::town == "T100", {Person::name, Person::born})},
        {"a range by name", browsing(Person::number.between(1100, 1120), {Person::name, Person::born})},
        {"many rows by number", browsing(Person::branch == 1, {Person::number})},
        {"a prefix by name", browsing(Person::name.beginsWith("N"), {Person::name, Person::born})},
    };
    std::map<QString, qint64> times;
    for (const auto& [name, task] : tasks) times[name] = bestTime(task);
    return times;
  };
  addCrowd(*database, 1, 2000);
  auto small = measure();
  addCrowd(*database, 2001, 200'000);
  for (const auto& [name, time] : measure()) {
    // A task of 200 µs on 2,000 rows may take 3,800 µs on 200,000, while a cost that grew with the
    // rows would come to about 20,000.
    EXPECT_LT(time, 4 * small[name] + 3000) << name;
  }

  const size_t memoryBefore = mallinfo2().uordblks;
  const auto people = session.fileselect<Person>();
  // Ends at row 50,000 after 100 pages, each replacing the one before. The 4 MB allowed are 80
  // bytes for each row read, too little for a cursor that kept them all. The 200,000 rows also see
  // to it that no page is empty, which back() needs.
  for (auto page = people.recordsAfter(nullptr, 500); page.back().recno() < 50'000;)
    page = people.recordsAfter(&page.back(), 500);
  EXPECT_LT(mallinfo2().uordblks, memoryBefore + 4'000'000);
  // Nor does a statement that has read them all keep them afterwards.
  EXPECT_EQ(session.rows<Person>(Person::branch == 1).distinct(Person::number).size(), 200'000);
  EXPECT_LT(mallinfo2().uordblks, memoryBefore + 4'000'000);
}

TEST_P(Speed, ASeekByTheBeginningOfAKeyIsOneStatement) {
  for (const QString name : {"Adam", "Berg", "Bergmann", "Meier", "Mus"})
    session.insert(Row<Person>{Person::name.to(name), Person::town.to(name)});
  const auto people = session.newCursor<Person>();
  struct Case {
    Order<Person> order;
    QString key;
    QString landsOn;
  };
  for (const auto& [order, key, landsOn] :
       {Case{Person::by_name, "Be", "Berg"}, Case{Person::by_name, "C", "Meier"},
        Case{Person::by_town_downwards, "Mü", "Mus"}, Case{Person::by_town_downwards, "C", "Bergmann"}}) {
    // Set before the listener, so that only what the seek itself sends is counted.
    people.neworderset(order);
    int sent = 0;
    database->connection().listenToStatements([&](const QString&) { ++sent; });
    people.seekNearest(order, key);
    // The listener refers to the counter, which ends with this round.
    database->connection().listenToStatements({});
    EXPECT_EQ(sent, 1) << order.name << ' ' << key.toStdString();
    EXPECT_EQ(people[Person::name], landsOn) << order.name << ' ' << key.toStdString();
  }
}

TEST_P(Speed, TheServerKeepsThePlanOfASeekAndPlansATestForItsValues) {
  if (!database->isServer()) GTEST_SKIP() << "SQLite plans each statement as it comes";
  addCrowd(*database, 1, 2000);
  const auto people = session.newCursor<Person>();
  // Every row is of branch 1, so the values 0, 1 and 2 alternate between a branch with all rows
  // and two with none.
  const auto test = [&](int number) { session.rows<Person>(Person::branch == number % 3).exists(); };
  for (int number = 1000; number < 1012; ++number) {
    people.newseek(Person::by_number, number);
    {
      // A rollback takes back what the server was told in the transaction.
      const Transaction transaction{session};
      test(number);
    }
    test(number);
  }
  // Of each prepared statement: how often the server used its kept plan, and how often one made for the values.
  std::map<QString, std::pair<qint64, qint64>> plans;
  database->connection().read(
      "SELECT statement, generic_plans, custom_plans FROM pg_prepared_statements", [&](const QSqlQuery& row) {
        // The view shows the whole PREPARE command; what follows its first AS is the key, free of
        // the statement's name.
        plans[row.value(0).toString().section(" AS ", 1)] = {row.value(1).toLongLong(), row.value(2).toLongLong()};
      });
  const auto planned = [&](const QString& start, const QString& part) {
    const auto found = std::ranges::find_if(
        plans, [&](const auto& entry) { return entry.first.startsWith(start) && entry.first.contains(part); });
    // With -1 for a statement not found the checks below fail, where 0 would pass for "no kept
    // plan used".
    return found == plans.end() ? std::pair<qint64, qint64>{-1, -1} : found->second;
  };
  // PostgreSQL plans the first five runs of a prepared statement for their values and only then
  // considers a kept plan; twelve seeks go beyond that.
  EXPECT_GT(planned("SELECT _recno", "\"number\" = $1").first, 0);
  const auto [kept, forTheValues] = planned("SELECT 1 FROM", "\"branch\" = $1");
  EXPECT_EQ(kept, 0);
  // Prepared anew before the server would keep a plan: the last of the 24 runs are those of the newest.
  EXPECT_GT(forTheValues, 0);
  EXPECT_LE(forTheValues, 5);
}

TEST_P(Speed, TheServerGivesALargeSortItsMemoryForItsTransactionOnly) {
  if (!database->isServer()) GTEST_SKIP() << "SQLite sorts in its page cache";
  const auto memory = [&] {
    return database->connection().readInt("SELECT CAST(setting AS BIGINT) FROM pg_settings WHERE name = 'work_mem'");
  };
  const qint64 usual = memory();
  {
    const Transaction transaction{session};
    transaction.allowLargeSorts();
    // The setting counts in kB, so this is 32 MB. The usual value must be lower, or the last check
    // would show nothing.
    EXPECT_EQ(memory(), 32 * 1024);
    EXPECT_GT(memory(), usual);
  }
  EXPECT_EQ(memory(), usual);
}

TEST(WorkingList, StaysQuickWithManyRowsSavedOrPending) {
  const auto list = workingList<Person>();
  list.neworderset(Person::by_name);
  const auto measureAt = [&](int rows, bool saved) {
    // Goes on from the rows already there, so the order of the calls below matters: 500 saved,
    // then 50,000 with the new ones pending, then the same saved. Row 7 is named 5412, which is 7
    // * 7919 % 50021; the names differ and come unsorted.
    for (qint64 row = list.count(); row < rows; ++row)
      list.append(Row<Person>{Person::name.to(QString::number(row * 7919 % 50'021))});
    if (saved) list.newtableupdate();
    return bestTime([&] {
      list.seekNearest(Person::by_name, "25");
      list.set(Person::value, list[Person::value] + 1).next();
      list.prior();
      list.newappendblank();
      list.newtabledelete();
    });
  };
  const qint64 small = measureAt(500, true);
  EXPECT_LT(measureAt(50'000, false), 4 * small + 1000);
  EXPECT_LT(measureAt(50'000, true), 4 * small + 1000);
}

}  // namespace
}  // namespace storage_tests
