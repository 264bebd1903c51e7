/*
 * Turns the register lines in {bonstati} into sums by payment kind, by day and by goods group, and
 * into the CSV file of the fiscal journal. The sums share sumsBy(), where the database groups by
 * the fields that the caller names; merging rates, filling empty days and splitting on account
 * from paid happen in memory. The journal reads line by line through ReceiptSelection::lines()
 * instead.
 */
#include "money/figures/rules/day_view.h"

#include "core/files.h"
#include "core/paths.h"
#include "core/shop_folders.h"
#include "data/procedures/branches.h"
#include "data/tables/money/filialkonto.h"
#include "data/tables/stock/wgruppen.h"
#include "formats/separated_text.h"
#include "money/cashbook/rules/name_match.h"
#include "money/exports/rules/fiscal_journal.h"
#include "money/rules/vat_rates.h"

namespace money {
namespace {

constexpr int mostListedKinds = 10;
constexpr qint64 headBranch = 1;

// Adds the fields that a grouping may name beside those of KindSum. A query fills just the fields
// it groups by, so callers read no others.
struct LineSum : KindSum {
  FIELDS(LineSum);
  DATE_FIELD(datum);
  TEXT_FIELD(kurznam, 10);
};

/// The sums of the selected lines, grouped by these fields.
Rows<LineSum> sumsBy(const Session& session, const ReceiptSelection& selection, const QString& fields) {
  // The values fill the question marks in order. The branch number and its "AND filiale = ?" must
  // come and go together. The fields enter the SQL as plain text, so they have to be fixed names.
  std::vector<Value> values{selection.period.from, selection.period.to};
  if (selection.branch) values.push_back(selection.branch);
  return session.sql<LineSum>(QString("SELECT %1, SUM(betrag) AS summe, SUM(b_mwst) AS b_mwst, MAX(recno) AS lastline "
                                      "FROM {bonstati} b WHERE datum BETWEEN ? AND ? %2 GROUP BY %1")
                                  .arg(fields, selection.branch ? "AND filiale = ?" : ""),
                              values);
}

// An empty row stands in for a line that is not found, so callers read its fields without a check.
Row<Bonstati> lineAt(const Session& session, qint64 recno) {
  return session.findRecno<Bonstati>(recno).value_or(Row<Bonstati>());
}

QString filnumtotext(const Session& session, qint64 branch) {
  const auto row = findBranch(session, branch);
  return row ? (*row)[Filialen::kurzname] : QString::number(branch).rightJustified(4);
}

// Goes from the goods group to its account and on to the branch's own one: HW gives 4100, which
// the branch may replace with 4105. Without a group the number in zusatzn3 serves, padded to ten
// places, as in "      4999". A blank filkto keeps the general account.
QString accountOf(const Row<GroupSum>& sum, const Rows<Wgruppen>& groups, const Rows<Filialkonto>& ofBranch) {
  const auto* group = matchByName(groups, Wgruppen::kurznam, sum[GroupSum::kurznam]);
  const QString account =
      group ? (*group)[Wgruppen::fibukto] : QString::number(sum[GroupSum::zusatzn3]).rightJustified(10);
  const auto* own = matchByName(ofBranch, Filialkonto::ktonr, account);
  return own && !isBlank((*own)[Filialkonto::filkto]) ? (*own)[Filialkonto::filkto] : account;
}

}  // namespace

Condition ReceiptSelection::lines() const {
  return Bonstati::datum.within(period) && (branch ? Bonstati::filiale == branch : Condition());
}

Rows<KindSum> sumsByKind(const Session& session, const ReceiptSelection& selection, SplitByRate split) {
  // Summed rate by rate, so that each VAT is its rate's share of the sum; a kind's VAT is that of its rates.
  struct Kind {
    Row<LineSum> last;
    Decimal gross, vat;
  };
  // Unsplit, the rate in the key is zero throughout, so a kind's rates fall into one entry. With
  // 12.00 at 10 % and 33.00 at 20 % that gives 45.00 with VAT of 1.09 + 5.50 = 6.59; split, it
  // gives two rows.
  std::map<std::pair<QString, Decimal>, Kind> kinds;
  for (const auto& found : sumsBy(session, selection, "zahlart, p_mwst")) {
    const Decimal rate = found[KindSum::p_mwst];
    Kind& kind = kinds[{found[KindSum::zahlart], split == SplitByRate::Yes ? rate : Decimal()}];
    if (found[KindSum::lastline] >= kind.last[KindSum::lastline]) kind.last = found;
    kind.gross += found[KindSum::summe];
    kind.vat += vatIn(found[KindSum::summe], rate);
  }
  Rows<KindSum> sums;
  for (const auto& [key, kind] : kinds) {
    Row<KindSum> sum;
    sum.copyFrom(kind.last);
    // Has to follow copyFrom(), which brings in the sums of a single rate.
    sum.assign({KindSum::summe.to(kind.gross), KindSum::b_mwst.to(kind.vat),
                KindSum::p_mwst.to(lineAt(session, kind.last[KindSum::lastline])[Bonstati::p_mwst])});
    sums.push_back(sum);
  }
  // The map is ordered by the exact name, the result by the folded one.
  std::ranges::sort(
      sums, {}, [](const Row<KindSum>& sum) { return std::pair(folded(sum[KindSum::zahlart]), sum[KindSum::p_mwst]); });
  return sums;
}

QStringList listedKinds(const Session& session) {
  QStringList names;
  for (const auto& kind : session.rows<Zahlart>(Zahlart::inliste == true).limit(mostListedKinds).all())
    names << kind[Zahlart::text];
  return names;
}

std::vector<DayTakings> dailyList(const Session& session, const ReceiptSelection& selection, const QStringList& kinds) {
  const Period period = selection.period;
  if (!period.from.isValid()) return {};
  std::vector<DayTakings> days;
  // Every day gets its entry first, so an entry's index is its distance from the start: in a
  // period from 1 March, the sums of 3 March go to index 2. A reversed period gives no days.
  for (QDate day = period.from; day <= period.to; day = day.addDays(1))
    days.push_back({day, std::vector<Decimal>(kinds.size())});
  for (const auto& sum : sumsBy(session, selection, "datum, zahlart")) {
    const auto kind =
        std::ranges::find_if(kinds, [&](const QString& name) { return sameText(name, sum[KindSum::zahlart]); });
    if (kind != kinds.end())
      days.at(period.from.daysTo(sum[LineSum::datum])).amounts[kind - kinds.begin()] += sum[KindSum::summe];
  }
  return days;
}

Rows<GroupSum> bonbuch(const Session& session, Period period, qint64 branch) {
  struct Group {
    Decimal onAccount, paid;
    qint64 lastLine = 0;
  };
  const auto kinds = paymentKinds(session);
  std::map<QString, Group> groups;
  for (const auto& sum : sumsBy(session, {period, branch}, "kurznam, zahlart")) {
    Group& group = groups[sum[LineSum::kurznam]];
    // A kind that is not found counts as on account, like one with zsabbu set.
    const auto* kind = matchByName(kinds, Zahlart::text, sum[KindSum::zahlart]);
    (!kind || (*kind)[Zahlart::zsabbu] ? group.onAccount : group.paid) += sum[KindSum::summe];
    group.lastLine = std::max(group.lastLine, sum[KindSum::lastline]);
  }

  const auto goodsGroups = session.rows<Wgruppen>().all();
  // Branch 1 and the 0 for all branches use the general accounts.
  const auto ofBranch =
      branch > headBranch ? session.rows<Filialkonto>(Filialkonto::filiale == branch).all() : Rows<Filialkonto>();
  Rows<GroupSum> sums;
  for (const auto& [kurznam, group] : groups) {
    Row<GroupSum> sum{GroupSum::cfiliale.to(filnumtotext(session, branch)), GroupSum::sum01.to(group.onAccount),
                      GroupSum::sum02.to(group.paid), GroupSum::sumbetrag.to(group.onAccount + group.paid)};
    // Brings in kurznam and zusatzn3, which accountOf() needs, so the account is set last.
    sum.copyFrom(lineAt(session, group.lastLine));
    sums.push_back(sum.set(GroupSum::konto, accountOf(sum, goodsGroups, ofBranch)));
  }
  return sums;
}

QString writeFiscalJournal(const Session& session, const ReceiptSelection& selection, const QString& folder) {
  const QString name =
      "fiskaljournal_rk_" + compactDate(selection.period.from) + "_bis_" + compactDate(selection.period.to) + ".csv";
  QByteArray content = toWindows1252(separatedLine(journalColumns(), ','));
  // The whole content is gathered before the folder is looked up, so a failed read leaves no file
  // behind.
  session.rows<Bonstati>(selection.lines()).forEach([&](const Row<Bonstati>& line) {
    content += toWindows1252(journalLine(journalValues(line)));
  });
  const std::optional<Folder> target = chosenFolder(folder, true);
  if (!target) throw Error("Das Verzeichnis  kann nicht angelegt werden.");
  target->write(name, content);
  return target->pathOf(name);
}

}  // namespace money
