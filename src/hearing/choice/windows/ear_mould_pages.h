#pragma once

#include <QWidget>

#include "data/session.h"
#include "data/tables/hearing/otopref.h"
#include "data/tables/orders/hgauftr.h"
#include "data/tables/orders/side.h"
#include "frame/controls/choices.h"
#include "hearing/choice/rules/ear_mould_presets.h"

class Pages;

namespace hearing {

/// The employees by name, with their short code beside, for the acoustician and who made a mould.
Choices staffByName(const Session& session);
/// The presets of one attribute of the laboratory's ear moulds, and an empty entry.
Choices presetChoices(const Session& session, const QString& laboratory, MouldOption option);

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
