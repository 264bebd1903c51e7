/*
 * Turns a month's billed claims into stored invoices to insurers and leads from an invoice back to
 * its claims. Registration groups the claims by insurer, number and billing branch, adds up their
 * shares and passes each group to registerInsurerInvoice, under one lock and in one transaction.
 * The listing reads only stored rows, so a month has to be registered before its new invoices show
 * up there. claimsOf selects by the same three values that formed the groups.
 */
#include "money/invoices/rules/insurer_invoices.h"

#include "core/text.h"
#include "data/procedures/invoice_number.h"
#include "data/tables/frame/filialen.h"
#include "data/tables/insurers/kadress.h"
#include "money/insurers/rules/billing_run.h"

namespace money {
namespace {

using K = Kassenabrech;

// March 2024 selects jahr 2024 and a monat that starts with "03"; whatever follows the two digits
// does not matter.
Condition ofMonth(QDate month) { return KaAb::jahr == month.year() && KaAb::monat.beginsWith(month.toString("MM")); }

}  // namespace

bool registerInsurerInvoices(Session& session, QDate month) {
  Transaction transaction{session};
  // A month's invoices are gathered on one workstation at a time, so that each is stored once.
  transaction.lock(topicOf<Kassenabrech>(), month);
  // Leads from a branch to the one that bills for it. A claim whose filiale has no row in Filialen
  // gets 0 from operator[].
  std::map<qint64, qint64> billingBranches;
  for (const auto& branch : session.rows<Filialen>().all())
    billingBranches[branch[Filialen::fil_nr]] = branch[Filialen::abmit_nr];
  std::map<std::tuple<QString, QString, qint64>, Row<K>> groups;
  for (const auto& claim : session.rows<KaAb>(ofMonth(month) && KaAb::status == "ABG").all()) {
    const qint64 billing = billingBranches[claim[KaAb::filiale]];
    // Upper case applies to the key only: "Abc" and "ABC" share a group, and the row keeps the
    // spelling of the claim read last. Shares of 40 and 60 in one group leave za_betrag and
    // nochoffen at 100.
    Row<K>& group = groups[{claim[KaAb::kasse].toUpper(), claim[KaAb::rechnr], billing}];
    const Decimal sum = group[K::za_betrag] + invoicedShare(claim);
    group.assign({K::rechnr.to(claim[KaAb::rechnr]), K::kasse.to(claim[KaAb::kasse]), K::abmit_nr.to(billing),
                  K::abdatum.to(month), K::monat.to(claim[KaAb::monat]), K::jahr.to(month.year()), K::za_betrag.to(sum),
                  K::nochoffen.to(sum)});
  }
  // Invoices issued before the billing entered them itself, and the claims billed by hand.
  for (const auto& [key, group] : groups) registerInsurerInvoice(session, group, false);
  // A quarter's invoice stands under the quarter's first month, whose own claims may all be of another month.
  const bool listed = !groups.empty() || session.rows<K>(K::abdatum == month).exists();
  transaction.commit();
  return listed;
}

Rows<K> insurerInvoices(const Session& session, QDate month, PaymentFilter state) {
  return session.rows<K>(K::abdatum == month && hasState(state, K::bezdat)).orderBy({K::rechnr}).all();
}

Rows<KaAb> claimsOf(const Session& session, const Row<K>& invoice) {
  Condition claims = KaAb::rechnr == invoice[K::rechnr] && KaAb::kasse.is(invoice[K::kasse]);
  // With billing branch 0 the number and the insurer alone decide.
  if (invoice[K::abmit_nr] != 0) {
    std::vector<qint64> branches;
    for (const int branch : branchesBilledBy(session, invoice[K::abmit_nr])) branches.push_back(branch);
    claims &= KaAb::filiale.in(branches);
  }
  return session.rows<KaAb>(claims).all();
}

void setInsurerInvoiceCancelled(Session& session, qint64 recno, bool cancelled) {
  Transaction transaction{session};
  // Without a row to hold, nothing is written and the caller is not told.
  if (auto invoice = session.hold<K>(recno)) session.update(invoice->set(K::storno, cancelled));
  transaction.commit();
}

Rows<KaAb> numberedClaims(const Session& session, QDate month) {
  return session.rows<KaAb>(ofMonth(month) && KaAb::rechnr.isFilled()).orderBy({KaAb::rechnr, KaAb::filiale}).all();
}

QStringList insurerContact(const Session& session, const QString& kasse) {
  using A = Kadress;
  const auto found = session.find<A>(A::kasse.is(kasse));
  if (!found) return {};
  const Row<A>& insurer = *found;
  // The first line stays empty. A filled telephone number is set off by two spaces, as in "Tel.:
  // 123  Fax.: 456"; a blank one leaves "Tel.: Fax.: 456".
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
