#pragma once

#include "data/session.h"

// A customer's orders, the newest first and at most a hundred of each kind, in the two forms of the main window.
namespace launcher {

/// A line of the preview page: the heading of an order, or one of its articles.
struct CurAufListe {
  FIELDS(CurAufListe);
  TEXT_FIELD(feld01, 50);  // date and kind
  TEXT_FIELD(feld02, 50);  // prescriber or article
  TEXT_FIELD(feld03, 50);  // price
  INT_FIELD(feld04, 1);  // the order kind on a heading, else 0
  INT_FIELD(feld05, 10);  // order number
};

Rows<CurAufListe> showauftrage(const Session& session, qint64 kd_nr);

/// An order on the detail page.
struct CurOrder {
  FIELDS(CurOrder);
  INT_FIELD(modul, 1);
  INT_FIELD(lf_nr, 10);
  MEMO_FIELD(text);  // a line for the order and one for each side
};

Rows<CurOrder> orderart(const Session& session, qint64 kd_nr);

}  // namespace launcher
