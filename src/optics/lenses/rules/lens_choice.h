#pragma once

#include "data/session.h"
#include "optics/lenses/rules/ordered_lens.h"

namespace optics {

/// What the customer is asked for the lenses of an order line.
struct LensQuote {
  TABLE(LensQuote, "lensquote");
  DECIMAL_FIELD(vkpreisr, 12, 2);  // sales price with all extras
  DECIMAL_FIELD(vkpreisl, 12, 2);
  DECIMAL_FIELD(eigenerpreisre, 12, 2);  // the shop's own price
  DECIMAL_FIELD(eigenerpreisli, 12, 2);
  BOOL_FIELD(abweich);  // the left lens does not follow the right one

  static constexpr Field<LensQuote, Decimal> salesPrice(Side side) { return side == Side::Right ? vkpreisr : vkpreisl; }
  static constexpr Field<LensQuote, Decimal> ownPrice(Side side) {
    return side == Side::Right ? eigenerpreisre : eigenerpreisli;
  }
};

/// Choosing and pricing the two lenses of the current order line. The user's entry is in the line already when an
/// operation draws the consequences from it. The left lens follows the right one until it is given something of its
/// own. All changes stay pending.
class LensChoice {
 public:
  LensChoice(Session& session, Cursor<Bestell> line);

  /// Takes the line as it stands for priced, at these sales prices.
  void start(Decimal rightPrice, Decimal leftPrice);
  /// The supplier's catalogue is to be that of this access, not that of its first one.
  void useAccess(const Row<LiefGl>& access);

  OrderedLens lens(Side side) const { return lensIn(line.row(), side); }
  /// The supplier's bonus in percent, and the purchase price with all extras less that.
  Decimal bonus(Side side) const;
  Decimal netPurchasePrice(Side side) const;
  /// Whether the sales prices are others than at the start.
  bool hasNewPrices() const;

  /// Another supplier has other codes, so lens and extras are dropped.
  void takeSupplier(Side side);
  void takeMaterial(Side side);
  /// Fills in name, material and diameter of the lens code.
  void takeLens(Side side);
  /// Fills in the name of the slot's code, and adds the extras that it demands.
  void feldzuteilen(Side side, ExtraSlot slot);
  /// After an entry from which nothing follows but prices and the left lens.
  void feldzuteilen(Side side);
  void FarbFeldZuteilen(Side side, const OfferedColour& colour);
  void empty(Side side, ExtraSlot slot);
  /// From the right side this empties the slot of the left lens too, even of one that differs.
  void reset(Side side, ExtraSlot slot);
  /// The right own price also becomes the left one, and is stored for lenses that do not differ.
  void takeOwnPrice();

  /// Prices what has changed since the last time. A typed price stays until what it stands for changes; a sales price
  /// also until it is emptied.
  void preisberech();

  const Cursor<Bestell> line;
  const Cursor<LensQuote> quote;

 private:
  OrderedLens lensIn(const Row<Bestell>& row, Side side) const;
  void clear(Side side, ExtraSlot slot) const;
  void addDemanded(Side side, const QString& code) const;
  bool lensesDiffer() const;
  void copyToLeft() const;
  void priceFromCatalogue(Side side) const;

  Session& session_;
  mutable std::map<QString, suppliers::LensCatalogue> catalogues_;
  Row<Bestell> priced_;
  std::map<Side, Decimal> totals_;
  Row<LensQuote> startQuote_;
};

}  // namespace optics
