/*
 * Runs the shop's data procedures against a test shop and checks the rows they leave and the texts
 * they return. The tests work through the fixture's `session`, mostly by preparing a few rows,
 * calling a procedure and reading the table back. Many expectations lean on what the test shop
 * brings along, such as its selection lists, its branches and a clock that stands still. The lock
 * tests play several desks in one process by changing `folders().workstation`, which the lock
 * procedures read anew at each call.
 */
#include "core/ini_file.h"
#include "data/installation/open_shop.h"
#include "data/procedures/branches.h"
#include "data/procedures/commissions.h"
#include "data/procedures/employees.h"
#include "data/procedures/histories.h"
#include "data/procedures/lens_suppliers.h"
#include "data/procedures/order_amounts.h"
#include "data/procedures/selection_lists.h"
#include "data/procedures/stock_movements.h"
#include "data/procedures/workstations.h"
#include "data/tables/accounts/umsatz.h"
#include "data/tables/customers/khistorie.h"
#include "data/tables/customers/stamm.h"
#include "data/tables/frame/clpopdat.h"
#include "data/tables/frame/popdat.h"
#include "data/tables/frame/terminal.h"
#include "data/tables/hearing/hghistorie.h"
#include "data/tables/orders/aufpreis.h"
#include "data/tables/orders/cauftrag.h"
#include "data/tables/orders/hgauftr.h"
#include "data/tables/staff/woprokto.h"
#include "data/tables/staff/woprov.h"
#include "data/tables/stock/artikel.h"
#include "data/tables/stock/hggeraet.h"
#include "shop/test_shop.h"

using SelectionLists = EmptyShopTest;

// The column starts as Herr, Frau, Firma, Familie. Removing the second entry leaves a blank cell
// in its record instead of moving the others up, and the next new entry lands in that cell,
// between Herr and Firma.
TEST_F(SelectionLists, SkipGapsWhichNewEntriesFill) {
  // The text differs from the stored entry in its case and a leading blank, and must still find
  // it.
  ASSERT_TRUE(removeEntry(session, Popdat::anrede, " frau"));
  EXPECT_EQ(selectionList(session, Popdat::anrede), (QStringList{"Herr", "Firma", "Familie"}));
  // Counts records, not entries: Firma is now second in the list but still stands in record 3.
  EXPECT_EQ(entryByNumber(session, Popdat::anrede, 3), "Firma");
  EXPECT_EQ(entryByNumber(session, Popdat::anrede, 99'999), "");

  // Refused although a blank cell is free, because the comparison with Herr ignores case.
  EXPECT_EQ(addEntry(session, Popdat::anrede, "HERR"), EntryAdded::AlreadyThere);
  EXPECT_EQ(addEntry(session, Popdat::anrede, "Kind"), EntryAdded::Yes);
  EXPECT_EQ(selectionList(session, Popdat::anrede), (QStringList{"Herr", "Kind", "Firma", "Familie"}));

  // Without a filter the update fills this column in every record, so no blank cell is left and
  // the new entry has nowhere to go.
  session.rows<Popdat>().update({Popdat::magruppe.to("belegt")});
  EXPECT_EQ(addEntry(session, Popdat::magruppe, "Werkstatt"), EntryAdded::ListFull);
}

TEST_F(SelectionLists, ComeWithTheirCompanionsFromEitherTable) {
  // The companion goes into the same record as the entry, which is how the next line can read 200
  // beside it.
  addEntry(session, Popdat::worktime, "Sonntag", {Popdat::workstamp.to(200)});
  EXPECT_EQ(findEntry(session, Popdat::worktime, "sonntag ").value()[Popdat::workstamp], 200);
  EXPECT_FALSE(findEntry(session, Popdat::worktime, ""));
  // The condition is on a companion column, while the entry is read from the list's own column of
  // the same record.
  EXPECT_EQ(selectionRows(session, Popdat::abobora, Popdat::briorli == "BRI").at(0)[Popdat::abobora], "Brillenservice");
  EXPECT_EQ(defaultEntry(session, Clpopdat::aboname), "Tageslinsen-Abo");
}

// Sets up two desks whose names are easily confused: `pc1` is stored in lower case although the
// tests work as PC1, and PC10 begins with the same characters. A lock procedure that compared case
// or only the start of a name would mix up their locks. Only the first has a nickname, so both
// ways of naming a holder in a refusal occur.
class WorkstationLocks : public EmptyShopTest {
 protected:
  WorkstationLocks() {
    // The rows the shop brings along go first, so that refusals and row counts depend on the two
    // desks below alone.
    session.rows<Terminal>().remove();
    session.insert(Row<Terminal>({Terminal::clientname.to("pc1"), Terminal::nickname.to("Theke")}));
    session.insert(Row<Terminal>({Terminal::clientname.to("PC10")}));
  }
  // Makes the calls that follow act as this desk. The session stays the same, so the name alone
  // tells the holders apart.
  void workAt(const QString& name) { folders().workstation = name; }
};

// Walks two desks through taking, being refused and releasing. Each kind of lock has its own
// column in a desk's row, and a desk holds one number per kind.
TEST_F(WorkstationLocks, RefuseOthersUntilReleased) {
  ASSERT_TRUE(takeLock(session, Lock::Order, 100'001));
  // A desk is not refused by its own lock, so taking it twice is fine.
  EXPECT_TRUE(takeLock(session, Lock::Order, 100'001));
  ASSERT_TRUE(takeLock(session, Lock::Claim, 5));

  workAt("PC10");
  ASSERT_TRUE(takeLock(session, Lock::Order, 100'002));
  // The refusal names the holder by its nickname, and PC10 keeps 100'002, which it took just
  // before.
  EXPECT_THAT(takeLock(session, Lock::Order, 100'001).refusal, HasText("auf PC 'Theke' bearbeitet!"));
  // The same number as the order held by the other desk, but as a customer it is looked up in
  // another column.
  EXPECT_TRUE(takeLock(session, Lock::Customer, 100'001));
  // The first desk holds claim 5 as well; claims are noted but refuse nobody.
  EXPECT_TRUE(takeLock(session, Lock::Claim, 5));

  workAt("PC1");
  EXPECT_FALSE(testLock(session, Lock::Order, 100'002)) << "a refusal keeps the lock held before";
  // PC10 has no nickname, so the message falls back on its computer name.
  EXPECT_THAT(takeLock(session, Lock::Customer, 100'001).refusal, HasText("wird von PC10 bearbeitet!"));
  // Frees the first desk's order 100'001 only. PC10 can then move its order lock there from
  // 100'002.
  releaseLock(session, Lock::Order);
  workAt("PC10");
  EXPECT_TRUE(takeLock(session, Lock::Order, 100'001));
}

// A write that relies on another workstation not holding the lock must not find it taken by the time it commits.
TEST_F(WorkstationLocks, ATestForAWriteHoldsTheLockUntilTheCommit) {
  // A second connection is needed here, since a transaction does not have to wait for locks of its
  // own session.
  const auto database = openShopDatabase();
  Session other{*database};
  // The same topic and number that `testLockHeld` locks for an order; with another field the two
  // transactions would not meet.
  const LockTopic orders{Terminal::orderlock};
  {
    Transaction transaction{session};
    ASSERT_TRUE(testLockHeld(transaction, session, Lock::Order, 100'001));
    EXPECT_FALSE(bool(Transaction(other, {orders, 100'001}))) << "another workstation taking it waits";
    transaction.commit();
  }
  EXPECT_TRUE(bool(Transaction(other, {orders, 100'001})));
  // Both sessions act as the same desk, as its name comes from `folders()`. No row could refuse
  // this call, so only the transaction's lock could have stood in its way.
  EXPECT_TRUE(takeLock(other, Lock::Order, 100'001));
}

// The order lock is given up at a start, while the customer lock outlives it. Hence the new desk
// may take order 7 but not customer 7.
TEST_F(WorkstationLocks, AStartFreesOnlyTheOrderLockAndGivesANewcomerItsRow) {
  ASSERT_TRUE(takeLock(session, Lock::Order, 7));
  ASSERT_TRUE(takeLock(session, Lock::Customer, 7));
  resetWorkstation(session);

  workAt("Neu");
  resetWorkstation(session);
  EXPECT_FALSE(takeLock(session, Lock::Customer, 7));
  EXPECT_TRUE(takeLock(session, Lock::Order, 7));
  EXPECT_EQ(session.find<Terminal>(Terminal::orderlock == 7).value()[Terminal::clientname], "Neu");
  // The two desks of the fixture and the new one. The first reset ran as PC1 and had to recognise
  // the row `pc1`; had it compared case, there would be four.
  EXPECT_EQ(session.rows<Terminal>().count(), 3);
}

// The setting is written for the current desk only, so PC10 stays unmarked. The name comes back as
// the row spells it, `pc1`.
TEST_F(WorkstationLocks, CashRegistersAreMarkedFromTheirOwnSettings) {
  localIni().write("DefaultsPCKassa", "PcKassaStatus", "ON");
  markCashRegisters(session);
  EXPECT_EQ(session.rows<Terminal>(Terminal::pckassa == "ON").distinct(Terminal::clientname), QStringList{"pc1"});
}

using Histories = EmptyShopTest;

// The first call has customer number 0 and leaves no row, so two calls make one entry.
TEST_F(Histories, NoteEventsOfCustomersOnly) {
  AddToKHistorie(session, 0, 0, CustomerEvent::SmsSent, "43664");
  AddToKHistorie(session, 100'001, 0, CustomerEvent::SmsSent, "43664");
  const Rows<Khistorie> rows = session.rows<Khistorie>().all();
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0][Khistorie::hist_id], "100080");
  EXPECT_EQ(rows[0][Khistorie::zeit], "10:00:00");
}

// Three calls make two entries: an article without a device number is passed over, and the number
// " T2" is stored without its blank.
TEST_F(Histories, CopyTheDeviceAndItsCustomer) {
  const qint64 customer = session.insert(Row<Stamm>({Stamm::name.to("Maier"), Stamm::vorname.to("Eva")}))[Stamm::kd_nr];
  const Row<Hggeraet> device(
      {Hggeraet::hg_nr.to("S1"), Hggeraet::hg_retour.to("verkauft"), Hggeraet::hg_vkdat.to(today())});
  AddToHgHistorie(session, DeviceEvent::OrderCompleted, device, Side::Left, customer, 10'001);
  AddToHgHistorie(session, AccessoryEvent::Removed, Row<Artikel>(), customer, 10'001);
  AddToHgHistorie(session, AccessoryEvent::Removed, Row<Artikel>({Artikel::ger_nr.to(" T2")}), customer, 10'001);

  QStringList entries;
  for (const Row<Hghistorie>& row : session.rows<Hghistorie>().all()) {
    entries << QStringList{row[Hghistorie::hg_nr],   row[Hghistorie::event_code],
                           row[Hghistorie::seite],   row[Hghistorie::hg_retour],
                           row[Hghistorie::kommiss], formatDate(row[Hghistorie::hg_abdat])}
                   .join('|');
  }
  // The device brings its own state and the side it was booked for. The accessory call names no
  // side and gets `bs`, with a state of its own. Both carry the customer's name, surname first.
  EXPECT_EQ(entries, (QStringList{"S1|13|li|verkauft|Maier Eva|17.03.2026", "T2|1|bs|aufgenommem|Maier Eva|"}));
}

// The article belongs to branch 1 and the movement to branch 2, so the filter finds the row only
// if the given branch replaced the copied one.
TEST_F(Histories, AStockMovementCopiesTheArticle) {
  const Row<Artikel> article({Artikel::art_nr.to(30'000'007), Artikel::filiale.to(1), Artikel::vk_preis.to(9.90_dec)});
  generate_lagerumsatz(session, "Liste HG", article, 2, StockMovement::Out, 3);
  // The sum also shows that there is exactly one row: a second would make it 19.80. The price is
  // that of one piece, not of the three moved.
  EXPECT_EQ(session
                .rows<Umsatz>(Umsatz::art_nr == 30'000'007 && Umsatz::filiale == 2 && Umsatz::abgang == true &&
                              Umsatz::zugang == false && Umsatz::stueck == 3)
                .sum(Umsatz::vk_preis),
            9.90_dec);
}

using Commissions = EmptyShopTest;

// Two rates are missing, but a sheet for spectacles reports only BRE. The return value holds such
// notices; the amounts are written into the sheet.
TEST_F(Commissions, RoundEachKindOfWorkAndAlwaysWriteTheTotal) {
  session.rows<Woprov>(Woprov::prokenn == "ABA").update({Woprov::provision.to(3)});
  session.rows<Woprov>(Woprov::prokenn.in({"BRE", "BHS"})).remove();
  const auto sheet = workingList<Woprokto>(
      {Row<Woprokto>({Woprokto::aufan.to(4), Woprokto::bfsg1.to(2), Woprokto::fsg1sum.to(4), Woprokto::bfsg2.to(2),
                      Woprokto::fsg2sum.to(4), Woprokto::ref.to(5), Woprokto::refsum.to(400), Woprokto::hzu.to(1),
                      Woprokto::cl.to(2), Woprokto::clsum.to(900)})});

  EXPECT_EQ(provberechnung(session, sheet, OrderKind::Spectacles), QStringList{"wird auf 1 gestellt! BRE"});
  EXPECT_EQ(sheet[Woprokto::ges12], 2.8_dec);

  // The sheet still carries the total 2.8 from the first run. For hearing aids it must be
  // overwritten with 0 and not left standing.
  sheet.set(Woprokto::aufan, 9);
  provberechnung(session, sheet, OrderKind::HearingAids);
  EXPECT_EQ(sheet[Woprokto::ges12], Decimal(0));
}

// Stores orders of the three kinds with equal charges, so that one table of expected additions
// serves them all and only the goods differ.
class OrderAmounts : public EmptyShopTest {
 protected:
  /// The same further charges on every kind of order.
  std::vector<Assignment> charges(qint64 lf_nr) const {
    // The amounts all differ, so a charge counted under the wrong part changes the result.
    return {OrderCharges::lf_nr.to(lf_nr),        OrderCharges::refrak.to(Decimal(10)),
            OrderCharges::arbeit.to(Decimal(20)), OrderCharges::handel.to(Decimal(5)),
            OrderCharges::sonsti.to(Decimal(3)),  OrderCharges::kk_za.to(Decimal(50)),
            OrderCharges::kk_sb.to(Decimal(7)),   OrderCharges::nachl.to(Decimal(30))};
  }
  // `T` is the table of the order's kind. Charges and goods end up in one row, since the amounts
  // are worked out from a single row per order.
  template <class T>
  void insert(qint64 lf_nr, std::vector<Assignment> goods) {
    std::vector<Assignment> all = charges(lf_nr);
    all.insert(all.end(), goods.begin(), goods.end());
    Row<T> row;
    row.assign(all);
    session.insert(row);
  }
};

// The goods come to 280 (120 + 80 + 80), 115 (100 + 1 + 2 + 3 + 4 + 5), 100 (60 + 40) and 1800
// (900 + 800 + 50 + 50). Every case is added to each of them; with all parts chosen that is -35,
// so the first order comes to 245.
TEST_F(OrderAmounts, TakeTheGoodsOfEachKindAndEachChosenCharge) {
  insert<Aufpreis>(
      100'001, {Aufpreis::pr_f1.to(Decimal(120)), Aufpreis::pr_gr1.to(Decimal(80)), Aufpreis::pr_gl1.to(Decimal(80))});
  insert<Aufpreis>(100'002,
                   {Aufpreis::pr_f1.to(Decimal(100)), Aufpreis::pr_gr1.to(Decimal(1)), Aufpreis::pr_gl1.to(Decimal(2)),
                    Aufpreis::pr_f2.to(Decimal(3)), Aufpreis::pr_gr2.to(Decimal(4)), Aufpreis::pr_gl2.to(Decimal(5))});
  // A second row with a number already used; if it counted, its 999 would show in the sum.
  insert<Aufpreis>(100'002, {Aufpreis::pr_f1.to(Decimal(999))});
  insert<Cauftrag>(1'000'001, {Cauftrag::pr_cl_re.to(Decimal(60)), Cauftrag::pr_cl_li.to(Decimal(40))});
  insert<Hgauftr>(10'001, {Hgauftr::pr_hg01.to(Decimal(900)), Hgauftr::pr_hg02.to(Decimal(800)),
                           Hgauftr::pr_sere.to(Decimal(50)), Hgauftr::pr_seli.to(Decimal(50))});
  // `added` is what the chosen parts change in the goods' total. The insurer's part has two sides,
  // 7 added and 50 taken off, which makes -43.
  struct Case {
    AmountParts parts;
    int added;
  } const cases[] = {{{}, 0},
                     {{.insurer = true}, 7 - 50},
                     {{.refraction = true}, 10},
                     {{.work = true}, 20},
                     {{.tradeGoods = true}, 5},
                     {{.other = true}, 3},
                     {{.discount = true}, -30},
                     {{true, true, true, true, true, true}, 7 - 50 + 10 + 20 + 5 + 3 - 30}};
  for (const Case& c : cases) {
    EXPECT_EQ(summe_br(session, 100'001, c.parts), Decimal(280 + c.added));
    // Of two price rows with one number, the first counts; both pairs do.
    EXPECT_EQ(summe_br(session, 100'002, c.parts), Decimal(115 + c.added));
    EXPECT_EQ(orderAmount(session, OrderKind::ContactLenses, 1'000'001, c.parts), Decimal(100 + c.added));
    EXPECT_EQ(orderAmount(session, OrderKind::HearingAids, 10'001, c.parts), Decimal(1800 + c.added));
    // An order without a row amounts to zero, whichever parts are chosen, and is no error.
    EXPECT_EQ(summe_br(session, 100'009, c.parts), Decimal());
    // The number exists, but as a spectacles order: each kind is looked up in its own table.
    EXPECT_EQ(orderAmount(session, OrderKind::ContactLenses, 100'001, c.parts), Decimal());
  }
}

using Lookups = ShopTest;

TEST_F(Lookups, TheSettingsFollowTheBranch) {
  oSettings.ShopNumber = 2;
  EXPECT_TRUE(loadBranchSettings(session));
  EXPECT_EQ(oSettings.Location, "Wels");
  EXPECT_EQ(oSettings.Bundesland, "4");
  // Goes by the number it is given and not by the settings, which stand at branch 2 here. An
  // unknown number gets the general name without a town.
  EXPECT_EQ(filialefromnumber(session, 1), " Ihr Optik Sonnleitner Team Linz");
  EXPECT_EQ(filialefromnumber(session, 9), " Ihr Optik Sonnleitner Team!");

  oSettings.ShopNumber = 9;
  EXPECT_FALSE(loadBranchSettings(session));
  EXPECT_EQ(oSettings.Iban1, "");
}

// The procedure is told which two columns hold supplier and maker, so two text columns of
// `Artikel` serve here. A known supplier is replaced by its short name, which is also entered as
// maker.
TEST_F(Lookups, NameSellersAndLensSuppliers) {
  const auto supplier = Artikel::handler;
  const auto maker = Artikel::bez;
  Row<Artikel> row({supplier.to("Lentica KG")});
  EXPECT_TRUE(checkcllieferant(session, row, supplier, maker));
  // Joining both cells checks them in one comparison.
  EXPECT_EQ(row[supplier] + row[maker], "LenticaLentica");

  row.assign({supplier.to("Danubia AG"), maker.to("Lentix")});
  // An unknown supplier gives false and stays as written, yet the maker's cell is still changed,
  // from Lentix to Lenti.
  EXPECT_FALSE(checkcllieferant(session, row, supplier, maker));
  EXPECT_EQ(row[supplier] + row[maker], "Danubia AGLenti");
}
