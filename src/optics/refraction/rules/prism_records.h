#pragma once

#include "data/cursor.h"
#include "optics/refraction/rules/prisms.h"

// Refraction entries, spectacle orders and `prismendata` each hold prisms in their own way.

namespace optics {

/// Where a table holds one eye's prism.
struct PrismColumns {
  FieldOf<Decimal> horizontal, vertical, resulting;
  FieldOf<QString> horizontalBase, verticalBase;
  FieldOf<qint64> angle;
  /// Bases are stored as "1" (in, up), "2" and "0" in place of their codes.
  bool numbersBases = false;
};

PrismColumns entryPrismColumns(Side side);
PrismColumns pairPrismColumns(Pair pair, Side side);

EyePrism readPrism(const Record& row, const PrismColumns& columns);
std::vector<Assignment> prismValues(const EyePrism& prism, const PrismColumns& columns);

/// The prisms of both eyes with their mode, as one of the tables holds them.
class PrismLayout {
 public:
  static PrismLayout ofEntry();
  static PrismLayout ofPair(Pair pair);
  static PrismLayout ofLensOrder();

  Prisms prisms(const Record& row) const;
  PrismMode mode(const Record& row) const;
  std::vector<Assignment> values(const Prisms& prisms) const;
  std::vector<Assignment> values(const Prisms& prisms, PrismMode mode) const;

 private:
  PrismLayout(PrismColumns right, PrismColumns left, FieldInfo mode, std::array<Value, 4> modeCodes)
      : right_(right), left_(left), mode_(mode), modeCodes_(std::move(modeCodes)) {}

  PrismColumns right_;
  PrismColumns left_;
  FieldInfo mode_;
  /// What is stored for each PrismMode.
  std::array<Value, 4> modeCodes_;
};

}  // namespace optics
