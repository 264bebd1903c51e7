#pragma once

#include <QDate>

#include "data/session.h"
#include "data/tables/customers/kontrolle.h"
#include "data/tables/orders/cauftrag.h"
#include "data/tables/suppliers/cfax.h"
#include "messaging/notifications/rules/notification_sending.h"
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
/// Claims the listed entries that still wait for their order, for one order list of all of them: each is held and
/// stamped as sent, and the list owed (`claimForSending`), in one commit before the printer has it, so that a second
/// desk that lists the same terms meanwhile leaves them. Once printed they are closed as "Bestellt", by the list's
/// receiver; an entry whose earlier list is in doubt is left, for the user to be asked about by name. `onScreen` where
/// the list is shown first, from where the user prints or saves it.
EntryClaims claimForOrdering(Session& session, const Rows<Kontrolle>& listed, QDate today, bool onScreen = false);
/// Closes the entries as "Bestellt", settled today; the stamp of their claim for the order list goes.
void closeAsOrdered(Session& session, const Rows<Kontrolle>& entries, QDate today);

}  // namespace messaging
