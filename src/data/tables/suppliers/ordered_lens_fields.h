/*
 * Gives the paired right and left columns of `Bestell` common names, so that code for one lens can
 * be written once and run for either side. `orderedLensFields` picks the set of a side, and
 * `extra` picks one of the six extras within it. Both use the enum value as an array index, so the
 * order of enumerators and of table rows must agree. The sets hold field descriptors, not values
 * of a record.
 */
#pragma once

#include "data/tables/orders/side.h"
#include "data/tables/suppliers/bestell.h"

/// The six places for the extras of an ordered lens.
enum class ExtraSlot { Coating, Colour, HardCoat, Surcharge1, Surcharge2, Surcharge3 };
// Its size is also the length of `extras`, so a slot added to the enum but not here would index
// past the end.
inline constexpr std::array extraSlots{ExtraSlot::Coating,    ExtraSlot::Colour,     ExtraSlot::HardCoat,
                                       ExtraSlot::Surcharge1, ExtraSlot::Surcharge2, ExtraSlot::Surcharge3};

// Relies on the surcharges standing last in the enum: HardCoat is 2 and fails, Surcharge1 is 3 and
// passes.
constexpr bool isSurcharge(ExtraSlot slot) { return slot >= ExtraSlot::Surcharge1; }

struct ExtraFields {
  Field<Bestell, QString> code, name;
  Field<Bestell, Decimal> price, purchasePrice;
};

/// One lens of an order line.
struct OrderedLensFields {
  // The table below fills these members by position. Swapping neighbours of the same type, such as
  // supplier and material, still compiles but reads the wrong column.
  Field<Bestell, bool> isOrdered;
  Field<Bestell, QString> supplier, material, code, name, type, diameter;
  Field<Bestell, Decimal> sphere, cylinder, addition;
  Field<Bestell, qint64> axis;
  Field<Bestell, QString> prismCode;
  Field<Bestell, Decimal> horizontalPrism, verticalPrism;
  Field<Bestell, qint64> horizontalBase, verticalBase;
  Field<Bestell, Decimal> pd, fittingHeight, edgeThickness, centreThickness;
  Field<Bestell, QString> colourCode, colourText, faxText;
  Field<Bestell, qint64> gradientFrom, gradientTo;
  Field<Bestell, Decimal> price, purchasePrice;
  ExtraFields extras[extraSlots.size()];

  constexpr const ExtraFields& extra(ExtraSlot slot) const { return extras[int(slot)]; }
};

// Right lens first, then left. The column names follow no single pattern (`rglas` but `pdr`,
// `wufar`, `vonprozr`), hence the full list.
inline constexpr OrderedLensFields allOrderedLensFields[] = {
    {Bestell::rglas,
     Bestell::rlieferant,
     Bestell::rfil2,
     Bestell::rglascode,
     Bestell::rglasbez,
     Bestell::rfil4,
     Bestell::rdurchm,
     Bestell::rsphaere,
     Bestell::rzylinder,
     Bestell::raddition,
     Bestell::rachse,
     Bestell::rp1_code,
     Bestell::rp1_wert,
     Bestell::rp2_wert,
     Bestell::rp1_achse,
     Bestell::rp2_achse,
     Bestell::pdr,
     Bestell::ehr,
     Bestell::rranddicke,
     Bestell::rmittendic,
     Bestell::rfarbcode,
     Bestell::wufar,
     Bestell::rzu7bez,
     Bestell::vonprozr,
     Bestell::bisprozr,
     Bestell::rvpty,
     Bestell::rvptf,
     {{Bestell::rzu1, Bestell::rzu1bez, Bestell::rpu1, Bestell::repu1},
      {Bestell::rzu2, Bestell::rzu2bez, Bestell::rpu2, Bestell::repu2},
      {Bestell::rzu3, Bestell::rzu3bez, Bestell::rpu3, Bestell::repu3},
      {Bestell::rzu4, Bestell::rzu4bez, Bestell::rpu4, Bestell::repu4},
      {Bestell::rzu5, Bestell::rzu5bez, Bestell::rpu5, Bestell::repu5},
      {Bestell::rzu6, Bestell::rzu6bez, Bestell::rpu6, Bestell::repu6}}},
    {Bestell::lglas,
     Bestell::llieferant,
     Bestell::lfil2,
     Bestell::lglascode,
     Bestell::lglasbez,
     Bestell::lfil4,
     Bestell::ldurchm,
     Bestell::lsphaere,
     Bestell::lzylinder,
     Bestell::laddition,
     Bestell::lachse,
     Bestell::lp1_code,
     Bestell::lp1_wert,
     Bestell::lp2_wert,
     Bestell::lp1_achse,
     Bestell::lp2_achse,
     Bestell::pdl,
     Bestell::ehl,
     Bestell::lranddicke,
     Bestell::lmittendic,
     Bestell::lfarbcode,
     Bestell::wufal,
     Bestell::lzu7bez,
     Bestell::vonprozl,
     Bestell::bisprozl,
     Bestell::lvpty,
     Bestell::lvptf,
     {{Bestell::lzu1, Bestell::lzu1bez, Bestell::lpu1, Bestell::lepu1},
      {Bestell::lzu2, Bestell::lzu2bez, Bestell::lpu2, Bestell::lepu2},
      {Bestell::lzu3, Bestell::lzu3bez, Bestell::lpu3, Bestell::lepu3},
      {Bestell::lzu4, Bestell::lzu4bez, Bestell::lpu4, Bestell::lepu4},
      {Bestell::lzu5, Bestell::lzu5bez, Bestell::lpu5, Bestell::lepu5},
      {Bestell::lzu6, Bestell::lzu6bez, Bestell::lpu6, Bestell::lepu6}}}};

// Needs `Side::Right` to be 0 and `Side::Left` to be 1, matching the rows above.
constexpr const OrderedLensFields& orderedLensFields(Side side) { return allOrderedLensFields[int(side)]; }
