// A record of which a key names one, begun on two workstations: the second store joins the first.

#include "data/one_record.h"
#include "data/tests/engine_test.h"

namespace storage_tests {
namespace {

using OneRecord = EngineTest;
ON_BOTH_ENGINES(OneRecord);

TEST_P(OneRecord, ANewRowJoinsTheRecordOfItsKeyStoredMeanwhileOrIsRefusedWhereBothSetAField) {
  const auto other = place.open();
  Session second{*other};
  const auto begun = [&](const QString& name, std::vector<Assignment> set) {
    const auto cursor = session.newCursor<Person>(Person::name == name && Person::branch == 1);
    cursor.newappendblank();
    cursor.assign({Person::name.to(name), Person::branch.to(1)});
    cursor.assign(set);
    return cursor;
  };
  const auto stored = [&](const QString& name) { return session.rows<Person>(Person::name == name).all(); };

  // None stored: the new row is stored.
  storeJoiningMeanwhile(session, begun("Anna", {Person::town.to("Graz")}));
  ASSERT_EQ(stored("Anna").size(), 1u);

  // Stored meanwhile with other fields: one record with both; what both set alike is no conflict.
  const auto bert = begun("Bert", {Person::town.to("Linz"), Person::value.to(5)});
  second.insert(
      Row<Person>{Person::name.to("Bert"), Person::branch.to(1), Person::user.to("PC2"), Person::value.to(5)});
  storeJoiningMeanwhile(session, bert);
  ASSERT_EQ(stored("Bert").size(), 1u);
  EXPECT_EQ(stored("Bert")[0][Person::town], "Linz");
  EXPECT_EQ(stored("Bert")[0][Person::user], "PC2");
  EXPECT_EQ(bert.recno(), stored("Bert")[0].recno()) << "The cursor stands on the record joined.";

  // A field that the other set to another value: refused, and nothing stored.
  const auto carl = begun("Carl", {Person::town.to("Wels")});
  second.insert(Row<Person>{Person::name.to("Carl"), Person::branch.to(1), Person::town.to("Steyr")});
  EXPECT_THROW(storeJoiningMeanwhile(session, carl), ConflictError);
  ASSERT_EQ(stored("Carl").size(), 1u);
  EXPECT_EQ(stored("Carl")[0][Person::town], "Steyr");

  // Another value of the key's second field is another record.
  second.insert(Row<Person>{Person::name.to("Dora"), Person::branch.to(2)});
  storeJoiningMeanwhile(session, begun("Dora", {Person::town.to("Enns")}));
  EXPECT_EQ(stored("Dora").size(), 2u);
}

}  // namespace
}  // namespace storage_tests
