/*
 * Prepares the insurer's address and the claim's data for printing, reading them from the given
 * records without changing these.
 */
#include "money/insurers/rules/insurer_letters.h"

#include "core/checks.h"
#include "core/settings.h"
#include "core/text.h"

namespace money {

QStringList InsurerAddress::lines() const {
  QStringList lines;
  // Post code and town share a line, so a letter gets at most five.
  for (const QString& line : {name, name2, street, postOfficeBox, joinFilled({postCode, town})})
    if (!isBlank(line)) lines << line.trimmed();
  return lines;
}

InsurerAddress insurerAddressOf(const Row<Kadress>& insurer) {
  using K = Kadress;
  // The choice is made once for the whole address, so postal and house fields never mix; an empty
  // postal street stays empty. Either a postal name or a postal post code is enough to choose it.
  const bool postal = oSettings.KundeInfo2 > 14 && !(insurer[K::pname01].isEmpty() && insurer[K::pplz].isEmpty());
  const auto pick = [&](const Field<K, QString>& postalField, const Field<K, QString>& houseField) {
    return (postal ? insurer[postalField] : insurer[houseField]).trimmed();
  };
  const QString name = pick(K::pname01, K::titel1);
  return {name.isEmpty() ? insurer[K::name].trimmed() : name,
          pick(K::pname02, K::titel2),
          pick(K::pstrasse, K::strasse),
          pick(K::ppostfach, K::postfach),
          pick(K::pplz, K::plz),
          pick(K::port, K::ort)};
}

ReportData claimData(const Record& claim) {
  return ReportData(claim).set("svnummer",
                               svNumberText(claim[KaAb::kavers_nr], claim[KaAb::kagebdat], claim[KaAb::kasgebdat]));
}

std::vector<ReportData> claimData(const Rows<KaAb>& claims) {
  std::vector<ReportData> rows;
  for (const Row<KaAb>& claim : claims) rows.push_back(claimData(claim));
  return rows;
}

}  // namespace money
