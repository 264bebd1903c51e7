#pragma once

#include <QDateTime>

#include "data/session.h"
#include "data/tables/suppliers/bestell.h"

// Hoya's EDIFACT order: one ORDERS interchange of directory D.93A, written without line breaks, for the maker's
// converter "SA_edi93a.exe" in the "conv" folder of `HoyaPath`.

namespace suppliers {

/// The shop's account at Hoya, from the `HoyaEdi...` settings.
struct HoyaEdiAccount {
  QString senderId;
  QString recipientId;
  QString interchangeRef;
  QString recipientRef;
  QString accessRef;
  QString buyerId;
};
HoyaEdiAccount hoyaEdiAccount();

struct HoyaInterchange {
  QByteArray bytes;
  /// The line items: one for each lens with a lens code.
  int lenses = 0;
};
/// The interchange of the lines in their order, right lens before left; the buyer is named by the branch's name.
HoyaInterchange hoyaInterchange(const Rows<Bestell>& lines, const HoyaEdiAccount& account, const QString& branchName,
                                const QDateTime& moment);

/// The lens description's first component: the eleven values, each followed by "*", and a closing "<".
QString hoyaLensText(const Row<Bestell>& line, bool right);

}  // namespace suppliers
