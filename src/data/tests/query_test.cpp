/*
 * Runs queries, sorts, transactions and key numbering against real engines and compares the
 * outcome with what the in-memory code gives or with fixed results. The fixture supplies the
 * place, the database and a session that the tests share with helpers such as addPeople and
 * storedNames. Where a test must see what is really stored, it opens a second connection to the
 * same place. The Values tests also run over ODBC, while the Queries tests run on the engines that
 * ON_BOTH_ENGINES names.
 */
#include "data/engine/connection.h"
#include "data/tests/engine_test.h"

namespace storage_tests {
namespace {

using Check = Condition::Test;

// These texts differ in ways that engines tend to treat differently: case, umlauts, composed and
// decomposed letters, leading blanks, SQL wildcards, quotes and the final sigma. Their order
// matters, because addAwkwardPeople derives the other fields from the index.
const QStringList awkwardTexts{
    "",   "Müller",  "MÜLLER", "Muller", "mueller",     " Müller", "Mu\u0308ller", "Straße", "STRASSE", "Élodie", "Øre",
    "\t", "\u00a0x", "100%",   "a_b",    "O'Neil \\ ?", "Zz",      "z-z",          "ΟΔΟΣ",   "οδος",    "10",     "9"};

// Comparing record numbers checks in one step both which rows came and in what order.
std::vector<qint64> recnosOf(const std::vector<Record>& rows) {
  std::vector<qint64> recnos;
  for (const Record& row : rows) recnos.push_back(row.recno());
  return recnos;
}

/// What must also hold over ODBC.
class Values : public EngineTest {
 protected:
  // Returns the rows as insert gave them back, record numbers included, so that tests can use them
  // as the in-memory side of a comparison.
  std::vector<Record> addAwkwardPeople() {
    std::vector<Record> rows;
    for (int i = 0; i < awkwardTexts.size(); ++i) {
      const QString& text = awkwardTexts[i];
      // Every fourth row has no date, and its time stays invalid too. For i = 13 the day is
      // 1991-02-05, the same as for i = 1, but the seconds added to it keep their times apart. The
      // value runs from -0.3 to 0.3, and neighbouring rows share a town, so sorts meet ties.
      const QDate day = i % 4 ? QDate(1990 + i % 3, 1 + i % 12, 5) : QDate();
      rows.push_back(session.insert(Row<Person>{
          Person::name.to(text), Person::user.to(text), Person::note.to(text + "  "),
          Person::town.to(awkwardTexts[i / 2]), Person::value.to(0.1_dec * (i % 7 - 3)), Person::born.to(day),
          Person::seen.to(day.startOfDay().addSecs(i)), Person::order.to(i % 2 == 0)}));
    }
    return rows;
  }
};
// PrintToStringParamName makes the printed engine part of the test name, so each engine must print
// as a distinct, valid name. testing::Values is the parameter generator, not the fixture class.
INSTANTIATE_TEST_SUITE_P(, Values, testing::Values(Engine::Container, Engine::Server, Engine::Odbc),
                         testing::PrintToStringParamName());

TEST_P(Values, ComeBackAsTheyWereStored) {
  // The numbers wrap at 256, so the photo holds every byte value, zero bytes included, and at
  // 70,000 bytes its length does not fit into 16 bits.
  QByteArray bytes(70'000, 0);
  std::iota(bytes.begin(), bytes.end(), 0);
  const Rows<Person> rows{
      {},
      {Person::name.to("Größe 'ß' \\ \"€\" ? 😀"), Person::value.to(-9999.99_dec), Person::born.to({1899, 12, 31}),
       Person::seen.to({{2026, 12, 24}, {8, 5, 1, 7}}), Person::order.to(true), Person::photo.to(bytes),
       Person::note.to(QString(" Zeile ä\r\n\n ").repeated(2000))}};
  for (const Row<Person>& row : rows) {
    const Row<Person> written = session.insert(row);
    // Reading over a connection of its own shows what was stored and not what this session may
    // still hold. The comparison is with the row that insert returned, since that one also carries
    // the record number.
    const Row<Person> read = *Session(*place.open()).findRecno<Person>(written.recno());
    for (const FieldInfo& field : read.table().fields())
      EXPECT_TRUE(read.value(field) == written.value(field)) << field.name;
  }
}

// Condition::matches serves as the yardstick: each condition filters the inserted rows in memory,
// and the engine must return the same records. No order is asked for, yet the rows must come in
// the order of insertion.
TEST_P(Values, ConditionsAnswerAsInMemory) {
  const std::vector<Record> rows = addAwkwardPeople();
  std::vector<Condition> conditions{Condition::never(),
                                    Person::name.in({}),
                                    Person::name.in({"Müller ", "9"}),
                                    Person::value.in({0.3_dec, -0.1_dec}),
                                    !(Person::order == true || Person::value > 0),
                                    Person::number.beginsWith("11"),
                                    Person::born.contains(".1991"),
                                    Person::value.is("0.2")};
  // Tries every enumerator from 0 up to last with each value, so the numbering of Condition::Test
  // decides what is covered. Empty needs no value and is added without one.
  const auto addAllTests = [&](const FieldInfo& field, const std::vector<Value>& values, Check last) {
    conditions.emplace_back(field, Check::Empty);
    for (int test = 0; test <= int(last); ++test) {
      for (const Value& value : values) conditions.emplace_back(field, Check(test), std::vector{value});
    }
  };
  for (const FieldInfo& field : std::vector<FieldInfo>{Person::name, Person::user, Person::note}) {
    addAllTests(field, {"", "mü", "müller", "Müller", "ß", "%", "_", "e", "x", "οδος", "z", "' \\"}, Check::Contains);
  }
  addAllTests(Person::value, {0, 0.3_dec, -0.15_dec}, Check::In);
  // A number field is compared with a fraction and with a text as well.
  addAllTests(Person::number, {105, 104.5_dec, "106"}, Check::In);
  addAllTests(Person::born, {QDate(), QDate(1991, 2, 5)}, Check::In);
  addAllTests(Person::seen, {QDateTime(), QDate(1991, 2, 5).startOfDay().addSecs(1)}, Check::In);
  for (const Check test :
       {Check::Equal, Check::NotEqual, Check::Less, Check::SameText, Check::BeginsWith, Check::Contains}) {
    conditions.push_back(Person::note.compared(test, Person::town));
  }
  // never() is the neutral start for a chain of ors. The loop adds 1,190 alternatives, far more
  // than a handwritten query would have. The 22 people are numbered from 100 to 121, so 12 of them
  // match.
  conditions.push_back(Condition::never());
  for (int number = 110; number < 1300; ++number) conditions.back() |= Person::number == number;

  for (const Condition& condition : conditions) {
    std::vector<Record> expected;
    std::ranges::copy_if(rows, std::back_inserter(expected), [&](const Record& row) { return condition.matches(row); });
    const Condition::Node& node = *condition.node();
    EXPECT_EQ(recnosOf(session.rows<Person>(condition).records()), recnosOf(expected))
        << node.field.name << ", test " << int(node.test) << ", "
        << (node.values.empty() ? "" : node.values[0].toText());
  }
}

TEST_P(Values, SortsAndStepsAnswerAsInMemory) {
  const std::vector<Record> rows = addAwkwardPeople();
  const std::vector<std::vector<SortKey>> sorts{{Person::name},
                                                {Person::user.descending()},
                                                {Person::note},
                                                {Person::seen},
                                                {Person::born, Person::value.descending(), Person::town}};
  for (const auto& keys : sorts) {
    std::vector<Record> expected = rows;
    // The first key that differs decides, and equal rows fall through to false. stable_sort then
    // leaves them in order of insertion, so the engine must settle ties in the same way.
    std::ranges::stable_sort(expected, [&](const Record& a, const Record& b) {
      for (const auto& [field, descending] : keys) {
        if (const int order = Value::compare(a.value(field), b.value(field))) return (order < 0) != descending;
      }
      return false;
    });
    EXPECT_EQ(recnosOf(session.rows<Person>().orderBy(keys).records()), recnosOf(expected)) << keys[0].field.name;
    // A cursor on the table and one on a list in memory must walk alike.
    for (const AnyCursor& cursor :
         {session.newCursor(tableOf<Person>()), AnyCursor::workingList(tableOf<Person>(), rows)}) {
      cursor.sortBy(keys);
      std::vector<Record> forwards;
      std::vector<Record> backwards;
      for (cursor.first(); !cursor.eof(); cursor.next()) forwards.push_back(cursor.record());
      // Inserting at the front turns the backward walk round, so it must be the exact reverse even
      // among ties. eof() ends this walk too, once prior() has passed the first row.
      for (cursor.last(); !cursor.eof(); cursor.prior()) backwards.insert(backwards.begin(), cursor.record());
      EXPECT_EQ(recnosOf(forwards), recnosOf(expected)) << keys[0].field.name;
      EXPECT_EQ(recnosOf(backwards), recnosOf(expected)) << keys[0].field.name;
    }
  }
}

TEST_P(Values, AnInnerTransactionRollsBackAlone) {
  {
    Transaction outer{session};
    addPeople({"A"});
    // The exception destroys inner before outer goes on, which undoes B alone and leaves outer fit
    // to take C.
    EXPECT_THROW(
        {
          Transaction inner{session};
          addPeople({"B"});
          session.sql<Person>("SELECT nonsense FROM {person}");
        },
        DataError);
    addPeople({"C"});
    // Another connection sees nothing until the outermost transaction commits.
    EXPECT_EQ(Session(*place.open()).rows<Person>().count(), 0);
    outer.commit();
  }
  {
    // A failure that was swallowed must not pass for a success.
    Transaction transaction{session};
    addPeople({"D"});
    EXPECT_THROW(session.sql<Person>("SELECT nonsense"), DataError);
    EXPECT_THROW(transaction.commit(), DataError);
  }
  EXPECT_EQ(storedNames(), "A C");
}

TEST_P(Values, ALevelThatEndsWellGoesWithItsOuterLevel) {
  // Runs work in a transaction of its own. Without the commit the destructor rolls the level back.
  const auto level = [&](const std::function<void()>& work, bool ends) {
    Transaction transaction{session};
    work();
    if (ends) transaction.commit();
  };
  {
    Transaction outer{session};
    level([&] { addPeople({"A"}); }, true);
    level(
        [&] {
          addPeople({"B"});
          level([&] { addPeople({"C"}); }, true);
        },
        false);
    level([&] { level([&] { addPeople({"D"}); }, true); }, true);
    level([&] { level([&] { addPeople({"E"}); }, true); }, false);
    level([&] { addPeople({"F"}); }, true);
    // A level in which a statement has failed cannot end well.
    EXPECT_THROW(level([&] { EXPECT_THROW(session.sql<Person>("SELECT nonsense FROM {person}"), DataError); }, true),
                 DataError);
    addPeople({"G"});
    outer.commit();
  }
  {
    Transaction rolledBack{session};
    level([&] { addPeople({"H"}); }, true);
  }
  // B goes with its own level and takes C along although C's level committed; E is lost in the
  // same way. D passes through two committed levels, and H falls with the outermost one.
  EXPECT_EQ(storedNames(), "A D F G");
}

/// The driver tells only how the first of several statements in one call went; a later one that fails stops the
/// transaction all the same.
TEST_P(Values, AStatementThatFailsUnseenAmongSeveralKeepsTheTransactionFromEndingWell) {
  Connection& connection = database->connection();
  if (!connection.takesSeveralStatements()) GTEST_SKIP() << "takes one statement at a time";
  {
    Transaction transaction{session};
    addPeople({"A"});
    // The test leaves open whether execute itself throws. What counts is that the next statement
    // and the commit do.
    try {
      connection.execute("SELECT 1; SELECT nonsense");
    } catch (const DataError&) {
    }
    EXPECT_THROW(addPeople({"B"}), DataError);
    EXPECT_THROW(transaction.commit(), DataError);
  }
  addPeople({"C"});
  EXPECT_EQ(storedNames(), "C");
}

// Describes the rows of a joined query rather than a table, so the aliases in the SELECT bear the
// names of these fields.
struct Turnover {
  FIELDS(Turnover);
  TEXT_FIELD(name, 30);
  INT_FIELD(visits, 5);
  DECIMAL_FIELD(total, 10, 2);
  DATE_FIELD(born);
};

TEST_P(Values, SqlJoinsTheRowsThatAreNotDeleted) {
  addPeople({"Anna", "Bert"});
  for (const Decimal price : {0.1_dec, 0.2_dec, 0.05_dec, 7_dec})
    session.insert(Row<Visit>{Visit::person.to(100), Visit::price.to(price)});
  session.rows<Visit>(Visit::price == 7).remove();
  // The price limit stands in the ON clause, so Bert stays in the result without a visit and his
  // missing sum reads as 0. Anna's visits give 0.1 + 0.2 = 0.3; 0.05 is under the limit and 7 was
  // removed.
  const auto rows = session.sql<Turnover>(
      "SELECT person.name, person.recno, COUNT(v.id) AS visits, SUM(v.price) AS total FROM {person} LEFT JOIN "
      "{auftrag} v "
      "ON v.person = person.number AND v.price >= ? WHERE born = ? GROUP BY 1, 2 ORDER BY 2",
      {0.1_dec, QDate()});
  ASSERT_EQ(namesOf(rows), "Anna Bert");
  EXPECT_EQ(rows[0][Turnover::total], 0.3_dec);
  EXPECT_EQ(rows[0][Turnover::visits], 2);
  EXPECT_EQ(rows[1][Turnover::total], 0);
  EXPECT_EQ(rows[1].recno(), 2);
  EXPECT_EQ(session.rows<Visit>().sum(Visit::price), 0.35_dec);
}

using Queries = EngineTest;
ON_BOTH_ENGINES(Queries);

TEST_P(Queries, ACountThatChoosesHowToReadIsAskedAgainAfterThisWorkstationChangesTheTable) {
  Connection& connection = database->connection();
  const Sql count{"SELECT COUNT(*) FROM person WHERE branch = ?", {1}};
  // The statement stays the same on each call, so a changed result means that the count was asked
  // again.
  const auto counted = [&] { return connection.readChoosingCount(count, "\"person\""); };
  addPeople({"A"});
  EXPECT_EQ(counted(), 1);
  const auto elsewhere = place.open();
  Session(*elsewhere).insert(Row<Person>{Person::name.to("B")});
  // Another workstation's change counts a little later: the count only chooses how to read.
  EXPECT_EQ(counted(), 1);
  addPeople({"C"});
  EXPECT_EQ(counted(), 3);
  connection.write({"UPDATE person SET branch = 2 WHERE name = ?", {"C"}});
  EXPECT_EQ(counted(), 2);
}

TEST_P(Queries, SumSeveralFieldsAndProductsInOnePass) {
  addPeople({"Anna", "Bert", "Carl"});
  for (const auto& [name, value] : {std::pair("Anna", 0.15_dec), std::pair("Bert", 2.5_dec)})
    session.rows<Person>(Person::name == name).update({Person::value.to(value)});
  // Each inner list is one product, summed over the rows: 0.15 * 100 + 2.5 * 101 = 267.5. Carl's
  // value adds nothing.
  const std::vector<Decimal> sums =
      session.rows<Person>().sums({{Person::value}, {Person::value, Person::number}, {Person::number}});
  // The people are numbered from 100.
  EXPECT_EQ(sums, (std::vector<Decimal>{2.65_dec, 267.5_dec, 303}));
  EXPECT_EQ(session.rows<Person>(Person::value > 1).sums({{Person::value, Person::value}}).front(), 6.25_dec);
  // Sums over no rows are 0.
  EXPECT_EQ(session.rows<Person>(Person::name == "Dora").sums({{Person::value}, {Person::value, Person::value}}),
            (std::vector<Decimal>{0, 0}));
}

TEST_P(Queries, SummariseAndChangeTheChosenRows) {
  addPeople({"Zander", "ärger", "Bach", "Bach"});
  const auto people = session.rows<Person>();
  const auto firstTwo = people.orderBy({Person::name}).limit(2);
  EXPECT_EQ(people.min(Person::name), "ärger");
  EXPECT_EQ(firstTwo.max(Person::number), 102);
  EXPECT_EQ(people.distinct(Person::name), QStringList({"ärger", "Bach", "Zander"}));
  EXPECT_EQ(people.last()->recno(), 4);

  // By name the first two are ärger (101) and the first Bach (102), and both become Öhm. The
  // prefix "oh" finds them regardless of case and umlaut, and the limit removes only 101.
  EXPECT_EQ(firstTwo.update({Person::name.to("Öhm")}), 2);
  EXPECT_EQ(session.rows<Person>(Person::name.beginsWith("oh")).limit(1).remove(), 1);
  EXPECT_EQ(storedNames(), "Zander Öhm Bach");
  EXPECT_FALSE(session.rows<Person>(Person::number == 101).exists());
}

TEST_P(Queries, AVisitorMayWriteAndMeetsEachRowOnce) {
  Transaction transaction{session};
  addPeople(QStringList(520, "A"));
  int visits = 0;
  session.rows<Person>().orderBy({Person::name}).forEach([&](Row<Person> row) {
    // The visitor changes the very field that the rows are sorted by, which moves each visited row
    // behind those still to come. Had a row been met twice, its name would be "Axx".
    session.update(row.set(Person::name, row[Person::name] + "x"));
    ++visits;
  });
  EXPECT_EQ(visits, 520);
  EXPECT_EQ(session.rows<Person>(Person::name == "Ax").count(), 520);
}

TEST_P(Queries, KeysAreNeverIssuedTwice) {
  const auto issue = [&](const QString& given = {}) {
    return session.insert(Row<Visit>{Visit::id.to(given)})[Visit::id];
  };
  EXPECT_EQ(issue(), "1");
  issue("9");
  issue("20");
  session.rows<Visit>().remove();
  // The numbering goes on from the highest key used, even after its row is gone, and compares as
  // numbers: 20 outranks 9.
  EXPECT_EQ(issue(), "21");

  const auto pending = session.fileselect<Visit>();
  {
    const Transaction rolledBack{session};
    pending.newappendblank();
  }
  // The rollback does not hand 22 back, because the pending cursor still holds it.
  EXPECT_EQ(pending[Visit::id], "22");
  EXPECT_EQ(issue(), "23");

  issue("99");
  EXPECT_THAT(messageOf<Error>(issue), HasText("erschöpft"));
  // A number given far above the others does not move the numbering, which still begins at 100.
  session.insert(Row<Person>{Person::number.to(5'000'000)});
  EXPECT_EQ(session.insert(Row<Person>())[Person::number], 100);
}

}  // namespace
}  // namespace storage_tests
