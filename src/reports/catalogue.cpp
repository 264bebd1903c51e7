/*
 * Looks up reports in two catalogue tables and pairs the layout of the row found with the caller's
 * data. The row functions query by condition and then drop rows whose layout does not exist; the
 * find functions choose one of the rest, and the `reportOf` overloads build the report from it.
 * Lookups by key or number throw a Refusal when nothing is left.
 */
#include "reports/catalogue.h"

#include "core/messages.h"
#include "core/settings.h"
#include "core/text.h"
#include "data/session.h"

namespace {

QString layoutOf(const Row<Lilarepolist>& entry) {
  return joinFilled({entry[Lilarepolist::reppath], entry[Lilarepolist::repname]}, "\\");
}

/// Countries are written with one letter or with two, of which the first tells them apart.
bool appliesHere(const QString& country) {
  // Comparing first letters lets "D" match "DE"; a blank country or ALL fits every shop.
  return isBlank(country) || sameText(country, u"ALL") || sameText(country.left(1), oSettings.CountryCode.left(1));
}

}  // namespace

ReportKey::operator Condition() const {
  // An empty code adds no restriction, so a key with three empty codes selects the whole table.
  Condition condition;
  if (!ctype.isEmpty()) condition &= Repolist::ctype.is(ctype);
  if (!basisprint.isEmpty()) condition &= Repolist::basisprint.is(basisprint);
  if (!printtype.isEmpty()) condition &= Repolist::printtype.is(printtype);
  return condition;
}

Rows<Repolist> repolistRows(const Condition& condition) {
  Rows<Repolist> rows = Session().rows<Repolist>(condition).all();
  std::erase_if(rows, [](const Row<Repolist>& row) {
    return !appliesHere(row[Repolist::country]) || !layoutExists(row[Repolist::cdosname]);
  });
  return rows;
}

std::optional<Row<Repolist>> findReport(const Condition& condition) {
  const Rows<Repolist> rows = repolistRows(condition);
  // The own branch's row wins wherever it stands among the rows.
  for (const auto& row : rows) {
    if (row[Repolist::optvalue] == oSettings.ShopNumber) return row;
  }
  return rows.empty() ? std::nullopt : std::optional(rows.front());
}

Report reportOf(const Row<Repolist>& entry, const ReportData& data) {
  // The title goes in first and the caller's data after it, so that a title of the caller's
  // prevails.
  return {entry[Repolist::cdosname], ReportData{{"title", entry[Repolist::cfullname]}}.add(data)};
}

Report reportOf(const ReportKey& key, const ReportData& data) {
  const auto entry = findReport(key);
  if (!entry) throw Refusal(REPORTNOTFOUND_LOC);
  return reportOf(*entry, data);
}

Rows<Lilarepolist> lilarepolistRows(const Condition& condition) {
  Rows<Lilarepolist> rows = Session().rows<Lilarepolist>(condition).all();
  std::erase_if(rows, [](const Row<Lilarepolist>& row) { return !layoutExists(layoutOf(row)); });
  return rows;
}

std::optional<Row<Lilarepolist>> findLilaReport(const Condition& condition) {
  const Rows<Lilarepolist> rows = lilarepolistRows(condition);
  return rows.empty() ? std::nullopt : std::optional(rows.front());
}

Report reportOf(const Row<Lilarepolist>& entry, const ReportData& data) {
  return {layoutOf(entry), ReportData{{"title", entry[Lilarepolist::scription]}}.set("report", entry).add(data)};
}

Report lilaReportOf(qint64 rep_id, const ReportData& data) {
  // A row whose layout is missing has been dropped by now and leads to the same Refusal as an
  // unknown number.
  const auto entry = findLilaReport(Lilarepolist::rep_id == rep_id);
  if (!entry) throw Refusal(QString("Report für %1 nicht vorhanden!").arg(rep_id));
  return reportOf(*entry, data);
}
