/*
 * Maps a side to the database fields that hold its lens, so that a rule is written once and runs
 * for right and left. Two constant arrays hold the field descriptors, right first and left second,
 * and sessionLens() and sessionSide() pick the entry by the side's number. The first set is
 * described on ProtocolLenses, whose fields are also read from session rows; the second belongs to
 * Prtanpday. A caller fetches the set for a side and uses its members as keys into a row or
 * record.
 */
#pragma once

#include "data/tables/contactlenses/prtanpday.h"
#include "data/tables/orders/side.h"

namespace contactlenses {

/// The lens of one side of a session, a control or a repurchase.
struct SessionLensFields {
  // A plain text and not a field descriptor, so it cannot serve as a key into a row. Supplier
  // order lines take their side from sideLetter() instead.
  const char* optionSide;  // "RE" or "LI" in the special options
  // The quantity can be 0 or, for a stock lens, as low as -10 (see isStockPieces), so code that
  // divides by it or orders from it has to handle that.
  Field<ProtocolLenses, qint64> articleNumber, catalogueNumber, quantity;
  // Measurements are texts: a power may read "+1,50" or "-3.25", so arithmetic needs parsing
  // first. The copy tables for stock, catalogue and supplier order point to these members with a
  // single pointer-to-member type; a member given another type no longer fits there.
  Field<ProtocolLenses, QString> deliveryRange, supplier, maker, group, article, shortName, description, unit, kind,
      baseCurve, baseCurve2, baseCurve3, baseCurve4, power, cylinder, axis, addition, acuity, diameter, eccentricity,
      eccentricity2, eccentricity3, eccentricity4, material, colour, prism, prismBase, nearPart, companyId, articleId,
      lensNumber;
  // The price of all pieces together, not of one: entry from stock or catalogue multiplies the
  // unit price by the quantity before setting it.
  Field<ProtocolLenses, Decimal> price;
};

// Initialisers are matched by position, so each has to stand where its member stands: the sixth,
// lie_r, becomes supplier, and the seventh, erz_r, becomes maker. Two texts swapped would still
// compile and put one value into the other's column. A new member needs its field at the same
// place in both entries.
inline constexpr SessionLensFields allSessionLensFields[] = {{"RE",
                                                              ProtocolLenses::art_nr_r,
                                                              ProtocolLenses::kat_nr_r,
                                                              ProtocolLenses::stk_r,
                                                              ProtocolLenses::lber_r,
                                                              ProtocolLenses::lie_r,
                                                              ProtocolLenses::erz_r,
                                                              ProtocolLenses::gruppe_r,
                                                              ProtocolLenses::artik_r,
                                                              ProtocolLenses::kurznam_r,
                                                              ProtocolLenses::bez_r,
                                                              ProtocolLenses::ein_r,
                                                              ProtocolLenses::clart_r,
                                                              ProtocolLenses::rbas1,
                                                              ProtocolLenses::rbas2,
                                                              ProtocolLenses::rbas3,
                                                              ProtocolLenses::rbas4,
                                                              ProtocolLenses::refsph_r,
                                                              ProtocolLenses::refcyl_r,
                                                              ProtocolLenses::refax_r,
                                                              ProtocolLenses::refadd_r,
                                                              ProtocolLenses::refvi_r,
                                                              ProtocolLenses::rdm,
                                                              ProtocolLenses::exc_r,
                                                              ProtocolLenses::exc2_r,
                                                              ProtocolLenses::exc3_r,
                                                              ProtocolLenses::exc4_r,
                                                              ProtocolLenses::mat_r,
                                                              ProtocolLenses::farb_r,
                                                              ProtocolLenses::pris_r,
                                                              ProtocolLenses::priba_r,
                                                              ProtocolLenses::nahteil_r,
                                                              ProtocolLenses::compid_r,
                                                              ProtocolLenses::artid_r,
                                                              ProtocolLenses::clnr_r,
                                                              ProtocolLenses::pr_cl_r},
                                                             {"LI",
                                                              ProtocolLenses::art_nr_l,
                                                              ProtocolLenses::kat_nr_l,
                                                              ProtocolLenses::stk_l,
                                                              ProtocolLenses::lber_l,
                                                              ProtocolLenses::lie_l,
                                                              ProtocolLenses::erz_l,
                                                              ProtocolLenses::gruppe_l,
                                                              ProtocolLenses::artik_l,
                                                              ProtocolLenses::kurznam_l,
                                                              ProtocolLenses::bez_l,
                                                              ProtocolLenses::ein_l,
                                                              ProtocolLenses::clart_l,
                                                              ProtocolLenses::lbas1,
                                                              ProtocolLenses::lbas2,
                                                              ProtocolLenses::lbas3,
                                                              ProtocolLenses::lbas4,
                                                              ProtocolLenses::refsph_l,
                                                              ProtocolLenses::refcyl_l,
                                                              ProtocolLenses::refax_l,
                                                              ProtocolLenses::refadd_l,
                                                              ProtocolLenses::refvi_l,
                                                              ProtocolLenses::ldm,
                                                              ProtocolLenses::exc_l,
                                                              ProtocolLenses::exc2_l,
                                                              ProtocolLenses::exc3_l,
                                                              ProtocolLenses::exc4_l,
                                                              ProtocolLenses::mat_l,
                                                              ProtocolLenses::farb_l,
                                                              ProtocolLenses::pris_l,
                                                              ProtocolLenses::priba_l,
                                                              ProtocolLenses::nahteil_l,
                                                              ProtocolLenses::compid_l,
                                                              ProtocolLenses::artid_l,
                                                              ProtocolLenses::clnr_l,
                                                              ProtocolLenses::pr_cl_l}};

// The side's number is the array index, so Side::Right has to be 0 and Side::Left 1. The result
// refers to a constant that lives as long as the program and may be kept by reference.
constexpr const SessionLensFields& sessionLens(Side side) { return allSessionLensFields[int(side)]; }

/// What only a session holds of a side: remarks, batch and the definitive mark.
struct SessionSideFields {
  // The supplier remark is the one that goes out with the order line, as its cfaxmem; the internal
  // one is not copied there.
  Field<Prtanpday, QString> internalRemark, supplierRemark, batch, expiry, overSphere, overCylinder, overAxis,
      overAcuity;
  // Copying a session moves this mark to the copy, and the old session loses it.
  Field<Prtanpday, bool> definitive;
};

// Column names do not follow one pattern: the right remark is anpbem and the left one lanpbem,
// while the batches are charger and chargel. A mix-up of sides would compile.
inline constexpr SessionSideFields allSessionSideFields[] = {
    {Prtanpday::anpbem, Prtanpday::anpxbem, Prtanpday::charger, Prtanpday::expr, Prtanpday::urefsph_r,
     Prtanpday::urefcyl_r, Prtanpday::urefax_r, Prtanpday::urefvi_r, Prtanpday::defin_r},
    {Prtanpday::lanpbem, Prtanpday::lanpxbem, Prtanpday::chargel, Prtanpday::expl, Prtanpday::urefsph_l,
     Prtanpday::urefcyl_l, Prtanpday::urefax_l, Prtanpday::urefvi_l, Prtanpday::defin_l}};

// Indexed like sessionLens(), so both arrays have to keep the same order of sides; otherwise a
// lens would be paired with the other eye's batch and remarks.
constexpr const SessionSideFields& sessionSide(Side side) { return allSessionSideFields[int(side)]; }

}  // namespace contactlenses
