#pragma once

#include "core/dates.h"
#include "data/session.h"
#include "data/tables/orders/order_kind.h"

namespace launcher {

/// Which orders the printed order list holds.
struct OrderSelection {
  enum class State { Open = 1, Done, Any };
  State state = State::Open;
  /// None: all kinds.
  OrderKind kind = OrderKind::None;
  /// 0: all branches.
  qint64 branch = 0;
  Period period;
};

struct Cur4LL {
  FIELDS(Cur4LL);
  TEXT_FIELD(art, 20);
  INT_FIELD(lf_nr, 10);
  DATE_FIELD(datum);
  INT_FIELD(kd_nr, 10);
  TEXT_FIELD(name, 101);
  INT_FIELD(filiale, 3);
  TEXT_FIELD(verkaufer, 30);
  DATE_FIELD(datumrech);
  DECIMAL_FIELD(betrag, 14, 2);
};

/// "Brille", "Kontaktlinsen" or "Hörgerät".
QString kindName(OrderKind kind);
/// By kind and date. An order is done once it has an invoice date.
Rows<Cur4LL> makeAuftragListe(const Session& session, const OrderSelection& selection);
/// The selection as the report's sub-title.
QString describe(const Session& session, const OrderSelection& selection);

}  // namespace launcher
