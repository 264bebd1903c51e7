/*
 * Turns the claims desk's filter into a database condition and sort keys, and creates new claims
 * that fit the filter. The workstation's branch list from the settings is worked into each
 * condition, so a selection built here keeps to those branches. Small helpers supply the years to
 * choose from, the sibling forms and the billing branch.
 */
#include "money/insurers/rules/claim_desk.h"

#include "core/clock.h"
#include "core/settings.h"
#include "data/tables/frame/filialen.h"
#include "money/insurers/rules/billing_run.h"

namespace money {

std::vector<qint64> permittedBranches() {
  std::vector<qint64> branches;
  // Entries that are not whole numbers are passed over: "1, x,3" gives 1 and 3.
  for (const QString& part : oSettings.FilKasse.split(',', Qt::SkipEmptyParts))
    if (bool ok = false; part.trimmed().toInt(&ok), ok) branches.push_back(part.trimmed().toInt());
  return branches;
}

std::vector<qint64> claimYears(const Session& session) {
  // One seek in the year's index for each year: a distinct list would read every claim of all years.
  std::vector<qint64> years;
  // Each round asks for the smallest year above the last one found. With claims of 2022 and 2024
  // it finds 2022, then 2024, and stops when no positive year comes back.
  for (qint64 year = 0; (year = session.rows<KaAb>(KaAb::jahr > year).min(KaAb::jahr)) > 0;) years.push_back(year);
  std::ranges::reverse(years);
  return years;
}

Condition conditionOf(const ClaimFilter& filter) {
  Condition condition;
  // An empty status adds no condition, just like "ALL".
  if (filter.status == billedStatus)
    condition &= KaAb::status.is(billedStatus);
  else if (filter.status == "NOT")
    // Two ranges of the status's index, so that the billed claims of all years are not read to be passed over.
    condition &= KaAb::status < QString(billedStatus) || KaAb::status > QString(billedStatus);
  else if (!filter.status.isEmpty() && filter.status != "ALL")
    condition &= KaAb::status.is(filter.status);
  if (!filter.monat.isEmpty()) condition &= KaAb::monat.is(filter.monat);
  if (filter.jahr != 0) condition &= KaAb::jahr == filter.jahr;
  if (!filter.kasse.isEmpty()) condition &= KaAb::kasse.is(filter.kasse);
  if (!filter.gruppe.isEmpty()) condition &= KaAb::gruppe.beginsWith(filter.gruppe);
  if (filter.formular != 0) condition &= KaAb::formular == filter.formular;
  const std::vector<qint64> permitted = permittedBranches();
  const bool allowed = permitted.empty() || std::ranges::find(permitted, filter.filiale) != permitted.end();
  // A branch outside the permitted list is replaced by 999, not dropped, since dropping the
  // condition would widen the selection to other branches. With 1 and 3 permitted, a filter of 2
  // asks for 999 and a filter of 0 asks for both 1 and 3.
  if (filter.filiale != 0)
    condition &= KaAb::filiale == (allowed ? filter.filiale : 999);
  else if (!permitted.empty())
    condition &= KaAb::filiale.in(permitted);
  if (filter.status == billedStatus && !filter.rechnr.isEmpty()) condition &= KaAb::rechnr == filter.rechnr;
  return condition;
}

std::vector<SortKey> orderOf(const ClaimFilter& filter, bool byName) {
  // Sorting by name takes precedence over the order that the status would give.
  if (byName) return {KaAb::kaname};
  if (filter.status == billedStatus) return {KaAb::filiale, KaAb::kasse};
  return {KaAb::jahr, KaAb::monat, KaAb::kasse, KaAb::formular, KaAb::gruppe, KaAb::kaname};
}

std::vector<SortKey> claimFormOrder(const QString& status) {
  if (status == "ALL") return {KaAb::jahr, KaAb::monat, KaAb::kasse, KaAb::kaname};
  if (status == billedStatus) return {KaAb::rechdat, KaAb::rechnr};
  return {KaAb::rechnr, KaAb::kasse, KaAb::kaname};
}

Row<KaAb> newDeskClaim(Session& session, const ClaimFilter& filter) {
  // Empty, "NOT" and "ALL" name no single status that a claim could store, so the new claim gets
  // `readyStatus`.
  const bool oneStatus = !filter.status.isEmpty() && filter.status != "NOT" && filter.status != "ALL";
  // Date and year are today's even when the filter names another year; the period does come from
  // the filter.
  return session.insert<KaAb>({KaAb::filiale.to(filter.filiale != 0 ? qint64(filter.filiale) : oSettings.ShopNumber),
                               KaAb::datum.to(today()), KaAb::jahr.to(today().year()), KaAb::monat.to(filter.monat),
                               KaAb::kasse.to(filter.kasse), KaAb::gruppe.to(filter.gruppe),
                               KaAb::formular.to(filter.formular),
                               KaAb::status.to(oneStatus ? filter.status : QString(readyStatus))});
}

std::pair<int, int> otherForms(int formular) {
  // Forms run in steps of three: 5 gives kind 2, the candidates 2, 5 and 8, and so the answer 2
  // and 8. At most one candidate equals the form, so two are left for the return.
  const int kind = (formular - 1) % 3 + 1;
  std::vector<int> others;
  for (const int form : {kind, kind + 3, kind + 6})
    if (form != formular) others.push_back(form);
  return {others.at(0), others.at(1)};
}

int billingBranchOf(const Session& session, qint64 filiale) {
  const auto branch = session.find<Filialen>(Filialen::fil_nr == filiale);
  return branch ? int((*branch)[Filialen::abmit_nr]) : 0;
}

}  // namespace money
