// Four workstations that take the same step at the same moment: each record comes into being once.

#include "accounts/accessories/rules/accessory_sales.h"
#include "accounts/positions/rules/position_list.h"
#include "core/clock.h"
#include "core/files.h"
#include "core/paths.h"
#include "customers/record/rules/credit.h"
#include "data/dbase_rows.h"
#include "data/one_record.h"
#include "data/outbox/as_stored.h"
#include "data/outbox/states.h"
#include "data/procedures/invoice_number.h"
#include "data/tables/accounts/guthaben.h"
#include "data/tables/accounts/konto.h"
#include "data/tables/calendar/raumdata.h"
#include "data/tables/common/outbox.h"
#include "data/tables/customers/adress.h"
#include "data/tables/customers/kontrolle.h"
#include "data/tables/frame/filialen.h"
#include "data/tables/hearing/hghistorie.h"
#include "data/tables/hearing/otofax.h"
#include "data/tables/insurers/ka_ab.h"
#include "data/tables/insurers/kadress.h"
#include "data/tables/insurers/tarif.h"
#include "data/tables/money/kassenabrech.h"
#include "data/tables/money/rechnung.h"
#include "data/tables/optics/fsgdaten.h"
#include "data/tables/orders/auftrag.h"
#include "data/tables/orders/cauftrag.h"
#include "data/tables/orders/spectacle_fields.h"
#include "data/tables/stock/artikel.h"
#include "data/tables/stock/inventur.h"
#include "data/tables/stock/lager.h"
#include "data/tables/suppliers/cfax.h"
#include "desktop/shell/rules/new_order.h"
#include "devices/keratron/rules/keratron_file.h"
#include "devices/refraction_units/rules/visureal_job.h"
#include "driver/scripted_user.h"
#include "frame/application.h"
#include "frame/contracts/desktop.h"
#include "frame/contracts/suppliers.h"
#include "frame/edited_in_place.h"
#include "frame/form.h"
#include "frame/presets/question_catalogue.h"
#include "frame/windows.h"
#include "hearing/choice/rules/order_sides.h"
#include "hearing/orders/rules/order_devices.h"
#include "messaging/credit/rules/sms_credit.h"
#include "messaging/credit/rules/sms_top_up.h"
#include "messaging/notifications/rules/lens_orders.h"
#include "messaging/notifications/rules/notification_sending.h"
#include "messaging/smsdesk/rules/desk_sending.h"
#include "money/insurers/rules/billing_run.h"
#include "money/insurers/rules/insurer_updates.h"
#include "money/invoices/rules/collective_invoices.h"
#include "money/invoices/rules/drafts.h"
#include "money/invoices/rules/dunning.h"
#include "money/invoices/rules/issuing.h"
#include "money/invoices/rules/payments.h"
#include "money/register/rules/order_lines.h"
#include "money/register/rules/receipt.h"
#include "money/register/rules/receipt_lines.h"
#include "money/rules/owed_jobs.h"
#include "optics/completion/rules/completion.h"
#include "optics/spectacles/rules/frame_booking.h"
#include "printing/printed.h"
#include "staff/commissions/rules/point_sheets.h"
#include "staff/worktime/rules/room_hours.h"
#include "staff/worktime/rules/time_clock.h"
#include "stock/counts/rules/stock_counts.h"
#include "stock/rules/bookkeeping.h"
#include "stock/transfers/rules/supplier_returns.h"
#include "stock/transfers/rules/transfer_lists.h"
#include "suppliers/master/rules/supplier_records.h"
#include "support/folders.h"
#include "support/mail_server.h"
#include "walks/workstation_processes.h"

namespace {

using staff::ClockAction;
using staff::Clocker;
using walks::Signal;
using walks::Workstation;

// The number of desks that take a step together. Raising it takes more than this line: the
// constructor of SameStep installs PC3 and PC4 by name, some tests hold a field or a branch for
// each desk, and several expected amounts, such as 40 for four payments of 10, are written out.
constexpr int count = 4;
constexpr qint64 returnedFrame = 10009101;
constexpr qint64 lensOrder = 1000090;

// The two start from opposite states: the constructor of SameStep gives carl a shift begun
// yesterday and gives anna none, so one can start work and the other can end it.
const Clocker anna{.name = "Quast Anna", .code = "QA"};
const Clocker carl{.name = "Quast Carl", .code = "QC"};

// Gives a test a sample shop and atOnce, which lets four workstations act on it together. The
// constructor leaves the shop closed, and atOnce starts from a closed shop but leaves it open as
// PC1, so that the test can read the outcome. A test that prepares data first, or calls atOnce
// again, therefore closes the shop in between. What a workstation finds out reaches the test
// through the database, a signal or a file.
class SameStep : public testing::TestWithParam<TestShop::Storage> {
 protected:
  // Adds the records that several tests share: a frame, a shift and a contact lens order with its
  // notification. They have numbers of their own, so that the expected counts don't depend on what
  // the sample shop holds.
  SameStep() {
    Session session;
    auto frame = session.find<Lager>(Lager::art_nr == 10000001).value();
    Row<Lager> copy;
    copy.copyFrom(frame);
    // The copy needs its own article number, and the empty vk_datum makes it a frame that is not
    // marked as sold, whatever the model's row says.
    session.insert(copy.set(Lager::art_nr, returnedFrame).set(Lager::filiale, 1).set(Lager::vk_datum, QDate()));
    // Begins at 22:00 yesterday and has no end, so ending it today has to cross midnight. That is
    // what makes two records of one shift in the time clock test.
    session.insert(Row<Zeiterfass>{Zeiterfass::datum.to(today().addDays(-1)), Zeiterfass::arborpaus.to(staff::workKind),
                                   Zeiterfass::ankunft.to(QDateTime(today().addDays(-1), QTime(22, 0))),
                                   Zeiterfass::kurznam.to(carl.code), Zeiterfass::employ.to(carl.name)});
    session.insert(Row<Cauftrag>{Cauftrag::lf_nr.to(lensOrder), Cauftrag::kd_nr.to(100001),
                                 Cauftrag::name.to("Huber Franz"), Cauftrag::li_lie.to("LENTICA")});
    // Carries the number of the lens order above, by which the notification test finds its entries
    // and then the order to the supplier.
    session.insert(Row<Kontrolle>{Kontrolle::kd_nr.to(100001), Kontrolle::lf_nr.to(lensOrder),
                                  Kontrolle::termin.to("01.01.2026")});
    closeShop();
    // Workstations 3 and 4 need an installation of their own, since atOnce starts the numbers 1 to
    // 4.
    for (const char* name : {"PC3", "PC4"}) Installer(shop.path()).addWorkstation(sourcePath("delivery"), name);
  }

  /// Each workstation prepares what it has on screen, then all take the step at once; a refusal is the answer of
  /// the ones that came too late.
  /// `meanwhile` runs in the test between the preparing and the step, as another workstation.
  template <class Prepared>
  void atOnce(const std::function<Prepared(Session&)>& prepare, const std::function<void(Session&, Prepared&)>& step,
              const std::function<void(Session&)>& meanwhile = {}) {
    // Two signals split the run into phases. A workstation gives `ready` once it has prepared and
    // then waits for `start`, so no step can begin while another workstation is still reading.
    // Without that, a late one would see what an early one stored and there would be no race to
    // test.
    const Signal ready, start;
    std::vector<Workstation> workstations;
    // Numbers start at 1 and match oSettings.CashNumber inside the workstation. The steps rely on
    // this when they pick a role or, with CashNumber - 1, an index into an array.
    for (int number = 1; number <= count; ++number) {
      workstations.emplace_back(shop, number, [&](Session& session) {
        // Lives in the workstation until the step is over, so a cursor in it still holds the
        // values typed while preparing.
        Prepared prepared = prepare(session);
        ready.give();
        start.await();
        // Only a Refusal, or what derives from it, counts as a normal answer here. Any other
        // exception leaves the lambda and shows up as a workstation that did not end well, which
        // is why the steps throw Error to report a wrong outcome. Preparing stands outside the
        // try, so a refusal there is a failure too.
        try {
          step(session, prepared);
        } catch (const Refusal&) {
        }
      });
    }
    // Waits until the last workstation has prepared; only then may `meanwhile` or a step change
    // anything.
    ASSERT_TRUE(walks::allGive(ready, workstations));
    // Runs after the preparing and before the first start, so what all four hold is out of date
    // when they take their step. It opens the shop as PC1 for the length of the call and closes it
    // again.
    if (meanwhile) {
      openShop(Installer::programFolder(shop.path()), "PC1");
      Session session;
      meanwhile(session);
      closeShop();
    }
    // One sign releases one waiting workstation, so as many are given as there are workstations.
    for (int i = 0; i < count; ++i) start.give();
    // Waits for the ends before the shop is opened again, so the test reads a state that no
    // workstation is still changing.
    for (const Workstation& workstation : workstations) EXPECT_TRUE(workstation.endsWell());
    openShop(Installer::programFolder(shop.path()), "PC1");
  }

  /// A hearing-aid order of one customer for each workstation, the first with that number.
  void addHearingAidOrders(qint64 first, const std::vector<Assignment>& values = {}) {
    // Expects the shop closed and leaves it closed, ready for atOnce. The numbers run from `first`
    // to `first` + 3, and `values` are set alike in all four orders, for instance one device
    // number that they all name.
    openShop(Installer::programFolder(shop.path()), "PC1");
    {
      Session session;
      for (qint64 number = first; number < first + count; ++number) {
        Row<Hgauftr> order{Hgauftr::lf_nr.to(number), Hgauftr::kd_nr.to(100001), Hgauftr::filiale.to(1),
                           Hgauftr::name.to("Huber Franz")};
        order.assign(values);
        session.insert(order);
      }
    }
    closeShop();
  }

  /// The workstation's own order of those, current in its session.
  static Cursor<Hgauftr> ownHearingAidOrder(Session& session, qint64 first) {
    // Workstation 1 gets `first`, workstation 3 gets `first` + 2: with 99001 that is order 99003.
    // A missing order throws Error, which fails the workstation instead of passing for a step that
    // came too late.
    const Cursor<Hgauftr> order = session.fileselect<Hgauftr>();
    if (!order.locate(Hgauftr::lf_nr == first + oSettings.CashNumber - 1)) throw Error("no order");
    return order;
  }

  TestShop shop{TestShop::Sample, GetParam()};
};

// Runs the tests of the fixture once for each storage; the lambda gives the two runs readable
// names.
INSTANTIATE_TEST_SUITE_P(, SameStep, testing::Values(TestShop::Container, TestShop::Server),
                         [](const auto& info) { return info.param == TestShop::Server ? "Server" : "Container"; });

TEST_P(SameStep, TheTimeClockOpensAndEndsAShiftOnce) {
  using Z = Zeiterfass;
  // Nothing is on screen before this step, but atOnce needs something to be prepared, so the tests
  // without a window return a dummy 0.
  atOnce<int>([](Session&) { return 0; },
              [](Session& session, int&) {
                // Both actions are repeated by four desks. Anna must end up with one shift instead
                // of four, and the part of carl's shift that belongs to today must be added once,
                // not by each desk that ends it.
                staff::clock(session, ClockAction::StartWork, anna);
                staff::clock(session, ClockAction::EndWork, carl);
              });
  const Session session;
  EXPECT_EQ(session.rows<Z>(Z::kurznam == anna.code).count(), 1);
  // Yesterday's shift ends at midnight and goes on in one record of today.
  EXPECT_EQ(session.rows<Z>(Z::kurznam == carl.code).count(), 2);
  EXPECT_EQ(session.rows<Z>(Z::kurznam == carl.code && Z::datum == today()).count(), 1);
}

TEST_P(SameStep, AFrameGoesOnceOntoItsReturnListAndIsClosedOnce) {
  const stock::Stock& frames = stock::stockOf(StockKind::Frames);
  const QString entry = QString::number(returnedFrame);
  // The item is looked up while preparing, so all four hold the frame as one that is not yet on a
  // list. Only adding it can find out that another desk was faster.
  atOnce<Record>([&](Session& session) { return stock::findReturnItem(session, frames, 1, entry); },
                 [&](Session& session, Record& item) { stock::addToReturns(session, frames, item, "Lieferant"); });
  // Held by pointer because the test needs a new session after the second race. `listed` captures
  // the pointer by reference and so asks whichever session is current.
  auto session = std::make_unique<Session>();
  const auto listed = [&](bool closed) {
    return session
        ->rows<StockFields>(stock::listTable(*session, frames, stock::ListKind::SupplierReturn, closed),
                            ArticleFields::art_nr == returnedFrame)
        .count();
  };
  EXPECT_EQ(listed(false), 1);
  // Returns are closed by supplier, so the name is taken from the frame itself and read before the
  // session ends.
  const QString supplier = session->find<Lager>(Lager::art_nr == returnedFrame).value()[Lager::firm_nam];
  session.reset();
  closeShop();

  atOnce<int>([](Session&) { return 0; },
              [&](Session& session, int&) { stock::closeReturns(session, frames, 1, supplier); });
  // The frame has to move from the open table to the closed one: first 1 open, then 0 open and 1
  // closed. A second closing would show as 2 in the last count.
  session = std::make_unique<Session>();
  EXPECT_EQ(listed(false), 0);
  EXPECT_EQ(listed(true), 1);
}

// Here nobody is to be refused. Four counts begun together must all exist, so the danger is a
// shared number or table name; the distinct names are counted and each is looked up as a table in
// the database.
TEST_P(SameStep, CountsBegunAtOnceGetANumberAndATableEach) {
  const stock::Stock& frames = stock::stockOf(StockKind::Frames);
  atOnce<int>([](Session&) { return 0; }, [&](Session& session, int&) { stock::beginCount(session, frames, 1); });
  const Session session;
  const auto counts = session.rows<Inventur>(Inventur::filiale == 1 && Inventur::begindat == today());
  EXPECT_EQ(counts.count(), count);
  const QStringList tables = counts.distinct(Inventur::inventname);
  EXPECT_EQ(tables.size(), count);
  for (const QString& table : tables) EXPECT_TRUE(session.database().hasTable(table)) << table;
}

TEST_P(SameStep, LensesOfANotificationAreOrderedOnce) {
  // All four read the open entries of the order before anyone orders, so each step starts from a
  // list that says the lenses are still to be ordered. One row for the supplier may come of it.
  atOnce<Rows<Kontrolle>>(
      [](Session& session) { return session.rows<Kontrolle>(Kontrolle::lf_nr == lensOrder).all(); },
      [](Session& session, Rows<Kontrolle>& entries) { messaging::orderLenses(session, entries, today()); });
  const Session session;
  EXPECT_EQ(session.rows<Cfax>(Cfax::lf_nr == lensOrder).count(), 1);
}

TEST_P(SameStep, AnOrderGetsOneKeratographSheetAndOneCentrationRecord) {
  // Exists only in memory: the centration step gets the customer and order number from it, and
  // 999990 keeps the record apart from those of the tests that work on sample orders.
  const Row<Auftrag> spectacles{Auftrag::kd_nr.to(100001), Auftrag::lf_nr.to(999990)};
  atOnce<int>([](Session&) { return 0; },
              [&](Session& session, int&) {
                const Row<Cauftrag> order = session.find<Cauftrag>(Cauftrag::lf_nr == lensOrder).value();
                devices::storeKeratronSheet(session, IniText(), order);
                devices::storeJobCentration(session, {.r_pd = 31.5_dec}, spectacles);
              });
  const Session session;
  EXPECT_EQ(session.rows<Keratron>(Keratron::lf_nr == lensOrder).count(), 1);
  EXPECT_EQ(session.rows<Fsgdaten>(Fsgdaten::lf_nr == 999990).count(), 1);
}

// Unlike a race with one winner, this one has to lose nothing. Four desks begin the same record,
// each with a different field filled, and the stored record must hold all four fields.
TEST_P(SameStep, AnOrdersSheetAndARoomsHoursBegunOnFourDesksAtOnceAreOneRecordEachWithWhatEachSet) {
  constexpr qint64 order = 100001;
  const QString room = "Anpassraum 1";
  openShop(Installer::programFolder(shop.path()), "PC1");
  {
    Session session;
    // The table of rooms is created here, because the room that the hours refer to has to be
    // inserted before the race.
    session.database().createTable(tableOf<Raumdata>());
    session.insert(Row<Raumdata>{Raumdata::raum.to(room)});
  }
  closeShop();
  // Keeps both cursors with their new rows from the preparing to the step, where they are stored.
  struct Begun {
    Cursor<Woprokto> sheet;
    Cursor<Raumzuteilung> hours;
  };
  // One field for each desk, picked by CashNumber - 1, so PC2 sets bbrg1 and tuevon. As no two
  // desks write the same field, their entries can be joined without a conflict.
  static const std::array<Field<Woprokto, qint64>, count> shares{Woprokto::bfsg1, Woprokto::bbrg1, Woprokto::bwerk1,
                                                                 Woprokto::hzu};
  static const std::array<Field<Raumzuteilung, QString>, count> days{Raumzuteilung::monvon, Raumzuteilung::tuevon,
                                                                     Raumzuteilung::wedvon, Raumzuteilung::thuvon};
  atOnce<Begun>(
      [&](Session& session) {
        // As the windows begin them: a new sheet and a new record of hours, each with a field of this desk's own.
        Begun begun{session.fileselect<Woprokto>(), session.fileselect<Raumzuteilung>()};
        begun.sheet.setFilter(Woprokto::lf_nr == order && Woprokto::kd_nr == 100001);
        // The test is about new sheets, so an existing one makes it void. The check also holds
        // while other desks prepare: a row that they have begun but not stored does not show up
        // here.
        if (!begun.sheet.eof()) throw Error("a sheet is there");
        const int own = int(oSettings.CashNumber) - 1;
        begun.sheet.newappendblank();
        begun.sheet.assign({Woprokto::kd_nr.to(100001), Woprokto::lf_nr.to(order), shares[own].to(2)});
        begun.hours.newappendblank();
        begun.hours.assign({Raumzuteilung::raum.to(room), days[own].to("08:00")});
        return begun;
      },
      [](Session& session, Begun& begun) {
        staff::storeSheet(session, begun.sheet, OrderKind::Spectacles);
        staff::storeRoomHours(session, begun.hours);
      });
  // Checks the number of rows first and then the fields: one row with a field missing means that a
  // later desk replaced the record instead of adding to it.
  const Session session;
  const auto sheets = session.rows<Woprokto>(Woprokto::lf_nr == order).all();
  ASSERT_EQ(sheets.size(), 1u);
  for (const auto& share : shares) EXPECT_EQ(sheets[0][share], 2) << share.name;
  const auto hours = session.rows<Raumzuteilung>(Raumzuteilung::raum == room).all();
  ASSERT_EQ(hours.size(), 1u);
  for (const auto& day : days) EXPECT_EQ(hours[0][day], "08:00") << day.name;
}

TEST_P(SameStep, ACustomersAddressesBegunOnFourDesksAtOnceAreOneRecordWithTheLineOfEach) {
  constexpr qint64 customer = 100001;
  openShop(Installer::programFolder(shop.path()), "PC1");
  // The customer's own addresses are removed first, so that all four desks start a new record
  // instead of editing one that is there.
  Session().rows<Adress>(Adress::kd_nr == customer).remove();
  closeShop();
  // One address line for each desk. PC2 has index 1 and writes "Zeile 1" into zeile2, and the
  // final loop expects the same pairs.
  static const std::array<Field<Adress, QString>, count> lines{Adress::zeile1, Adress::zeile2, Adress::zeile3,
                                                               Adress::zeile4};
  atOnce<Cursor<Adress>>(
      [&](Session& session) {
        // As the address window begins them where the customer has none: each desk with a line of its own.
        Cursor<Adress> addresses = session.fileselect<Adress>();
        // Makes sure that this desk really begins a record; finding one would turn the test into a
        // different one, so it fails the workstation.
        if (addresses.newseek(Adress::by_kd_nr, customer)) throw Error("the customer has them");
        const int own = int(oSettings.CashNumber) - 1;
        addresses.newappendblank();
        addresses.assign({Adress::kd_nr.to(customer), lines[own].to(QString("Zeile %1").arg(own))});
        return addresses;
      },
      [](Session& session, Cursor<Adress>& addresses) { storeJoiningMeanwhile(session, addresses); });
  const Session session;
  const auto addresses = session.rows<Adress>(Adress::kd_nr == customer).all();
  // One record with the four different lines shows that a desk which came later added its line to
  // the stored record and neither inserted a second one nor emptied the lines of the others.
  ASSERT_EQ(addresses.size(), 1u);
  for (int own = 0; own < count; ++own) EXPECT_EQ(addresses[0][lines[own]], QString("Zeile %1").arg(own));
}

TEST_P(SameStep, WestTariffsAreMergedOnce) {
  openShop(Installer::programFolder(shop.path()), "PC1");
  makeFolder(dataPath("zelto"));
  // The file holds a single tariff, so a merge that runs twice shows at once as one row too many.
  writeDbase<TarifWest>(
      fileAt(dataPath("zelto/tarif_west.dbf")),
      Rows<TarifWest>{{TarifWest::t_kasse.to("OGKK"), TarifWest::tarif_nr.to("W1"), TarifWest::netto.to(10)}});
  // Compares with the count from before, as the sample shop has tariffs of its own.
  const qint64 before = Session().rows<Tarif>().count();
  closeShop();
  atOnce<int>([](Session&) { return 0; }, [](Session& session, int&) { money::mergeWestTariffs(session); });
  EXPECT_EQ(Session().rows<Tarif>().count(), before + 1);
}

TEST_P(SameStep, AmountsChangedAtOnceAllCountAndACreditIsSpentOnce) {
  openShop(Installer::programFolder(shop.path()), "PC1");
  // Article and invoice are read before the race. All four steps work from these old rows, and the
  // expected values are worked out from them afterwards.
  const Row<Artikel> article = Session().rows<Artikel>(Artikel::filiale == 1).first().value();
  const Row<Rechnung> invoice = Session().find<Rechnung>(Rechnung::rechnum == "26ZS9005").value();
  {
    Session session;
    // Grants exactly what one use takes, so the first use leaves 0 and the other three have
    // nothing to spend.
    customers::bookCredit(session, 100001, customers::CreditBooking::Grant, 10, "Gutschrift");
  }
  closeShop();
  atOnce<int>([](Session&) { return 0; },
              [&](Session& session, int&) {
                accounts::issueAccessory(session, Row<Konto>{Konto::art_nr.to(article[Artikel::art_nr]),
                                                             Konto::stk.to(1), Konto::kd_nr.to(100001)});
                money::settleInvoice(session, invoice, today(), 1, {});
                // Comes last on purpose of the count: three of the four desks are to be turned
                // away here, and a refusal ends the step. By then their piece and their payment
                // are booked, which is why the stock falls by 4 and the paid amount rises by 4
                // although the credit is used once.
                customers::bookCredit(session, 100001, customers::CreditBooking::Use, 10, "Einkauf");
              });
  const Session session;
  // Found again by record number, since the rows in hand still show the state before the race. Had
  // two desks written a total worked out from the old row, one change would be missing here.
  EXPECT_EQ(session.findRecno<Artikel>(article.recno()).value()[Artikel::bestand], article[Artikel::bestand] - count);
  EXPECT_EQ(session.findRecno<Rechnung>(invoice.recno()).value()[Rechnung::bezahlt],
            invoice[Rechnung::bezahlt] + count);
  EXPECT_EQ(customers::creditBalance(session, 100001), Decimal(0));
  EXPECT_EQ(session.rows<Guthaben>(Guthaben::kd_nr == 100001 && Guthaben::gutminus > 0).count(), 1);
}

TEST_P(SameStep, SuppliersAddedAtOnceGetANumberEachAndANameOnce) {
  atOnce<int>([](Session&) { return 0; },
              [](Session& session, int&) {
                // Each desk first adds a name of its own, NEU1 to NEU4, and then the one they all
                // share. The shared name comes second, so a refusal of it cannot keep a desk from
                // adding its own.
                suppliers::addSupplier(session,
                                       Row<Firmen>{Firmen::kurzname.to(QString("NEU%1").arg(oSettings.CashNumber))});
                suppliers::addSupplier(session, Row<Firmen>{Firmen::kurzname.to("GLEICH")});
              });
  const Session session;
  EXPECT_EQ(session.rows<Firmen>(Firmen::kurzname == "GLEICH").count(), 1);
  const auto added = session.rows<Firmen>(Firmen::kurzname.beginsWith("NEU") || Firmen::kurzname == "GLEICH");
  // Four own names and one shared make 5 rows, and 5 different numbers show that no number was
  // given out twice.
  EXPECT_EQ(added.count(), count + 1);
  EXPECT_EQ(added.distinct(Firmen::lfd_nr).size(), count + 1);
}

TEST_P(SameStep, ATrialDeviceChosenForFourOrdersAtOnceGoesToOneAndTheOthersStoreNothing) {
  constexpr qint64 firstOrder = 99001;
  const QString device = "AU241101";
  addHearingAidOrders(firstOrder);
  // Each has the device in the right side of its own order, as the stock list showed it free.
  atOnce<hearing::DeviceChanges>(
      [&](Session& session) {
        const Cursor<Hgauftr> order = ownHearingAidOrder(session, firstOrder);
        const Row<Hggeraet> free = session.find<Hggeraet>(Hggeraet::hg_nr == device).value();
        // The choice is made on the order while preparing, when all four still see the device as
        // free. `changes` notes it for the right side only, in the first place of its pairs, so
        // that saving can check that very device.
        hearing::takeStockDevice(order, Side::Right, free);
        hearing::DeviceChanges changes{.numberChanged = {true, false}};
        changes.chosen[0] = free;
        return changes;
      },
      [](Session& session, hearing::DeviceChanges& changes) {
        // Fetches the cursor of the session again instead of carrying it over; it still stands on
        // the order that was located and changed while preparing.
        hearing::saveOrderDevices(session, session.fileselect<Hgauftr>(), changes);
      });
  const Session session;
  // Limits the checks to the four new orders, 99001 to 99004, so that devices in orders of the
  // sample shop don't count.
  const Condition ours = Hgauftr::lf_nr >= firstOrder && Hgauftr::lf_nr < firstOrder + count;
  const auto taking = session.rows<Hgauftr>(ours && Hgauftr::hgr_nr == device).all();
  ASSERT_EQ(taking.size(), 1);
  const Row<Hggeraet> stored = session.find<Hggeraet>(Hggeraet::hg_nr == device).value();
  // Order and device must point at each other: the number stored with the device has to be that of
  // the one order that names it.
  EXPECT_EQ(stored[Hggeraet::lf_nr], taking.front()[Hgauftr::lf_nr]);
  EXPECT_EQ(stored[Hggeraet::hg_retour], "zur Probe");
  // Counts a second field of the right side, to show that a refused desk stored nothing of its
  // choice, not even the parts besides the device number.
  EXPECT_EQ(session.rows<Hgauftr>(ours && Hgauftr::hg_re.isFilled()).count(), 1) << "the others stored nothing";
  // One event for the device means that the history was written by the winner alone.
  EXPECT_EQ(session.rows<Hghistorie>(Hghistorie::hg_nr == device && Hghistorie::event_code == "16").count(), 1);
}

TEST_P(SameStep, ADeviceNumberTypedIntoFourOrdersAtOnceGivesTheDeviceToOne) {
  constexpr qint64 firstOrder = 99101;
  const QString device = "AU241102";
  addHearingAidOrders(firstOrder);
  atOnce<Cursor<Hgauftr>>([](Session& session) { return ownHearingAidOrder(session, firstOrder); },
                          [&](Session& session, Cursor<Hgauftr>& order) {
                            // Only the order and the device number go into the step. Unlike in the
                            // test before, no desk brings a row that it saw as free, so whether
                            // the device can be had is decided wholly inside the call.
                            hearing::takeDevice(session, order[Hgauftr::lf_nr], Side::Right, device);
                          });
  const Session session;
  const Condition ours = Hgauftr::lf_nr >= firstOrder && Hgauftr::lf_nr < firstOrder + count;
  const auto taking = session.rows<Hgauftr>(ours && Hgauftr::hgr_nr.isFilled()).all();
  ASSERT_EQ(taking.size(), 1);
  EXPECT_EQ(taking.front()[Hgauftr::hgr_nr], device);
  const Row<Hggeraet> stored = session.find<Hggeraet>(Hggeraet::hg_nr == device).value();
  EXPECT_EQ(stored[Hggeraet::lf_nr], taking.front()[Hgauftr::lf_nr]);
  EXPECT_EQ(stored[Hggeraet::hg_retour], "zur Probe");
  EXPECT_EQ(session.rows<Hghistorie>(Hghistorie::hg_nr == device && Hghistorie::event_code == "5RE").count(), 1);
}

TEST_P(SameStep, FourOrdersThatNameOneDeviceAndAreCompletedAtOnceSellItOnce) {
  constexpr qint64 firstOrder = 99201;
  const QString device = "AU241103";
  // All four orders already name the device before the race, so the conflict is not about taking
  // it but about selling it.
  addHearingAidOrders(firstOrder, {Hgauftr::hgr_nr.to(device)});
  // Each enters the payment date in its completion window.
  atOnce<Cursor<Hgauftr>>(
      [](Session& session) {
        // Sets the payment date on the cursor only. It is stored in the step, together with the
        // completion.
        const Cursor<Hgauftr> order = ownHearingAidOrder(session, firstOrder);
        order.set(Hgauftr::datumrech, today());
        return order;
      },
      [](Session& session, Cursor<Hgauftr>& order) {
        // Holds the order's fields and the completion together. If completing is refused because
        // the device is sold, the exception skips the commit and the payment date stored just
        // before is undone as well. Without it, an order could stand as paid with no device sold.
        Transaction transaction{session};
        order.ftableupdate();
        optics::completeOrder(session, {OrderKind::HearingAids, order[Hgauftr::lf_nr]}, {.writesDeviceHistory = true});
        transaction.commit();
      });
  const Session session;
  const Condition ours = Hgauftr::lf_nr >= firstOrder && Hgauftr::lf_nr < firstOrder + count;
  const auto paid = session.rows<Hgauftr>(ours && Hgauftr::datumrech == today()).all();
  // The payment date tells which order won, since the refused ones must have lost theirs along
  // with the transaction.
  ASSERT_EQ(paid.size(), 1) << "the others stored nothing";
  const Row<Hggeraet> stored = session.find<Hggeraet>(Hggeraet::hg_nr == device).value();
  EXPECT_EQ(stored[Hggeraet::lf_nr], paid.front()[Hgauftr::lf_nr]);
  EXPECT_EQ(stored[Hggeraet::hg_retour], "verkauft");
  EXPECT_EQ(stored[Hggeraet::hg_vkdat], today());
  EXPECT_EQ(session.rows<Hghistorie>(Hghistorie::hg_nr == device && Hghistorie::event_code == "12").count(), 1);
}

// Tests orders that need each other's records: each gives up the frame that its partner takes at
// that moment. Two such steps can wait for one another, so the exchange is repeated over 8 rounds,
// and every one of them has to go through; here a refusal is a failure.
TEST_P(SameStep, TwoOrdersThatSwapTheirFramesAtOnceBothGetTheOther) {
  constexpr qint64 firstFrame = 10009201;
  constexpr int rounds = 8;
  std::vector<qint64> orders;
  openShop(Installer::programFolder(shop.path()), "PC1");
  // Empties vk_datum of the four frames although orders hold them. Taking a frame sets the date
  // again, so this has to run before the first round and after each one for the partner to find
  // its frame unsold.
  const auto sellOnlyInOrders = [&] {
    // As a count leaves frames that it found on the shelf while their orders were being made.
    Session()
        .rows<Lager>(Lager::art_nr >= firstFrame && Lager::art_nr < firstFrame + count)
        .update({Lager::vk_datum.to(QDate())});
  };
  {
    Session session;
    const auto model = session.find<Lager>(Lager::art_nr == 10000001).value();
    for (qint64 number = firstFrame; number < firstFrame + count; ++number) {
      Row<Lager> copy;
      // Four frames from one model and an order for each; order i and frame firstFrame + i belong
      // together at the start.
      copy.copyFrom(model);
      session.insert(copy.set(Lager::art_nr, number).set(Lager::filiale, 1).set(Lager::vk_datum, QDate()));
      orders.push_back(desktop::addOrder(session, 100001, {}).lf_nr);
    }
  }
  // Opens a session for each call and reads the order anew, so every round starts from the frame
  // that the round before has stored.
  const auto takeFrame = [](qint64 order, qint64 frame) {
    Session session;
    const Row<Auftrag> shown = session.rows<Auftrag>(Auftrag::lf_nr == order).first().value();
    optics::fsgnumhol(session, Pair::First, shown, QString::number(frame));
  };
  // Gives each order its own frame first, so that the first round is a true swap and not a first
  // choice.
  for (int i = 0; i < count; ++i) takeFrame(orders[i], firstFrame + i);
  sellOnlyInOrders();
  closeShop();

  // Workstations 1 and 2 swap the frames of their orders, and so do 3 and 4; then back again.
  const auto partner = [](int i) { return i ^ 1; };
  // `i ^ 1` pairs 0 with 1 and 2 with 3. In round 0 order 0 takes frame firstFrame + 1 and order 1
  // takes firstFrame; in round 1 both go back to their own, so each round is a swap again.
  const auto frameAfter = [&](int i, int round) { return firstFrame + (round % 2 == 0 ? partner(i) : i); };
  // Each workstation has signals of its own. With a shared one, a quick workstation could finish
  // its round and take the start meant for a slow one.
  std::vector<Signal> starts(count), ends(count);
  std::vector<Workstation> workstations;
  for (int i = 0; i < count; ++i) {
    workstations.emplace_back(shop, i + 1, [&, i](Session&) {
      bool failed = false;
      // Ends early when no start comes, so a test that has given up does not leave the workstation
      // in its loop.
      for (int round = 0; round < rounds && starts[i].await(); ++round) {
        // An error is noted and the round still ends with its sign, because the test waits for an
        // end from each workstation before it looks. The failure is reported after the last round
        // by throwing.
        try {
          takeFrame(orders[i], frameAfter(i, round));
        } catch (const std::exception& error) {
          std::cerr << "PC" << i + 1 << ": " << error.what() << std::endl;
          failed = true;
        }
        ends[i].give();
      }
      if (failed) throw Error("a swap failed");
    });
  }
  openShop(Installer::programFolder(shop.path()), "PC1");
  for (int round = 0; round < rounds; ++round) {
    for (const Signal& start : starts) start.give();
    // Nothing may be read or reset before all four are through, otherwise the reset below could
    // hit a frame in the middle of a swap.
    for (const Signal& end : ends) ASSERT_TRUE(end.await());
    const Session session;
    for (int i = 0; i < count; ++i) {
      const qint64 frame = frameAfter(i, round);
      // Both halves count: the order names the new frame, and that frame is marked as sold again.
      EXPECT_EQ(session.find<Auffssg>(Auffssg::lf_nr == orders[i]).value()[Auffssg::ko1fanum], frame) << round;
      EXPECT_TRUE(session.find<Lager>(Lager::art_nr == frame).value()[Lager::vk_datum].isValid()) << round;
    }
    sellOnlyInOrders();
  }
  closeShop();
  for (const Workstation& workstation : workstations) EXPECT_TRUE(workstation.endsWell());
  openShop(Installer::programFolder(shop.path()), "PC1");
}

// Collective invoices and dunning: each desk acts on what its window read when it opened.

TEST_P(SameStep, AnOrderTakenOntoCollectiveInvoicesWhileTheRegisterIsPaidForItIsBilledOnce) {
  using A = Sammelkonto;
  using L = Sammelrech;
  // An order of the sample shop that three desks try to bill and a fourth wants to be paid for.
  // Whoever comes first decides, and the checks accept either outcome.
  constexpr OrderRef order{OrderKind::Spectacles, 100009};
  openShop(Installer::programFolder(shop.path()), "PC1");
  std::vector<Row<A>> drafts;
  {
    Session session;
    // Two drafts for the same customer, so that the desks compete across invoices and not only
    // within one.
    for (int draft = 0; draft < 2; ++draft) drafts.push_back(money::openCollectiveInvoice(session, 100019));
  }
  closeShop();
  // Three windows take the order, onto one of two drafts each; the register, with the order's lines on screen, is
  // paid in cash.
  atOnce<Rows<Bonstati>>(
      [&](Session& session) { return money::remainderLines(session, order, money::vatRatesOfSettings()); },
      [&](Session& session, Rows<Bonstati>& lines) {
        // Desks 1 to 3 take the order: 1 and 3 onto the second draft, 2 onto the first. Desk 4
        // goes on to the receipt.
        if (oSettings.CashNumber < count) {
          money::takeOrder(session, drafts[oSettings.CashNumber % 2], order);
          return;
        }
        // Built from the lines that were on screen before the race and paid with their sum, so
        // storing it has to notice that the order has been billed since.
        money::Receipt receipt{.lines = lines, .payment = {"Bar", "AB", money::sumOf(lines)}};
        receipt.setCustomer(session, 100001);
        money::storeReceiptLines(session, receipt, money::vatRatesOfSettings());
      });
  const Session session;
  const qint64 lines = session.rows<L>(L::lf_nr == order.lf_nr).count();
  const bool paid = !money::receiptsOfOrder(session, order.lf_nr).empty();
  // Exactly one of the two ways may have gone through: one line and no receipt, or a receipt and
  // no line. A sum of 2 would bill the order twice, a sum of 0 would turn everybody away.
  EXPECT_EQ(lines + qint64(paid), 1) << lines << " lines, paid: " << paid;
  for (const Row<A>& draft : drafts) {
    const Row<A> stored = session.findRecno<A>(draft.recno()).value();
    // The total kept in each draft must match its lines, also in a draft that got none.
    EXPECT_EQ(stored[A::rechbetrag], session.rows<L>(money::personsOf(stored)).sum(L::setpreis));
  }
}

TEST_P(SameStep, AnInvoiceDunnedFromFourListsAtOnceGetsOneLetterAndAnOlderListSetsNothingBack) {
  using R = Rechnung;
  // Looks the invoice up in the list of those that can be dunned, as a window would show it, and
  // throws when it is not there, so a test cannot go on with an empty row.
  const auto listed = [](const Session& session) {
    for (const Row<R>& invoice : money::dunnableInvoices(session)) {
      if (invoice[R::rechnum] == "26ZS9005") return invoice;
    }
    throw Error("26ZS9005 is not listed");
  };
  openShop(Installer::programFolder(shop.path()), "PC1");
  // Kept for the end of the test, where this row stands for a list opened long ago. The asserted
  // level 1 is what the later numbers start from.
  const Row<R> older = listed(Session());
  ASSERT_EQ(older[R::mstufe], 1);
  closeShop();

  const Signal recorded;
  // A refusal leaves recordDunning as an exception, so `recorded` is given only by a desk that was
  // told its dunning is stored. Such a desk would print a letter.
  atOnce<Row<R>>(listed, [&](Session& session, Row<R>& invoice) {
    money::recordDunning(session, invoice);
    recorded.give();
  });
  // The signs can be counted without waiting, because atOnce returns after all workstations have
  // ended.
  int letters = 0;
  while (recorded.awaitSign(std::chrono::milliseconds(0))) ++letters;
  EXPECT_EQ(letters, 1) << "each desk prints the letter that it was told is recorded";

  Session session;
  // No level is recorded over a letter not known printed; the desk that recorded it has printed it since.
  EXPECT_THROW(money::recordDunning(session, listed(session)), Refusal);
  // Marks the first letter as printed in the outbox; until then the next level is refused, and
  // after it the same call goes through.
  ASSERT_EQ(
      outbox::settle(session, outbox::asStored(money::kinds::dunningLetter, older[R::rech_id]), {StepState::Done}),
      outbox::Settling::Recorded);
  // The second recording brings the level from 1 over 2 to 3. The older row still says 1, so the
  // attempt with it must be refused and may not set the level back.
  money::recordDunning(session, listed(session));
  EXPECT_THROW(money::recordDunning(session, older), Refusal);
  const Row<R> stored = session.find<R>(R::rechnum == "26ZS9005").value();
  EXPECT_EQ(stored[R::mstufe], 3);
  EXPECT_EQ(stored[R::mahn2dat], today());
  EXPECT_EQ(listed(session)[R::mstufe], 3);
}

// Payments and fields of an invoice that windows showed before others stored theirs.

using money::PaymentChange;
using R = Rechnung;

// Reads the invoice anew on each call. Used while preparing it gives the row a window shows, used
// afterwards the row as stored.
Row<R> shownInvoice(const Session& session) { return session.find<R>(R::rechnum == "26ZS9005").value(); }

/// A part payment as the payment dialog hands it: the date emptied, the kind as shown, and the settlement that it
/// proposes for the invoice's payment slip, over the empty one shown.
void payInDialog(Session& session, const Row<R>& shown, Decimal amount) {
  // Passes the row as shown along with the amount: changePayment needs it to tell what has changed
  // since, and the amount is added to what is stored rather than written as a total.
  money::changePayment(
      session, shown,
      {.added = amount, .typed = {R::bezdat.to(QDate()), R::zahlart.to(shown[R::zahlart]), R::zszahlart.to("Bank")}},
      money::PaidIn::Dialog);
}

TEST_P(SameStep, PartPaymentsEnteredAtOnceAreAllAddedAndNoneOverWhatAnotherPaidMeanwhile) {
  atOnce<Row<R>>(shownInvoice, [](Session& session, Row<R>& shown) { payInDialog(session, shown, 10); });
  // Four times 10 on an invoice with nothing paid gives 40. Here a changed total is no conflict,
  // as a part payment still fits into the rest.
  EXPECT_EQ(shownInvoice(Session())[R::bezahlt], 40);
  closeShop();

  // Four dialogs stand on the rest: the first pays it, the others would pay it again and store nothing.
  const auto payTheRest = [](Session& session, Row<R>& shown) {
    // 374 is what remains after the four part payments: 414 - 40. Only one such payment fits; a
    // second would raise the paid amount to 788.
    money::changePayment(session, shown,
                         {.added = 374, .typed = {R::bezdat.to(today()), R::zszahlart.to(shown[R::zszahlart])}},
                         money::PaidIn::Dialog);
  };
  atOnce<Row<R>>(shownInvoice, payTheRest);
  EXPECT_EQ(shownInvoice(Session())[R::bezahlt], 414);
  {
    Session session;
    // Takes the payment back, so the paid amount is 40 again and the third race starts from the
    // same rest of 374.
    money::takeBackPayment(session, shownInvoice(session), 374);
  }
  closeShop();

  // The register rings up the rest while four dialogs stand open on it, and on a part of it.
  atOnce<Row<R>>(
      shownInvoice,
      [&](Session& session, Row<R>& shown) {
        // Desks 2 and 4 add 10, desks 1 and 3 pay 374. By then the register has paid the whole
        // rest, so neither the part nor the full amount may be added.
        oSettings.CashNumber % 2 == 0 ? payInDialog(session, shown, 10) : payTheRest(session, shown);
      },
      [](Session& session) { money::settleInvoice(session, shownInvoice(session), today(), 374, "Bar"); });
  const Row<R> stored = shownInvoice(Session());
  // The amount stays at 40 + 374 = 414, and date and kind of settlement are those of the register.
  // "Bank" here would mean that a dialog had written its fields in spite of being refused.
  EXPECT_EQ(stored[R::bezahlt], 414);
  EXPECT_EQ(stored[R::bezdat], today());
  EXPECT_EQ(stored[R::zszahlart], "Bar");
}

TEST_P(SameStep, AClaimStoredWhileItIsBilledGoesToTheInsurerAsStoredOrIsRefused) {
  const auto january = [](const Session& session) {
    return session.rows<KaAb>(KaAb::monat.is("01_JÄNNER") && KaAb::jahr == 2026).first().value();
  };
  // Workstation 1 leaves the path of the file it issued in here, since its variables are not those
  // of the test.
  const QString issuedFile = shop.path() + "/issued";
  struct Shown {
    std::vector<money::InsurerInvoice> invoices;
    money::BillingChoice choice;
    Cursor<KaAb> claim;
  };
  // The first bills January; the others store a claim window's amount on its claim at the same moment, over one that
  // another window stored after the billing listed it.
  atOnce<Shown>(
      [&](Session& session) {
        // All four prepare alike, though desk 1 only needs the invoices and the others only the
        // cursor. The branch that bills is found through the branch of the claim.
        const Row<KaAb> claim = january(session);
        const int billing =
            int(session.find<Filialen>(Filialen::fil_nr == claim[KaAb::filiale]).value()[Filialen::abmit_nr]);
        const money::BillingChoice choice{"01_JÄNNER", 2026, {}, 0, billing};
        Shown shown{money::invoicesToBill(session, choice), choice, session.fileselect<KaAb>()};
        shown.claim.locate(KaAb::ka_ab_id == claim[KaAb::ka_ab_id]);
        // Types 61 to 64, one amount for each desk. None equals the 62.11 stored meanwhile, so a
        // desk that stores over it would be noticed.
        shown.claim.set(KaAb::btto, Decimal(60 + oSettings.CashNumber));
        return shown;
      },
      [&](Session& session, Shown& shown) {
        if (oSettings.CashNumber == 1) {
          const auto issued = money::issueInvoice(session, shown.invoices.at(0), shown.choice, today(),
                                                  money::eldaVersions(oSettings.KundeInfo2).front());
          // Ends the step of the billing desk; what follows is for the three that store the claim.
          return writeFileWhole(issuedFile, issued.eldaPath.toUtf8());
        }
        // The claim is held before it is stored, within one transaction, so that a billing running
        // at the same time sees it either before or after the change and not halfway.
        Transaction transaction{session};
        money::holdClaimForChange(session, shown.claim.record());
        shown.claim.newtableupdate();
        transaction.commit();
      },
      [&](Session& session) {
        // Changes the amount after both the invoices and the cursors were read. Billing has to use
        // the new amount, and the three desks have to be refused because of it.
        session.rows<KaAb>(KaAb::ka_ab_id == january(session)[KaAb::ka_ab_id]).update({KaAb::btto.to(62.11_dec)});
      });
  const Row<KaAb> claim = january(Session());
  EXPECT_FALSE(claim[KaAb::rechnr].isEmpty());
  EXPECT_EQ(claim[KaAb::btto], 62.11_dec) << "typed over another amount than the one stored";
  // The file holds amounts in cents, filled up with zeros to ten digits: 62.11 becomes 6211 and is
  // looked for as 0000006211.
  const qint64 cents = (claim[KaAb::btto] * 100).rounded(0).toInt();
  EXPECT_TRUE(readFile(QString::fromUtf8(readFile(issuedFile)))
                  .contains(QString("%1").arg(cents, 10, 10, QChar('0')).toLatin1()))
      << "the file bills what is stored";
}

// Four desks bill an invoice each for one billing branch at the same moment, while its counter stands below what was
// billed under the present layout: each gets a number of its own, above the highest billed.
TEST_P(SameStep, InsurerInvoicesBilledAtOnceGetNumbersOfTheirOwnAboveWhatWasBilled) {
  const auto january = [](const Session& session) {
    return session.rows<KaAb>(KaAb::monat.is("01_JÄNNER") && KaAb::jahr == 2026 && KaAb::status.is("ZAB"))
        .first()
        .value();
  };
  openShop(Installer::programFolder(shop.path()), "PC1");
  int billing = 0;
  InvoiceNumberFormat format;
  {
    Session session;
    const Row<KaAb> claim = january(session);
    const Row<Filialen> branch = session.find<Filialen>(Filialen::fil_nr == claim[KaAb::filiale]).value();
    billing = int(branch[Filialen::abmit_nr]);
    const Row<Filialen> billingRow = money::billingBranchRow(session, billing);
    format = InvoiceNumberFormat::of(billingRow, billingRow[Filialen::fil_nr]);
    ASSERT_TRUE(format.hasRunningNumber);
    // Sets the counter to 5, while an invoice with number 60 is added below. Following the counter
    // alone would lead to numbers far below the ones already billed.
    session.rows<Filialen>(Filialen::abmit_nr == billing)
        .update({Filialen::rechvalue.to("5"), Filialen::rechteil1.to(format.cteil1)});
    const Row<Kadress> insurer = session.find<Kadress>(Kadress::kasse.is(claim[KaAb::kasse])).value();
    // Copies an insurer and a claim for each desk under names of its own, KASSE1 to KASSE4, so
    // that the desks share nothing but the billing branch and its counter.
    for (int desk = 1; desk <= count; ++desk) {
      Row<Kadress> copy;
      copy.copyFrom(insurer);
      session.insert(copy.set(Kadress::kasse, QString("KASSE%1").arg(desk)));
      Row<KaAb> ready;
      ready.copyFrom(claim);
      session.insert(ready.set(KaAb::kasse, QString("KASSE%1").arg(desk)).set(KaAb::ka_ab_id, 0));
    }
    Row<KaAb> billed;
    // The claim that is already billed keeps its insurer's name, so the query for KASSE at the end
    // leaves it out.
    billed.copyFrom(claim);
    session.insert(billed.set(KaAb::rechnr, format.number(60)).set(KaAb::status, "ABG").set(KaAb::ka_ab_id, 0));
  }
  closeShop();
  atOnce<std::vector<money::InsurerInvoice>>(
      [&](Session& session) {
        // Lists only the claims of this desk's own insurer, so all four bill different claims and
        // none can be refused over a claim.
        return money::invoicesToBill(session,
                                     {"01_JÄNNER", 2026, QString("KASSE%1").arg(oSettings.CashNumber), 0, billing});
      },
      [&](Session& session, std::vector<money::InsurerInvoice>& invoices) {
        money::issueInvoice(session, invoices.at(0), {"01_JÄNNER", 2026, {}, 0, billing}, today(),
                            money::eldaVersions(oSettings.KundeInfo2).front());
      });
  QStringList numbers = Session().rows<KaAb>(KaAb::kasse.beginsWith("KASSE")).distinct(KaAb::rechnr);
  std::ranges::sort(numbers);
  // The highest number billed is 60, so the four get 61 to 64 in whatever order they come. Sorting
  // makes the comparison independent of who was first.
  EXPECT_EQ(numbers, QStringList({format.number(61), format.number(62), format.number(63), format.number(64)}));
}

TEST_P(SameStep, PaymentsOfAnInsurersInvoiceEnteredAtOnceAreAllAdded) {
  using K = Kassenabrech;
  openShop(Installer::programFolder(shop.path()), "PC1");
  // An invoice of 500 with all of it open; the rest is kept in a field of its own, which has to
  // follow the payments.
  Session().insert(Row<K>{K::rechnr.to("K1"), K::za_betrag.to(500), K::nochoffen.to(500)});
  closeShop();
  const money::BilledFields fields{K::za_betrag, K::bezahlt, K::bezdat};
  // All four hold the row with nothing paid. The payments must add up to 40, and the open rest
  // must fall to 460; a rest worked out from the row shown would stay at 490.
  atOnce<Row<K>>([](Session& session) { return session.find<K>(K::rechnr == "K1").value(); },
                 [&](Session& session, Row<K>& shown) {
                   money::storeBilledPayment(session, shown, {.added = 10, .typed = {K::bezdat.to(QDate())}}, fields);
                 });
  const Row<K> stored = Session().find<K>(K::rechnr == "K1").value();
  EXPECT_EQ(stored[K::bezahlt], 40);
  EXPECT_EQ(stored[K::nochoffen], 460);
}

TEST_P(SameStep, WhatFourTypeOverValuesStoredMeanwhileIsRefusedAndTheStoredValuesShown) {
  // Holds a cursor of a known table and one that takes its table at run time, so that both ways of
  // editing in place are tested.
  struct Shown {
    Cursor<R> invoice;
    AnyCursor lenses;
  };
  atOnce<Shown>(
      [](Session& session) {
        Shown shown{session.fileselect<R>(), session.fileselect(tableOf<Cauftrag>())};
        if (!shown.invoice.locate(R::rechnum == "26ZS9005") || !shown.lenses.locate(Cauftrag::lf_nr == lensOrder))
          throw Error("not found");
        const QString own = QString("PC%1").arg(oSettings.CashNumber);
        // Changes two fields of the invoice and one of the lens order on the cursors without
        // storing them, as a user has typed them when the others are faster.
        shown.invoice.set(R::bemerk, own).set(R::bezahlt, 50);
        shown.lenses.setValue(Cauftrag::charger, own);
        return shown;
      },
      [](Session& session, Shown& shown) {
        // Turns the expected ConflictError into an answer. The step goes on after a conflict,
        // because it has two more things to try and the cursors to look at.
        const auto refused = [](const std::function<void()>& store) {
          try {
            store();
          } catch (const ConflictError&) {
            return true;
          }
          return false;
        };
        // The total first: a refused field shows the record as it is stored, and what else was typed is gone.
        const bool allRefused =
            refused(
                [&] { money::changePayment(session, shown.invoice.row(), {.typed = {R::bezahlt.to(Decimal(50))}}); }) &&
            refused([&] { storeEditedInPlace(shown.invoice, {R::bemerk}); }) &&
            refused([&] { storeEditedInPlace(shown.lenses, {Cauftrag::charger}); });
        // Thrown as Error, which atOnce does not swallow, so one value stored over another makes
        // the workstation fail.
        if (!allRefused) throw Error("stored over another workstation's values");
        // After a refusal the cursors have to show "Anruf" and "LOT7", the values stored
        // meanwhile, instead of what this desk typed.
        if (shown.invoice[R::bemerk] != "Anruf" || shown.lenses.value(Cauftrag::charger).toText() != "LOT7")
          throw Error("the stored values are not shown");
      },
      [](Session& session) {
        // Changes exactly the fields that the desks have typed into, after they typed and before
        // they store.
        session.rows<R>(R::rechnum == "26ZS9005").update({R::bemerk.to("Anruf"), R::bezahlt.to(100)});
        session.rows<Cauftrag>(Cauftrag::lf_nr == lensOrder).update({Cauftrag::charger.to("LOT7")});
      });
  const Session session;
  const Row<R> invoice = shownInvoice(session);
  EXPECT_EQ(invoice[R::bemerk], "Anruf");
  EXPECT_EQ(invoice[R::bezahlt], 100);
  EXPECT_EQ(session.find<Cauftrag>(Cauftrag::lf_nr == lensOrder).value()[Cauftrag::charger], "LOT7");
}

// The register and the invoice window, opened before another desk paid the order's invoice or took the order onto a
// collective invoice: what they store is checked against what is stored when they store.

/// Rings up the order's lines as the register showed them; a refusal must say that the invoice was paid meanwhile.
void ringUpPaidMeanwhile(Session& session, const Rows<Bonstati>& lines) {
  // The receipt is made from the lines read earlier and paid with their own sum, so it is
  // consistent in itself; only a comparison with the stored invoice can show that it is out of
  // date.
  money::Receipt receipt{.lines = lines, .payment = {"Bar", "AB", money::sumOf(lines)}};
  receipt.setCustomer(session, 100013);
  try {
    money::storeReceiptLines(session, receipt, money::vatRatesOfSettings());
  } catch (const Refusal& refusal) {
    // A refusal for another reason is turned into an Error and fails the workstation. The right
    // one is thrown on, and atOnce takes it as the normal answer.
    if (!refusal.message().contains("inzwischen an einem anderen Arbeitsplatz bezahlt")) throw Error(refusal.message());
    throw;
  }
}

TEST_P(SameStep, FourRegistersRingUpNoInvoiceThatADialogPaidMeanwhileAndTheRestOfAPartPaymentOnce) {
  constexpr OrderRef order{OrderKind::Spectacles, 100015};
  const auto invoice = [](const Session& session) { return session.find<R>(R::rechnum == "26ZS9004").value(); };
  const auto linesOnScreen = [&](Session& session) {
    return money::remainderLines(session, order, money::vatRatesOfSettings());
  };
  // Adds up the receipts stored for the order, which is 0 as long as all registers were turned
  // away.
  const auto rungUp = [&] { return money::sumOf(money::receiptsOfOrder(Session(), order.lf_nr)); };

  // Paid in full and closed.
  atOnce<Rows<Bonstati>>(linesOnScreen, ringUpPaidMeanwhile, [&](Session& session) {
    // Pays all of the 1012 after the registers have read their lines, so none of the four receipts
    // may be stored.
    money::changePayment(session, invoice(session), {.added = 1012, .typed = {R::bezdat.to(today())}},
                         money::PaidIn::Dialog);
  });
  EXPECT_EQ(rungUp(), 0);
  {
    Session session;
    EXPECT_EQ(invoice(session)[R::bezahlt], 1012);
    EXPECT_THAT([&] { linesOnScreen(session); },
                testing::ThrowsMessage<Refusal>(testing::HasSubstr("nichts mehr offen")));
    // Takes back 1000 of the 1012 and empties the date, which leaves the invoice open with 12 paid
    // for the next race.
    money::changePayment(session, invoice(session), {.added = -1000, .typed = {R::bezdat.to(QDate())}});
  }
  closeShop();

  // Open with 12 paid, and 12 more paid meanwhile.
  atOnce<Rows<Bonstati>>(linesOnScreen, ringUpPaidMeanwhile,
                         [&](Session& session) { payInDialog(session, invoice(session), 12); });
  EXPECT_EQ(rungUp(), 0);
  // 12 paid before and 12 in the dialog make 24. The registers still held lines for a rest of 1000
  // and were refused.
  EXPECT_EQ(invoice(Session())[R::bezahlt], 24);
  closeShop();

  // Shown anew, the rest is rung up once.
  atOnce<Rows<Bonstati>>(linesOnScreen, ringUpPaidMeanwhile);
  EXPECT_EQ(rungUp(), 988);
  EXPECT_EQ(invoice(Session())[R::bezahlt], 1012);
  EXPECT_TRUE(invoice(Session())[R::bezdat].isValid());
}

TEST_P(SameStep, AnOrdersInvoiceBegunOnFourDesksBeforeAnotherTookTheOrderOntoACollectiveInvoiceIsStoredByNone) {
  constexpr OrderRef order{OrderKind::Spectacles, 100009};
  const auto begun = [&](Session& session) {
    return money::draftInvoice(session, money::invoiceTemplate(session, "ZAHLSCHEIN"), 100001, order,
                               money::vatRatesOfSettings());
  };
  openShop(Installer::programFolder(shop.path()), "PC1");
  // The lambda is called on the spot, so its session has ended before the shop is closed and only
  // the row is kept.
  const Row<Sammelkonto> account = [] {
    Session session;
    return money::openCollectiveInvoice(session, 100019);
  }();
  closeShop();
  // The drafts are ready when the order goes onto the collective invoice, so issuing has to look
  // at the order again and not rely on the draft.
  atOnce<money::Invoice>(
      begun, [](Session& session, money::Invoice& draft) { money::issueInvoice(session, draft); },
      [&](Session& session) { money::takeOrder(session, account, order); });
  const auto invoices = [&] { return Session().rows<R>(R::lf_nr == order.lf_nr).count(); };
  EXPECT_EQ(invoices(), 0);
  EXPECT_FALSE(money::invoiceOfOrder(Session(), order));

  // A desk that was asked, and wants a further one all the same, gets one that is not the order's own.
  Session session;
  // Drafted after the order was taken, so this one is issued knowingly and goes through. It counts
  // as an invoice with the order's number, but invoiceOfOrder must not return it as the one that
  // bills the order.
  money::issueInvoice(session, begun(session));
  EXPECT_EQ(invoices(), 1);
  EXPECT_FALSE(money::invoiceOfOrder(session, order));
}

}  // namespace

// Notifications and the SMS credit: what one desk showed while others sent.

namespace {

using K = Kontrolle;
using messaging::DeskView;

// The customer whose entries the tests below add and count; lists read from the desk are narrowed
// to this number, as the sample shop can have due entries of its own.
constexpr qint64 notified = 100003;

// Adds to SameStep a mail server that receives what the desks send, and helpers for due entries
// and the SMS credit. The helpers that write open and close the shop themselves, so they fit
// before atOnce and need a closed shop.
class SameStepMessaging : public SameStep {
 protected:
  /// Due entries of one customer on the given channel, marked on the desk, of one template.
  void addDueEntries(const QString& via, int entries, const QString& layout = "Kontrolle") {
    openShop(Installer::programFolder(shop.path()), "PC1");
    {
      Session session;
      for (int i = 0; i < entries; ++i) {
        session.insert(Row<K>{K::kd_nr.to(notified), K::via.to(via), K::filiale.to(1), K::markiert.to(true),
                              K::termin.to(today().toString("dd.MM.yyyy")), K::schreiben.to(layout),
                              K::email.to(QString("kunde%1@example.org").arg(i)), K::mobil.to("0664 555100"),
                              K::nachricht.to(QString("Ihre Kontrolle ist fällig (%1).").arg(i))});
      }
    }
    closeShop();
    // Sets the credit to the number of entries and doesn't add to it, so two calls with five
    // entries leave a credit of 5, not 10.
    setCredit(entries);
  }

  /// A workstation's mark that it was told that its step could not be stored.
  QString refusalFile(int workstation) const { return shop.path() + QString("/refused-PC%1").arg(workstation); }
  // The file name holds the number of the workstation, so the test can tell afterwards who was
  // refused.
  void noteRefusal() const { writeFileWhole(refusalFile(oSettings.CashNumber), "1"); }

  /// Mail and SMS go to the stand-in mail server; SMS by its gateway.
  void sendToStandIn() const {
    // The settings belong to the workstation that runs this, so it is called there while preparing
    // and not once in the test.
    oSettings.Pop3Server = mail.host();
    oSettings.SmtpPort = QString::number(mail.port());
    oSettings.SmtpUseSsl = oSettings.SmtpStartTLS = 0;
    oSettings.SendXmlSms = 0;
    oSettings.SmsMailGateway = "sms@gateway.example";
  }

  // Opens the shop as PC1 and closes it again, so it must be called while the shop is closed.
  void setCredit(int units) {
    openShop(Installer::programFolder(shop.path()), "PC1");
    {
      Session session;
      messaging::setSmsCredit(session, units);
    }
    closeShop();
  }

  // The view as the desk would show it today for branch 1; reading the entries and sending them
  // have to use the same one.
  static DeskView dueView() { return {.tab = messaging::DeskTab::Due, .branch = 1, .today = today()}; }

  MailServer mail;
};

INSTANTIATE_TEST_SUITE_P(, SameStepMessaging, testing::Values(TestShop::Container, TestShop::Server),
                         [](const auto& info) { return info.param == TestShop::Server ? "Server" : "Container"; });

TEST_P(SameStepMessaging, TheSmsCreditKeepsWhatOthersSentWhileTheSettingsStoodOpen) {
  setCredit(100);
  // All four have the settings open; three send five SMS each and save without touching the credit, the fourth
  // types 110 over the 100 it shows.
  atOnce<int>([](Session& session) { return messaging::smsCredit(session); },
              [](Session& session, int& shown) {
                // Only desk 4 types a credit. The others spend five units first and then save the
                // number they were shown.
                const bool typing = oSettings.CashNumber == count;
                if (!typing) {
                  EXPECT_TRUE(messaging::takeSmsCredit(session, 5, 5));
                }
                // Hands over both the number shown and the number to be stored, so only the
                // difference is booked: 0 for three desks and 110 - 100 = 10 for the fourth.
                // Storing the number itself would bring back the units that the others have spent.
                messaging::storeTypedSmsCredit(session, shown, typing ? shown + 10 : shown);
              });
  // 100 - 15 + 10 = 95, whatever the order in which the desks come.
  EXPECT_EQ(messaging::smsCredit(Session()), 100 - 3 * 5 + 10);
}

TEST_P(SameStepMessaging, DueMailsAndSmsRunOnFourDesksAtOnceGoOutOnce) {
  constexpr int entries = 5;
  addDueEntries("eMail", entries);
  addDueEntries("SMS", entries);  // and a credit of five
  atOnce<Rows<K>>(
      [&](Session& session) {
        sendToStandIn();
        Rows<K> listed;
        // All four collect the same ten entries before anyone sends, so each desk believes that
        // all of them are its to send.
        for (const Row<K>& entry : messaging::deskEntries(session, dueView()))
          if (entry[K::kd_nr] == notified) listed.push_back(entry);
        return listed;
      },
      [](Session& session, Rows<K>& listed) {
        // Splits the list by channel, since mails and SMS go out through different calls.
        const auto ofChannel = [&](const QString& via) {
          Rows<K> entries;
          for (const Row<K>& entry : listed)
            if (entry[K::via] == via) entries.push_back(entry);
          return entries;
        };
        messaging::sendNotificationMails(session, ofChannel("eMail"), dueView());
        messaging::sendNotificationSms(session, ofChannel("SMS"), dueView());
      });
  // Five mails and five SMS, which also arrive as mails through the gateway, make 10. Forty would
  // mean that each desk sent all.
  EXPECT_EQ(mail.mails().size(), 2 * entries);
  const Session session;
  EXPECT_EQ(session.rows<K>(K::kd_nr == notified && K::gesendet == today()).count(), 2 * entries);
  // The credit was 5 and is used up by five SMS; a desk that paid for a message sent elsewhere
  // would have found too little.
  EXPECT_EQ(messaging::smsCredit(session), 0);
}

// Four desks print the due call list at once: each entry stands on one list that went to the printer once, and on
// no other.
TEST_P(SameStepMessaging, DueCallListsOnFourDesksAtOnceListEachEntryOnce) {
  constexpr int entries = 5;
  // Gives the entries a template for call lists, so sending prints them on a list instead of
  // mailing them.
  addDueEntries("Anruf", entries, "Anrufliste");
  const auto printedFile = [this](int workstation) { return shop.path() + QString("/printed-PC%1").arg(workstation); };
  atOnce<Rows<K>>(
      [](Session& session) {
        Rows<K> listed;
        for (const Row<K>& entry : messaging::deskEntries(session, dueView()))
          if (entry[K::kd_nr] == notified) listed.push_back(entry);
        return listed;
      },
      [&](Session& session, Rows<K>& listed) {
        TestPrinters printers;
        messaging::sendEntries(session, listed, dueView(),
                               {.kind = messaging::kinds::callList,
                                .covers = messaging::Covers::EachTemplate,
                                .printout = {.printer = "Testdrucker"}});
        writeFileWhole(printedFile(oSettings.CashNumber), QByteArray::number(qsizetype(printers.jobs.size())));
      });
  int printed = 0;
  for (int workstation = 1; workstation <= count; ++workstation)
    printed += QString::fromLatin1(readFile(printedFile(workstation))).toInt();
  const Session session;
  EXPECT_EQ(session.rows<K>(K::kd_nr == notified && K::gesendet == today()).count(), entries);
  std::vector<qint64> onALists;
  int lists = 0;
  // Each row of this kind is one list. How many there are is left open, as the entries may all go
  // to one desk or be shared out; the checks only tie lists, print jobs and entries together.
  session.rows<Outbox>(Outbox::kind == messaging::kinds::callList.name).forEach([&](const Row<Outbox>& row) {
    ++lists;
    EXPECT_EQ(row[Outbox::state], 0) << "printed";
    for (const qint64 entry :
         messaging::messageOf(outbox::asStored(row[Outbox::kind], row[Outbox::subject], row[Outbox::payload]))
             ->entries())
      onALists.push_back(entry);
  });
  // As many print jobs as lists: none was printed twice, and none was recorded without being
  // printed.
  EXPECT_EQ(printed, lists);
  // Sorted first, because adjacent_find only notices equal neighbours. With no pair found and five
  // numbers in total, each entry stands on exactly one list.
  std::ranges::sort(onALists);
  EXPECT_EQ(std::ranges::adjacent_find(onALists), onALists.end()) << "no entry on two lists";
  EXPECT_EQ(onALists.size(), size_t(entries));
}

TEST_P(SameStepMessaging, SmsSentFromFourDesksAtOnceSpendEachUnitOnceAndTopUpOnce) {
  // Five units pay for two desks with two recipients each; the third finds 1 unit left, which is
  // less than the 2 it needs.
  setCredit(5);
  // Each sends to two recipients, which the credit covers for two desks.
  const std::vector<messaging::Recipient> two{{"Huber", "0664 5551001", 0}, {"Maier", "0664 5551002", 0}};
  atOnce<int>(
      [&](Session&) {
        sendToStandIn();
        return 0;
      },
      [&](Session& session, int&) { messaging::sendToRecipients(session, two, "43", "Ihre Brille ist abholbereit."); });
  EXPECT_EQ(mail.mails().size(), 4);
  // 5 - 4 = 1. The unit left over shows that a desk which can't pay for both recipients sends to
  // neither, as the four mails confirm.
  EXPECT_EQ(messaging::smsCredit(Session()), 1);
  closeShop();

  // A firm with a standing order: each top-up owes the maker's mail.
  atOnce<int>(
      [](Session&) {
        // Set in the workstation, because the top-up reads the settings of the desk on which it
        // runs.
        oSettings.ClientToCode = "VANTERO";
        return 0;
      },
      [](Session& session, int&) { messaging::topUpSmsCredit(session); });
  // One top-up of 1000 on the 1 that was left. Four would give 4001 and owe four mails.
  EXPECT_EQ(messaging::smsCredit(Session()), 1001);
  EXPECT_EQ(Session().rows<Outbox>(Outbox::kind == "MessageEmail" && Outbox::state > qint64(0)).count(), 1)
      << "one mail to the maker";
}

TEST_P(SameStepMessaging, AStatusPickedOnADeskKeepsTheDateTypedOnAnotherAndNeverOverwritesAnotherStatus) {
  addDueEntries("Brief", 1);
  openShop(Installer::programFolder(shop.path()), "PC1");
  const Row<K> entry = Session().rows<K>(K::kd_nr == notified).first().value();
  closeShop();
  const QDate typedDate = today().addDays(-3);
  // PC1 types the settling date; then the others, who still show the entry without it, pick a status at once: two
  // of them the same, one another.
  const Signal ready, start, typed, done;
  const auto statusOf = [](int workstation) { return workstation == count ? "Besuch" : "Erledigt"; };
  std::vector<Workstation> workstations;
  for (int number = 1; number <= count; ++number) {
    workstations.emplace_back(shop, number, [&](Session& session) {
      // Read before `start`, so all four show the entry with neither a date nor a new status.
      const Row<K> shown = session.findRecno<K>(entry.recno()).value();
      ready.give();
      start.await();
      try {
        if (oSettings.CashNumber == 1) {
          messaging::storeTyped(session, shown, {K::erledigt.to(typedDate)});
          // One sign for each of the three that wait.
          for (int i = 1; i < count; ++i) typed.give();
        } else {
          typed.await();
          // Is handed today's date, while the entry shown has none. The date that PC1 typed must
          // stand all the same.
          messaging::pickStatus(session, shown, statusOf(oSettings.CashNumber), today());
        }
      } catch (const ConflictError&) {
        noteRefusal();
      }
      done.give();
    });
  }
  ASSERT_TRUE(walks::allGive(ready, workstations));
  for (int i = 0; i < count; ++i) start.give();
  ASSERT_TRUE(walks::allGive(done, workstations));
  for (const Workstation& workstation : workstations) EXPECT_TRUE(workstation.endsWell());
  openShop(Installer::programFolder(shop.path()), "PC1");
  const Row<K> stored = Session().findRecno<K>(entry.recno()).value();
  // Three days ago, as typed on PC1, and not the day on which a status was picked.
  EXPECT_EQ(stored[K::erledigt], typedDate);
  EXPECT_FALSE(QFile::exists(refusalFile(1)));
  for (int number = 2; number <= count; ++number) {
    // A desk is refused exactly when another status is stored than its own. If "Erledigt" came
    // first, PC2 and PC3 both pass and PC4 is refused; if "Besuch" came first, it is the other way
    // round.
    EXPECT_EQ(QFile::exists(refusalFile(number)), stored[K::status] != statusOf(number)) << number;
  }
}

// A record that four desks show and store at once: what the first stored stands, and the others are told and shown
// it, also where the desktop stores outside an edit mode.

/// Starts the workstations once all are ready, waits for their ends and answers the one that gave `stored`: none when
/// none did, or more than one.
std::optional<int> theOneThatStored(const std::vector<Workstation>& workstations, const Signal& ready,
                                    const Signal& start, const Signal& stored) {
  // The result is checked by hand, because the function returns a value and an ASSERT could not
  // leave it.
  const testing::AssertionResult allReady = walks::allGive(ready, workstations);
  EXPECT_TRUE(allReady);
  if (!allReady) return std::nullopt;
  for (std::size_t i = 0; i < workstations.size(); ++i) start.give();
  for (const Workstation& workstation : workstations) EXPECT_TRUE(workstation.endsWell());
  // By now all workstations have ended, so the signs are complete and can be taken without
  // waiting.
  const std::optional<int> first = stored.awaitSign(std::chrono::milliseconds(0));
  // A second sign means that two desks believe they stored, which is reported like none at all:
  // the caller's check for a value then fails.
  if (stored.awaitSign(std::chrono::milliseconds(0))) return std::nullopt;
  return first;
}

/// A workstation's desktop on which every question comes unannounced and is cancelled: "Weiter bearbeiten".
struct DesktopAnsweringNothing {
  explicit DesktopAnsweringNothing(const windows::DesktopArguments& arguments)
      : prepared((prepareUserInterface(), true)) {
    // Has to come before the window opens, since opening it can already ask something.
    user.cancelsTheRest();
    desk = Screen(DoForm(windows::desktop, arguments));
    settle();
  }

  // Declared first because members are initialised in this order: the user interface must be
  // prepared before the scripted user and the screen are made. The value itself is of no use.
  bool prepared;
  ScriptedUser user;
  Screen desk;
};

TEST_P(SameStep, AnOrderMemoTypedOnFourDesktopsAtOnceKeepsTheOneStoredFirst) {
  constexpr OrderRef order{OrderKind::Spectacles, 100001};
  const auto memo = [](int workstation) { return QString("Bügel von PC%1").arg(workstation); };
  // `again` releases the desks twice, first to type the memo and then to go on. `typed` reports
  // that a desk is through with the first part, `stored` that its memo was taken.
  const Signal ready, typed, again, stored;
  std::vector<Workstation> workstations;
  for (int number = 1; number <= count; ++number) {
    workstations.emplace_back(shop, number, [&, number](Session&) {
      DesktopAnsweringNothing opened({100001, order});
      ScriptedUser& user = opened.user;
      const Screen& desk = opened.desk;
      desk.page("Memo-Auftrag");
      ready.give();
      again.await();
      // Queued before the double click, which opens the dialog.
      user.inDialog("memos", [&](Screen note) {
        note.typeOnly("edtMemo", memo(number));
        note.click("Übernehmen");
        note.click("Speichern");
      });
      desk.doubleClick("edtMemo");
      // A desk that stored hears nothing; the others are told that the memo has changed meanwhile.
      // The sign for `stored` comes before `typed`, so it is there when the test has seen all
      // four.
      const bool met = user.told().contains("inzwischen");
      if (!met) stored.give();
      typed.give();
      // Waits until all four have tried, so that the later click meets a memo that is already
      // stored.
      again.await();
      // Any button that ends an edit mode first saves what is pending, here the memo typed on after the conflict.
      desk.click("cmdstedit");
      if (met && !user.told().contains("inzwischen")) throw Error("the memo was saved without a word");
      // The others keep their own text on screen, so that nothing typed is lost, although the
      // database holds the first memo.
      if (desk.text("edtMemo") != memo(number)) throw Error("what was typed is gone");
    });
  }
  ASSERT_TRUE(walks::allGive(ready, workstations));
  for (int i = 0; i < count; ++i) again.give();
  // The second signs of `again` are given only after this, when the first ones have all been used;
  // otherwise one desk could take both and another none.
  ASSERT_TRUE(walks::allGive(typed, workstations));
  const std::optional<int> first = stored.awaitSign(std::chrono::milliseconds(0));
  EXPECT_FALSE(stored.awaitSign(std::chrono::milliseconds(0))) << "one memo stored, the others met it";
  for (int i = 0; i < count; ++i) again.give();
  for (const Workstation& workstation : workstations) EXPECT_TRUE(workstation.endsWell());
  openShop(Installer::programFolder(shop.path()), "PC1");
  ASSERT_TRUE(first);
  // The number that came with the sign names the winner, and its text is the one that must be
  // stored.
  EXPECT_EQ(Session().find<Auftrag>(Auftrag::lf_nr == order.lf_nr).value()[Auftrag::bem], memo(*first));
}

TEST_P(SameStep, AGoodsReceiptBookedOnFourDesksAtOnceKeepsTheFirstDeliveryNoteAndShowsItToTheOthers) {
  constexpr qint64 order = 99301;
  openShop(Installer::programFolder(shop.path()), "PC1");
  // A single open order to the supplier, which all four windows find as the one to be received.
  Session().insert(Row<Otofax>{Otofax::lf_nr.to(order), Otofax::kd_nr.to(100001), Otofax::filiale.to(1),
                               Otofax::lie.to("OTOLAB"), Otofax::se_re.to(true), Otofax::status.to("O")});
  closeShop();
  const auto note = [](int workstation) { return QString("LS-PC%1").arg(workstation); };
  const Signal ready, start, stored;
  std::vector<Workstation> workstations;
  for (int number = 1; number <= count; ++number) {
    workstations.emplace_back(shop, number, [&, number](Session&) {
      prepareUserInterface();
      ScriptedUser user;
      // Filled inside the dialog and judged after it has closed, because the texts of the window
      // can't be read any more by then.
      QString told, shown;
      user.inDialog("WALLFAX", [&](Screen window) {
        const Screen desk = window.within("pgOtofax");
        // Given from within the window, so the race starts only when all four have the order on
        // screen.
        ready.give();
        start.await();
        desk.tick("chkliefern");
        desk.type("txtlfs_nr", note(number));
        desk.click("cmdWareneingang");
        told = user.told();
        shown = desk.text("txtlfs_nr");
        window.close();
      });
      DoForm(windows::allfax, {6, "10"});
      if (told.contains("Der Wareneingang wurde gespeichert.")) return stored.give();
      // A desk that did not store must have been told why; any other message fails it.
      if (!told.contains("inzwischen an anderer Stelle geändert")) throw Error("told: " + told);
      // The field has to change to the stored delivery note, unlike the memo, where the typed text
      // stays.
      if (shown == note(number)) throw Error("the note typed here is shown, not the stored one");
    });
  }
  const std::optional<int> first = theOneThatStored(workstations, ready, start, stored);
  openShop(Installer::programFolder(shop.path()), "PC1");
  ASSERT_TRUE(first) << "one receipt stored, the others met it";
  EXPECT_EQ(Session().find<Otofax>(Otofax::lf_nr == order).value()[Otofax::lfs_nr], note(*first));
}

TEST_P(SameStep, APriceTypedIntoOnePositionOnFourDesksAtOnceIsStoredFromOneAndSummedUp) {
  static constexpr OrderRef order{OrderKind::Spectacles, 100009};
  // 21 to 24, one price for each desk and all different from the 10 stored before, so the final
  // price tells who stored it.
  const auto price = [](int workstation) { return Decimal(20 + workstation); };
  // Finds the service position both on the desks and in the final checks; the order gets it just
  // below.
  const Condition services = Konto::lf_nr == order.lf_nr && Konto::pos_typ == positionCode(PositionType::Service);
  openShop(Installer::programFolder(shop.path()), "PC1");
  {
    // Stored as the list shows them, with a service, so that each desk has no more to save than its price.
    Session session;
    accounts::PositionList list(session, order, false);
    list.gridadditem();
    list.rows().set(Konto::preis, 10);
    list.save();
  }
  closeShop();
  const Signal ready, start, stored;
  std::vector<Workstation> workstations;
  for (int number = 1; number <= count; ++number) {
    workstations.emplace_back(shop, number, [&, number](Session& session) {
      accounts::PositionList list(session, order, false);
      // The list is loaded and stands on the position before `ready`, so all four have seen the
      // price 10.
      if (!list.rows().locate(services)) throw Error("no service");
      ready.give();
      start.await();
      list.rows().set(Konto::preis, price(number));
      try {
        list.save();
        stored.give();
      } catch (const ConflictError&) {
        // The list must have gone back to the stored row; a price still on screen would look as if
        // it had been saved.
        if (list.rows()[Konto::preis] == price(number)) throw Error("the price typed here is still shown");
      }
    });
  }
  const std::optional<int> first = theOneThatStored(workstations, ready, start, stored);
  openShop(Installer::programFolder(shop.path()), "PC1");
  ASSERT_TRUE(first) << "one price stored, the others met it";
  const Session session;
  EXPECT_EQ(session.rows<Konto>(services).first().value()[Konto::preis], price(*first));
  // The order's record keeps a sum of its services. It has to match the stored positions, so a
  // price refused on its way may not have reached the sum either.
  EXPECT_EQ(session.find<Aufpreis>(Aufpreis::lf_nr == order.lf_nr).value()[Aufpreis::refrak],
            session.rows<Konto>(services).sums({{Konto::preis, Konto::stk}}).front());
}

TEST_P(SameStep, AQuestionRewordedOnFourDesksAtOnceKeepsTheFirstWording) {
  openShop(Installer::programFolder(shop.path()), "PC1");
  qint64 recno = 0;
  {
    Session session;
    // Only the record number is kept, since the workstations read the question again in sessions
    // of their own.
    recno = QuestionCatalogue(session).addQuestion("Sehen").recno();
  }
  closeShop();
  const auto wording = [](int workstation) { return QString("Frage von PC%1").arg(workstation); };
  const Signal ready, start, stored;
  std::vector<Workstation> workstations;
  for (int number = 1; number <= count; ++number) {
    workstations.emplace_back(shop, number, [&, number](Session& session) {
      // The wording as this desk shows it; reword gets it to find out whether another desk has
      // changed it since.
      const Row<Prtkatag> shown = session.findRecno<Prtkatag>(recno).value();
      ready.give();
      start.await();
      try {
        QuestionCatalogue(session).reword(shown, wording(number));
        // Reached only when nothing was thrown, so a desk that met a conflict gives no sign.
        stored.give();
      } catch (const ConflictError&) {
      }
    });
  }
  const std::optional<int> first = theOneThatStored(workstations, ready, start, stored);
  openShop(Installer::programFolder(shop.path()), "PC1");
  ASSERT_TRUE(first) << "one wording stored, the others met it";
  EXPECT_EQ(Session().findRecno<Prtkatag>(recno).value()[Prtkatag::bez], wording(*first));
}

TEST_P(SameStep, ACentrationMeasuredOnFourDesksAtOnceIsOneRecordWithTheFirstPdShownToTheOthers) {
  constexpr qint64 customer = 100009, order = 100012;
  // 31 to 34, so the stored value names the desk that came first.
  const auto pd = [](int workstation) { return Decimal(30 + workstation); };
  const Signal ready, start, stored;
  std::vector<Workstation> workstations;
  for (int number = 1; number <= count; ++number) {
    workstations.emplace_back(shop, number, [&, number](Session&) {
      DesktopAnsweringNothing opened({customer});
      ScriptedUser& user = opened.user;
      const Screen& desk = opened.desk;
      QString told, shown;
      user.inDialog("zentrierdaten", [&](Screen window) {
        // The dialog is open on all four desks before anyone types, so none of them shows a record
        // that another has stored.
        ready.give();
        start.await();
        window.type("spiPDR", pd(number).toString());
        // On a conflict the dialog stays open and shows the stored record. It is therefore read
        // here and then left by the button that goes back.
        window.click("speichern");
        told = user.told();
        shown = window.text("spiPDR");
        window.click("zurück");
      });
      desk.within("pageAuftrag").click("cmdZentrier1");
      if (!told.contains("inzwischen")) return stored.give();
      // Compared by its beginning, so the check also works when the field shows the number with
      // decimals.
      if (shown.startsWith(pd(number).toString())) throw Error("the PD typed here is shown, not the stored one");
    });
  }
  const std::optional<int> first = theOneThatStored(workstations, ready, start, stored);
  openShop(Installer::programFolder(shop.path()), "PC1");
  ASSERT_TRUE(first) << "one PD stored, the others met it";
  // Narrowed to the first pair, the one that the button cmdZentrier1 belongs to.
  const auto records = Session().rows<Fsgdaten>(Fsgdaten::lf_nr == order && Fsgdaten::brille == 1);
  EXPECT_EQ(records.count(), 1);
  EXPECT_EQ(records.first().value()[Fsgdaten::fsgpdr], pd(*first));
}

// Stock: what a rule asks about is held while the step stores, and rows are held by their numbers.

TEST_P(SameStep, ABarcodeAndADeviceNumberReceivedAtOnceAreStoredOnce) {
  constexpr qint64 barcode = 4009900011223;
  const QString serial = "SN-77001";
  atOnce<int>(
      [](Session&) { return 0; },
      [&](Session& session, int&) {
        Record goods = stock::blankArticle(session, stock::stockOf(StockKind::Merchandise));
        goods.assign({QuantityStock::bez.to("Brillenkette"), QuantityStock::barcode.to(barcode)});
        // The refusal is caught here so that a desk which came too late with the barcode still
        // goes on to the device. Otherwise only the winner of the first race would run the second.
        try {
          stock::receiveArticle(session, goods, 1, stock::Labels::None);
        } catch (const Refusal&) {
        }
        Record device = stock::blankArticle(session, stock::stockOf(StockKind::HearingAids));
        device.assign({Hggeraet::hg_model.to("Loop 4"), Hggeraet::hg_nr.to(serial), Hggeraet::hg_lief.to("AKUSTA")});
        // Not caught here, as nothing follows; atOnce takes the refusal.
        stock::receiveArticle(session, device, 1, stock::Labels::None);
      });
  const Session session;
  EXPECT_EQ(session.rows<Artikel>(Artikel::barcode == barcode).count(), 1);
  EXPECT_EQ(session.rows<Hggeraet>(Hggeraet::hg_nr == serial).count(), 1);
}

/// Goods of a new article, as copies of a case with this number, barcode and a name of their own, in each of the
/// branches with 100 pieces.
void addGoods(qint64 number, qint64 barcode, const std::vector<qint64>& branches) {
  Session session;
  // The number, barcode, branch, stock and name are replaced; what else an article needs comes
  // from the model. A barcode of 0 stands for goods without one.
  const Row<Artikel> model = session.find<Artikel>(Artikel::art_nr == 30000001).value();
  for (const qint64 branch : branches) {
    Row<Artikel> copy;
    copy.copyFrom(model);
    session.insert(copy.set(Artikel::art_nr, number)
                       .set(Artikel::barcode, barcode)
                       .set(Artikel::filiale, branch)
                       .set(Artikel::bestand, 100)
                       .set(Artikel::bez, QString("Etui %1").arg(number)));
  }
}

/// An open transfer list of one piece of each article, in this order.
void listForTransfer(const stock::TransferList& list, const std::vector<qint64>& articles) {
  Session session;
  // Adds the articles in the order given, which the test of receipts and transfers relies on for
  // its opposite order.
  for (const qint64 article : articles) stock::addToTransfer(session, list, QString::number(article), 1);
}

TEST_P(SameStep, TransfersIntoABranchThatLacksTheGoodsAtOnceMakeOneRowOfEachThere) {
  const stock::Stock& goods = stock::stockOf(StockKind::Merchandise);
  // One article with a barcode and one without, because the missing row in the target branch has
  // to be found or made in both cases.
  constexpr qint64 withBarcode = 30009101, withoutBarcode = 30009102, target = 2;
  // One source branch for each desk, and 2 is not among them, as it is the target that lacks the
  // goods.
  const std::vector<qint64> sources{1, 3, 4, 5};
  openShop(Installer::programFolder(shop.path()), "PC1");
  addGoods(withBarcode, 2000300091012, sources);
  addGoods(withoutBarcode, 0, sources);
  for (const qint64 source : sources) listForTransfer({goods, source, target}, {withBarcode, withoutBarcode});
  closeShop();
  atOnce<int>([](Session&) { return 0; },
              [&](Session& session, int&) {
                // Each desk closes the list of its own branch, so the lists don't collide; only
                // the rows to be made in branch 2 do.
                stock::closeTransfer(session, {goods, sources.at(oSettings.CashNumber - 1), target});
              });
  const Session session;
  for (const qint64 article : {withBarcode, withoutBarcode}) {
    const auto there = session.rows<Artikel>(Artikel::art_nr == article && Artikel::filiale == target).all();
    ASSERT_EQ(there.size(), 1) << article;
    // Four lists with one piece each make 4. A desk that found no row and made a second one would
    // leave the pieces spread over two.
    EXPECT_EQ(there.front()[Artikel::bestand], 4) << article;
  }
}

TEST_P(SameStep, ReceiptsAndTransfersOfTheSameTwoArticlesAtOnceAllStore) {
  const stock::Stock& goods = stock::stockOf(StockKind::Merchandise);
  constexpr qint64 first = 30009201, second = 30009202;
  // Repeated, since two steps that hold the articles in opposite order don't get in each other's
  // way on every run.
  constexpr int rounds = 3;
  openShop(Installer::programFolder(shop.path()), "PC1");
  addGoods(first, 2000300092019, {1});
  addGoods(second, 2000300092026, {1});
  closeShop();
  for (int round = 0; round < rounds; ++round) {
    openShop(Installer::programFolder(shop.path()), "PC1");
    // New lists for each round, as closing uses them up: one into branch 2 and one into branch 3.
    for (const qint64 target : {2, 3}) listForTransfer({goods, 1, target}, {first, second});
    closeShop();
    // Two sell the articles in the other order than the lists hold them.
    atOnce<int>([](Session&) { return 0; },
                [&](Session& session, int&) {
                  // Desks 3 and 4 close the lists into branches 2 and 3, which is their number
                  // less 1. Desks 1 and 2 go on to sell.
                  if (oSettings.CashNumber > 2) {
                    stock::closeTransfer(session, {goods, 1, oSettings.CashNumber - 1});
                    return;
                  }
                  Rows<Bonstati> lines;
                  for (const qint64 article : {second, first}) {
                    lines.push_back(money::articleLine(session, QString::number(article), money::vatRatesOfSettings()));
                  }
                  money::Receipt receipt{.lines = lines, .payment = {"Bar", "AB", money::sumOf(lines)}};
                  money::storeReceiptLines(session, receipt, money::vatRatesOfSettings());
                });
    const Session session;
    for (const qint64 article : {first, second}) {
      const Row<Artikel> left = session.find<Artikel>(Artikel::art_nr == article && Artikel::filiale == 1).value();
      // Each round takes 4 pieces of each article from branch 1, two sold and two transferred, so
      // 96, 92 and 88 are left. A higher number means that a step was refused or lost.
      EXPECT_EQ(left[Artikel::bestand], 100 - 4 * (round + 1)) << round;
    }
    closeShop();
  }
  openShop(Installer::programFolder(shop.path()), "PC1");
}

TEST_P(SameStep, AnArticleCountedByBarcodeAndByNumberAtOnceIsOneRowAndItsClosingLosesNoPiece) {
  const stock::Stock& goods = stock::stockOf(StockKind::Merchandise);
  constexpr qint64 article = 30009302, barcode = 4009302;
  openShop(Installer::programFolder(shop.path()), "PC1");
  // The count is begun and the article added in one go, and the session is over before the shop is
  // closed.
  stock::StockCount begun = [&] {
    Session session;
    const stock::StockCount count = stock::beginCount(session, goods, 1);
    // Delivered after the count began, so that its first piece counted makes its row.
    addGoods(article, barcode, {1});
    return count;
  }();
  closeShop();
  atOnce<stock::StockCount>([&](Session& session) { return stock::openCount(session, begun.entry); },
                            [&](Session& session, stock::StockCount& count) {
                              // Desks 2 and 4 enter the barcode, desks 1 and 3 the article number.
                              // Both must lead to the same row, although it doesn't exist when
                              // they start.
                              const qint64 entered = oSettings.CashNumber % 2 == 0 ? barcode : article;
                              stock::countQuantity(session, count, QString::number(entered), 1, false);
                            });
  Session session;
  stock::StockCount closing = stock::openCount(session, begun.entry);
  const auto rows = session.rows<QuantityStock>(closing.table, ArticleFields::art_nr == article).all();
  ASSERT_EQ(rows.size(), 1);
  // Four pieces counted, one from each desk; a row made twice or an overwritten quantity would
  // show less here.
  EXPECT_EQ(rows.front()[QuantityStock::inventur], count);
  stock::closeCount(session, closing, true);
  // Closing replaces the stock of 100 by the quantity counted, so exactly the 4 pieces are left.
  EXPECT_EQ(session.find<Artikel>(Artikel::art_nr == article).value()[Artikel::bestand], count);
}

TEST_P(SameStep, ACountedQuantityTypedOverOneThatChangedMeanwhileIsStoredByNone) {
  const stock::Stock& goods = stock::stockOf(StockKind::Merchandise);
  constexpr qint64 article = 30009301;
  const QString entry = QString::number(article);
  openShop(Installer::programFolder(shop.path()), "PC1");
  addGoods(article, 0, {1});
  {
    Session session;
    // Begins the count and enters 5 pieces, the quantity that the grids of all desks show later.
    stock::countQuantity(session, stock::beginCount(session, goods, 1), entry, 5, false);
  }
  closeShop();
  // A file for each desk as a mark that its typed total was stored, which the test counts
  // afterwards.
  const auto typedOn = [&](int workstation) { return QString("%1/typed%2").arg(shop.path()).arg(workstation); };
  struct Shown {
    stock::StockCount count;
    Record row;
  };
  // One takes a piece out of the count by scanning it; the others type 4 over the 5 that their grid shows.
  atOnce<Shown>(
      [&](Session& session) {
        // The latest count of the branch that has no end date and belongs to this kind of stock.
        // The name ends in an underscore because the plain word is reserved in C++.
        const auto register_ = session.rows<Inventur>(Inventur::filiale == 1 && Inventur::enddat.isEmpty() &&
                                                      Inventur::nlagerart == qint64(StockKind::Merchandise));
        stock::StockCount count = stock::openCount(session, register_.last().value());
        const Record row = session.rows<QuantityStock>(count.table, ArticleFields::art_nr == article).first().value();
        return Shown{count, row};
      },
      [&](Session& session, Shown& shown) {
        // The last argument takes the piece out instead of adding it. The return leaves typing to
        // the other three.
        if (oSettings.CashNumber == 1) return stock::countQuantity(session, shown.count, entry, 1, true);
        // Changes only the row in hand. Storing it compares with the row as it was read, where the
        // quantity was 5.
        shown.row.setValue(QuantityStock::inventur, 4);
        stock::storeCountRow(session, shown.count, shown.row);
        // Reached only if storing was not refused, so the file exists just for a desk whose total
        // was taken.
        QFile(typedOn(oSettings.CashNumber)).open(QIODevice::WriteOnly);
      });
  int typed = 0;
  for (int workstation = 2; workstation <= count; ++workstation) typed += QFile::exists(typedOn(workstation));
  // A total typed first stands, and the piece taken out after it counts; any later one had seen a changed row.
  EXPECT_LE(typed, 1);
  const Session session;
  const auto register_ = session.rows<Inventur>(Inventur::filiale == 1 && Inventur::enddat.isEmpty() &&
                                                Inventur::nlagerart == qint64(StockKind::Merchandise));
  const TablePtr table = session.database().table(register_.last().value()[Inventur::inventname]);
  // With no total stored, 5 - 1 = 4 remain. With one stored first, the piece is taken from it: 4 -
  // 1 = 3. Both agree with 4 - `typed`.
  EXPECT_EQ(
      session.rows<QuantityStock>(table, ArticleFields::art_nr == article).first().value()[QuantityStock::inventur],
      4 - typed);
}

}  // namespace
