#include "desktop/orders/rules/order_claims.h"

namespace desktop {

Rows<KaAb> locateforkk(const Session& session, qint64 lf_nr) {
  return session.rows<KaAb>(KaAb::lf_nr == lf_nr).orderBy({KaAb::datum}).reversed().all();
}

bool checkkkfields(const Row<KaAb>& claim) { return missingClaimFields(claim).isEmpty(); }

QStringList missingClaimFields(const Row<KaAb>& claim) {
  using K = KaAb;
  const auto filled = [&](const FieldInfo& field) { return !claim.value(field).isEmpty(); };
  QStringList missing;
  for (const auto& [field, caption] :
       std::initializer_list<std::pair<FieldInfo, const char*>>{{K::formular, "Formular"},
                                                                {K::datum, "Datum"},
                                                                {K::vodatum, "VO-Datum"},
                                                                {K::abgabdat, "Abgabedatum"},
                                                                {K::vpnrarzt, "VP-Nr. Arzt"},
                                                                {K::monat, "Abrechnungsmonat"},
                                                                {K::kasse, "Kasse"},
                                                                {K::gruppe, "KK-Nr."}})
    if (!filled(field)) missing << caption;
  const auto person = [&](std::array<FieldInfo, 5> fields, const QString& whose) {
    const auto& [surname, firstName, number, birth, birthText] = fields;
    for (const auto& [field, caption] : {std::pair{surname, "Name"}, {firstName, "Vorname"}, {number, "Vers.Nr."}})
      if (!filled(field)) missing << QString("%1 %2").arg(caption, whose);
    if (!filled(birth) && !filled(birthText)) missing << "Geb.Dat. " + whose;
  };
  person({K::kaname, K::kavorname, K::kavers_nr, K::kagebdat, K::kasgebdat}, "des Versicherten");
  if (!filled(K::selbsver))
    person({K::mname, K::mvorname, K::mvers_nr, K::mgebdat, K::msgebdat}, "des Hauptversicherten");
  return missing;
}

}  // namespace desktop
