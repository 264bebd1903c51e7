/*
 * Checks cursors over people and visits on both engines: seeking, stepping, partial reads, pending
 * changes, following a parent, clashes between sessions and rollback. Many tests loop over the
 * pair from tableAndList, first a table's cursor and then a working list of the same rows, and
 * expect the same answers from both. Edits stay pending in a cursor until a call such as
 * newtableupdate or saveAll stores them or a revert drops them. Expected record numbers count from
 * 1 and person numbers from 100 in the order of insertion, so the order of the inserts matters.
 */
#include "data/tests/engine_test.h"

namespace storage_tests {
namespace {

class Cursors : public EngineTest {
 protected:
  /// The same people as a table's cursor and as a working list, in the order of their names.
  std::vector<Cursor<Person>> tableAndList(const QStringList& names) {
    // Name and town are equal, so an order by town can be checked through the names, and each
    // value of 1 makes sums easy to follow.
    for (const QString& name : names)
      session.insert(Row<Person>{Person::name.to(name), Person::town.to(name), Person::value.to(1)});
    // The list is filled after the inserts and before any test changes a row, so the edits of the
    // first pass do not show in the second.
    const std::vector cursors{session.newCursor<Person>(), workingList(session.rows<Person>().all())};
    for (const auto& cursor : cursors) cursor.neworderset(Person::by_name);
    return cursors;
  }
};
ON_BOTH_ENGINES(Cursors);

TEST_P(Cursors, SeekByAnyOrderWithinTheFilter) {
  for (const auto& people : tableAndList({"Meier", "Müller", "Adam", "MULLER", "Mus"})) {
    // Case and umlauts are folded, so "Müller" (record 2) and "MULLER" (record 4) both match, and
    // the lower record number comes first.
    EXPECT_TRUE(people.newseek(Person::by_name, "muller"));
    EXPECT_EQ(people.recno(), 2);
    // This seek compares the whole name, so a mere beginning finds nothing and leaves the cursor
    // at the end, where a set throws.
    EXPECT_FALSE(people.newseek(Person::by_name, "Mü"));
    EXPECT_TRUE(people.eof());
    EXPECT_THROW(people.set(Person::name, "x"), DataError);
    // Downwards by town the order is Mus, the two Müllers, Meier, Adam, so the first one beginning
    // with "mu" is Mus.
    EXPECT_TRUE(people.seekPrefix(Person::by_town_downwards, "Mü"));
    EXPECT_EQ(people[Person::name], "Mus");
    // False means no exact match, yet the cursor still moves: to the next name in order, or to the
    // last row where none follows, as with "Z".
    EXPECT_FALSE(people.seekNearest(Person::by_name, "B"));
    EXPECT_EQ(people[Person::name], "Meier");
    EXPECT_FALSE(people.seekNearest(Person::by_name, "Z"));
    EXPECT_EQ(people[Person::name], "Mus");

    // Number 101 is record 2, "Müller". Seeks now pass over it and land on record 4, while go(2)
    // below still reaches it by its record number.
    people.setFilter(Person::number != 101);
    EXPECT_TRUE(people.newseek(Person::by_name, "Müller", QDate()));
    EXPECT_EQ(people.recno(), 4);
    EXPECT_EQ(namesOf(people.recordsBefore(&people.record(), 5)), "Adam Meier");
    EXPECT_FALSE(people.newseek(Person::by_number, 101));
    EXPECT_TRUE(people.go(2));
    people.neworderset(Person::by_name, Direction::Descending);
    // With nullptr the rows are counted from the start of the current order, here the descending
    // one; recordsBefore with nullptr takes the last rows, still in forward order.
    EXPECT_EQ(namesOf(people.recordsAfter(nullptr, 3)), "Mus MULLER Meier");
  }
}

TEST_P(Cursors, StepInStoredOrderAsTheTableDoes) {
  session.insert(Row<Person>{Person::name.to("gone")});
  session.rows<Person>(Person::name == "gone").remove();
  for (const auto& people : tableAndList({"E", "A", "D", "B", "C"})) {
    // An empty sort takes away the order by name that tableAndList has set and leaves the stored
    // order.
    people.sortBy({});
    people.setFilter(Person::name != "D");
    EXPECT_EQ(namesOf(people.records()), "E A B C");
    EXPECT_TRUE(people.newseek(Person::by_name, "A"));
    EXPECT_EQ(namesOf(people.recordsAfter(&people.record(), 2)), "B C");
    EXPECT_EQ(namesOf(people.recordsBefore(&people.record(), 5)), "E");
    EXPECT_EQ(namesOf(people.recordsBefore(nullptr, 2)), "B C");
    EXPECT_TRUE(people.last());
    EXPECT_TRUE(people.prior());
    EXPECT_EQ(people[Person::name], "B");
    people.newappendblank();
    people.set(Person::name, "F");
    EXPECT_EQ(namesOf(people.recordsAfter(nullptr, 9)), "E A B C F");
    EXPECT_TRUE(people.first());
    EXPECT_TRUE(people.next());
    EXPECT_EQ(people[Person::name], "A");
    people.ftablerevert();
  }
}

TEST_P(Cursors, RowsReadWithSomeFieldsKeepTheirPlaceInAnyOrder) {
  for (const auto& people : tableAndList({"D", "B", "E", "A", "C"})) {
    const bool isTable = !people.isWorkingList();
    people.setFilter(Person::number != 103);
    people.newseek(Person::by_name, "E");
    people.set(Person::name, "F").set(Person::town, "Graz");
    const std::vector<Record> part = people.recordsAfter(nullptr, 2, {Person::town});
    // Only the town was asked for, but the name is there too, since the current order needs it to
    // find a row's place.
    ASSERT_EQ(namesOf(part), "B C");
    EXPECT_EQ(part[0][Person::town], "B");
    EXPECT_EQ(isTable, !messageOf([&] { part[0].value(Person::note); }).isEmpty())
        << "Only a table's rows lack fields.";
    // A row from a partial read serves as the starting point for the next read, which is how a
    // caller pages through the rows.
    const std::vector<Record> rest = people.recordsAfter(&part.back(), 9, {Person::town});
    EXPECT_EQ(namesOf(rest), "D F");
    EXPECT_EQ(rest.back()[Person::town], "Graz") << "A pending change comes with the rows.";
    EXPECT_EQ(namesOf(people.recordsBefore(&rest.front(), 9, {Person::value})), "B C");

    // Ordered by the town, which those rows lack: they are read whole for their place.
    const std::vector<Record> byValue = people.recordsAfter(nullptr, 9, {Person::value});
    // The towns downwards are Graz (F), D, C, B. byValue[1] is C, so B comes after it and F and D
    // before it.
    people.neworderset(Person::by_town_downwards);
    EXPECT_EQ(namesOf(people.recordsAfter(&byValue[1], 9, {Person::name})), "B");
    EXPECT_EQ(namesOf(people.recordsBefore(&byValue[1], 9, {Person::name})), "F D");
    people.ftablerevert();
  }
}

TEST_P(Cursors, PendingRowsAreSeenEverywhereUntilSavedOrReverted) {
  for (const auto& people : tableAndList({"B", "D", "D", "F"})) {
    // Renames B to E, deletes the first D (record 2), which moves the cursor on to the second
    // (record 3), and appends C. It runs twice, to be reverted once and saved once.
    const auto change = [&] {
      people.first();
      people.set(Person::name, "E").set(Person::value, 10);
      people.newseek(Person::by_name, "D");
      people.newtabledelete();
      EXPECT_EQ(people.recno(), 3);
      people.newappendblank();
      EXPECT_TRUE(people.isNewAndEmpty());
      people.set(Person::name, "C").set(Person::value, 0.5_dec);
    };
    change();
    people.ftablerevert();
    EXPECT_EQ(namesOf(people.records()), "B D D F");
    EXPECT_FALSE(people.eof());

    change();
    EXPECT_EQ(namesOf(people.recordsAfter(nullptr, 3)), "C D E");
    // E has 10, the remaining D and F have 1 each and C has 0.5: 12.5 over four rows, with nothing
    // stored yet.
    EXPECT_EQ(people.sum(Person::value), 12.5_dec);
    EXPECT_EQ(people.count(), 4);
    EXPECT_FALSE(people.newseek(Person::by_name, "B"));
    EXPECT_TRUE(people.newseek(Person::by_name, "D"));
    EXPECT_TRUE(people.prior());
    people.newtableupdate();
    EXPECT_FALSE(people.hasChanges());
    // The row before D is the new C, which gets its record number on saving. Its person number is
    // 105 and not 104, because the reverted first run used up 104.
    EXPECT_EQ(people.recno(), 5);
    EXPECT_EQ(people[Person::number], 105);
    EXPECT_EQ(namesOf(people.records()), "C D E F");
  }
  // In stored order, after both passes: the working list's save in the second pass has not touched
  // the table.
  EXPECT_EQ(storedNames(), "E D F C");
}

TEST_P(Cursors, ManyNewRowsComeInOneStepWithTheirKeysInARow) {
  for (const auto& people : tableAndList({"B", "F"})) {
    // The session's own cursor holds a pending blank row with a number already drawn, which the
    // appended rows must not get as well.
    const auto others = session.fileselect<Person>();
    others.newappendblank();
    int told = 0;
    QObject listener;
    people.changed().listen(&listener, [&](AnyCursor::Change change) { told += change == AnyCursor::Change::Rows; });
    people.append(std::vector<Record>{Row<Person>{Person::name.to("C")}, Row<Person>{Person::name.to("D")},
                                      Row<Person>{Person::name.to("E"), Person::number.to(5000)}});
    EXPECT_EQ(told, 1) << "The listeners hear of the rows once.";
    EXPECT_EQ(people[Person::name], "E");
    EXPECT_EQ(namesOf(people.records()), "B C D E F");
    std::vector<qint64> numbers;
    for (const Record& row : people.records()) numbers.push_back(row[Person::number]);
    EXPECT_EQ(numbers[2], numbers[1] + 1);
    EXPECT_EQ(numbers[3], 5000) << "A key that is given stays.";
    if (people.isWorkingList()) continue;
    EXPECT_NE(others[Person::number], numbers[1]) << "A key is issued once.";
    EXPECT_NE(others[Person::number], numbers[2]);
    // Stores this cursor's rows alone; the blank row of the other cursor stays pending and is
    // missing from the stored names.
    people.newtableupdate();
    EXPECT_EQ(storedNames(), "B F C D E");
    people.append(std::vector<Record>{});
    EXPECT_EQ(people[Person::name], "E");
  }
}

TEST_P(Cursors, ComputedOrdersFollowEveryKindOfWrite) {
  // The name keeps the town a visit began with, so the last check shows which row moved where:
  // Aach (Öd), Aue, Bonn (Ulm). The order has to follow an insert, an update of many rows and a
  // cursor's save.
  for (const char* town : {"Ulm", "Aue", "Öd"}) session.insert(Row<Visit>{Visit::town.to(town), Visit::name.to(town)});
  session.rows<Visit>(Visit::town == "Ulm").update({Visit::town.to("Bonn")});
  const auto visits = session.fileselect<Visit>();
  visits.neworderset(Visit::by_place);
  ASSERT_TRUE(visits.seekPrefix(Visit::by_place, "od/"));
  visits.set(Visit::town, "Aach").newtableupdate();
  EXPECT_EQ(namesOf(visits.records()), "Öd Aue Ulm");
}

TEST_P(Cursors, AChildFollowsItsParent) {
  addPeople({"Anna", "Bert"});
  const auto people = session.fileselect<Person>();
  const auto visits = session.fileselect<Visit>();
  visits.follow(people, Person::number, Visit::person);
  // The 7 does not last: a row appended to a following cursor takes the parent's key, here Anna's
  // 100, as the count after saveAll shows.
  visits.append(Row<Visit>{Visit::name.to("first"), Visit::person.to(7)});
  people.next();
  EXPECT_TRUE(visits.eof());
  session.insert(Row<Visit>{Visit::person.to(101)});
  EXPECT_TRUE(visits.requery());
  // Bert (101) is the current parent, so a visit of 100 is out of reach even by a seek. The failed
  // seek leaves the cursor at the end, where requery returns false.
  EXPECT_FALSE(visits.newseek(Visit::by_person, 100));
  EXPECT_FALSE(visits.requery());
  people.prior();
  EXPECT_EQ(visits[Visit::name], "first");
  session.saveAll();
  EXPECT_EQ(session.rows<Visit>(Visit::person == 100).count(), 1);
  people.goEof();
  EXPECT_TRUE(visits.isEmpty());
}

TEST_P(Cursors, ACursorOpenedAtTheEndIsTheSessionsAndMovesLikeAnyOther) {
  addPeople({"Anna", "Berta"});
  const auto people = session.fileselectAtEof<Person>();
  EXPECT_TRUE(people.eof());
  EXPECT_FALSE(people.requery());
  EXPECT_TRUE(people.go(2));
  // fileselect returns the cursor that is already open, position included, and not a fresh one.
  EXPECT_EQ(session.fileselect<Person>().recno(), 2);
  people.neworderset(Person::by_name, Direction::Descending);
  people.set(Person::town, "Ulm");
  // One that is open already goes to its end and keeps its order and its changes.
  const auto again = session.fileselectAtEof<Person>();
  EXPECT_TRUE(again.eof());
  EXPECT_TRUE(again.first());
  EXPECT_EQ(again[Person::name], "Berta");
  EXPECT_TRUE(session.hasChanges());
}

TEST_P(Cursors, TwoSessionsKeepTheirFieldsAndTheSecondIsToldOfAClash) {
  addPeople({"Anna"});
  const auto elsewhere = place.open();
  const auto mine = session.fileselect<Person>();
  const auto theirs = Session(*elsewhere).newCursor<Person>();
  mine.set(Person::town, "Ulm");
  theirs.set(Person::name, "Berta").newtableupdate();
  // Different fields of the same row were changed, so both changes are kept and no conflict
  // arises.
  mine.newtableupdate();
  EXPECT_EQ(townAndName(mine.record()), "Ulm/Berta");

  theirs.set(Person::town, "Aue").requery();
  mine.set(Person::town, "Bonn").newtableupdate();
  theirs.requery();
  // "Aue" was typed over "Ulm", but "Bonn" is stored by now. Rereading does not hide the clash,
  // the refused save keeps "Aue" pending, and Force::Yes stores it over "Bonn".
  EXPECT_THROW(theirs.newtableupdate(), ConflictError);
  EXPECT_EQ(theirs[Person::town], "Aue");
  theirs.newtableupdate(Force::Yes);
  EXPECT_EQ(townAndName(*session.findRecno<Person>(1)), "Aue/Berta");

  // What a cursor stores was typed over what it showed: another session's change to the same value stood over a change
  // that nobody here saw. A rule's row holds a derived value, which any session derives alike.
  theirs.set(Person::town, "Gera").requery();
  Row<Person> derived = session.findRecno<Person>(1).value();
  mine.requery();
  mine.set(Person::town, "Gera").newtableupdate();
  EXPECT_THROW(theirs.newtableupdate(), ConflictError);
  session.update(derived.set(Person::town, "Gera"));
  EXPECT_EQ(townAndName(*session.findRecno<Person>(1)), "Gera/Berta");

  session.remove(mine.record());
  // Force overrides a changed value but does not bring back a removed row.
  EXPECT_THROW(theirs.set(Person::name, "Cora").newtableupdate(Force::Yes), ConflictError);
}

TEST_P(Cursors, SomeFieldsOrOneTableCanBeStoredAlone) {
  addPeople({"Anna"});
  const auto people = session.fileselect<Person>();
  // The town is stored and the name stays pending, so revertAll below takes back the name alone.
  people.set(Person::name, "Berta").set(Person::town, "Ulm").storeFields({Person::town});
  session.fileselect<Visit>().newappendblank();
  session.fileselect<Visit>().ftableupdate();
  EXPECT_EQ(townAndName(*session.findRecno<Person>(1)), "Ulm/Anna");
  EXPECT_EQ(townAndName(people.record()), "Ulm/Berta");
  session.revertAll();
  EXPECT_EQ(townAndName(people.record()), "Ulm/Anna");
  EXPECT_EQ(session.rows<Visit>().count(), 1);
}

TEST_P(Cursors, ARollbackMakesSavedChangesPendingAgain) {
  addPeople({"A", "B"});
  const auto people = session.fileselect<Person>();
  people.newtabledelete();
  people.set(Person::name, "B2");
  people.append(Row<Person>{Person::name.to("C")});
  {
    // Never committed, so the end of the block rolls back both saves made inside it.
    const Transaction rolledBack{session};
    people.newtableupdate();
    people.set(Person::name, "C2").newtableupdate();
    people.set(Person::town, "Ulm");
  }
  EXPECT_EQ(storedNames(), "A B");
  EXPECT_TRUE(people.isNew());
  // The newest values survive: "C2" from the second save and "Ulm", which was never saved. The row
  // counts as new again, so the next save inserts it and also repeats the deletion of A and the
  // renaming of B.
  EXPECT_EQ(townAndName(people.record()), "Ulm/C2");
  people.newtableupdate();
  EXPECT_EQ(storedNames(), "B2 C2");
}

}  // namespace
}  // namespace storage_tests
