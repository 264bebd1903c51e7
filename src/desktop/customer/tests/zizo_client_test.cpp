/*
 * Hands the same customer over twice: the first call has to insert the client with its setup row,
 * the second has to update that client without adding another.
 */
#include "desktop/customer/rules/zizo_client.h"

#include "data/tables/hearing/client.h"
#include "data/tables/hearing/clientsetup.h"
#include "data/tables/hearing/userdata.h"
#include "shop/test_shop.h"

namespace desktop {
namespace {

class ZizoClient : public ShopTest {};

TEST_F(ZizoClient, AddsTheCustomerOnceAndKeepsHimUpToDate) {
  // The trailing blank shows that the initials are trimmed. The user has to exist before the first
  // call, which reads him for createdby.
  session.insert(Row<Userdata>{Userdata::userid.to(1), Userdata::userinitials.to("ABC ")});
  Row<Stamm> customer = session.find<Stamm>(Stamm::kd_nr == 100002).value();
  addclientcontrol(session, customer);
  auto client = session.find<Client>(Client::clientid == 100002).value();
  EXPECT_EQ(client[Client::clientno], "100002");
  EXPECT_EQ(client[Client::lastname], customer[Stamm::name].trimmed());
  EXPECT_EQ(client[Client::createdby], "ABC");
  EXPECT_EQ(client[Client::createdate], today());
  // Set between the two calls, since the gender is not among the fields that the second one
  // assigns.
  session.update(client.set(Client::gender, 2));

  // Changes the local row as well as the table; the second call works from the row it is given.
  session.update(customer.set(Stamm::ort, "Neustadt").set(Stamm::telefon1, "0171 1234"));
  addclientcontrol(session, customer);
  EXPECT_EQ(session.rows<Client>(Client::clientid == 100002).count(), 1);
  EXPECT_EQ(session.rows<Clientsetup>(Clientsetup::clientid == 100002).count(), 1);
  client = session.find<Client>(Client::clientid == 100002).value();
  EXPECT_EQ(client[Client::city], "Neustadt");
  EXPECT_EQ(client[Client::workphone], "0171 1234");
  EXPECT_EQ(client[Client::gender], 2) << "The platform's gender stays.";
}

}  // namespace
}  // namespace desktop
