#pragma once

#include "core/folder.h"
#include "data/procedures/workstations.h"
#include "data/session.h"

// The maker's maintenance tools. What writes to tables is one transaction.

namespace launcher {

/// Adds to `cpkzuvor` what the receipts say each customer has bought of the care products that are still stocked, as
/// far as earlier runs have not stored it. Answers how many rows it added.
int gatherCarePurchases(Session& session, const std::function<void(qint64 done, qint64 total)>& progress);
/// Gives `pwsource2` the asked rights of `pwsource`, and takes from the employees the rights that it lacks.
void alignRightsCatalogue(Session& session);
/// Gives every hearing aid that is with a customer an entry in its history. Answers how many had none.
int hghistorie_umbau(Session& session);
/// Restores the columns and indexes from which receipts, accounts and invoices are read.
void view_reorganizer(Session& session);
/// The shops in the maker's own customer table.
qint64 countMakersCustomers(const Folder::Entry& file);
/// The signature card's readers, asked with the PIN of the test card: the workstation's key TestCardPin.
QStringList testSignatureCard();

}  // namespace launcher
