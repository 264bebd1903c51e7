#pragma once

#include "data/session.h"
#include "data/tables/insurers/ka_ab.h"

// What the claims desk selects and changes.

namespace money {

/// The desk's filter. Empty texts and 0 stand for all.
struct ClaimFilter {
  QString status;  // "NOT": not billed, "ALL", or a status code
  QString monat;
  int jahr = 0;
  QString kasse;
  QString gruppe;  // the group code; claims whose group begins with it
  int formular = 0;
  int filiale = 0;
  QString rechnr;  // only with the status "ABG"
};

/// The branches a workstation's desk may see, from `FilKasse`; empty for all.
std::vector<qint64> permittedBranches();
/// The years that claims are of, the latest first.
std::vector<qint64> claimYears(const Session& session);
Condition conditionOf(const ClaimFilter& filter);
std::vector<SortKey> orderOf(const ClaimFilter& filter, bool byName);
/// The order in which the claim form steps through the desk's selection, by the desk's status choice.
std::vector<SortKey> claimFormOrder(const QString& status);

/// A claim without order, with what the filter names; "ZAB" unless the filter names one status.
Row<KaAb> newDeskClaim(Session& session, const ClaimFilter& filter);
/// The two other forms of the same kind: 1 offers 4 and 7.
std::pair<int, int> otherForms(int formular);
/// The billing branch under which a branch bills; 0 when the branch is unknown.
int billingBranchOf(const Session& session, qint64 filiale);

}  // namespace money
