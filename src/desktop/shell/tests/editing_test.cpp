/*
 * Checks the edit modes of the desktop from taking the lock to storing, undoing or giving up the
 * changes. The tests edit through the open desktop and play the other workstation by writing to
 * the tables directly through `session`. Each then compares three things that have to agree: the
 * mode, the lock in `Terminal` and the stored rows. Answers to a question are prepared with
 * `user.willAnswer` before the step that raises it.
 */
#include "customers/record/rules/customer_record.h"
#include "data/assignments.h"
#include "data/database.h"
#include "data/tables/accounts/konto.h"
#include "data/tables/desktop/formausdesktop.h"
#include "data/tables/orders/aufsave.h"
#include "data/tables/orders/hgauftr.h"
#include "desktop/shell/rules/order_records.h"
#include "desktop/shell/tests/desktop_test.h"
#include "frame/contracts/frame.h"
#include "shop/statement_log.h"

namespace desktop {
namespace {

using DesktopEditing = ShellTest;
using testing::AllOf;

TEST_F(DesktopEditing, LocksTheOrderAndStoresItWithStampCopyPositionsAndPurchaseDates) {
  // `saveaufsave` does nothing without this table, so it has to exist before the order is stored.
  session.database().createTable(tableOf<Aufsave>());
  // Emptied first, so that the dates expected below can only come from this save.
  session.rows<Stamm>(Stamm::kd_nr == huber).update({Stamm::letztdat.to({}), Stamm::besuchdat.to({})});
  show();
  desk().editing.toggleOrderEdit();
  EXPECT_EQ(ownLock(Terminal::orderlock), openSpectacles.lf_nr);
  desk().auftrag.set(Auftrag::selbst_1, "eilt");
  desk().aufpreis.set(Aufpreis::pr_f1, 199);
  screen.press(Qt::CTRL | Qt::Key_S);

  EXPECT_FALSE(desk().editsOrder());
  EXPECT_EQ(ownLock(Terminal::orderlock), 0);
  EXPECT_EQ(stored<Auftrag>(openSpectacles)[Auftrag::transstat], "A");
  EXPECT_EQ(stored<Aufpreis>(openSpectacles)[Aufpreis::pr_f1], 199);
  // The account positions are rebuilt from the stored price, so 199 must arrive here too.
  EXPECT_EQ(session.rows<Konto>(Konto::lf_nr == openSpectacles.lf_nr && Konto::pos_typ == "01").sum(Konto::preis), 199);
  EXPECT_EQ(stored<Aufsave>(openSpectacles)[Aufsave::selbst_1], "eilt");
  // The copy's time has hours and minutes only, while the order's own change stamp also has
  // seconds.
  EXPECT_EQ(stored<Aufsave>(openSpectacles)[Aufsave::zugrifftim], "10:00");
  // The newest order is a spectacle purchase six days old, so it gives both the last purchase and
  // the last visit.
  EXPECT_EQ(customer()[Stamm::letztdat], today().addDays(-6));
  EXPECT_EQ(customer()[Stamm::hletztdat], today().addDays(-180));
  EXPECT_EQ(customer()[Stamm::besuchdat], today().addDays(-6));
}

TEST_F(DesktopEditing, TheCustomersSummaryReadsHimOnce) {
  session.rows<Stamm>(Stamm::kd_nr == huber).update({Stamm::besuchdat.to({})});
  // The log starts after the preparing update, which would otherwise count as a write.
  const StatementLog log(session);
  summariseOrders(session, huber);
  // `summariseOrders` assigns to the rows it has read and held, so one read and one write are
  // enough.
  EXPECT_EQ(log.readsOf("stamm"), 1);
  EXPECT_EQ(log.writesOf("stamm"), 1);
  EXPECT_EQ(customer()[Stamm::besuchdat], today().addDays(-6));
}

TEST_F(DesktopEditing, ASaveShowsTheOrdersAsStoredWithOneAddedElsewhereMeanwhile) {
  show();
  desk().editing.toggleOrderEdit();
  desk().aufpreis.set(Aufpreis::pr_f1, 199);
  // Dated today, this order becomes the newest, yet the desktop must stay on the order being
  // edited.
  session.insert(Row<Hgauftr>{Hgauftr::lf_nr.to(10077), Hgauftr::kd_nr.to(huber), Hgauftr::datum.to(today())});
  // Toggling a second time saves and leaves the mode.
  desk().editing.toggleOrderEdit();

  ASSERT_FALSE(desk().editsOrder());
  EXPECT_EQ(desk().order(), openSpectacles);
  std::vector<OrderRef> shown, stored;
  for (const OrderEntry& entry : desk().orders()) shown.push_back(entry.ref);
  for (const OrderEntry& entry : orderdata(session, huber)) stored.push_back(entry.ref);
  // Comparing the whole sequences checks the order of the entries as well as their number.
  EXPECT_EQ(shown, stored);
  EXPECT_TRUE(desk().orders().find({OrderKind::HearingAids, 10077}));
  EXPECT_EQ(customer()[Stamm::hgvon], desk().orders().count(OrderKind::HearingAids));
  EXPECT_EQ(session.rows<Konto>(Konto::lf_nr == openSpectacles.lf_nr && Konto::pos_typ == "01").sum(Konto::preis), 199);
}

TEST_F(DesktopEditing, UndoBringsTheStoredValueBackAndEndsTheMode) {
  show();
  // Remembered before the edit, as both the shown and the stored price must equal it after the
  // undo.
  const Decimal price = desk().aufpreis[Aufpreis::pr_f1];
  desk().editing.toggleOrderEdit();
  desk().aufpreis.set(Aufpreis::pr_f1, 1);
  screen.click("cmdRevert");
  EXPECT_EQ(desk().aufpreis[Aufpreis::pr_f1], price);
  EXPECT_EQ(stored<Aufpreis>(openSpectacles)[Aufpreis::pr_f1], price);
  EXPECT_FALSE(desk().editsOrder());
  EXPECT_EQ(ownLock(Terminal::orderlock), 0);
}

TEST_F(DesktopEditing, AnotherWorkstationsLockRefusesTheModeAndTheWindowThatNeedsIt) {
  // PC2 holds both the order and the customer, so neither edit mode can be entered.
  workstation("PC2").update({Terminal::orderlock.to(openSpectacles.lf_nr), Terminal::stammlock.to(huber)});
  show();
  for (const char* name : {"glaeser", "finale.scx", "stmem"}) {
    // The callback would run with the window open, so `FAIL` there proves that the refusal comes
    // first.
    EXPECT_FALSE(desk().opener.oappdoform(name, [] { FAIL(); })) << name;
    EXPECT_THAT(user.told(), HasText("bearbeitet!"));
    EXPECT_EQ(desk().editMode(), EditMode::None);
  }
  // Storing an order sets this mark to "A", so any other value shows that nothing was saved on the
  // way.
  EXPECT_NE(stored<Auftrag>(openSpectacles)[Auftrag::transstat], "A");
}

// The paid order asks for the right `aufnredit`, the one under way for `kunden`. Giving up the
// password leaves the order unlocked in both cases.
TEST_F(DesktopEditing, InvoicedOrdersAndThoseUnderWayNeedTheirRights) {
  oSettings.auftragdisable = 1;
  show(huber, paidSpectacles);
  refuseRight("aufnredit");
  EXPECT_FALSE(desk().editing.auftragenable());

  desk().navigation.seek(100009, {OrderKind::Spectacles, 100012});  // its lenses are still to be ordered
  refuseRight("kunden");
  EXPECT_FALSE(desk().editing.auftragenable());
  EXPECT_EQ(ownLock(Terminal::orderlock), 0);

  // Both rights still ask for a password at this point, so entering the mode without one shows
  // that this order needs neither.
  desk().navigation.seek(huber, openSpectacles);
  EXPECT_TRUE(desk().editing.auftragenable());
}

TEST_F(DesktopEditing, TheCustomersLockLastsAsLongAsHisEditMode) {
  show();
  desk().editing.toggleCustomerEdit();
  desk().stamm.set(Stamm::telefon1, "0664 / 12 34");
  // `save` stores without ending the mode, so the lock has to survive it.
  desk().editing.save();
  EXPECT_EQ(ownLock(Terminal::stammlock), huber);
  // Blanks and the slash are dropped and the leading 0 becomes 0043: 0664 / 12 34 gives 0043
  // followed by 6641234.
  EXPECT_EQ(customer()[Stamm::smssearch], "00436641234");

  // Changing to the order's mode ends the customer's, and his lock goes with it.
  desk().editing.toggleOrderEdit();
  EXPECT_TRUE(desk().editsOrder());
  EXPECT_EQ(ownLock(Terminal::stammlock), 0);
}

TEST(SmsSearchKey, KeepsThePlusOfANumberWithoutLeadingZero) {
  EXPECT_EQ(customers::smsSearchKey("+43 664 1234"), "0043+436641234");
  EXPECT_EQ(customers::smsSearchKey("keine"), "");
}

TEST_F(DesktopEditing, AChangeFromElsewhereIsTakenOrEditedOnButNeverKeepsTheWindowFromClosing) {
  show();
  desk().editing.toggleOrderEdit();
  desk().aufpreis.set(Aufpreis::pr_f1, 1);
  // Stored behind the desktop's back: the table now has 2 while the window holds an unsaved 1.
  session.rows<Aufpreis>(Aufpreis::lf_nr == openSpectacles.lf_nr).update({Aufpreis::pr_f1.to(2)});
  user.willAnswer("Weiter bearbeiten");
  // Moving on has to save first. The conflict stops it, so customer, mode and typed value all
  // stay.
  screen.click("cmdNext");
  EXPECT_THAT(user.told(), AllOf(HasText("Der Auftrag 100009 wurde inzwischen an einem anderen Arbeitsplatz"),
                                 HasText("geht dabei verloren")));
  EXPECT_EQ(desk().kd_nr(), huber);
  EXPECT_TRUE(desk().editsOrder());
  EXPECT_EQ(desk().aufpreis[Aufpreis::pr_f1], 1);

  user.willAnswer("Übernehmen und neu anzeigen");
  // The first close is spent on taking over the stored value and leaving the mode. Only the second
  // one closes the window.
  screen.close();
  EXPECT_TRUE(screen.isOpen());
  EXPECT_FALSE(desk().editsOrder());
  EXPECT_EQ(desk().aufpreis[Aufpreis::pr_f1], 2);
  EXPECT_EQ(ownLock(Terminal::orderlock), 0);
  screen.close();
  EXPECT_FALSE(screen.isOpen());
}

TEST_F(DesktopEditing, AChangeFromAWorkstationThatHoldsTheRecordNamesIt) {
  show();
  desk().editing.toggleOrderEdit();
  desk().stamm.set(Stamm::beruf, "Tischler");
  // The lock ties the change to PC2, so the message can name that workstation instead of speaking
  // of another one.
  workstation("PC2").update({Terminal::stammlock.to(huber), Terminal::nickname.to("Werkstatt")});
  session.rows<Stamm>(Stamm::kd_nr == huber).update({Stamm::beruf.to("Schlosser")});
  user.willAnswer("Weiter bearbeiten");
  desk().editing.toggleOrderEdit();
  EXPECT_THAT(user.told(),
              HasText("Die Daten des Kunden Franz Huber wurden inzwischen auf PC 'Werkstatt - PC2' geändert"));
  EXPECT_TRUE(desk().editsOrder());
  user.willAnswer("Übernehmen und neu anzeigen");
  // Editing on settled nothing, so the next attempt to save meets the same conflict and asks
  // again.
  desk().editing.toggleOrderEdit();
  EXPECT_EQ(desk().stamm[Stamm::beruf], "Schlosser");
}

TEST_F(DesktopEditing, TwoSavesOfDifferentFieldsBothStandThoughBothStampTheOrder) {
  show();
  desk().editing.toggleOrderEdit();
  desk().auftrag.set(Auftrag::selbst_1, "eilt");
  // The other workstation writes its stamp and a remark, while this one has edited a different
  // field. The stamp fields differ too, but they must not count as a conflict.
  session.rows<Auftrag>(Auftrag::lf_nr == openSpectacles.lf_nr).update(changeStamp());
  session.rows<Auftrag>(Auftrag::lf_nr == openSpectacles.lf_nr).update({Auftrag::bem.to("Kunde ruft an")});
  // Five seconds later, the stamp of this save can be told from the other one.
  shop.clock.set(now().addSecs(5));
  desk().editing.toggleOrderEdit();
  EXPECT_FALSE(desk().editsOrder());
  const Row<Auftrag> order = stored<Auftrag>(openSpectacles);
  EXPECT_EQ(order[Auftrag::selbst_1] + '/' + order[Auftrag::bem], "eilt/Kunde ruft an");
  EXPECT_EQ(order[Auftrag::zugrifftim], "10:00:05");
}

TEST_F(DesktopEditing, WhatWasDeletedElsewhereIsNotEditedAnyFurther) {
  show();
  desk().editing.toggleOrderEdit();
  desk().auftrag.set(Auftrag::selbst_1, "eilt");
  // The order vanishes while it holds an unsaved change. The reload has to drop that change, tell
  // the user and show the next newest order.
  session.rows<Auftrag>(Auftrag::lf_nr == openSpectacles.lf_nr).remove();
  oDesktop()->reload();
  EXPECT_THAT(user.told(), HasText("Der Auftrag wurde inzwischen"));
  EXPECT_EQ(desk().order(), hearingAids);
  EXPECT_EQ(desk().editMode(), EditMode::None);

  desk().editing.toggleCustomerEdit();
  // The same for the customer, whose lock must not outlive his record.
  session.rows<Stamm>(Stamm::kd_nr == huber).remove();
  oDesktop()->reload();
  EXPECT_THAT(user.told(), HasText("Der Kunde wurde inzwischen"));
  EXPECT_EQ(desk().editMode(), EditMode::None);
  EXPECT_EQ(ownLock(Terminal::stammlock), 0);
}

TEST_F(DesktopEditing, AWindowOpensInTheModeThatItsRowNames) {
  show();
  // The window's row asks for the order's mode. The opener enters it before the callback, and
  // afterwards stores what was changed and leaves it.
  desk().opener.oappdoform("Glaeser.scx", [] {
    EXPECT_TRUE(desk().editsOrder());
    desk().auftrag.set(Auftrag::glaser_1, "Gleitsicht");
  });
  EXPECT_FALSE(desk().editsOrder());
  EXPECT_EQ(stored<Auftrag>(openSpectacles)[Auftrag::glaser_1], "Gleitsicht");

  // A mode that was already on before the window opened stays on after it.
  desk().editing.auftragenable();
  desk().opener.oappdoform("glaeser", [] {});
  EXPECT_TRUE(desk().editsOrder());

  // An unknown window opens without a mode and gets a row under its name in capitals.
  desk().opener.oappdoform("neuesfenster", [] { EXPECT_FALSE(desk().editsOrder()); });
  EXPECT_TRUE(session.find<Formausdesktop>(Formausdesktop::formname == "NEUESFENSTER"));

  // The lock is held just as long as the window is open.
  desk().opener.oappdoform("finale", [this] { EXPECT_EQ(ownLock(Terminal::orderlock), openSpectacles.lf_nr); });
  EXPECT_EQ(ownLock(Terminal::orderlock), 0);
}

TEST_F(DesktopEditing, LeavingForAnotherWindowStoresTextsAndPricesAndTheProgramsEndDropsTheRest) {
  show();
  desk().editing.toggleOrderEdit();
  desk().auftrag.set(Auftrag::selbst_1, "eilt");
  desk().aufpreis.set(Aufpreis::pr_f1, 199);
  // Opening another window stores the edits made so far and hides the customer.
  open(windows::filialen);
  EXPECT_TRUE(desk().privacy.hides());
  // This price is set after that save. `tssaveback` must not store it, so 199 stays and the lock
  // is released.
  desk().aufpreis.set(Aufpreis::pr_f1, 5);
  desk().window.tssaveback();

  EXPECT_EQ(stored<Auftrag>(openSpectacles)[Auftrag::selbst_1], "eilt");
  EXPECT_EQ(stored<Aufpreis>(openSpectacles)[Aufpreis::pr_f1], 199);
  EXPECT_EQ(ownLock(Terminal::orderlock), 0);
}

TEST_F(DesktopEditing, ARestingMouseHidesTheCustomerUnlessSomethingIsEdited) {
  show();
  desk().editing.toggleCustomerEdit();
  // Calling `tick` directly stands for the resting mouse, so the test need not wait.
  desk().privacy.tick();
  EXPECT_FALSE(desk().privacy.hides());
  desk().editing.checkexit();
  desk().privacy.tick();
  EXPECT_FALSE(screen.isVisible("customerPlace"));
  screen.picture("desktop-privacy");
  // Choosing a tab brings the hidden customer back.
  screen.page(tabs().at(1));
  EXPECT_TRUE(screen.isVisible("customerPlace"));
}

}  // namespace
}  // namespace desktop
