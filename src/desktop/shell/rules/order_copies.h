#pragma once

#include <bitset>

#include "data/table.h"
#include "data/tables/orders/side.h"

// The groups of fields that a new order can take over from an earlier one.

namespace desktop {

using FieldList = std::vector<FieldInfo>;

/// The choices of the copy panel for spectacle orders, numbered like its boxes.
enum class CopyChoice {
  Head = 1,
  Pair1,
  Prices1,
  Pair2,
  Prices2,
  AllPrices,
  Memo,
  Frame1,
  RightLens1,
  LeftLens1,
  Dioptres1,
  RightDioptres1,
  LeftDioptres1,
  Frame2,
  RightLens2,
  LeftLens2,
  Dioptres2,
  RightDioptres2,
  LeftDioptres2
};

/// A set of ticked choices.
class CopyChoices {
 public:
  static constexpr int count = 19;

  bool has(CopyChoice choice) const { return ticks_[int(choice) - 1]; }
  /// Ticks the choice and those that it comprises. Unticking changes no other.
  void set(CopyChoice choice, bool ticked);
  /// Of `auftrag`, `aufpreis` and `auffssg` together. A frame is copied as a description, not as the piece in stock.
  FieldList fields() const;

 private:
  std::bitset<count> ticks_;
};

/// The prescription of one pair of spectacles, prisms included.
FieldList copybrdioptrien(Pair pair);
FieldList allFieldsOf(const TableDef& table);
/// Of a contact-lens order: the refractions; the lenses and radii, without the stock numbers; the texts on the lenses.
FieldList lensOrderDioptres();
FieldList lensOrderLenses();
FieldList lensOrderTexts();
/// Of a hearing-aid order: devices and ear moulds; their prices; the head and the extra charges.
FieldList hearingDevices();
FieldList hearingDevicePrices();
FieldList hearingHeadAndCharges();
/// What belongs to one order alone and is never copied: keys, dates, payment, workshops, batches, change stamp.
FieldList uncopiedFields();

FieldList operator+(FieldList first, const FieldList& second);

}  // namespace desktop
