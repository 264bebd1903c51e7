#pragma once

#include "data/session.h"
#include "data/tables/suppliers/firmen.h"
#include "suppliers/ordering/rules/order_channels.h"

// The order lines of all goods but spectacle lenses, as the supplier order desk sends them: by fax or post list, by
// e-mail with the list as PDF, or by telephone. A sent line carries its channel, date and time.

namespace suppliers {

/// The six order lists, numbered as the desk's pages.
enum class OrderList { Frames = 1, Merchandise, ContactLenses, Pfax, HearingAids, EarMoulds };

/// Which lines of the supplier's list a sending takes.
enum class LineScope { All = 1, Marked, Unmarked };

/// The report layout of a list, by the list's name ("FSFAX", "HFAX", "CFAX", "PFAX", "HGFAX", "OTOFAX").
QString orderListName(OrderList list);

/// The supplier of a line: the first firm whose short name begins with the line's `lie` ("CIBA" lines go to
/// "ALCON"), with the shop's customer number there and the branch's own.
struct OrderSupplier {
  std::optional<Row<Firmen>> firm;
  /// The firm's short name, or the line's supplier in capitals when there is no firm.
  QString name;
  QString customerNumber;
  QString branchCustomerNumber;
};
OrderSupplier orderSupplier(const Session& session, const QString& lie, qint64 branch);

/// "Pdf\Fax\Carlzeiss.pdf": the list mailed to the supplier, named without separators.
QString supplierListPdf(const QString& lie);
/// The text of the mail: the branch's address, the customer number when known, and "Bestellung vom " with the day.
QString supplierOrderText(const Session& session, qint64 branch, const QString& customerNumber, QDate day);

/// Marks the lines as sent by the channel, exactly those that went out on the list or mail as they were read for it
/// (`stampAsSent`): channel, status "S", date and time, the expected date when none is set, and no mark.
SentStamp markOrdered(Session& session, const std::vector<Record>& sent, OrderChannel channel);

/// The lines of the supplier's list in the scope.
template <class T>
Condition inScope(const Condition& list, LineScope scope) {
  if (scope == LineScope::Marked) return list && T::bestell == true;
  if (scope == LineScope::Unmarked) return list && T::bestell == false;
  return list;
}

}  // namespace suppliers
