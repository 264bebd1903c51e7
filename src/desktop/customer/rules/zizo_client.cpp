#include "desktop/customer/rules/zizo_client.h"

#include "core/clock.h"
#include "data/tables/hearing/client.h"
#include "data/tables/hearing/clientsetup.h"
#include "data/tables/hearing/userdata.h"

namespace desktop {

void addclientcontrol(Session& session, const Row<Stamm>& customer) {
  using C = Client;
  const qint64 kd_nr = customer[Stamm::kd_nr];
  const std::vector<Assignment> person{C::firstname.to(customer[Stamm::vorname].trimmed()),
                                       C::lastname.to(customer[Stamm::name].trimmed()),
                                       C::birthdate.to(customer[Stamm::gebdat]),
                                       C::address1.to(customer[Stamm::strasse].trimmed()),
                                       C::postalcode.to(customer[Stamm::plz].trimmed()),
                                       C::city.to(customer[Stamm::ort].trimmed()),
                                       C::homephone.to(customer[Stamm::telefon].trimmed()),
                                       C::workphone.to(customer[Stamm::telefon1].trimmed())};
  Transaction transaction{session};
  // A customer is one client of the platform, also when two workstations hand him over at once.
  transaction.lock(LockTopics::platformClient, kd_nr);
  if (auto client = session.rows<C>(C::clientid == kd_nr).first()) {
    client->assign(person);
    session.update(*client);
  } else {
    // The platform's user is the first of its users; it keeps no notion of who works at the counter.
    const auto user = session.rows<Userdata>().orderBy({Userdata::userid}).first();
    Row<C> added{C::clientid.to(kd_nr), C::clientno.to(QString::number(kd_nr)), C::createdate.to(today()),
                 C::createdby.to(user ? (*user)[Userdata::userinitials].trimmed() : QString())};
    added.assign(person);
    session.insert(added);
    session.insert(Row<Clientsetup>{Clientsetup::clientid.to(kd_nr)});
  }
  transaction.commit();
}

}  // namespace desktop
