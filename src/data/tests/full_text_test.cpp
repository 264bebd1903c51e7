/*
 * Holds the indexed text search against a plain sift through the rows, on random data and on both
 * the container and the server. The sift reads every row and looks into its displayed values, so
 * it needs no index and gives the expected hits. The main test takes one set of rows through
 * inserts, updates, deletions and a rollback and repeats the comparison after each stage, so an
 * index that misses a change shows up at the next one. Further tests cover special characters, the
 * use of the index, refused texts and an index added to a table that already has rows.
 */
#include <QSqlRecord>

#include "core/text.h"

#include "data/engine/connection.h"
#include "data/engine/layout.h"
#include "data/tests/engine_test.h"
#include "data/text_scan.h"

namespace storage_tests {
namespace {

using testing::HasSubstr;
using testing::ThrowsMessage;

/// Words, dates and numbers as a shop stores them, with umlauts, ß and letters of any case.
class RandomTexts {
 public:
  QString word() {
    static const QString letters = QString::fromUtf8("abcdefghijklmnopqrstuvwxyzäöüßéAÄÖÜ");
    QString word;
    for (int count = 1 + bounded(10); count > 0; --count) {
      // Kept as a QString because ß in upper case is the two letters SS; a word can therefore be
      // longer than the count drawn for it.
      const QString letter = letters[bounded(int(letters.size()))];
      word += bounded(3) == 0 ? letter.toUpper() : letter;
    }
    return word;
  }
  QString words(int most) {
    QStringList words;
    for (int count = 1 + bounded(most); count > 0; --count) words << word();
    return words.join(' ');
  }
  Decimal number() { return Decimal::fromUnits(qint64(random_.bounded(10'000'000)) * 10'000); }
  QDate date() { return QDate(1930, 1, 1).addDays(bounded(36'000)); }
  /// A piece of the text of three characters or more, in any letter case; the text itself when it is shorter.
  QString pieceOf(const QString& text) {
    if (text.size() <= 3) return text;
    // The start leaves at least three characters, and the length runs from three to the rest of
    // the text. With ten characters the start is 0 to 6, and from 6 the piece has 3 or 4.
    const int start = bounded(int(text.size()) - 3);
    const QString piece = text.mid(start, 3 + bounded(int(text.size()) - start - 2));
    // Upper case turns ß into SS, so a piece need not occur literally in its text any more. The
    // comparison stands all the same, since it sets search against sift and expects no particular
    // row.
    return bounded(2) == 0 ? piece.toUpper() : piece.toLower();
  }
  // Gives 0 to highest - 1, so highest must be at least 1.
  int bounded(int highest) { return int(random_.bounded(highest)); }

 private:
  // The fixed seed gives the same sequence of draws in each run. An extra draw anywhere shifts all
  // the data after it.
  QRandomGenerator random_{1917};
};

class FullText : public EngineTest {
 protected:
  Row<Person> randomPerson() {
    return Row<Person>{Person::name.to(texts_.words(2)),
                       Person::town.to(texts_.words(3)),
                       Person::note.to(texts_.words(8) + '\n' + texts_.words(4)),
                       Person::value.to(texts_.number()),
                       Person::born.to(texts_.date()),
                       Person::order.to(true)};
  }

  void addRandomPeople(int count) {
    for (int person = 0; person < count; ++person) session.insert(randomPerson());
  }

  // The order by number matters to the callers: they draw at random for each row in turn, and in
  // another order the same draws would fall on other rows.
  std::vector<Row<Person>> people() const { return session.rows<Person>().orderBy({Person::number}).all(); }

  /// Searches for pieces of what is stored, for words that may be there, and for dates and numbers.
  QStringList questions() {
    const std::vector<Row<Person>> stored = people();
    // The fixed questions try umlauts, ß against ss, and parts of displayed dates and amounts. Up
    // to 60 rounds add a piece of a stored value and a fresh word, which will often have no hits,
    // so empty results are compared too.
    QStringList questions{"ÄÖÜ", "ss", "ß", "1.", ",50", ".19"};
    for (int question = 0; question < 60 && !stored.empty(); ++question) {
      const Row<Person>& person = stored[size_t(texts_.bounded(int(stored.size())))];
      // Amounts and dates are cut from their displayed form, the form in which sifted looks for
      // them.
      const std::array shown{person[Person::name], person[Person::town], person[Person::note],
                             Value(person[Person::value]).display(2), Value(person[Person::born]).display()};
      questions << texts_.pieceOf(shown[size_t(texts_.bounded(int(shown.size())))]) << texts_.word();
    }
    return questions;
  }

  std::vector<qint64> found(const QString& text) const {
    std::vector<qint64> hits;
    // Returning true asks for the next portion. The hits aren't sorted here, so comparing them
    // with sifted also checks that they come in ascending record numbers.
    findIndexed(*database, tableOf<Person>(), text, [&](const std::vector<Record>& portion, int) {
      for (const Record& row : portion) hits.push_back(row.recno());
      return true;
    });
    return hits;
  }

  /// The rows that show the text in some field, in some letter case.
  std::vector<qint64> sifted(const QString& text) const {
    std::vector<qint64> hits;
    for (const Row<Person>& row : session.rows<Person>().all()) {
      const auto& fields = row.table().fields();
      // Blobs, logical values and empty values are passed over; a search isn't expected to find
      // them.
      if (std::ranges::any_of(fields, [&](const FieldInfo& field) {
            const Value& value = row.value(field);
            return field.type != FieldType::Blob && field.type != FieldType::Logical && !value.isEmpty() &&
                   value.display(field.decimals).contains(text, Qt::CaseInsensitive);
          }))
        hits.push_back(row.recno());
    }
    std::ranges::sort(hits);
    return hits;
  }

  void expectSameHits(const QString& when) {
    for (const QString& asked : questions()) {
      // As the search takes it.
      const QString question = asked.trimmed();
      // Asked after trimming, which can shorten a piece: " ab" leaves two characters. Questions
      // that the index doesn't serve are not compared.
      if (!indexServes(*tableOf<Person>(), question)) continue;
      EXPECT_EQ(found(question), sifted(question)) << when.toStdString() << ": " << question.toStdString();
    }
  }

  RandomTexts texts_;
};
ON_BOTH_ENGINES(FullText);

TEST_P(FullText, FindsWhatASiftFindsAfterEveryKindOfChange) {
  addRandomPeople(250);
  expectSameHits("inserted");

  for (Row<Person> person : people()) {
    // Changes about one row in four, so that changed and unchanged rows lie side by side in the
    // index.
    if (texts_.bounded(4) > 0) continue;
    person.setValue(texts_.bounded(2) == 0 ? Person::town : Person::note, texts_.words(3));
    person.setValue(Person::value, texts_.number());
    session.update(person);
  }
  // The words are drawn once, so all rows below 500 get the same name through a single statement.
  session.rows<Person>(Person::value < 500).update({Person::name.to(texts_.words(2))});
  expectSameHits("changed");

  {
    // Written together, each row with the fields that changed in it, and the others as they were.
    Transaction transaction{session};
    std::vector<Row<Person>> together = session.rows<Person>().orderBy({Person::number}).held();
    std::map<qint64, Row<Person>> expected;
    for (Row<Person>& person : together) {
      // Kind 0 leaves the row as it is. The others change different sets of fields, so the joint
      // update can't write one common list of fields without keeping each row's own values apart.
      const int kind = texts_.bounded(4);
      if (kind == 1) person.setValue(Person::name, texts_.words(2));
      if (kind == 2) person.setValue(Person::town, texts_.words(3));
      if (kind == 2) person.setValue(Person::order, !person[Person::order]);
      if (kind == 3) person.setValue(Person::value, texts_.number());
      if (kind == 3) person.setValue(Person::born, texts_.date());
      expected.emplace(person.recno(), person);
    }
    session.update(together);
    transaction.commit();
    for (const Row<Person>& person : people()) {
      // Compares every field, not just the changed ones, to catch a value that slipped into a
      // neighbouring row or field.
      for (const FieldInfo& field : person.table().fields())
        EXPECT_EQ(person.value(field), expected.at(person.recno()).value(field)) << field.name;
    }
    // The name's folded column follows it.
    const std::vector<Row<Person>> byName = session.rows<Person>().orderBy({Person::name}).all();
    EXPECT_TRUE(
        std::ranges::is_sorted(byName, {}, [](const Row<Person>& person) { return folded(person[Person::name]); }));
  }
  expectSameHits("changed together");
  // Held in a transaction that has ended, rows are compared again with what another may have stored since.
  std::vector<Row<Person>> outside;
  {
    Transaction transaction{session};
    outside = session.rows<Person>().orderBy({Person::number}).held();
    transaction.commit();
  }
  // A copy of the first held row is stored first, which makes the held one stale. The update of
  // all rows must then fail with a ConflictError and leave "Drinnen" in place.
  Row<Person> meanwhile = outside.front();
  session.update(meanwhile.set(Person::town, "Drinnen"));
  outside.front().setValue(Person::town, "Draußen");
  EXPECT_THROW(session.update(outside), ConflictError);
  EXPECT_EQ(session.findRecno<Person>(meanwhile.recno()).value()[Person::town], "Drinnen");

  for (const Row<Person>& person : people()) {
    if (texts_.bounded(5) == 0) session.remove(person);
  }
  expectSameHits("deleted");

  {
    // Never committed, so the end of the block undoes the inserts, the update and the deletions,
    // and the index has to go back with the rows.
    const Transaction undone{session};
    addRandomPeople(20);
    session.rows<Person>(Person::value > 5000).update({Person::town.to("Zurückgenommen")});
    session.rows<Person>(Person::value < 2000).remove();
  }
  EXPECT_EQ(found("zurückgenommen"), std::vector<qint64>());
  expectSameHits("rolled back");
  addRandomPeople(20);
  expectSameHits("inserted again");
  expectTextIndexAgrees(*database);
}

TEST_P(FullText, TakesTheMarksOfLikeAsTheyStandAndAsksTheIndex) {
  addPeople({"50% Rabatt", "500 Rabatte", "user_name", "username", "a\\b\"c"});
  const auto names = [&](const QString& text) {
    QStringList names;
    for (const qint64 recno : found(text)) names << session.findRecno<Person>(recno)->value(Person::name).toText();
    return names.join(" / ");
  };
  // Taken as a wildcard, the percent sign would also match "500 Rabatte": a 0, anything, then "
  // r".
  EXPECT_EQ(names("0% r"), "50% Rabatt");
  EXPECT_EQ(names("R_N"), "user_name");
  EXPECT_EQ(names("\\b\""), "a\\b\"c");
  EXPECT_EQ(names("rabatt"), "50% Rabatt / 500 Rabatte");

  // On so few rows the server may read its first screen of hits in stored order; all hits go through the index.
  const Sql query = indexedQuery(*database, tableOf<Person>(), "Rabatt");
  if (database->isServer()) {
    // The server counts the scans of each index in the open transaction.
    const Transaction counted{session};
    // Turns the planner away from reading the whole table, which is cheaper for five rows. SET
    // LOCAL ends with the transaction.
    database->connection().execute("SET LOCAL enable_seqscan = off");
    EXPECT_EQ(names("Rabatt"), "50% Rabatt / 500 Rabatte");
    // Runs the query for its index scans alone; the rows are ignored. It must come before the
    // count, in the same transaction.
    database->connection().read(query, [](const QSqlQuery&) {});
    const QString index = quotedName(DerivedColumn::textIndexName("person"));
    EXPECT_GT(database->connection().readInt("SELECT pg_stat_get_xact_numscans('" + index + "'::regclass)"), 0);
  } else {
    QString plan;
    // Column 3 of SQLite's query plan is the description of the step, where a full-text table
    // appears as a virtual table.
    database->connection().read(Sql("EXPLAIN QUERY PLAN ") + query,
                                [&](const QSqlQuery& row) { plan += row.value(3).toString() + '\n'; });
    EXPECT_TRUE(plan.contains("VIRTUAL TABLE INDEX")) << plan.toStdString();
  }
}

TEST_P(FullText, RefusesAZeroCharacterWhereverATextComesInAndKeepsWhatIsStored) {
  addPeople({"abcd"});
  // Put together from parts, because a QString made from one literal would end at the zero.
  const QString zero = QString("a") + QChar(0) + "bcd";
  const auto refused = ThrowsMessage<Refusal>(HasSubstr("Nullzeichen"));
  Row<Person> person = *session.rows<Person>().first();
  EXPECT_THAT([&] { person.set(Person::name, zero); }, refused);
  EXPECT_THAT([&] { person.set(Person::note, zero); }, refused);
  EXPECT_THAT([&] { session.rows<Person>(Person::name == zero).count(); }, refused);
  EXPECT_THAT([&] { session.rows<Person>().update({Person::town.to(zero)}); }, refused);
  EXPECT_THAT([&] { found(zero); }, refused);
  // None of the refused calls may have left a trace: the name is unchanged and the index still
  // finds it in record 1.
  EXPECT_EQ(storedNames(), "abcd");
  EXPECT_EQ(found("bcd"), std::vector<qint64>{1});
}

TEST_P(FullText, IsBuiltOnOlderDataWithAProgressWindow) {
  auto older = std::make_shared<TableDef>(*tableOf<Person>());
  older->name = "kunde";
  older->fullText = false;
  // The two definitions differ in fullText alone, so opening with the newer one has just the index
  // to add.
  auto newer = std::make_shared<TableDef>(*older);
  newer->fullText = true;
  place.options.tables = {{older}};
  Record row(older);
  row.setValue(Person::name, "Ältere Zeile");
  // The temporary session and connection are gone at the end of this statement, before the table
  // is opened with its newer definition.
  Session(*place.open(Create::Yes)).insertRecord(row);

  QStringList shown;
  setWorkDisplay([&](const QString& text, qint64 done, qint64 total) {
    shown << QString("%1 %2/%3").arg(text).arg(done).arg(total);
  });
  place.options.tables = {{newer}};
  const auto after = place.open();
  // The display holds a reference to the local list shown, so it is taken away before the list
  // goes.
  setWorkDisplay({});
  EXPECT_TRUE(shown.contains("Die Tabelle kunde wird für die neue Programmversion vorbereitet 1/1"))
      << shown.join('|').toStdString();
  EXPECT_TRUE(shown.last().endsWith(" 1/1"));
  std::vector<qint64> hits;
  // The piece spans the blank in "Ältere Zeile", in other letter case. Finding it shows that the
  // row stored before the index existed was taken into it.
  findIndexed(*after, newer, "TERE ZEI", [&](const std::vector<Record>& portion, int) {
    for (const Record& found : portion) hits.push_back(found.recno());
    return true;
  });
  EXPECT_EQ(hits, std::vector<qint64>{1});
  expectTextIndexAgrees(*after, "kunde");
}

}  // namespace
}  // namespace storage_tests
