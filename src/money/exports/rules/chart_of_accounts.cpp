/*
 * Answers account questions from two tables that the constructor reads into memory, so that an
 * export asks the database nothing more for each line. Goods groups are found by their trimmed,
 * upper-case short name, branch rows by a linear search in which the first match counts. Later
 * changes to the tables are not seen by an existing object.
 */
#include "money/exports/rules/chart_of_accounts.h"

namespace money {

ChartOfAccounts::ChartOfAccounts(const Session& session) : branchAccounts_(session.rows<Filialkonto>().all()) {
  // emplace leaves an existing key alone, so of two groups whose names differ only in case or
  // outer blanks the first one read stays.
  for (const auto& group : session.rows<Wgruppen>().all())
    groups_.emplace(group[Wgruppen::kurznam].trimmed().toUpper(), group);
}

// The pointer leads into this object's own map and is valid no longer than the object.
const Row<Wgruppen>* ChartOfAccounts::group(const QString& kurznam) const {
  const auto found = groups_.find(kurznam.trimmed().toUpper());
  return found == groups_.end() ? nullptr : &found->second;
}

std::optional<QString> ChartOfAccounts::ofBranch(qint64 branch, const Condition& condition,
                                                 Field<Filialkonto, QString> field) const {
  for (const auto& row : branchAccounts_) {
    if (row[Filialkonto::filiale] == branch && condition.matches(row)) return row[field].trimmed();
  }
  return std::nullopt;
}

QString ChartOfAccounts::holauswgruppen(const QString& kurznam) const {
  const auto* found = group(kurznam);
  return found ? (*found)[Wgruppen::fibukto].trimmed() : "4000";
}

QString ChartOfAccounts::holausfilialkonto(const QString& account, qint64 branch) const {
  // Rows with an empty filkto are passed over; otherwise a blank would replace the general
  // account.
  return ofBranch(branch, Filialkonto::ktonr == account && Filialkonto::filkto.isFilled(), Filialkonto::filkto)
      .value_or(account);
}

QString ChartOfAccounts::revenueAccount(const QString& kurznam, qint64 branch) const {
  // The group is checked first because holauswgruppen would answer "4000" for an unknown one,
  // hiding it among real revenue.
  return group(kurznam) ? holausfilialkonto(holauswgruppen(kurznam), branch) : "9999";
}

QString ChartOfAccounts::holausfilialegegenkto(const QString& kurznam, qint64 branch) const {
  const QString account = holauswgruppen(kurznam);
  return ofBranch(branch, Filialkonto::filkto == account, Filialkonto::gegkto).value_or(account);
}

std::optional<QString> ChartOfAccounts::getkotraeger(const QString& kurznam, qint64 branch) const {
  return ofBranch(branch, Filialkonto::kurznam.is(kurznam), Filialkonto::koststelle);
}

QString ChartOfAccounts::kostholen(const QString& kurznam, qint64 branch) const {
  // Pads on the left and keeps the last two characters: "7" becomes "007" and then "07", "123"
  // becomes "23", and without any cost centre "X" gives "0X".
  return ("00" + getkotraeger(kurznam, branch).value_or(getkotraeger("BG", branch).value_or("X"))).right(2);
}

QString ChartOfAccounts::steucodholen(const QString& kurznam) const {
  const auto* found = group(kurznam);
  return found && (*found)[Wgruppen::nullmwst] ? "0" : "1";
}

}  // namespace money
