#pragma once

#include "data/session.h"
#include "data/tables/orders/order_kind.h"
#include "data/tables/orders/position_type.h"
#include "data/tables/stock/wgruppen.h"

namespace accounts {

/// The goods groups that the program knows by their number.
enum class FixedGroup {
  Frame = 51100001,
  SpectacleLens = 51100002,
  Sunglasses = 51400002,
  ContactLens = 52100001,
  CareProduct = 52400002,
  HearingAid = 53100001,
  EarMould = 53100002,
};

/// The shop's goods groups in the order of their numbers, and the ways in which a position finds its own.
class GoodsGroups {
 public:
  explicit GoodsGroups(const Session& session);

  /// A fixed or default group that the shop has lost is made up from its number, so that no amount goes missing.
  Row<Wgruppen> fixed(FixedGroup group) const;
  Row<Wgruppen> defaultOf(PositionType type, OrderKind kind) const;
  /// The group of a price line: that of the short name, else the first with a text that begins so, else the default.
  Row<Wgruppen> ofLine(PositionType type, OrderKind kind, const QString& shortName) const;
  /// The first whose field is that text, case aside. An empty text finds none.
  std::optional<Row<Wgruppen>> find(const FieldOf<QString>& field, const QString& text) const;
  /// Those that a position of that type may be given.
  Rows<Wgruppen> offeredFor(PositionType type, OrderKind kind) const;

 private:
  Row<Wgruppen> numbered(qint64 number, bool deducts) const;

  Rows<Wgruppen> groups_;
};

/// The amount as a position of that group holds it: negative for a deduction.
Decimal signedFor(const Row<Wgruppen>& group, Decimal amount);

}  // namespace accounts
