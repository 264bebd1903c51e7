/*
 * Checks the number counters kept in `Lastid32`: where they start, how they are stored, and how
 * voucher numbers stay unique in the cash book `Buch`. The `Counters` tests run in one process
 * with a fixed clock and branch 2 as the workstation. The `CountersAtOnce` tests fork four
 * processes that draw from one database, then compare what was drawn with the expected set. A
 * voucher number reads as year, month, K and four digits, so 2603K0001 belongs to March 2026.
 */
#include "data/counters.h"

#include <sys/wait.h>
#include <unistd.h>

#include "core/files.h"
#include "core/numbers.h"
#include "core/settings.h"
#include "data/tables/money/buch.h"
#include "data/tables/money/lastid32.h"
#include "data/tests/engine_test.h"
#include "shop/statement_log.h"
#include "support/folders.h"

namespace storage_tests {
namespace {

/// A database that holds the counters, and the cash book that their voucher numbers go into.
struct CounterPlace : TestDatabase {
  explicit CounterPlace(Engine engine) : TestDatabase(engine) {
    options = {.tables = {{tableOf<Lastid32>(), tableOf<Buch>()}}};
  }
};

/// Books an entry of the workstation's branch under the next voucher number, as the cash book does.
QString bookVoucher(Session& session, QDate day = today()) {
  // Drawing and inserting share one transaction. If they were committed apart, another branch
  // could look into the book in between and find the number still free.
  Transaction transaction{session};
  const QString number = newkabuch_id(session, day).text;
  session.insert<Buch>({Buch::filiale.to(oSettings.ShopNumber), Buch::belegnr.to(number)});
  transaction.commit();
  return number;
}

class Counters : public testing::TestWithParam<Engine> {
 protected:
  // The settings are global, so the destructor puts the former ones back for the tests that
  // follow.
  Counters() { oSettings.ShopNumber = 2; }
  ~Counters() override { oSettings = formerSettings; }

  // Matches rows of branch 0 or 2, so the counter of branch 1 never shows up here.
  Query<Lastid32> rowsOfKey(const QString& key) const {
    return session.rows<Lastid32>(Lastid32::key_name == key && Lastid32::filiale.in({0, 2}));
  }
  // Returns the text as stored, with its padding, which the tests compare too.
  QString stored(const QString& key) const { return rowsOfKey(key).first().value()[Lastid32::value]; }

  // The order of members matters: the settings are copied before the constructor body changes
  // them, and the session is destroyed before the database it uses.
  Settings formerSettings = oSettings;
  CounterPlace place{GetParam()};
  std::unique_ptr<Database> database = place.open(Create::Yes);
  // This day gives the 2603 in the voucher numbers and the 0326 in the ear mould ids.
  FixedClock clock{{{2026, 3, 2}, {9, 0}}};
  Session session{*database};
};
ON_BOTH_ENGINES(Counters);

TEST_P(Counters, EachBeginsAtItsOwnBase) {
  EXPECT_EQ(newlos_id(session), 1);
  EXPECT_EQ(newlos_id(session), 2);
  EXPECT_EQ(stored("LOS_ID"), "         2");
  EXPECT_EQ(newEarMouldOrderNumber(session), 1);
  EXPECT_EQ(stored("OTOLF_ID"), "1");

  // Both kinds of note share one count for 3, which starts at 30,001, while 4 counts separately
  // from 1.
  EXPECT_EQ(nextlfsnumber(session, DeliveryNote::SupplierReturn, 3), 30'001);
  EXPECT_EQ(nextlfsnumber(session, DeliveryNote::Transfer, 3), 30'002);
  EXPECT_EQ(nextlfsnumber(session, DeliveryNote::Transfer, 4), 1);

  EXPECT_EQ(newDebitCustomerNumber(session), 100'001);
  // Without its row the counter starts over, this time at the base chosen by the client code.
  rowsOfKey("CSPKD_NR").remove();
  oSettings.ClientToCode = "DORVANT";
  EXPECT_EQ(newDebitCustomerNumber(session), 161'700);

  // Going on with 3 shows that the row is still found despite the leading blank, the lower case
  // and the foreign branch; a new row would give 1.
  rowsOfKey("LOS_ID").update({Lastid32::key_name.to(" los_id"), Lastid32::filiale.to(9)});
  EXPECT_EQ(newlos_id(session), 3);
}

TEST_P(Counters, VoucherNumbersNeedTheBranchsCounter) {
  // Sets up branch 1 while the workstation is branch 2, so the draw finds no counter. It answers
  // with number 0000 and a warning, and creates no row.
  setUpVoucherCounter(session, 1);
  const VoucherNumber missing = newkabuch_id(session);
  EXPECT_EQ(missing.text, "2603K0000");
  EXPECT_THAT(missing.warning, HasText("KABUCH_NR"));
  EXPECT_FALSE(rowsOfKey("KABUCH_NR").exists());

  setUpVoucherCounter(session, 2);
  rowsOfKey("KABUCH_NR")
      .update({Lastid32::value.to("10344"), Lastid32::newid_ab.to("01.01."), Lastid32::lfdyear.to("2025")});
  // After 10344 comes 10345, of which the last four digits are used. The preview leaves the
  // counter alone, so the draw returns the same number. The year 2025 in the row causes no
  // restart, as this table has no `newid_year`.
  EXPECT_EQ(previewVoucherNumber(session).text, "2603K0345");
  EXPECT_EQ(newkabuch_id(session).text, "2603K0345");
  EXPECT_EQ(newkabuch_id(session).text, "2603K0346");
}

// The branches of a chain count on their own, in one book that the fiscal program reads by number alone.
TEST_P(Counters, AVoucherNumberThatAnotherBranchHasBookedIsPassedOver) {
  for (const int branch : {1, 2}) setUpVoucherCounter(session, branch);
  QStringList booked;
  // Branch 2's first draw would be 1, but 1 and 2 are booked by then, so it gets 3. Branch 1 then
  // stands at 2, finds 3 taken and gets 4.
  for (const int branch : {1, 1, 2, 1, 2, 2}) {
    oSettings.ShopNumber = branch;
    booked << previewVoucherNumber(session).text + '=' + bookVoucher(session);
  }
  EXPECT_EQ(booked.join(' '),
            "2603K0001=2603K0001 2603K0002=2603K0002 2603K0003=2603K0003 2603K0004=2603K0004 "
            "2603K0005=2603K0005 2603K0006=2603K0006");
  // The last branch set is 2, and this is its own counter.
  EXPECT_EQ(stored("KABUCH_NR"), "         6");
}

// The number is drawn while the branches wait for its lock: however full the month, the draw reads single rows of the
// book by its index, never each number of the month.
TEST_P(Counters, AVoucherNumberIsDrawnByReadingSingleRows) {
  setUpVoucherCounter(session, 2);
  {
    Transaction transaction{session};
    for (int count = 1; count <= 300; ++count)
      session.insert<Buch>({Buch::filiale.to(1), Buch::belegnr.to("2603K" + zeroPadded(count, 4))});
    transaction.commit();
  }
  // Started after the book is filled, so that it holds the statements of the draw and not the 300
  // inserts.
  const StatementLog log(session);
  EXPECT_EQ(newkabuch_id(session).text, "2603K0301");
  const QStringList reads = log.all().filter(QRegularExpression("^SELECT .* FROM (main\\.)?\"buch\""));
  // Guards the loop below, which would pass without checking anything if the pattern matched no
  // statement.
  EXPECT_FALSE(reads.isEmpty());
  for (const QString& read : reads) EXPECT_TRUE(read.contains("LIMIT 1")) << read.toStdString();
}

TEST_P(Counters, VoucherNumbersRestartYearlyWhereTheTableSaysSo) {
  // Changes a copy, as the definition from `tableOf` is shared with other tests. The counter is
  // set up after the table is created with the extra field.
  auto extended = std::make_shared<TableDef>(*tableOf<Lastid32>());
  extended->addField({"newid_year", FieldType::Logical});
  session.database().createTable(extended);
  setUpVoucherCounter(session, 2);
  rowsOfKey("KABUCH_NR").update({Lastid32::value.to("11")});
  EXPECT_EQ(newkabuch_id(session).text, "2603K0012");

  // The restart follows the calendar year: on 2 January the count begins at 1 although this field
  // names 1 April.
  rowsOfKey("KABUCH_NR").update({Lastid32::newid_ab.to("01.04.")});
  clock.set(QDate(2027, 1, 2));
  EXPECT_EQ(previewVoucherNumber(session).text, "2701K0001");
  // The preview already shows the new year's number, but the row keeps 12 until a number is really
  // drawn.
  EXPECT_EQ(stored("KABUCH_NR"), "        12");
  EXPECT_EQ(newkabuch_id(session).text, "2701K0001");
  EXPECT_EQ(newkabuch_id(session).text, "2701K0002");

  // An entry of the old year, such as a late closing's, goes on in its month and leaves the new year's count.
  session.insert<Buch>({Buch::filiale.to(1), Buch::belegnr.to("2612K0453")});
  EXPECT_EQ(previewVoucherNumber(session, {2026, 12, 31}).text, "2612K0454");
  EXPECT_EQ(newkabuch_id(session, {2026, 12, 31}).text, "2612K0454");
  EXPECT_EQ(newkabuch_id(session).text, "2701K0003");
}

// A year counts on through its months: a late closing of 31 December, before or after the new year's first draw, goes
// on after October's last number, not at 1 again in a month without entries.
TEST_P(Counters, ALateEntryOfTheOldYearCountsOnFromItsYearsLastNumber) {
  auto extended = std::make_shared<TableDef>(*tableOf<Lastid32>());
  extended->addField({"newid_year", FieldType::Logical});
  session.database().createTable(extended);
  setUpVoucherCounter(session, 2);
  clock.set(QDate(2026, 10, 20));
  for (int count = 1; count <= 7; ++count) bookVoucher(session);
  // An earlier month with a lower number must not win: the December entry follows October's 7, not
  // this 3.
  session.insert<Buch>({Buch::filiale.to(1), Buch::belegnr.to("2609K0003")});
  clock.set(QDate(2027, 1, 2));
  EXPECT_EQ(previewVoucherNumber(session, {2026, 12, 31}).text, "2612K0008");
  EXPECT_EQ(bookVoucher(session, {2026, 12, 31}), "2612K0008");
  EXPECT_EQ(bookVoucher(session), "2701K0001");
  EXPECT_EQ(bookVoucher(session, {2026, 12, 31}), "2612K0009");
  // The late entry 0009 was booked after 2701K0001 and did not move the new year's counter.
  EXPECT_EQ(stored("KABUCH_NR"), "         1");
}

TEST_P(Counters, AWindowGivesBackOnlyItsOwnLastEarMouldIds) {
  EarMouldIds own(session);
  EarMouldIds other(session);
  EXPECT_EQ(other.draw(Side::Right, ""), "OTR03262001");
  EXPECT_EQ(own.draw(Side::Left, ""), "OTL03262002");
  own.draw(Side::Right, "");
  // Its id 2001 is no longer the last one drawn, so the counter stays at 2003. Then `own` returns
  // 2003 and 2002, which takes it back to 2001.
  other.giveBack();
  EXPECT_EQ(stored("OTOLF_NR"), "      2003");
  own.giveBack();
  EXPECT_EQ(stored("OTOLF_NR"), "      2001");

  own.draw(Side::Right, "");
  other.draw(Side::Right, "");
  own.draw(Side::Left, "");
  // Here `own` holds 2002 and 2004 and `other` holds 2003. Only 2004 can go back, since 2003
  // blocks the way to 2002.
  own.giveBack();
  // After `keep` the ids count as used, so the following `giveBack` changes nothing.
  other.keep();
  other.giveBack();
  EXPECT_EQ(stored("OTOLF_NR"), "      2003");
}

TEST_P(Counters, AnEarMouldIdAvoidsTheOtherSidesNumber) {
  oSettings.ShopNumber = 12;
  EarMouldIds ids(session);
  // Branch 12 counts from 12001. The other side already has that number, if from another month, so
  // this side gets 12002.
  EXPECT_EQ(ids.draw(Side::Left, "OTR012512001"), "OTL032612002");
  // With the counter's row gone, `draw` returns no id instead of starting over.
  session.rows<Lastid32>().remove();
  EXPECT_EQ(ids.draw(Side::Right, ""), std::nullopt);
}

// Runs in a forked child, which opens its own connection. It leaves through `_exit`, so the
// objects copied from the parent, such as the temporary folder, are not destroyed here. An
// exception becomes exit status 1 for the parent to see.
[[noreturn]] void drawAndExit(const CounterPlace& place, const QString& log, int draws) noexcept {
  try {
    const auto database = place.open();
    Session session(*database);
    for (int i = 0; i < draws; ++i) appendAt(log, QByteArray::number(newlos_id(session)) + ' ');
  } catch (const std::exception& error) {
    std::cerr << error.what() << std::endl;
    _exit(1);
  }
  _exit(0);
}

[[noreturn]] void bookVouchersAndExit(const CounterPlace& place, int branch, int entries,
                                      QDate day = today()) noexcept {
  try {
    // The child has its own copy of the settings, so neither the parent nor the other children see
    // this branch.
    oSettings.ShopNumber = branch;
    const auto database = place.open();
    Session session(*database);
    for (int i = 0; i < entries; ++i) bookVoucher(session, day);
  } catch (const std::exception& error) {
    std::cerr << error.what() << std::endl;
    _exit(1);
  }
  _exit(0);
}

using CountersAtOnce = testing::TestWithParam<Engine>;
ON_BOTH_ENGINES(CountersAtOnce);

TEST_P(CountersAtOnce, FourProcessesNeverGetTheSameNumber) {
  constexpr int draws = 100;
  const CounterPlace place(GetParam());
  // Creates the database and closes it at once, so that no open connection is carried through
  // `fork`.
  place.open(Create::Yes);
  const QTemporaryDir folder;
  const QString log = folder.filePath("drawn");
  std::array<pid_t, 4> workstations;
  for (pid_t& workstation : workstations) {
    workstation = fork();
    if (workstation == 0) drawAndExit(place, log, draws);
  }
  for (const pid_t workstation : workstations) {
    // Starts at -1 so that a failed `waitpid` is not taken for a clean exit.
    int status = -1;
    waitpid(workstation, &status, 0);
    EXPECT_EQ(status, 0);
  }

  std::vector<int> drawn;
  for (const QByteArray& number : readFile(log).trimmed().split(' ')) drawn.push_back(number.toInt());
  std::vector<int> expected(workstations.size() * draws);
  // Sorted, the draws must be exactly 1 to 400, which rules out gaps as well as duplicates.
  std::iota(expected.begin(), expected.end(), 1);
  std::ranges::sort(drawn);
  EXPECT_EQ(drawn, expected);
}

TEST_P(CountersAtOnce, TwoBranchesBookingAtOnceNeverShareAVoucherNumber) {
  constexpr int entries = 40;
  const CounterPlace place(GetParam());
  // Fixed before the fork, so the children inherit the day.
  const FixedClock clock{{{2026, 3, 2}, {9, 0}}};
  {
    const auto database = place.open(Create::Yes);
    Session session(*database);
    for (const int branch : {1, 2}) setUpVoucherCounter(session, branch);
  }
  std::array<pid_t, 4> workstations;
  for (size_t each = 0; each < workstations.size(); ++each) {
    workstations[each] = fork();
    // The processes take branches 1, 2, 1, 2, so they compete within one counter as well as
    // between two.
    if (workstations[each] == 0) bookVouchersAndExit(place, int(each % 2) + 1, entries);
  }
  for (const pid_t workstation : workstations) {
    int status = -1;
    waitpid(workstation, &status, 0);
    EXPECT_EQ(status, 0);
  }
  const auto database = place.open();
  const Session session(*database);
  EXPECT_EQ(session.rows<Buch>().count(), qint64(workstations.size() * entries));
  EXPECT_EQ(session.rows<Buch>().distinct(Buch::belegnr).size(), qsizetype(workstations.size() * entries));
}

// Late entries of the old year, such as two registers' late closings, and the new year's entries booked at once each
// get a number of their own, the old year's going on after its last one.
TEST_P(CountersAtOnce, LateEntriesOfTheOldYearBookedAtOnceCountOnWithoutSharingANumber) {
  constexpr int entries = 20;
  const CounterPlace place(GetParam());
  const FixedClock clock{{{2027, 1, 2}, {9, 0}}};
  {
    const auto database = place.open(Create::Yes);
    Session session(*database);
    auto extended = std::make_shared<TableDef>(*tableOf<Lastid32>());
    extended->addField({"newid_year", FieldType::Logical});
    session.database().createTable(extended);
    for (const int branch : {1, 2}) setUpVoucherCounter(session, branch);
    // The old year's last number, from which the December entries must go on.
    session.insert<Buch>({Buch::filiale.to(1), Buch::belegnr.to("2610K0007")});
  }
  std::array<pid_t, 4> workstations;
  for (size_t each = 0; each < workstations.size(); ++each) {
    workstations[each] = fork();
    // The first two processes book for 31 December and the other two for today, one of each branch
    // in both pairs.
    if (workstations[each] == 0)
      bookVouchersAndExit(place, int(each % 2) + 1, entries, each < 2 ? QDate(2026, 12, 31) : today());
  }
  for (const pid_t workstation : workstations) {
    int status = -1;
    waitpid(workstation, &status, 0);
    EXPECT_EQ(status, 0);
  }
  const auto database = place.open();
  const Session session(*database);
  QStringList late = session.rows<Buch>(Buch::belegnr.beginsWith("2612K")).distinct(Buch::belegnr);
  late.sort();
  // Two processes with 20 entries each make 40 numbers. Running from 0008 to 0047 they leave no
  // gap, and the zero padding lets the text sort stand for number order.
  ASSERT_EQ(late.size(), 2 * entries);
  EXPECT_EQ(late.first(), "2612K0008");
  EXPECT_EQ(late.last(), QString("2612K%1").arg(7 + 2 * entries, 4, 10, QChar('0')));
  // The 1 is the entry inserted before the fork.
  EXPECT_EQ(session.rows<Buch>().distinct(Buch::belegnr).size(), qsizetype(1 + workstations.size() * entries));
}

}  // namespace
}  // namespace storage_tests
