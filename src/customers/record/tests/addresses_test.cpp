/*
 * Checks that `saveadress` carries a changed street into the customer's existing address row with
 * a single write and without reading the row first.
 */
#include "customers/record/rules/addresses.h"

#include "data/database.h"
#include "shop/statement_log.h"
#include "shop/test_shop.h"
#include "support/test.h"

namespace customers {
namespace {

using Addresses = ShopTest;

TEST_F(Addresses, FollowTheCustomerInOneStatement) {
  session.database().createTable(tableOf<Adress>());
  Row<Stamm> customer = session.find<Stamm>(Stamm::kd_nr == 100004).value();
  session.insert(defaultAddresses(customer));

  customer.set(Stamm::strasse, "Neue Gasse 1");
  // Logging begins after the setup, so the insert above does not count as a write.
  const StatementLog log(session);
  saveadress(session, customer);
  EXPECT_EQ(log.readsOf("adress"), 0);
  EXPECT_EQ(log.writesOf("adress"), 1);
  EXPECT_EQ(session.rows<Adress>(Adress::kd_nr == 100004).count(), 1);
  EXPECT_EQ(session.find<Adress>(Adress::kd_nr == 100004).value()[Adress::zeile14], "Neue Gasse 1");
}

}  // namespace
}  // namespace customers
