#pragma once

#include "data/session.h"
#include "data/tables/insurers/ka_ab.h"
#include "money/insurers/rules/claim_positions.h"

// The claims of one order: how a new one starts from the customer and the order, the order of their tabs, and the
// amounts that a save writes.

namespace money {

/// A new claim of the order, not yet stored: the customer's insurance and person, the order's prescription, today's
/// date, the current billing period, the first status and voucher kind.
Record newOrderClaim(const Session& session, qint64 kd_nr, OrderRef order, int filiale);
/// The order's prescription date, typed anew over `before`, goes to its claims that are not billed and still carried
/// `before` or none; on `shown`, where it stands on one of them, as a change that its save stores.
void carryPrescriptionDate(Session& session, qint64 lf_nr, QDate before, QDate typed, Cursor<KaAb>& shown);
/// "10" before an insurer number of seven characters.
QString claimGroupOf(const QString& kassnum);

/// The order's claims, newest first; one day's by their numbers, the highest first. A pending claim (number 0)
/// comes before the stored ones of its day.
std::vector<Record> claimTabsOf(std::vector<Record> claims);

/// Year, totals, VAT parts, deductible, insurer share and its discount from the positions.
void setClaimAmounts(Record& claim, const Rows<ClaimPosition>& positions, const ClaimSums& sums);

/// Whether a claim has all that its billing needs.
bool checkkkfields(const Row<KaAb>& claim);
/// What it lacks for its billing, as the claim window names it; empty when nothing. The German form has no place
/// for the prescription's and hand-over's dates nor the doctor's number, so a German claim is not asked for them.
QStringList missingClaimFields(const Row<KaAb>& claim);

/// The first entry of a `popdat` list; empty when the list is.
QString firstListEntry(const Session& session, const FieldOf<QString>& list);

}  // namespace money
