#include "optics/spectacles/rules/second_pair_slot.h"

#include "core/clock.h"
#include "core/settings.h"
#include "core/text.h"
#include "data/database.h"
#include "data/procedures/selection_lists.h"
#include "data/tables/accounts/aktiv.h"
#include "data/tables/accounts/aktivdel.h"
#include "data/tables/frame/popdat.h"

namespace optics {
namespace {

QDate dueDate(const Row<Auftrag>& order) {
  for (const QDate date : {order[Auftrag::akbis2], order[Auftrag::akbis1]}) {
    if (date >= today()) return date;
  }
  return today();
}

void fill(Row<Aktiv>& slot, const Row<Stamm>& customer, const Row<Auftrag>& order) {
  slot.assign({Aktiv::kd_nr.to(customer[Stamm::kd_nr]), Aktiv::lf_nr.to(order[Auftrag::lf_nr]),
               Aktiv::filiale.to(oSettings.ShopNumber), Aktiv::modul.to(1), Aktiv::brille.to(2),
               Aktiv::akname.to(joinFilled({customer[Stamm::name], customer[Stamm::vorname]})),
               Aktiv::akort.to(customer[Stamm::ort]), Aktiv::akgebdat.to(customer[Stamm::gebdat]),
               Aktiv::aktelnum.to(customer[Stamm::telefon]), Aktiv::aktelnum2.to(customer[Stamm::telefon2]),
               Aktiv::akbestellt.to(today()), Aktiv::akbis1.to(dueDate(order)), Aktiv::datum.to(order[Auftrag::datum]),
               Aktiv::anpasser.to(order[Auftrag::verkaufer]), Aktiv::akbrill1.to(order[Auftrag::fer_naeh2]),
               Aktiv::akbei1.to(order[Auftrag::glaser_2].left(1)),
               Aktiv::reklamatio.to(order[Auftrag::reklamatio].trimmed())});
}

}  // namespace

void fillaktiv2(Session& session, const Row<Stamm>& customer, const Row<Auftrag>& order) {
  const auto slotOf = [&](int pair) { return Aktiv::lf_nr == order[Auftrag::lf_nr] && Aktiv::brille == pair; };
  Transaction transaction{session};
  if (session.rows<Aktiv>(slotOf(1)).update({Aktiv::akbrill1.to(order[Auftrag::fer_naeh])}) == 0) return;

  auto slot = session.find<Aktiv>(slotOf(2));
  if (!slot) slot = session.rows<Aktiv>(Aktiv::akname.isEmpty()).orderBy({Aktiv::akbestellt}).first();
  if (slot) {
    fill(*slot, customer, order);
    if (isBlank((*slot)[Aktiv::akstatus1]) || oSettings.changeActiveOnNachkaufChanged == 1) {
      slot->set(Aktiv::akstatus1, defaultEntry(session, Popdat::akstatus));
    }
    session.update(*slot);
    if (session.database().hasTable(tableOf<Aktivdel>()->name)) {
      Row<Aktivdel> entry;
      entry.copyFrom(*slot);
      session.insert(entry.set(Aktivdel::vonwo, "wHauptForm.fillaktiv2"));
    }
  }
  transaction.commit();
}

}  // namespace optics
