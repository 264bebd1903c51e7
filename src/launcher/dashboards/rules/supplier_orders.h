#pragma once

#include "data/session.h"

namespace launcher {

/// The values of `besttype`.
enum class OrderedGoods {
  Lenses = 1,
  Frames,
  Sunglasses,
  TradeGoods,
  Jewellery,
  Watches,
  ContactLenses,
  CareProducts,
  HearingAids,
  EarMoulds
};

/// A line that has been or is to be ordered from a supplier.
struct Curbestsicht {
  FIELDS(Curbestsicht);
  INT_FIELD(kd_nr, 10);
  INT_FIELD(lf_nr, 10);
  TEXT_FIELD(kommision, 100);
  TEXT_FIELD(lie, 60);
  DATE_FIELD(bestdat);  // empty until it is sent
  INT_FIELD(besttype, 2);
  INT_FIELD(bestart, 2);  // channel
  TEXT_FIELD(besttext, 254);
};

/// What the branch still waits for, from all order desks.
Rows<Curbestsicht> pendingSupplierOrders(const Session& session);
/// The line's customer, or else that of its order; 0 when there is neither.
qint64 getkd_nr_from_bestsicht(const Session& session, const Record& line);

}  // namespace launcher
