// Real processes on one shop: several that sell at once, and one that is killed at its work.

#include <random>

#include "accounts/positions/rules/active_slots.h"
#include "accounts/positions/rules/position_list.h"
#include "accounts/positions/rules/rebuild.h"
#include "calendar/planner/rules/changes.h"
#include "customers/search/rules/customer_seek.h"
#include "data/engine/connection.h"
#include "data/installation/installer.h"
#include "data/installation/open_shop.h"
#include "data/procedures/selection_lists.h"
#include "data/tables/accounts/aktiv.h"
#include "data/tables/accounts/konto.h"
#include "data/tables/calendar/termin.h"
#include "data/tables/customers/stamm.h"
#include "data/tables/desktop/letztdat.h"
#include "data/tables/frame/popdat.h"
#include "data/tables/frame/terminal.h"
#include "data/tables/money/rechnung.h"
#include "data/tables/money/rechpos.h"
#include "data/tables/orders/aufpreis.h"
#include "data/tables/orders/spectacle_fields.h"
#include "data/tables/stock/artikel.h"
#include "data/tables/stock/hggeraet.h"
#include "data/tables/stock/inventur.h"
#include "data/tables/stock/lager.h"
#include "desktop/shell/rules/new_order.h"
#include "desktop/shell/rules/recent_customers.h"
#include "frame/presets/preset_lists.h"
#include "hearing/earmoulds/rules/ear_mould_orders.h"
#include "hearing/orders/rules/order_devices.h"
#include "messaging/mailmerge/rules/mailing_fields.h"
#include "money/cashbook/rules/cash_book.h"
#include "money/closing/rules/closing.h"
#include "money/invoices/rules/collective_invoices.h"
#include "money/invoices/rules/payments.h"
#include "money/register/rules/order_lines.h"
#include "money/register/rules/receipt_lines.h"
#include "optics/spectacles/rules/frame_booking.h"
#include "shop/test_shop.h"
#include "stock/counts/rules/stock_counts.h"
#include "support/folders.h"
#include "walks/workstation_processes.h"

namespace {

using walks::Signal;
using walks::Workstation;
using namespace std::chrono_literals;
using B = Bonstati;

// All orders and receipts of the steps below go to this one customer, so that the processes
// compete for the same rows and the checks find everything by his number.
constexpr qint64 customer = 100020;
constexpr qint64 spectacleCase = 30000001;
// Far more than a test sells, so that no sale fails for want of stock: four workstations with six
// rounds of two cases take 48, which leaves 4952.
constexpr qint64 casesInStock = 5000;
// The numbers 10009001 to 10009006, which the fixture inserts as rows of their own, one per frame.
constexpr qint64 firstFrame = 10009001;
constexpr qint64 frames = 6;

// Pays exactly the sum of the lines. expectWholeReceipts relies on that when it compares the sum
// of a stored receipt with its `gegeben`.
void ringUp(Session& session, const Rows<B>& lines, const QString& kind) {
  money::Receipt receipt{.lines = lines, .payment = {kind, "AB", money::sumOf(lines)}};
  receipt.setCustomer(session, customer);
  money::storeReceiptLines(session, receipt, money::vatRatesOfSettings());
}

OrderRef newOrder(Session& session) { return desktop::addOrder(session, customer, {}); }

/// Two lines, and an invoice with them.
void sellCasesOnAccount(Session& session) {
  // The one line is put on the receipt twice, so a call takes two cases from the stock but makes a
  // single receipt and a single invoice.
  const auto line = money::articleLine(session, QString::number(spectacleCase), money::vatRatesOfSettings());
  ringUp(session, {line, line}, "Zahlschein");
}

// Works through a session of its own and reads the order again by its number, because the caller
// has only the reference. The positions are filled last, once the frame is in the order.
void putFrameIntoOrder(OrderRef order, qint64 frame) {
  Session records;
  const Row<Auftrag> shown = records.rows<Auftrag>(Auftrag::lf_nr == order.lf_nr).first().value();
  optics::fsgnumhol(records, Pair::First, shown, QString::number(frame));
  accounts::fillkonto(records, order);
}

/// Reads and writes in two steps, so that only the lock keeps a count from getting lost.
void countUnderLock(Session& session) {
  // Tries every 20 ms. After a minute the error leaves the work of the workstation, whose process
  // then ends with 1, so that `endsWell` reports it.
  QElapsedTimer waiting;
  waiting.start();
  while (!takeLock(session, Lock::Customer, customer)) {
    if (waiting.elapsed() > 60'000) throw Error("the customer stayed locked for a minute");
    QThread::msleep(20);
  }
  // The lock is for customer 100020, the counter stands in the row of 100019. Nothing but the
  // agreement to take that lock first therefore protects the count.
  const auto record = session.rows<Stamm>(Stamm::kd_nr == 100019);
  // One call adds one letter, so the length of the name is the number of calls. If two processes
  // both read "xx", both would write "xxx" and one call would be missing.
  record.update({Stamm::vorname.to(record.max(Stamm::vorname) + 'x')});
  releaseLock(session, Lock::Customer);
}

// An expense of 1.10: `soll` lowers the running balance that expectAgreeingCashBook adds up. The
// text is what the tests count these entries by.
void payOut(Session& session) { money::postEntry(session, {Buch::text.to("Porto"), Buch::soll.to(1.1_dec)}); }

/// Until another workstation waits for a lock on the server, at most 30 s.
void awaitAWaitingWorkstation(const Session& session) {
  // Asks the server itself, hence only for tests that run on it. The session that asks is not
  // counted, since it is running the query and not waiting.
  const auto waiting = [&] {
    return session.database().connection().readInt(
        "SELECT COUNT(*) FROM pg_stat_activity WHERE datname = current_database() AND wait_event_type = 'Lock'");
  };
  // When the time is up it returns like after a success, without a failure of its own; the caller
  // then goes on to commit.
  QElapsedTimer timer;
  timer.start();
  while (waiting() == 0 && timer.elapsed() < 30'000) QThread::msleep(5);
}

// The fixture leaves the shop closed, because workstations must be forked without an open
// connection. A test starts them first and calls reopen() afterwards; one that has to prepare rows
// before calls reopen(), then closeShop(), and only then forks.
class Workstations : public testing::TestWithParam<TestShop::Storage> {
 protected:
  Workstations() {
    Session session;
    // A row that the sample has serves as the model for the frames that the workstations fight
    // over.
    auto frame = session.find<Lager>(Lager::art_nr == 10000001).value();
    for (qint64 number = firstFrame; number < firstFrame + frames; ++number) {
      Row<Lager> copy;
      copy.copyFrom(frame);
      session.insert(copy.set(Lager::art_nr, number));
    }
    // Known starting values: the stock to which sold and remaining cases must add up, and below it
    // the name that countUnderLock lengthens.
    session.rows<Artikel>(isTheCase()).update({Artikel::bestand.to(casesInStock)});
    session.rows<Stamm>(Stamm::kd_nr == 100019).update({Stamm::vorname.to("")});
    // Closed before the test body runs, for that body forks.
    closeShop();
    // The tests start up to four workstations, and each opens the shop under its own name, so the
    // two further ones must be installed beforehand.
    for (const char* name : {"PC3", "PC4"}) Installer(shop.path()).addWorkstation(sourcePath("delivery"), name);
  }

  // Number and branch together, so that the stock is set and summed for branch 1 alone.
  static Condition isTheCase() { return Artikel::art_nr == spectacleCase && Artikel::filiale == 1; }
  // The test itself becomes PC1. A workstation that is to run beside it therefore takes the number
  // 2; one with the number 1 has to be gone before this call.
  void reopen() { openShop(Installer::programFolder(shop.path()), "PC1"); }

  // Compares the order heads with what must go along with them: the customer's counter, the
  // companion rows, the active slot and the positions. A step that was done by halves shows as a
  // difference between two of these.
  static void expectWholeOrders(const Session& session) {
    const auto orders = session.rows<Auftrag>(Auftrag::kd_nr == customer);
    // Fewer distinct numbers than rows would mean that two workstations had drawn the same order
    // number.
    EXPECT_EQ(orders.distinct(Auftrag::lf_nr).size(), orders.count());
    // `brvon` has to keep step with the number of his orders; a raise lost between two processes
    // leaves it too small.
    EXPECT_EQ(session.rows<Stamm>(Stamm::kd_nr == customer).max(Stamm::brvon), orders.count());
    // The sets of numbers must be equal, so both an order without its companion row and a
    // companion row without its order fail.
    for (const TablePtr& table : {tableOf<Aufpreis>(), tableOf<Auffssg>()}) {
      const auto companions = session.rows<OrderKey>(table, OrderKey::kd_nr == customer);
      EXPECT_EQ(companions.distinct(OrderKey::lf_nr), orders.distinct(Auftrag::lf_nr)) << table->name;
    }
    // An order is in exactly one of two states: not rung up, with one active slot, or rung up,
    // with no slot and with receipt lines that amount to its positions.
    for (const qint64 order : orders.distinct(Auftrag::lf_nr)) {
      const auto rungUp = session.rows<B>(B::lf_nr == order);
      EXPECT_EQ(session.rows<Aktiv>(Aktiv::lf_nr == order).count(), rungUp.exists() ? 0 : 1) << order;
      if (rungUp.exists()) {
        EXPECT_EQ(rungUp.sum(B::betrag), session.rows<Konto>(Konto::lf_nr == order).sum(Konto::preis)) << order;
      }
    }
  }

  // Checks today's receipts against each other, against the stock and against the invoices. It
  // presumes that the sample brings no receipt of today and that all of them were stored by ringUp
  // or pay their exact sum.
  static void expectWholeReceipts(const Session& session) {
    const Condition ofToday = B::datum == today();
    qint64 expectedNumber = 0;
    // The numbers must run 1, 2, 3 without a gap, in the order in which they come from the query:
    // after 1, 2, 4 the third comparison expects 3 and fails.
    for (const QString& number : session.rows<B>(ofToday).distinct(B::bonnum)) {
      EXPECT_EQ(number.toLongLong(), ++expectedNumber);
      const Rows<B> lines = money::storedReceipt(session, number);
      EXPECT_EQ(money::sumOf(lines), lines.front()[B::gegeben]) << number;
    }
    // What was sold and what is left must give the starting stock again. With 48 cases sold 4952
    // must remain; a booking lost between two processes would leave more.
    const Decimal casesSold = session.rows<B>(ofToday && B::art_nr == spectacleCase).sum(B::stk);
    EXPECT_EQ(casesSold + session.rows<Artikel>(isTheCase()).sum(Artikel::bestand), casesInStock);

    // Sales on account must match the invoices in three ways: the same invoice numbers, one
    // invoice for each receipt, and the same total. The receipts are counted by distinct number,
    // since one of them has several lines.
    const auto invoices = session.rows<Rechnung>(Rechnung::kd_nr == customer);
    const auto billed = session.rows<B>(ofToday && B::zahlart == "Zahlschein");
    EXPECT_EQ(invoices.distinct(Rechnung::rechnum), billed.distinct(B::rechnum));
    EXPECT_EQ(invoices.count(), billed.distinct(B::bonnum).size());
    EXPECT_EQ(invoices.sum(Rechnung::btto), billed.sum(B::betrag));
  }

  // Adds up the branch's whole cash book again and compares it entry by entry, so that an entry
  // posted on an outdated balance is found where it stands.
  static void expectAgreeingCashBook(const Session& session) {
    const auto entries = session.rows<Buch>(Buch::filiale == 1);
    // Every entry needs a voucher number of its own, even when several workstations post at the
    // same moment.
    EXPECT_EQ(entries.distinct(Buch::belegnr).size(), entries.count());
    Decimal balance;
    for (const auto& entry : entries.orderBy({Buch::datum}).all()) {
      balance += entry[Buch::haben] - entry[Buch::soll];
      // Stops at the first wrong balance, as those after it would differ too. The ASSERT leaves
      // only this helper; the test that called it goes on.
      ASSERT_EQ(entry[Buch::saldo], balance) << entry[Buch::belegnr];
    }
    // Takings get into the book through a closing, so only lines that belong to one count. Sales
    // on account are left out, for they bring no cash; payouts stand in `soll` and do not touch
    // this sum.
    const auto closed = session.rows<B>(B::datum == today() && B::losung != 0 && B::zahlart != "Zahlschein");
    EXPECT_EQ(session.rows<Buch>(Buch::datum == today()).sum(Buch::haben), closed.sum(B::betrag));
  }

  static void expectAgreeingBooks(const Session& session) {
    expectWholeOrders(session);
    expectWholeReceipts(session);
    expectAgreeingCashBook(session);
  }

  // As a member it is set up before the body of the constructor, which already works on the open
  // shop, and it outlives the workstations, which are locals of the tests.
  TestShop shop{TestShop::Sample, GetParam()};
};

// Runs each test once per storage; the name after the slash tells which one failed.
INSTANTIATE_TEST_SUITE_P(, Workstations, testing::Values(TestShop::Container, TestShop::Server),
                         [](const auto& info) { return info.param == TestShop::Server ? "Server" : "Container"; });

// For each frame four workstations compete, two at the register and two with an order. All of them
// must get through, with each frame going to one of them only.
TEST_P(Workstations, FourThatSellAtOnceShareNoNumberAndNoFrame) {
  constexpr int count = 4;
  // Made before the first fork, because a child only has the pipes that exist at that moment.
  const Signal ready, start;
  std::vector<Workstation> workstations;
  for (int number = 1; number <= count; ++number) {
    // The work runs inside the constructor, in the child, so the references to the loop variable
    // and the signals stay valid, and what it changes there stays in that process. When the vector
    // grows, a moved workstation hands over its process, so that the destructor of the old one
    // kills nothing.
    workstations.emplace_back(shop, number, [&](Session& session) {
      // Everybody has every frame in hand before the first one is sold.
      Rows<B> scanned;
      for (int i = 0; i < frames; ++i)
        scanned.push_back(money::articleLine(session, QString::number(firstFrame + i), money::vatRatesOfSettings()));
      // Together with the wait below a starting line: nobody sells before the test has heard from
      // all of them.
      ready.give();
      start.await();
      // With the first frame the workstations 1 and 3 ring it up while 2 and 4 put it into an
      // order; with the next frame the roles change. So register and order meet over each frame.
      for (int i = 0; i < frames; ++i) {
        // Added before the attempt and kept if the frame is refused; hence the number of orders
        // does not depend on who wins.
        const OrderRef order = newOrder(session);
        try {
          (number + i) % 2 ? ringUp(session, {scanned[i]}, "Bar") : putFrameIntoOrder(order, firstFrame + i);
        } catch (const Refusal&) {
          // Another one was quicker.
        }
        sellCasesOnAccount(session);
        payOut(session);
        countUnderLock(session);
      }
      // Four closings may meet as well. Whoever closes last finds all sales stored, so that no
      // line may be left without a closing.
      money::closeDays(session, money::closingSettings(), {});
    });
  }
  ASSERT_TRUE(walks::allGive(ready, workstations));
  // A sign is one byte in the pipe and is read by one process only, so it takes as many signs as
  // there are workstations.
  for (int i = 0; i < count; ++i) start.give();
  for (const Workstation& workstation : workstations) EXPECT_TRUE(workstation.endsWell());

  reopen();
  const Session session;
  expectAgreeingBooks(session);
  // One place for each frame, in an order or on a receipt: 2 would mean sold twice, 0 that all
  // four were refused.
  for (qint64 frame = firstFrame; frame < firstFrame + frames; ++frame) {
    const qint64 inOrders = session.rows<Auffssg>(Auffssg::ko1fanum == frame).count();
    EXPECT_EQ(inOrders + session.rows<B>(B::art_nr == frame).count(), 1) << frame;
  }
  // Four workstations with six rounds each give 24 orders, and as many invoices, payouts and
  // letters in the counter.
  EXPECT_EQ(session.rows<Auftrag>(Auftrag::kd_nr == customer).count(), count * frames);
  EXPECT_EQ(session.rows<Rechnung>(Rechnung::kd_nr == customer).count(), count * frames);
  EXPECT_EQ(session.rows<Buch>(Buch::datum == today() && Buch::text == "Porto").count(), count * frames);
  EXPECT_EQ(session.rows<Stamm>(Stamm::kd_nr == 100019).max(Stamm::vorname).size(), count * frames);
  EXPECT_FALSE(session.rows<B>(B::losung == 0).exists());
}

// Three counters sell while a fourth process runs long jobs over the stock and the customers.
// Neither side may make the other fail or lose what it stored.
TEST_P(Workstations, CountersGoOnWhileAnOfficeCountsAndUpdatesTheCustomersFigures) {
  constexpr int counters = 3;
  constexpr int rounds = 4;
  const Signal ready, start;
  std::vector<Workstation> workstations;
  for (int number = 1; number <= counters; ++number) {
    workstations.emplace_back(shop, number, [&](Session& session) {
      // Stays open over all rounds, so the search works on a cursor whose customers the office
      // changes meanwhile.
      const Cursor<Stamm> customers = session.fileselect<Stamm>();
      ready.give();
      start.await();
      for (int round = 0; round < rounds; ++round) {
        // The search as it runs while somebody types, once more after each letter.
        for (const char* typed : {"H", "Hu", "Hub"}) customers::seekName(customers, typed);
        desktop::letztdatpaste(session, session.find<Stamm>(Stamm::kd_nr == customer).value(), today());
        newOrder(session);
        // Two cases on account and one for cash: three per round, 36 for all counters together.
        sellCasesOnAccount(session);
        ringUp(session, {money::articleLine(session, QString::number(spectacleCase), money::vatRatesOfSettings())},
               "Bar");
        countUnderLock(session);
      }
      money::closeDays(session, money::closingSettings(), {});
    });
  }
  // The office does not sell, so it does not enter into the numbers of orders and letters expected
  // below.
  workstations.emplace_back(shop, counters + 1, [&](Session& session) {
    const stock::Stock& lenses = stock::stockOf(StockKind::ContactLenses);
    ready.give();
    start.await();
    for (int round = 0; round < 2; ++round) {
      // Two rounds, so that the second count of the same day must find the first one closed and
      // get a table of its own.
      stock::StockCount count = stock::beginCount(session, lenses, 1);
      stock::closeCount(session, count, true);
      messaging::updateMailingFields(session);
    }
  });
  ASSERT_TRUE(walks::allGive(ready, workstations));
  for (size_t i = 0; i < workstations.size(); ++i) start.give();
  for (const Workstation& workstation : workstations) EXPECT_TRUE(workstation.endsWell());

  reopen();
  const Session session;
  expectAgreeingBooks(session);
  EXPECT_EQ(session.rows<Auftrag>(Auftrag::kd_nr == customer).count(), counters * rounds);
  EXPECT_EQ(session.rows<Stamm>(Stamm::kd_nr == 100019).max(Stamm::vorname).size(), counters * rounds);
  // Picks out the counts that this test began: branch 1, today, contact lenses.
  const Condition lensCounts = Inventur::filiale == 1 && Inventur::begindat == today() &&
                               Inventur::nlagerart == qint64(StockKind::ContactLenses);
  const auto counts = session.rows<Inventur>(lensCounts);
  EXPECT_EQ(counts.count(), 2);
  EXPECT_FALSE(session.rows<Inventur>(lensCounts && Inventur::enddat.isEmpty()).exists());
  // Each count keeps its rows in a table named in `inventname`. Two different names show that the
  // second did not take over the table of the first, and both tables must still be there.
  const QStringList tables = counts.distinct(Inventur::inventname);
  EXPECT_EQ(tables.size(), 2);
  for (const QString& table : tables) EXPECT_TRUE(session.database().hasTable(table)) << table;
  // All workstations have ended, so no terminal may still have an order or a customer locked.
  EXPECT_FALSE(session.rows<Terminal>(Terminal::orderlock != 0 || Terminal::stammlock != 0).exists());
}

TEST_P(Workstations, ShowingACustomerWaitsForNoWriterAndTheNextShowingPutsHimFirst) {
  // The other one holds the branch's list, and on the server the customer's row, until it is told to commit: were
  // the showing to wait for it, neither would go on.
  const Signal holding, release;
  // Goes as far as the open transaction and stops there, with the lock and the changed name not
  // yet committed.
  const Workstation writer(shop, 2, [&](Session& session) {
    Transaction writing{session};
    writing.lock(topicOf<Letztdat>(), 1);
    session.rows<Stamm>(Stamm::kd_nr == customer).update({Stamm::vorname.to("Paul Josef")});
    holding.give();
    release.await();
    writing.commit();
  });
  auto releasing = qScopeGuard([&] { release.give(); });  // also when a step below fails
  // From here on the writer is known to hold everything; without this wait the showing could come
  // before the lock and prove nothing.
  ASSERT_TRUE(holding.await());
  reopen();
  Session session;
  // The list of branch 1, latest visit first, as number and first name, so that both a changed
  // order and a changed name show.
  const auto recent = [&] {
    QStringList places;
    for (const auto& place :
         session.rows<Letztdat>(Letztdat::filiale == 1).orderBy({Letztdat::visit.descending()}).all())
      places << QString("%1 %2").arg(place[Letztdat::kd_nr]).arg(place[Letztdat::vorname]);
    return places;
  };
  const QStringList before = recent();
  const Row<Stamm> shown = session.find<Stamm>(Stamm::kd_nr == customer).value();
  EXPECT_EQ(shown[Stamm::vorname], "Paul") << "as it was committed";
  // Reports success although the list is locked: the entry is left out rather than waited for.
  EXPECT_TRUE(desktop::letztdatpaste(session, shown, today()));
  EXPECT_EQ(recent(), before) << "the list is left as it is";

  // Dismissed first, so that the sign is not given a second time at the end of the test.
  releasing.dismiss();
  release.give();
  EXPECT_TRUE(writer.endsWell());
  // The customer is read again, since the row from before still has the old name.
  EXPECT_TRUE(desktop::letztdatpaste(session, session.find<Stamm>(Stamm::kd_nr == customer).value(), today()));
  EXPECT_EQ(recent().front(), QString("%1 Paul Josef").arg(customer));
}

// The order 10004 gives a device back while the order 10002 is just getting it. What was read of
// the device before the wait must not decide what is written after it.
TEST_P(Workstations, ATrialDeviceThatAnotherOrderTakesMeanwhileStaysWithItWhenItsFormerOrderPutsItBack) {
  if (GetParam() != TestShop::Server) GTEST_SKIP() << "the container has one writer at a time";
  constexpr qint64 formerOrder = 10004;
  const QString device = "AU10004R";
  const Signal start;
  const Workstation puttingBack(shop, 2, [&](Session& session) {
    start.await();
    hearing::putDeviceBackInStock(session, formerOrder, Side::Right);
  });
  reopen();
  Session session;
  {
    Transaction taking{session};
    // Found by its number, then held by its record, which keeps other writers off the row until
    // the commit.
    const qint64 recno = session.find<Hggeraet>(Hggeraet::hg_nr == device).value().recno();
    Row<Hggeraet> taken = session.hold<Hggeraet>(recno).value();
    taken.assign({Hggeraet::lf_nr.to(10002), Hggeraet::kd_nr.to(100001), Hggeraet::hg_name.to("Huber Franz"),
                  Hggeraet::hg_retour.to("zur Probe")});
    session.update(taken);
    // Given only after the change is written and before it is committed, so the other process
    // starts while the row is held.
    start.give();
    // Committed once the other one waits for the device, whether it has looked at it before or not.
    awaitAWaitingWorkstation(session);
    taking.commit();
  }
  EXPECT_TRUE(puttingBack.endsWell());
  const Row<Hggeraet> stored = session.find<Hggeraet>(Hggeraet::hg_nr == device).value();
  // If the device were put back as it was before the wait, it would no longer belong to the order
  // 10002.
  EXPECT_EQ(stored[Hggeraet::lf_nr], 10002);
  EXPECT_EQ(stored[Hggeraet::hg_retour], "zur Probe");
  EXPECT_EQ(session.find<Hgauftr>(Hgauftr::lf_nr == formerOrder).value()[Hgauftr::hgr_nr], "")
      << "the former order lets go of it all the same";
}

// One desk moves an appointment by a week while the other makes it three days long; the move has
// to use the length that is valid when it gets the row.
TEST_P(Workstations, AnAppointmentMovedWhileAnotherDeskLengthensItKeepsTheNewLength) {
  if (GetParam() != TestShop::Server) GTEST_SKIP() << "the container has one writer at a time";
  const QDate moved = today().addDays(7);
  reopen();
  // One day long at first. The workstation inherits this row through the fork, and it takes only
  // the number from it.
  const Row<Termin> appointment = Session().insert(Row<Termin>{Termin::filiale.to(1), Termin::begindat.to(today()),
                                                               Termin::enddat.to(today()), Termin::ttitel.to("Messe")});
  closeShop();
  const Signal start;
  const Workstation moving(shop, 2, [&](Session& session) {
    start.await();
    if (!calendar::moveAppointment(session, appointment[Termin::termin_nr], moved)) throw Error("not moved");
  });
  reopen();
  Session session;
  {
    Transaction lengthening{session};
    Row<Termin> row = session.hold<Termin>(appointment.recno()).value();
    session.update(row.set(Termin::enddat, today().addDays(2)));
    start.give();
    awaitAWaitingWorkstation(session);
    lengthening.commit();
  }
  EXPECT_TRUE(moving.endsWell());
  const Row<Termin> stored = session.findRecno<Termin>(appointment.recno()).value();
  EXPECT_EQ(stored[Termin::begindat], moved);
  // Begin and end lie 7 and 9 days from today. With the length from before the wait, both would
  // lie 7 days from today and the two added days would be gone.
  EXPECT_EQ(stored[Termin::enddat], moved.addDays(2)) << "three days long, as the other desk made it";
}

// One desk removes the first entry of a list, which moves the others up, while another one gives
// the last entry a new text. The moved text must be the new one.
TEST_P(Workstations, AListEntryStoredWhileAnotherDeskClosesAGapKeepsItsText) {
  if (GetParam() != TestShop::Server) GTEST_SKIP() << "the container has one writer at a time";
  const auto salutations = [](Session& session) {
    return EditedList(session, session.find<Feldvorgaben>(Feldvorgaben::popdatfeld == "anrede").value());
  };
  reopen();
  // Read before any change and turned below into what both changes together have to give.
  QStringList expected = selectionList(Session(), Popdat::anrede);
  const Rows<Popdat> rows = Session().rows<Popdat>(Popdat::anrede.isFilled()).all();
  closeShop();
  const Signal start;
  // Chooses its entry by the record number read before the fork.
  const Workstation closing(shop, 2, [&](Session& session) {
    start.await();
    salutations(session).store(rows.front().recno(), Popdat::anrede, "");
  });
  reopen();
  Session session;
  {
    Transaction storing{session};
    salutations(session).store(rows.back().recno(), Popdat::anrede, "Hochwürden");
    start.give();
    awaitAWaitingWorkstation(session);
    storing.commit();
  }
  EXPECT_TRUE(closing.endsWell());
  // From A, B, C this makes B, Hochwürden. Had the closing moved the texts it knew before the
  // wait, C would stand at the end.
  expected.removeFirst();
  expected.last() = "Hochwürden";
  EXPECT_EQ(selectionList(session, Popdat::anrede), expected);
}

// Two writers set the ear mould of one order. The one that gets its turn last must leave mould and
// price that belong together.
TEST_P(Workstations, TheDefinitiveEarMouldStoredWhileAnotherChangesTheOrderIsTheOrdersOne) {
  if (GetParam() != TestShop::Server) GTEST_SKIP() << "the container has one writer at a time";
  using O = Otofax;
  constexpr qint64 order = 10004;
  reopen();
  {
    Session session;
    // The order starts with the mould that the laboratory order names, so only the other desk's
    // change makes the two differ.
    session.rows<Hgauftr>(Hgauftr::lf_nr == order).update({Hgauftr::otor_nr.to("OTR1")});
    // The laboratory order of that mould, at a new price.
    session.insert(Row<O>{O::lf_nr.to(880001), O::olf_nr.to(order), O::redefoto.to(true), O::se_re.to(true),
                          O::otoid_r.to("OTR1"), O::se_pr_re.to(99)});
  }
  closeShop();
  const Signal start;
  const Workstation storing(shop, 2, [&](Session& session) {
    // Positioned before the start, so this window already has its laboratory order when the other
    // desk changes the mould.
    const Cursor<O> orders = session.fileselect<O>();
    orders.setFilter(O::olf_nr == order);
    if (!orders.locate(O::lf_nr == 880001)) throw Error("no ear-mould order");
    start.await();
    hearing::storeEarMouldOrders(session, orders);
  });
  reopen();
  Session session;
  {
    // Another ear mould typed into the order at the desktop, stored once the window waits for the order.
    Transaction typing{session};
    session.rows<Hgauftr>(Hgauftr::lf_nr == order).update({Hgauftr::otor_nr.to("OTR2")});
    start.give();
    awaitAWaitingWorkstation(session);
    typing.commit();
  }
  EXPECT_TRUE(storing.endsWell());
  const Row<Hgauftr> stored = session.find<Hgauftr>(Hgauftr::lf_nr == order).value();
  // The waiting window writes after the commit and so replaces OTR2. OTR2 with the price of OTR1
  // would be a mixture of both.
  EXPECT_EQ(stored[Hgauftr::otor_nr], "OTR1") << "the mould stored last, with its price";
  EXPECT_EQ(stored[Hgauftr::pr_sere], 99);
}

// Both have the list open before either saves, so neither sees the other's new position in its own
// rows. The price line must still contain both.
TEST_P(Workstations, PositionsThatTwoSaveForOneOrderAtOnceAreAllSummedUpInItsPriceLine) {
  if (GetParam() != TestShop::Server) GTEST_SKIP() << "the container has one writer at a time";
  static constexpr OrderRef order{OrderKind::Spectacles, 100009};
  // The same step for both sides; only the price differs, so that the sum tells whose position is
  // missing.
  const auto addService = [](accounts::PositionList& list, Decimal price) {
    list.gridadditem();
    list.rows().set(Konto::preis, price);
    list.save();
  };
  reopen();
  {
    // Stored as the list shows them, so that neither workstation has more to save than its new position.
    Session session;
    accounts::PositionList(session, order, false).save();
  }
  closeShop();
  const Signal ready, start;
  // Loads its list before it gives the sign, and thus before the position of 50 exists.
  const Workstation other(shop, 2, [&](Session& session) {
    accounts::PositionList list(session, order, false);
    ready.give();
    start.await();
    addService(list, 30);
  });
  ASSERT_TRUE(ready.await());
  reopen();
  Session session;
  // A selection and not a copy: it is counted before and after the saving and gives the state at
  // that moment.
  const auto services =
      session.rows<Konto>(Konto::lf_nr == order.lf_nr && Konto::pos_typ == positionCode(PositionType::Service));
  const auto serviceLine = [&] {
    return session.find<Aufpreis>(Aufpreis::lf_nr == order.lf_nr).value()[Aufpreis::refrak];
  };
  accounts::PositionList list(session, order, false);
  const Decimal before = serviceLine();
  const qint64 listed = services.count();
  {
    Transaction saving{session};
    addService(list, 50);
    start.give();
    awaitAWaitingWorkstation(session);
    saving.commit();
  }
  EXPECT_TRUE(other.endsWell());
  EXPECT_EQ(services.count(), listed + 2);
  // 50 from here and 30 from the other one. Summed up from its own list alone, the later saving
  // would leave only 30 more than before.
  EXPECT_EQ(serviceLine(), before + 80);
  EXPECT_EQ(services.sums({{Konto::preis, Konto::stk}}).front(), serviceLine());
}

// A rebuild that waits for the order must take the price that is valid after the wait, not the one
// that made it start.
TEST_P(Workstations, APositionRebuiltWhileTheOrderIsStoredElsewhereKeepsTheNewPrice) {
  if (GetParam() != TestShop::Server) GTEST_SKIP() << "the container has one writer at a time";
  // Static, so that the lambdas below can use it without a capture.
  static constexpr OrderRef order{OrderKind::Spectacles, 100009};
  const auto workLine = [](const Session& session) { return session.rows<Aufpreis>(Aufpreis::lf_nr == order.lf_nr); };
  const auto workPositions = [](const Session& session) {
    return session.rows<Konto>(Konto::lf_nr == order.lf_nr && Konto::pos_typ == positionCode(PositionType::Work));
  };
  reopen();
  {
    // A price that a line of the order has and its positions have not yet.
    Session session;
    accounts::fillkonto(session, order);
    // The check at the end adds up all work positions of the order, so the sample must not bring
    // several of them.
    ASSERT_LE(workPositions(session).count(), 1);
    workLine(session).update({Aufpreis::arbeit.to(40.10_dec)});
  }
  closeShop();
  const Signal start;
  const Workstation showing(shop, 2, [&](Session& session) {
    start.await();
    accounts::fillkonto(session, order);
  });
  reopen();
  Session session;
  {
    Transaction storing{session};
    // Price line and positions are changed in one transaction, so the other process sees both or
    // neither.
    workLine(session).update({Aufpreis::arbeit.to(60.20_dec)});
    accounts::fillkonto(session, order);
    start.give();
    awaitAWaitingWorkstation(session);
    storing.commit();
  }
  EXPECT_TRUE(showing.endsWell());
  EXPECT_EQ(workLine(session).sum(Aufpreis::arbeit), 60.20_dec);
  // Built from the price before the wait, the positions would amount to 40.10 beside a line of
  // 60.20.
  EXPECT_EQ(workPositions(session).sums({{Konto::preis, Konto::stk}}).front(), 60.20_dec);
}

// Active slots are reused. An order that is stored may pass its changes on to a slot only as long
// as that slot is still its own.
TEST_P(Workstations, ASlotThatAnotherOrderGetsMeanwhileKeepsWhatItGotWhenTheFormerOrderIsStored) {
  if (GetParam() != TestShop::Server) GTEST_SKIP() << "the container has one writer at a time";
  reopen();
  OrderRef former;
  {
    Session session;
    former = newOrder(session);
  }
  closeShop();
  const Signal start;
  // Has its changed date, three days back, ready in the cursor before it starts; only the passing
  // on comes after the sign.
  const Workstation storing(shop, 2, [&](Session& session) {
    const Cursor<Auftrag> head = session.fileselect<Auftrag>();
    if (!head.locate(Auftrag::lf_nr == former.lf_nr)) throw Error("no order");
    head.set(Auftrag::datum, today().addDays(-3));
    start.await();
    Transaction transaction{session};
    accounts::passChangesToSlot(session, OrderKind::Spectacles, head.record());
    transaction.commit();
  });
  reopen();
  Session session;
  // Kept by record number, because the slot gets another order number below and could not be found
  // by the old one.
  const qint64 slot = session.find<Aktiv>(Aktiv::lf_nr == former.lf_nr).value().recno();
  {
    // Handed over at the register, and the slot taken by the next order.
    Transaction taking{session};
    Row<Aktiv> taken = session.hold<Aktiv>(slot).value();
    // The number of the next order only has to differ from the former one; the date of ten days
    // back is what tells the two writers apart.
    taken.assign({Aktiv::lf_nr.to(former.lf_nr + 1000), Aktiv::datum.to(today().addDays(-10))});
    session.update(taken);
    start.give();
    awaitAWaitingWorkstation(session);
    taking.commit();
  }
  EXPECT_TRUE(storing.endsWell());
  // Three days back would mean that the former order had written into the slot of its successor.
  EXPECT_EQ(session.findRecno<Aktiv>(slot).value()[Aktiv::datum], today().addDays(-10));
}

// A payment is entered on an invoice shown with 100 while another desk raises it to 150. What is
// open has to be worked out from the new amount.
TEST_P(Workstations, APaymentOfACollectiveInvoiceThatIsSummedUpMeanwhileLeavesWhatIsOpen) {
  if (GetParam() != TestShop::Server) GTEST_SKIP() << "the container has one writer at a time";
  using A = Sammelkonto;
  reopen();
  // The session ends with the lambda, before the shop is closed. The row is read again at the end,
  // because the sum was updated in the table after the draft was made.
  const Row<A> invoice = [] {
    Session session;
    Row<A> draft = money::openCollectiveInvoice(session, customer);
    session.insert(Row<Sammelrech>{Sammelrech::setpreis.to(100), Sammelrech::samkd_nr.to(draft[A::samkd_nr]),
                                   Sammelrech::samkontoid.to(draft[A::samkontoid])});
    money::updateCollectiveSum(session, draft);
    return session.findRecno<A>(draft.recno()).value();
  }();
  ASSERT_EQ(invoice[A::rechbetrag], 100);
  closeShop();
  const Signal start;
  // Pays with the row as it was shown, with 100, although the amount changes before it is stored.
  const Workstation paying(shop, 2, [&](Session& session) {
    start.await();
    money::storeBilledPayment(session, invoice, {.added = 100}, {A::rechbetrag, A::bereitsbez, A::rechbezdat});
  });
  reopen();
  Session session;
  {
    Transaction adding{session};
    session.insert(Row<Sammelrech>{Sammelrech::setpreis.to(50), Sammelrech::samkd_nr.to(invoice[A::samkd_nr]),
                                   Sammelrech::samkontoid.to(invoice[A::samkontoid])});
    money::updateCollectiveSum(session, invoice);
    start.give();
    awaitAWaitingWorkstation(session);
    adding.commit();
  }
  EXPECT_TRUE(paying.endsWell());
  const Row<A> stored = session.findRecno<A>(invoice.recno()).value();
  EXPECT_EQ(stored[A::rechbetrag], 150);
  EXPECT_EQ(stored[A::bereitsbez], 100);
  // 150 less 100. Taken from the shown row it would be 100 less 100, and the added 50 would never
  // be asked for.
  EXPECT_EQ(stored[A::nochoffen], 50);
}

// Kills a workstation in the middle of each kind of step, twice per step, and checks each time
// that the books agree and that the place can be used again.
TEST_P(Workstations, OneThatIsKilledLeavesAgreeingBooksAndGetsInAgain) {
  constexpr OrderRef model{OrderKind::Spectacles, 100014};
  OrderRef order;
  // The steps run in this order and depend on it: the second one rings up the order that the first
  // one left in `order`.
  const std::vector<std::function<void(Session&)>> steps{
      [&](Session& session) {
        order = desktop::addOrder(session, customer, {.copy = desktop::Copy::Everything, .preisplus = true}, model);
      },
      [&](Session& session) {
        ringUp(session, money::remainderLines(session, order, money::vatRatesOfSettings()), "E-Cash");
      },
      sellCasesOnAccount, [](Session& session) { money::closeDays(session, money::closingSettings(), {}); }};

  std::mt19937 random(std::random_device{}());
  // Eight lives for four steps, so each step is the fatal one twice. After a failure no further
  // life begins, as it would build on a shop already in disorder.
  for (size_t life = 0; life < 2 * steps.size() && !HasFailure(); ++life) {
    // The blow comes at a random share of the time that the step took in the round before, on a machine of any speed.
    const Signal stepBegins;
    const size_t fatalStep = life % steps.size();
    const Workstation doomed(shop, 1, [&](Session& session) {
      // Takes both locks and keeps them to its death, so that the kill always leaves locks behind
      // for the reset to deal with.
      for (const Lock lock : {Lock::Order, Lock::Customer}) {
        if (!takeLock(session, lock, lock == Lock::Order ? model.lf_nr : customer)) throw Error("locked out");
      }
      // Gives three signs: before the fatal step, before the step after it, and before the fatal
      // step comes round again. With fatalStep 1 the steps run from 0 to 5 and the signs come
      // before 1, 2 and 5.
      for (size_t step = 0; step <= steps.size() + fatalStep; ++step) {
        if (step % steps.size() == fatalStep || step == fatalStep + 1) stepBegins.give();
        steps[step % steps.size()](session);
      }
      // Keeps the process alive should the blow come after the last step; `kill` returns false for
      // one that ended by itself.
      pause();
    });
    QElapsedTimer timer;
    // The time between the first two signs is how long the fatal step takes. After the third sign
    // a random part of it passes, from nothing to the whole, before the kill. The 1 added keeps
    // the divisor from being 0.
    bool isAlive = stepBegins.await();
    timer.start();
    isAlive = isAlive && stepBegins.await();
    const qint64 microseconds = timer.nsecsElapsed() / 1000;
    if (isAlive && stepBegins.await()) QThread::usleep(random() % (microseconds + 1));
    ASSERT_TRUE(doomed.kill());

    reopen();
    Session session;
    // What the program does when it starts again at this place. It comes before the checks, which
    // are made as the restarted workstation would find the books.
    resetWorkstation(session);
    expectAgreeingBooks(session);
    // Asked from another workstation, since a lock left behind would stand in the way of the
    // others. The shop is then closed for the next fork.
    shop.switchTo("PC2");
    EXPECT_TRUE(testLock(session, Lock::Order, model.lf_nr));
    closeShop();
  }
}

/// A receipt that waits for its article, which another desk holds, has drawn no number yet: the other registers go on
/// storing their receipts meanwhile, and the numbers stay without gap. The container has one writer at a time.
TEST_P(Workstations, AReceiptWaitingForItsArticleLetsTheOtherRegistersStoreTheirs) {
  if (GetParam() == TestShop::Container) GTEST_SKIP() << "one writer at a time";
  const Signal held, release, stored;
  std::vector<Workstation> workstations;
  workstations.emplace_back(shop, 1, [&](Session& session) {
    // Only holds the article and sells nothing, so it adds no receipt to those counted at the end.
    Transaction transaction{session};
    if (!session.rows<Artikel>(isTheCase()).firstHeld()) throw Error("no case in stock");
    held.give();
    release.await();
    transaction.commit();
  });
  // The other two start only once the article is held; otherwise the second one could store its
  // receipt without waiting.
  ASSERT_TRUE(walks::allGive(held, workstations));
  workstations.emplace_back(shop, 2, [&](Session& session) {
    ringUp(session, {money::articleLine(session, QString::number(spectacleCase), money::vatRatesOfSettings())}, "Bar");
  });
  workstations.emplace_back(shop, 3, [&](Session& session) {
    // Sells another article, and only when somebody is waiting, so that nothing but a number drawn
    // too early could hold it up.
    awaitAWaitingWorkstation(session);
    ringUp(session, {money::articleLine(session, "30000002", money::vatRatesOfSettings())}, "Bar");
    stored.give();
  });
  // Too short a time for a receipt that waits for the release, since that comes only on the next
  // line.
  const bool storedMeanwhile = stored.awaitSign(10s).has_value();
  // Before the expectation, so that the waiting ones can end whatever the result is.
  release.give();
  EXPECT_TRUE(storedMeanwhile) << "the third register waited for the first one's article";
  for (const Workstation& workstation : workstations) EXPECT_TRUE(workstation.endsWell());

  reopen();
  const Session session;
  expectWholeReceipts(session);
  // One of the second and one of the third register; that they are numbered 1 and 2 was checked
  // just before.
  EXPECT_EQ(session.rows<B>(B::datum == today()).distinct(B::bonnum).size(), 2u);
}

/// A workstation that hangs, or ends before it is ready, fails the test in the time given, by its name, and is gone
/// afterwards: the test does not wait for it until the run is killed.
TEST(WorkstationProcesses, OneThatHangsOrEndsEarlyIsNamedAndKilledInItsTime) {
  const TestShop shop{TestShop::Empty, TestShop::Container};
  closeShop();
  const auto seconds = [](const QElapsedTimer& timer) { return timer.elapsed() / 1000; };
  QElapsedTimer timer;
  {
    // First case: PC1 is ready and PC2 hangs. Only PC2 may be named, but both must be gone, for
    // PC1 would otherwise wait on for ever.
    const Signal ready;
    std::vector<Workstation> workstations;
    workstations.emplace_back(shop, 1, [&](Session&) {
      ready.give();
      pause();
    });
    workstations.emplace_back(shop, 2, [](Session&) { pause(); });
    timer.start();
    const testing::AssertionResult allReady = walks::allGive(ready, workstations, 10s);
    EXPECT_FALSE(allReady);
    EXPECT_THAT(allReady.message(), testing::StartsWith("PC2 gave no sign within 10000 ms"));
    // A wide limit for slow machines, yet half the usual wait of 120 s.
    EXPECT_LT(seconds(timer), 60);
    for (const Workstation& workstation : workstations) {
      EXPECT_FALSE(workstation.isAtWork()) << workstation.name();
      EXPECT_EQ(workstation.ending(), "was ended by signal 9");
    }
  }
  {
    // Second case: PC2 ends with an error. allGive looks after its processes whenever 100 ms bring
    // no sign, so it must not use up the 100 s.
    const Signal ready;
    std::vector<Workstation> workstations;
    workstations.emplace_back(shop, 1, [](Session&) { pause(); });
    workstations.emplace_back(shop, 2, [](Session&) { throw Error("Die Kasse ist gesperrt."); });
    timer.start();
    const testing::AssertionResult allReady = walks::allGive(ready, workstations, 100s);
    EXPECT_THAT(allReady.message(), testing::StartsWith("PC2 ended with 1 before its sign"));
    EXPECT_LT(seconds(timer), 30) << "at once, not at the end of the wait";
    EXPECT_FALSE(workstations.front().isAtWork());
  }
  // Third case, without a signal: a workstation with a life of 2 s that is only waited for by its
  // end.
  const Workstation hanging(
      shop, 1, [](Session&) { pause(); }, 2s);
  timer.start();
  const testing::AssertionResult ended = hanging.endsWell();
  EXPECT_THAT(ended.message(), testing::StartsWith("PC1 had not ended at the end of its time and was killed"));
  EXPECT_LT(seconds(timer), 30);
  EXPECT_FALSE(hanging.isAtWork());
  // The counterpart: one with nothing to do ends well in the same shop after all those kills.
  EXPECT_TRUE(Workstation(shop, 2, [](Session&) {}).endsWell());
}

/// The toolkit draws and scales pictures on a pool of threads, which are still there, or at work, when a test forks.
TEST(WorkstationProcesses, OnesStartedWhileThePoolOfThreadsIsAtWorkEndWell) {
  const TestShop shop{TestShop::Empty, TestShop::Container};
  closeShop();
  // Twice as many tasks as threads, so that some still queue when the first workstation is started
  // and the pool must be waited for.
  for (int task = 0; task < 2 * QThread::idealThreadCount(); ++task) {
    QThreadPool::globalInstance()->start([] {
      QElapsedTimer timer;
      timer.start();
      // Builds strings without a pause for 300 ms, which keeps the allocator busy in these
      // threads, the very lock that a child must not inherit as taken.
      for (QByteArray made; timer.elapsed() < 300;) made = QStringList(100, QString(200, 'x')).join(',').toUtf8();
    });
  }
  std::vector<Workstation> workstations;
  // A life of 60 s, so that a child stuck on an inherited lock is killed after a minute and fails
  // the test by its name.
  for (int number = 1; number <= 2; ++number)
    workstations.emplace_back(
        shop, number, [](Session&) {}, 60s);
  for (const Workstation& workstation : workstations) EXPECT_TRUE(workstation.endsWell());
}

}  // namespace
