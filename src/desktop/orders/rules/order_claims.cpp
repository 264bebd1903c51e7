#include "desktop/orders/rules/order_claims.h"

namespace desktop {

Rows<KaAb> locateforkk(const Session& session, qint64 lf_nr) {
  return session.rows<KaAb>(KaAb::lf_nr == lf_nr).orderBy({KaAb::datum}).reversed().all();
}

bool checkkkfields(const Row<KaAb>& claim) {
  using K = KaAb;
  const auto filled = [&](const FieldInfo& field) { return !claim.value(field).isEmpty(); };
  const auto allFilled = [&](std::initializer_list<FieldInfo> fields) { return std::ranges::all_of(fields, filled); };
  const bool namesPatient =
      allFilled({K::kaname, K::kavorname, K::kavers_nr}) && (filled(K::kagebdat) || filled(K::kasgebdat));
  const bool namesInsured =
      allFilled({K::mname, K::mvorname, K::mvers_nr}) && (filled(K::mgebdat) || filled(K::msgebdat));
  return allFilled({K::formular, K::abgabdat, K::datum, K::vodatum, K::vpnrarzt, K::monat, K::kasse, K::gruppe}) &&
         namesPatient && (filled(K::selbsver) || namesInsured);
}

}  // namespace desktop
