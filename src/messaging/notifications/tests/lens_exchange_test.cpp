/*
 * Checks which lens exchanges are selected for a month, branch and last order, and how the
 * selected rows reach a dBASE file. A test stores an order together with its subscription row,
 * runs the selection and compares the order numbers that come back. The sample data holds a
 * subscription due in January and July, so tests that add their own use March, where no sample row
 * joins the result.
 */
#include <QScopedValueRollback>

#include "core/files.h"
#include "core/settings.h"
#include "data/tables/customers/stamm.h"
#include "data/tables/orders/cauftrag.h"
#include "data/tables/subscriptions/abomonth.h"
#include "messaging/notifications/rules/lens_exchange.h"
#include "shop/test_shop.h"
#include "support/folders.h"
#include "support/independent_readers.h"
#include "support/test.h"

namespace messaging {
namespace {

using L = LensExchange;

class LensExchanges : public ShopTest {
 protected:
  LensExchanges() { oSettings.ShopNumber = 1; }

  QList<qint64> orders(const ExchangeChoice& choice) const {
    QList<qint64> numbers;
    for (const Row<L>& row : lensExchanges(session, choice)) numbers << row[L::lf_nr];
    return numbers;
  }
  void subscribe(qint64 kd_nr, qint64 lf_nr, const QString& leftSupplier) {
    session.insert<Cauftrag>({Cauftrag::lf_nr.to(lf_nr), Cauftrag::kd_nr.to(kd_nr), Cauftrag::li_lie.to(leftSupplier),
                              Cauftrag::datum.to(QDate(2025, 1, 2))});
    session.insert<Abomonth>({Abomonth::kd_nr.to(kd_nr), Abomonth::lf_nr.to(lf_nr), Abomonth::t_mar.to(true)});
  }

  // Takes its copy of the settings before the constructor body sets ShopNumber, since members are
  // initialised first, and puts them back when the test ends, whatever number the test set in
  // between.
  QScopedValueRollback<Settings> settings{oSettings};
};

TEST_F(LensExchanges, AnOrderWithALeftSupplierOnlyIsListedAndTheBranchIsTheFirstDigit) {
  subscribe(100001, 1000091, "LENTICA");
  subscribe(100002, 2000092, "LENTICA");
  EXPECT_EQ(orders({.month = 3}), QList<qint64>{1000091});
  EXPECT_EQ(orders({.month = 3, .ownBranchOnly = false}), (QList<qint64>{1000091, 2000092}));
  EXPECT_TRUE(orders({.month = 4, .ownBranchOnly = false}).isEmpty());
  // Neither was the customer's last purchase of lenses.
  EXPECT_TRUE(orders({.month = 3, .ownBranchOnly = false, .lastOrderOnly = true}).isEmpty());
  // 1000091 starts with the digits 10, yet its branch is the first digit alone, 1, which does not
  // match shop 10.
  oSettings.ShopNumber = 10;
  EXPECT_TRUE(orders({.month = 3}).isEmpty());
}

TEST_F(LensExchanges, TheDataFileNamesTheChosenMonth) {
  subscribe(100001, 1000091, "LENTICA");
  const QString path = shop.path("abotausch.dbf");
  writeLensExchangeFile(fileAt(path), lensExchanges(session, {.month = 3}), 3);
  const QStringList lines = dbaseLines(path);
  ASSERT_EQ(lines.size(), 2);
  EXPECT_EQ(lines[0].split('|').mid(15, 4), (QStringList{"KD_NR", "LF_NR", "T_MAR", "RE_LIE"}));
  // RE_LIE is empty because subscribe fills the left supplier and no right one.
  EXPECT_EQ(lines[1].split('|').mid(15, 4), (QStringList{"100001", "1000091", "T", ""}));
}

TEST_F(LensExchanges, TheSampleSubscriptionIsDueInJanuaryAndJuly) {
  EXPECT_EQ(orders({.month = 1}), QList<qint64>{1000002});
  EXPECT_EQ(orders({.month = 7}), QList<qint64>{1000002});
  EXPECT_EQ(lensExchanges(session, {.month = 1}).front()[L::name_a], "Müller");
}

}  // namespace
}  // namespace messaging
