#pragma once

#include <QDate>

#include "data/session.h"
#include "data/tables/customers/kontrolle.h"
#include "data/tables/orders/cauftrag.h"
#include "data/tables/suppliers/cfax.h"
#include "reports/report_data.h"

namespace messaging {

/// The open fax lines of an entry's contact-lens order: one for each eye that has a supplier.
Rows<Cfax> lensOrderLines(const Row<Kontrolle>& entry, const Row<Cauftrag>& order, QDate today);

/// Orders the lenses of those entries that are neither sent nor settled and whose order has a supplier, and closes
/// exactly those as "Bestellt". Answers how many entries were ordered.
int orderLenses(Session& session, const Rows<Kontrolle>& entries, QDate today);

/// A range of month or week terms, by their period keys ("2605"), both ends included.
struct TermRange {
  bool weeks = false;
  QString from;
  QString to;
};
/// The entries of every branch whose term lies in the range, unsent and unsettled, with a contact-lens order.
Rows<Kontrolle> entriesToOrder(const Session& session, const TermRange& range);
/// What the order list prints of each entry: its fields, the order's lenses, and the names as name_a and name_b.
std::vector<ReportData> orderListRows(const Session& session, const Rows<Kontrolle>& entries);
/// Closes the entries as "Bestellt", settled today.
void closeAsOrdered(Session& session, const Rows<Kontrolle>& entries, QDate today);

}  // namespace messaging
