#pragma once

#include <QColor>

#include "data/session.h"
#include "data/tables/orders/auftrag.h"
#include "data/tables/orders/side.h"

namespace desktop {

/// How far the lenses of a pair have come, as the pair's block shows it.
struct LensOrderStatus {
  QString text = "----";
  QColor colour{192, 192, 192};
  /// Of the order, or of the delivery once that has come.
  QDate date;
};

LensOrderStatus setbestellstatus(const Session& session, qint64 lf_nr, Pair pair);

/// Gives each pair of a spectacle order that has no dioptres those of its lens order line. The changes stay pending.
void getfrombestell(const Session& session, const Cursor<Auftrag>& order);

}  // namespace desktop
