#pragma once

#include <QPolygonF>

#include "core/dates.h"
#include "data/session.h"
#include "data/tables/frame/filialen.h"
#include "data/tables/suppliers/bestell.h"
#include "suppliers/ordering/rules/order_channels.h"

// What the lens-order desk lists and what it does to the lines. Every action is one transaction and says how many
// lines it changed.

namespace suppliers {

/// The status pages of the desk, in their order.
enum class DeskPage { Electronic = 1, Fax, Other, Sent, Delivered };

struct DeskFilter {
  DeskPage page = DeskPage::Electronic;
  /// Empty: all suppliers.
  QString supplier;
  /// Applies when both ends are given.
  Period period;
  /// The period is that of the order date, else that of the line's date.
  bool byOrderDate = true;
  /// 0: all branches.
  qint64 branch = 0;
};
Condition deskCondition(const DeskFilter& filter);

/// The suppliers of the lines of the last 365 days, in capitals, for the desk's tabs. Names that differ only in case,
/// blanks or accents are one supplier, named as on its newest line.
QStringList deskSuppliers(const Session& session);
/// "CARL ZEISS" becomes "Carl Zeiss".
QString tabCaption(const QString& supplier);

/// What the marking popups do with the marked lines.
enum class LineMove { ToFax, ToElectronic, ToStock, Ordered, Delete };
/// Acts on the marked lines of the list that belong to the branch; none under all branches.
qint64 moveMarkedLines(Session& session, const Condition& list, qint64 branch, LineMove move);
/// Stamps the lines as sent by the channel now: exactly those that went out on the list, mail or call, as they were
/// read for it (`stampAsSent`).
SentStamp stampSent(Session& session, const Rows<Bestell>& lines, OrderChannel channel);

/// The outline of a frame as points in percent of the drawing's width and height; empty when the line has none.
QPolygonF frameShape(const QString& formdaten);

/// The text of a mailed order: the branch's address, the customer number when known, and the date.
QString orderMailText(const Record& branch, const QString& kdnum, QDate day,
                      const QString& heading = "Brillenglasbestellung");

/// "Pdf\Fax\Carl_zeiss_20261224_140509.PDF": the file of a mailed order list, safe for any supplier name.
QString orderListPdfName(const QString& supplier, const QDateTime& moment);

}  // namespace suppliers
