#include "desktop/orders/rules/order_claims.h"

namespace desktop {

Rows<Ka_ab> locateforkk(const Session& session, qint64 lf_nr) {
  return session.rows<Ka_ab>(Ka_ab::lf_nr == lf_nr).orderBy({Ka_ab::datum}).reversed().all();
}

bool checkkkfields(const Row<Ka_ab>& claim) {
  using K = Ka_ab;
  const auto filled = [&](const FieldInfo& field) { return !claim.value(field).isEmpty(); };
  const auto allFilled = [&](std::initializer_list<FieldInfo> fields) { return std::ranges::all_of(fields, filled); };
  const bool namesPatient =
      allFilled({K::kaname, K::kavorname, K::kavers_nr}) && (filled(K::kagebdat) || filled(K::kasgebdat));
  const bool namesInsured = allFilled({K::mname, K::mvorname, K::mvers_nr}) && (filled(K::mgebdat) || filled(K::msgebdat));
  return allFilled({K::formular, K::abgabdat, K::datum, K::vodatum, K::vpnrarzt, K::monat, K::kasse, K::gruppe}) &&
         namesPatient && (filled(K::selbsver) || namesInsured);
}

}  // namespace desktop
