#include "desktop/orders/rules/people.h"

#include "core/clock.h"
#include "core/settings.h"
#include "core/text.h"
#include "data/procedures/employees.h"

namespace desktop {

Rows<Doctor> prescribers(const Session& session) {
  Rows<Doctor> doctors = session.rows<Doctor>().orderBy({Doctor::sortnum, Doctor::dc_name}).all();
  std::erase_if(doctors, [](const Row<Doctor>& doctor) {
    const QString branches = doctor[Doctor::dc_filiale];
    return !isBlank(branches) && !listContains(branches, QString::number(oSettings.ShopNumber));
  });
  return doctors;
}

QString prescriberName(const Row<Doctor>& doctor) {
  QStringList parts{doctor[Doctor::dc_titel], doctor[Doctor::dc_vorname], doctor[Doctor::dc_name]};
  if (oSettings.arztsort == 1) std::ranges::reverse(parts);
  return joinFilled(parts);
}

std::vector<Seller> sellers(const Session& session) {
  std::vector<Seller> staff;
  const Condition employed = Employ::em_arbende.isEmpty() || Employ::em_arbende >= today();
  for (const auto& employee : session.rows<Employ>(employed).orderBy({Employ::sortnum}).all()) {
    if (!worksAt(employee, oSettings.ShopNumber)) continue;
    staff.push_back({employee[Employ::em_kurz], joinFilled({employee[Employ::em_vorname], employee[Employ::em_name]})});
  }
  return staff;
}

}  // namespace desktop
