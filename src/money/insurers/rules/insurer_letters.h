#pragma once

#include "data/tables/insurers/ka_ab.h"
#include "data/tables/insurers/kadress.h"
#include "reports/report_data.h"

// What a printout to an insurer says of the insurer and of the insured: one rule for the cost estimate, the invoice
// and the billing letters.

namespace money {

/// The insurer as a letter addresses it: its full name (its short name where it has none), the second name line,
/// street, post-office box, post code and town; the postal address where the shop's insurer lists have one
/// (`KundeInfo2` above 14) and it is filled.
struct InsurerAddress {
  QString name, name2, street, postOfficeBox, postCode, town;
  /// The lines of the letter, in this order, without empty ones.
  QStringList lines() const;
};
InsurerAddress insurerAddressOf(const Row<Kadress>& insurer);

/// A claim as a list prints it, with its insurance number in full (`svnummer`).
ReportData claimData(const Record& claim);
std::vector<ReportData> claimData(const Rows<KaAb>& claims);

}  // namespace money
