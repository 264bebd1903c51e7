/*
 * Runs the smaller windows of a customer's record, for family, credit and batch numbers, and
 * checks the rules behind them. Where a window is involved, its steps are queued before it is
 * opened; the insurer menu is checked as a plain tree.
 */
#include "customers/record/rules/credit.h"
#include "customers/record/rules/family.h"
#include "customers/record/rules/insurer_tree.h"
#include "driver/window_test.h"
#include "frame/contracts/customers.h"

using namespace customers;
using CustomerRecords = WindowTest;

TEST_F(CustomerRecords, AFamilyKeepsAHeadUntilItIsDissolved) {
  const auto heads = [&](qint64 kd_nr) {
    QList<qint64> numbers;
    // The head is in the list too and carries his own number: two entries of 100004 mean the head
    // and one member.
    for (const Row<Stamm>& member : familyOf(session, kd_nr)) numbers << member[Stamm::parent];
    return numbers;
  };
  user.inDialog("familien", [&](Screen family) {
    user.inDialog("popupedit", [](Screen list) { list.grid("lstPopup").doubleClick("100005"); });
    family.click("Mitglied hinzufügen");
    family.click("schließen");
  });
  DoForm(windows::familien, {100004});
  EXPECT_EQ(heads(100005), QList<qint64>(2, 100004));

  // Joining through a member who is not the head still leads to the family's head, 100004.
  joinFamily(session, 100001, 100005);
  EXPECT_EQ(heads(100001), QList<qint64>(3, 100004));
  EXPECT_EQ(heads(100003), QList<qint64>(2, 100002));
  leaveFamily(session, 100003);
  // Of a family of two, one is left, and his `parent` goes back to 0.
  EXPECT_EQ(heads(100002), QList<qint64>(1, 0));
}

TEST_F(CustomerRecords, NoMoreCreditIsUsedThanThereIs) {
  user.inDialog("guthaben", [&](Screen credit) {
    EXPECT_EQ(credit.text("txtBetrag"), "50,00");
    // 60 is refused and uses up nothing, so 50 less 20 leaves 30.
    credit.type("txtBetrag", "60");
    credit.click("einlösen");
    EXPECT_THAT(user.told(), HasText("nur 50,00"));
    credit.type("txtBetrag", "20");
    credit.click("einlösen");
    credit.click("schließen");
  });
  DoForm(windows::guthaben, {100004, 120, OrderKind::Spectacles});
  EXPECT_EQ(creditBalance(session, 100004), Decimal(30));
}

TEST_F(CustomerRecords, ABatchIsRecordedOnceAndHandedBackWithTheCount) {
  user.inDialog("lotnummern", [&](Screen batches) {
    // The third entry repeats the first and is refused.
    for (const char* lot : {"A1", "B2", "A1"}) batches.type("txtLot", lot, Qt::Key_Return);
    EXPECT_THAT(user.told(), HasText("bereits eingetragen"));
    batches.grid("grdLot").doubleClick("A1");
  });
  EXPECT_EQ(DoFormRetVal(windows::lotnummern, {100001, 1000001, "Huber", "Linse", "LI"})->shown(), "A1 +2");
}

TEST_F(CustomerRecords, TheGermanMenuLeadsFromArtCodeToOffice) {
  session.insert(Row<Kadress>{Kadress::artcode.to("AO"), Kadress::kassenart.to("Aok Bayern"),
                              Kadress::name.to("Passau"), Kadress::bezintern.to("AOK BY"),
                              Kadress::kassnum.to("108310400")});
  QStringList path;
  InsurerNode node{.entries = utilitypop(session)};
  while (!node.entries.empty()) {
    // The entry is copied before the assignment, because it lives inside the very node that is
    // being replaced.
    node = InsurerNode(node.entries.front());
    path << node.caption;
  }
  EXPECT_EQ(path.join('/'), "AO/AOK/Aok Bayern/AOK BY/Passau 108310400");
  EXPECT_EQ(node.insurer.kasse, "AOK BY");
}
