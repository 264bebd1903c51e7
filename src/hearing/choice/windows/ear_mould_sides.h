#pragma once

#include <QWidget>

#include "data/session.h"
#include "data/tables/orders/hgauftr.h"
#include "data/tables/orders/side.h"

class Pages;

namespace hearing {

/// The right and the left ear mould of the order, a page each, bound to the order's fields. The attributes offer the
/// presets of the side's laboratory.
class EarMouldSides : public QWidget {
 public:
  EarMouldSides(const Session& session, const Cursor<Hgauftr>& order);

  void showSide(Side side);

 private:
  QWidget* page(Side side);
  void copyToOtherSide(Side from);

  const Session& session_;
  Cursor<Hgauftr> order_;
  Pages* pages_ = nullptr;
};

}  // namespace hearing
