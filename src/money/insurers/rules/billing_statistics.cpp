/*
 * Sums the billed claims of a period range into one row per invoice, then adds VAT and the gross
 * amount and sorts the rows for a list. Claims run through a map that finds the group of each and
 * a list that remembers the order in which the groups arose. The grouping choice decides what
 * belongs to the key, whether branch names are looked up and how the result is sorted.
 */
#include "money/insurers/rules/billing_statistics.h"

#include <map>

#include "data/tables/frame/filialen.h"
#include "data/tables/insurers/ka_ab.h"
#include "money/rules/vat_rates.h"

namespace money {
namespace {

using S = ClaimInvoiceSum;

/// Year first, then the two digits of the period: quarters and half years follow December.
QString periodKey(qint64 jahr, const QString& monat) { return QString::number(jahr) + monat.left(2); }

}  // namespace

Rows<ClaimInvoiceSum> billingStatistics(const Session& session, const StatisticsRange& range) {
  const QString from = periodKey(range.fromYear, range.fromMonat);
  const QString to = periodKey(range.toYear, range.toMonat);
  Condition billed = KaAb::rechnr.isFilled();
  if (range.formular > 0) billed = billed && KaAb::formular == range.formular;
  // An invoice is its number with its insurer and its billing branch: two billing branches may share numbers.
  std::map<qint64, qint64> billingBranches;
  for (const Row<Filialen>& branch : session.rows<Filialen>().all())
    billingBranches[branch[Filialen::fil_nr]] = branch[Filialen::abmit_nr];
  using Key = std::tuple<qint64, QString, QString, QString, qint64>;
  std::map<Key, Row<S>> groups;
  std::vector<Key> order;
  for (const Row<KaAb>& claim : session.rows<KaAb>(billed).orderBy({KaAb::ka_ab_id}).all()) {
    // Periods compare as text, with both ends included: 2024 and "03_MÄRZ" give "202403", which
    // lies between "202401" and "202412".
    const QString key = periodKey(claim[KaAb::jahr], claim[KaAb::monat]);
    if (key < from || key > to) continue;
    const qint64 branch = range.groups == StatisticsGroups::Branches ? claim[KaAb::filiale] : 0;
    const QString period = range.groups == StatisticsGroups::Periods ? QString(claim[KaAb::monat]) : QString();
    // The insurer is upper-cased only in the key, so spellings that differ in case fall into one
    // invoice. A branch without a row in `filialen` gets billing branch 0.
    const Key id{branch, period, claim[KaAb::rechnr], claim[KaAb::kasse].toUpper(),
                 billingBranches[claim[KaAb::filiale]]};
    auto [place, isNew] = groups.try_emplace(id);
    Row<S>& sum = place->second;
    // The map iterates by key, so this list keeps the groups in the order of their first claim's
    // id.
    if (isNew) order.push_back(id);
    sum.set(S::rechnr, claim[KaAb::rechnr]).set(S::kasse, claim[KaAb::kasse]).set(S::formular, claim[KaAb::formular]);
    sum.set(S::monat, claim[KaAb::monat]).set(S::filiale, claim[KaAb::filiale]).set(S::anzahl, sum[S::anzahl] + 1);
    sum.set(S::ntto, sum[S::ntto] + claim[KaAb::ntto]).set(S::selbst, sum[S::selbst] + claim[KaAb::sbsum]);
  }
  Rows<S> rows;
  for (const auto& id : order) {
    Row<S> sum = groups.at(id);
    if (range.groups != StatisticsGroups::None) {
      const auto branch = session.find<Filialen>(Filialen::fil_nr == sum[S::filiale]);
      if (!branch) continue;
      sum.set(S::kurzname, (*branch)[Filialen::kurzname]);
    }
    // The statistics reckon VAT at 20 % whatever the settings say.
    const Decimal vat = vatOnNet(sum[S::ntto], 20);
    rows.push_back(sum.set(S::mwst, vat).set(S::btto, sum[S::ntto] + vat));
  }
  const auto byKey = [&](const Row<S>& row) {
    const QString inner = range.byInvoiceNumber ? QString(row[S::rechnr]) : QString(row[S::kasse]);
    if (range.groups == StatisticsGroups::None) return std::make_tuple(qint64(0), QString(), inner);
    const QString period = range.groups == StatisticsGroups::Periods ? QString(row[S::monat]) : QString();
    return std::make_tuple(qint64(row[S::filiale]), period, inner);
  };
  // Rows with equal keys stay in the order of their first claims. Invoice numbers compare as text,
  // so "10" comes before "9".
  std::ranges::stable_sort(rows, [&](const Row<S>& a, const Row<S>& b) { return byKey(a) < byKey(b); });
  return rows;
}

QString statisticsLayout(StatisticsGroups groups) {
  switch (groups) {
    case StatisticsGroups::Branches: return "kassenlstgrp";
    case StatisticsGroups::Periods: return "kassenlstgrpmon";
    default: return "kassenliste";
  }
}

}  // namespace money
