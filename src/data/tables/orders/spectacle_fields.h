/*
 * Gives the fields of a spectacle order common names by pair and, for eyes, prisms and lenses, by
 * side. The data of one order is spread over three tables: Auftrag has the prescription and the
 * texts, Aufpreis the selling prices, and Auffssg the frame details and purchase prices. The
 * lookup functions only choose a constant row of fields, so a caller needs the matching record of
 * each table whose fields it uses.
 */
#pragma once

#include "data/tables/orders/auffssg.h"
#include "data/tables/orders/aufpreis.h"
#include "data/tables/orders/auftrag.h"
#include "data/tables/orders/position_type.h"
#include "data/tables/orders/side.h"

/// What a spectacle order holds of one pair as a whole.
struct PairFields {
  Field<Auftrag, QString> kindOfGlasses, prismMode, workshop, workshopCode;
  // Both eyes together; the acuity of a single eye is in EyeFields.
  Field<Auftrag, Decimal> binocularAcuity;
  Field<Aufpreis, QString> lineText;
};

inline constexpr PairFields allPairFields[] = {
    {Auftrag::fer_naeh, Auftrag::prisdez, Auftrag::werkstatt, Auftrag::werkcode, Auftrag::visus, Aufpreis::br1bez},
    {Auftrag::fer_naeh2, Auftrag::pris2dez, Auftrag::werkst2, Auftrag::werk2code, Auftrag::visus2, Aufpreis::br2bez}};

// Pair counts from 1 and the array from 0, hence the subtraction; frameFields() does the same.
constexpr const PairFields& pairFields(Pair pair) { return allPairFields[int(pair) - 1]; }

/// The frame of one pair.
struct FrameFields {
  PositionType position;
  Field<Auftrag, QString> text;
  Field<Aufpreis, Decimal> price;
  Field<Auffssg, qint64> articleNumber;
  Field<Auffssg, QString> supplier, brandLine, model, colour, size, kind, batch;
  Field<Auffssg, Decimal> purchasePrice, netPurchasePrice, awPrice, bonus;
};

// In the purchase prices and the bonus the first pair has no number: fsgek belongs to Frame1 and
// fsg2ek to Frame2.
inline constexpr FrameFields allFrameFields[] = {
    {PositionType::Frame1, Auftrag::fassg_1, Aufpreis::pr_f1, Auffssg::ko1fanum, Auffssg::f1liefer, Auffssg::f1linie,
     Auffssg::f1modell, Auffssg::f1farbe, Auffssg::f1boxing, Auffssg::f1art, Auffssg::f1lotnr, Auffssg::fsgek,
     Auffssg::fsgntto, Auffssg::fsgaw, Auffssg::fsgbonus},
    {PositionType::Frame2, Auftrag::fassg_2, Aufpreis::pr_f2, Auffssg::ko2fanum, Auffssg::f2liefer, Auffssg::f2linie,
     Auffssg::f2modell, Auffssg::f2farbe, Auffssg::f2boxing, Auffssg::f2art, Auffssg::f2lotnr, Auffssg::fsg2ek,
     Auffssg::fsg2ntto, Auffssg::fsg2aw, Auffssg::fsg2bonus}};

constexpr const FrameFields& frameFields(Pair pair) { return allFrameFields[int(pair) - 1]; }

/// The prescription of one eye in one pair.
struct EyeFields {
  Field<Auftrag, Decimal> sphere, cylinder;
  Field<Auftrag, qint64> axis;
  Field<Auftrag, Decimal> addition, pd, acuity;
  Field<Auftrag, QString> fittingHeight, remark;
};

// Ordered by pair, then by side: right 1, left 1, right 2, left 2. The prism and lens arrays must
// keep the same order, as their lookups use the same formula.
inline constexpr EyeFields allEyeFields[] = {{Auftrag::r_sph, Auftrag::r_cyl, Auftrag::r_ax, Auftrag::r_add,
                                              Auftrag::r_pd, Auftrag::r_visus, Auftrag::r_fth, Auftrag::r_anm},
                                             {Auftrag::l_sph, Auftrag::l_cyl, Auftrag::l_ax, Auftrag::l_add,
                                              Auftrag::l_pd, Auftrag::l_visus, Auftrag::l_fth, Auftrag::l_anm},
                                             {Auftrag::r2_sph, Auftrag::r2_cyl, Auftrag::r2_ax, Auftrag::r2_add,
                                              Auftrag::r2_pd, Auftrag::r2_visus, Auftrag::r2_fth, Auftrag::r2_anm},
                                             {Auftrag::l2_sph, Auftrag::l2_cyl, Auftrag::l2_ax, Auftrag::l2_add,
                                              Auftrag::l2_pd, Auftrag::l2_visus, Auftrag::l2_fth, Auftrag::l2_anm}};

// For the left eye of the second pair the index is (2 - 1) * 2 + 1 = 3, the l2_ row; for the right
// eye of the first pair it is 0.
constexpr const EyeFields& eyeFields(Pair pair, Side side) { return allEyeFields[(int(pair) - 1) * 2 + int(side)]; }

/// The prisms of one eye in one pair.
struct PrismFields {
  Field<Auftrag, Decimal> horizontal, vertical, resulting;
  Field<Auftrag, QString> horizontalBase, verticalBase;
  Field<Auftrag, qint64> resultingAngle;
};

// The 2 right after the eye's letter means something else here than in EyeFields: r2_pris is the
// vertical prism of the first pair, not a prism of the second. The second pair has its 2 after the
// underscore, so r_2pris is its horizontal prism and r2_2pris its vertical one.
inline constexpr PrismFields allPrismFields[] = {
    {Auftrag::r_pris, Auftrag::r2_pris, Auftrag::res_rpris, Auftrag::r_bas, Auftrag::r2_bas, Auftrag::res_rax},
    {Auftrag::l_pris, Auftrag::l2_pris, Auftrag::res_lpris, Auftrag::l_bas, Auftrag::l2_bas, Auftrag::res_lax},
    {Auftrag::r_2pris, Auftrag::r2_2pris, Auftrag::res_2rpris, Auftrag::r_2bas, Auftrag::r2_2bas, Auftrag::res_2rax},
    {Auftrag::l_2pris, Auftrag::l2_2pris, Auftrag::res_2lpris, Auftrag::l_2bas, Auftrag::l2_2bas, Auftrag::res_2lax}};

constexpr const PrismFields& prismFields(Pair pair, Side side) {
  return allPrismFields[(int(pair) - 1) * 2 + int(side)];
}

/// One lens of one pair.
struct LensFields {
  PositionType position;
  Field<Auftrag, QString> text;
  Field<Aufpreis, Decimal> price;
  Field<Auffssg, Decimal> netPurchasePrice, bonus;
};

// The position types are 2, 3, 5 and 6, because Frame2 takes 4, so they can't be worked out from
// the row index. The right lens texts carry no letter: glaser_1 is right, glaser_l1 left.
inline constexpr LensFields allLensFields[] = {
    {PositionType::RightLens1, Auftrag::glaser_1, Aufpreis::pr_gr1, Auffssg::eknttor, Auffssg::bonusre},
    {PositionType::LeftLens1, Auftrag::glaser_l1, Aufpreis::pr_gl1, Auffssg::eknttol, Auffssg::bonusli},
    {PositionType::RightLens2, Auftrag::glaser_2, Aufpreis::pr_gr2, Auffssg::eknttor2, Auffssg::bonus2re},
    {PositionType::LeftLens2, Auftrag::glaser_l2, Aufpreis::pr_gl2, Auffssg::eknttol2, Auffssg::bonus2li}};

constexpr const LensFields& lensFields(Pair pair, Side side) { return allLensFields[(int(pair) - 1) * 2 + int(side)]; }
