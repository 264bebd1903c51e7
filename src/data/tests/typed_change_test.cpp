// What a value typed over one shown stores, held against what another workstation stored meanwhile.

#include "data/typed_change.h"
#include "data/tests/engine_test.h"

namespace storage_tests {
namespace {

using TypedChanges = EngineTest;
ON_BOTH_ENGINES(TypedChanges);

// Each case inserts a row, lets a second session change it, then takes the typed value over the
// row as first shown. With Graz shown, Wels stored and Linz typed, the change is refused and Wels
// stays; where the caller's rule keeps the stored value, Wels stays too, but Linz is dropped
// without a conflict.
TEST_P(TypedChanges, AreStoredOnlyWhereTheRowStillHoldsWhatWasShown) {
  enum Outcome { Stored, Refused };
  const struct {
    const char* shown;
    const char* storedNow;  // by another workstation, after the window read the row
    const char* typed;
    Compare compare;
    bool keepsStored;  // the caller's rule lets what the other stored stand
    Outcome outcome;
    const char* after;
  } cases[] = {
      {"Graz", "Graz", "Linz", Compare::Typed, false, Stored, "Linz"},
      {"Graz", "Wels", "Linz", Compare::Typed, false, Refused, "Wels"},
      {"Graz", "Linz", "Linz", Compare::Typed, false, Refused, "Linz"},  // also to the value typed here
      {"Graz", "Linz", "Linz", Compare::Derived, false, Stored, "Linz"},  // a choice that the other made alike
      {"Graz", "Wels", "Linz", Compare::Derived, false, Refused, "Wels"},
      {"Graz", "Wels", "Graz", Compare::Typed, false, Stored, "Wels"},  // typed as shown: no change
      {"Graz", "Wels", "Linz", Compare::Typed, true, Stored, "Wels"},
  };
  const auto other = place.open();
  Session second{*other};
  for (const auto& c : cases) {
    const Row<Person> shown = session.insert(Row<Person>{Person::town.to(c.shown), Person::name.to("Anna")});
    Row<Person> meanwhile = second.findRecno<Person>(shown.recno()).value();
    // The name changes in every case, even where the town stays Graz, so a check of the whole row
    // instead of the typed field would refuse the first case.
    second.update(meanwhile.set(Person::town, c.storedNow).set(Person::name, "Bert"));

    TypedChange change{.values = {Person::town.to(c.typed)}, .compare = c.compare};
    if (c.keepsStored) change.keepsStored = [](const Record&, const FieldInfo&) { return true; };
    change.refusal = [](const Record& stored, const FieldInfo& field) {
      return QString(field.name) + " ist jetzt " + stored.value(field).toText();
    };
    Transaction transaction{session};
    const QString refusal = messageOf<ConflictError>([&] {
      // Throws on a conflict, before anything is written. Otherwise it gives the row as now stored
      // with the typed value taken in, which is why the other's name Bert survives the update.
      Record held = holdTyped(session, shown, change);
      session.update(held);
    });
    // Reached after a refusal too, as messageOf has caught it; nothing was written then, and the
    // row is read again below.
    transaction.commit();

    const QString described = QString("%1 shown, %2 stored, %3 typed").arg(c.shown, c.storedNow, c.typed);
    EXPECT_EQ(refusal, c.outcome == Refused ? QString("town ist jetzt ") + c.storedNow : QString()) << described;
    const Row<Person> stored = session.findRecno<Person>(shown.recno()).value();
    EXPECT_EQ(stored[Person::town], c.after) << described;
    EXPECT_EQ(stored[Person::name], "Bert") << "a field not typed stays as stored: " << described;
  }
}

TEST_P(TypedChanges, ToARowGoneMeanwhileAreToldInTheCallersWordsAndNameNoRow) {
  const Row<Person> shown = session.insert(Row<Person>{Person::town.to("Graz")});
  const auto other = place.open();
  Session(*other).remove(shown);
  // With the empty text the conflict falls back to the general words of goneMeanwhile().
  for (const QString& gone : {QString("Die Person wurde inzwischen gelöscht."), QString()}) {
    Transaction transaction{session};
    try {
      holdTyped(session, shown, {.values = {Person::town.to("Linz")}, .gone = gone});
      ADD_FAILURE() << "taken into a row that is gone";
    } catch (const ConflictError& conflict) {
      EXPECT_EQ(conflict.message(), gone.isEmpty() ? goneMeanwhile().message() : gone);
      // Zero stands for no row, since there is none left that a caller could show or read again.
      EXPECT_EQ(conflict.recno(), 0);
    }
  }
}

TEST_P(TypedChanges, AndSavesAreRefusedInOneRewordingThatNamesTheRowChangedAndNoneGone) {
  const Row<Person> shown = session.insert(Row<Person>{Person::town.to("Graz")});
  const Row<Person> goneRow = session.insert(Row<Person>{Person::town.to("Graz")});
  const auto other = place.open();
  Session second{*other};
  Row<Person> meanwhile = second.findRecno<Person>(shown.recno()).value();
  second.update(meanwhile.set(Person::town, "Wels"));
  second.remove(goneRow);
  const QString told = "Geändert; bitte neu öffnen.";
  // Still the row as read before the other's change, so its save meets Wels where it knew Graz.
  Row<Person> typed = shown;
  typed.set(Person::town, "Linz");
  Row<Person> typedOverGone = goneRow;
  typedOverGone.set(Person::town, "Linz");
  // For the changed row both ways give the caller's words and its record number. For the row gone,
  // tellingConflict lets the general words and the number 0 through, as being asked to open it
  // again would help nobody.
  const struct {
    const char* way;
    std::function<void()> store;
    QString message;
    qint64 recno;
  } cases[] = {
      {"typed change",
       [&] {
         holdTyped(session, shown, {.values = {Person::town.to("Linz")}, .refusal = [&](auto&&...) { return told; }});
       },
       told, shown.recno()},
      {"save", [&] { tellingConflict([&] { session.update(typed); }, told); }, told, shown.recno()},
      {"save of a row gone", [&] { tellingConflict([&] { session.update(typedOverGone); }, told); },
       goneMeanwhile().message(), 0},
  };
  for (const auto& c : cases) {
    // Never committed, so each way starts from the same stored rows.
    Transaction transaction{session};
    try {
      c.store();
      ADD_FAILURE() << c.way << " stored over a change made meanwhile";
    } catch (const ConflictError& conflict) {
      EXPECT_EQ(conflict.message(), c.message) << c.way;
      EXPECT_EQ(conflict.recno(), c.recno) << c.way;
    }
  }
  // The other's town stands: neither way of storing over the changed row has written Linz.
  EXPECT_EQ(session.findRecno<Person>(shown.recno()).value()[Person::town], "Wels");
}

}  // namespace
}  // namespace storage_tests
