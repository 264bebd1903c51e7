#pragma once

#include <QColor>

#include "data/session.h"
#include "data/tables/orders/auffssg.h"
#include "data/tables/orders/cauftrag.h"
#include "data/tables/orders/side.h"

// How far the supplier orders of an order's contact lenses and frames have got.

namespace desktop {

/// What the order page shows of one line.
struct LineState {
  QString caption;
  QColor colour;
  bool ticked = false;
  /// When an open lens line was written.
  QDate written = {};
};

struct LensLines {
  LineState first;
  /// Only when the side has more than one line.
  std::optional<LineState> last;

  bool awaitsLens() const { return first.ticked || (last && last->ticked); }
};

LensLines setcfaxstatus(const Session& session, qint64 lf_nr, Side side);
/// Only the first two lines of the order count.
LineState setfsfaxstatus(const Session& session, qint64 lf_nr, Pair pair);

bool hasFrameLine(const Session& session, qint64 lf_nr, Pair pair);
void addFrameLine(Session& session, const Row<Auffssg>& frames, Pair pair);
/// Deletes the frame's first line, in whichever state.
void removefromfax(Session& session, qint64 lf_nr, Pair pair);

/// Whether the branch's lens stock has the article of either side.
bool hasStockLenses(const Session& session, const Row<Cauftrag>& order);
/// Takes the stored order's lenses from that stock instead of ordering them, and logs that.
void issueStockLenses(Session& session, const Row<Cauftrag>& order);

}  // namespace desktop
