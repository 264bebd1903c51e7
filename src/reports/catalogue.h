#pragma once

#include "data/tables/frame/lilarepolist.h"
#include "data/tables/frame/repolist.h"
#include "reports/report.h"

// The two report catalogues. A row whose layout file is missing counts as missing.

/// The codes of a report in `repolist`; an empty one stands for any.
struct ReportKey {
  QString ctype;
  QString basisprint = {};
  QString printtype = {};

  operator Condition() const;
};

/// The rows of `repolist` that meet the condition and apply to the shop's country, in stored order.
Rows<Repolist> repolistRows(const Condition& condition);
/// The own branch's row (by `optvalue`) when there is one, else the first.
std::optional<Row<Repolist>> findReport(const Condition& condition);
inline std::optional<Row<Repolist>> findReport(const ReportKey& key) { return findReport(Condition(key)); }
/// The row's layout with the data; its name is the `title` unless the data has one.
Report reportOf(const Row<Repolist>& entry, const ReportData& data);
/// The same by the codes; a Refusal when there is no such report.
Report reportOf(const ReportKey& key, const ReportData& data);

Rows<Lilarepolist> lilarepolistRows(const Condition& condition);
std::optional<Row<Lilarepolist>> findLilaReport(const Condition& condition);
/// The data also gets the catalogue's row, as `report`.
Report reportOf(const Row<Lilarepolist>& entry, const ReportData& data);
/// The same by the row's number; a Refusal when there is no such report.
Report lilaReportOf(qint64 rep_id, const ReportData& data);
