#include "money/invoices/rules/insurer_invoices.h"

#include "core/text.h"
#include "data/tables/insurers/kadress.h"

namespace money {
namespace {

using K = Kassenabrech;

Condition ofMonth(QDate month) { return KaAb::jahr == month.year() && KaAb::monat.beginsWith(month.toString("MM")); }

}  // namespace

bool registerInsurerInvoices(Session& session, QDate month) {
  Transaction transaction{session};
  // A month's invoices are gathered on one workstation at a time, so that each is stored once.
  transaction.lock(topicOf<Kassenabrech>(), month);
  std::map<std::pair<QString, QString>, Row<K>> groups;
  for (const auto& claim : session.rows<KaAb>(ofMonth(month) && KaAb::status == "ABG").all()) {
    Row<K>& group = groups[{claim[KaAb::kasse], claim[KaAb::rechnr]}];
    const Decimal sum = group[K::za_betrag] + claim[KaAb::za_betrag];
    group.assign({K::rechnr.to(claim[KaAb::rechnr]), K::kasse.to(claim[KaAb::kasse]), K::abdatum.to(month),
                  K::monat.to(claim[KaAb::monat]), K::jahr.to(month.year()), K::za_betrag.to(sum),
                  K::nochoffen.to(sum)});
  }
  for (const auto& [key, group] : groups) {
    if (!session.rows<K>(K::rechnr == group[K::rechnr]).exists()) session.insert(group);
  }
  transaction.commit();
  return !groups.empty();
}

Rows<K> insurerInvoices(const Session& session, QDate month, PaymentFilter state) {
  return session.rows<K>(K::abdatum == month && hasState(state, K::bezdat)).orderBy({K::rechnr}).all();
}

Rows<KaAb> numberedClaims(const Session& session, QDate month) {
  return session.rows<KaAb>(ofMonth(month) && KaAb::rechnr.isFilled()).orderBy({KaAb::rechnr, KaAb::filiale}).all();
}

QStringList insurerContact(const Session& session, const QString& kasse) {
  using A = Kadress;
  const auto found = session.find<A>(A::kasse.is(kasse));
  if (!found) return {};
  const Row<A>& insurer = *found;
  return {"",
          insurer[A::name],
          insurer[A::titel1],
          insurer[A::titel2],
          insurer[A::strasse],
          joinFilled({insurer[A::plz], insurer[A::ort]}),
          "Tel.: " + insurer[A::telnum].trimmed() + (isBlank(insurer[A::telnum]) ? "" : "  ") +
              "Fax.: " + insurer[A::faxnum].trimmed(),
          "Email.: " + insurer[A::email].trimmed() + "  " + insurer[A::internet].trimmed()};
}

}  // namespace money
