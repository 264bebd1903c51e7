#pragma once

#include "data/session.h"
#include "data/tables/money/filialkonto.h"
#include "data/tables/stock/wgruppen.h"

namespace money {

/// The accounts of the goods groups and what each branch books in their place, read once for an export.
class ChartOfAccounts {
 public:
  explicit ChartOfAccounts(const Session& session);

  /// The first goods group with that short name, or null.
  const Row<Wgruppen>* group(const QString& kurznam) const;
  /// A goods group's revenue account; "4000" for an unknown one.
  QString holauswgruppen(const QString& kurznam) const;
  /// The branch's own account for a general one.
  QString holausfilialkonto(const QString& account, qint64 branch) const;
  /// The branch's revenue account for a goods group; "9999" for an unknown one.
  QString revenueAccount(const QString& kurznam, qint64 branch) const;
  /// The branch's counter account for a goods group's revenue account.
  QString holausfilialegegenkto(const QString& kurznam, qint64 branch) const;
  /// The branch's cost centre for a goods group, if it has one.
  std::optional<QString> getkotraeger(const QString& kurznam, qint64 branch) const;
  /// The same in two characters, falling back on that of spectacle lenses.
  QString kostholen(const QString& kurznam, qint64 branch) const;
  QString steucodholen(const QString& kurznam) const;

 private:
  std::optional<QString> ofBranch(qint64 branch, const Condition& condition, Field<Filialkonto, QString> field) const;

  std::map<QString, Row<Wgruppen>> groups_;
  Rows<Filialkonto> branchAccounts_;
};

}  // namespace money
