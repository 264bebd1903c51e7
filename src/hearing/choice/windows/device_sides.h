#pragma once

#include <QWidget>

#include "data/session.h"
#include "data/tables/orders/hgauftr.h"
#include "data/tables/orders/side.h"

class Pages;

namespace hearing {

/// The right and the left hearing aid of the order, a page each, bound to the order's fields. It tells when a side's
/// device number changes, by typing or by a take.
class DeviceSides : public QWidget {
 public:
  DeviceSides(const Session& session, const Cursor<Hgauftr>& order, std::function<void(Side)> numberChanged);

  void showSide(Side side);

 private:
  QWidget* page(Side side);
  QWidget* colour(Side side);
  void copyToOtherSide(Side from);

  const Session& session_;
  Cursor<Hgauftr> order_;
  std::function<void(Side)> numberChanged_;
  Pages* pages_ = nullptr;
};

}  // namespace hearing
