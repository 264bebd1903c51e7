/*
 * Maps the right and left, first and second columns of a contact-lens order to one set of role
 * names, so that code can be written once for a side or a refraction. A caller picks a Side, a
 * Pair or both and gets a reference to a row of a constant table. The rows hold no order data,
 * only which column plays which part. They are found by position, so their order has to match the
 * numeric values of Side and Pair.
 */
#pragma once

#include "data/tables/orders/cauftrag.h"
#include "data/tables/orders/position_type.h"
#include "data/tables/orders/side.h"

/// The lens of one side of a contact-lens order.
struct ContactLensFields {
  // Ties the lens to its price line, as type does in ChargeFields. The table there has no entry
  // for the contact-lens positions and chargeFields returns null for them, so a lens's prices are
  // reached through this struct.
  PositionType position;
  // The table below is filled by position, so a new member here needs its column at the same place
  // in both rows.
  Field<Cauftrag, qint64> articleNumber, catalogueNumber, quantity;
  // These are text columns, even power, cylinder, axis and baseCurve, because the order keeps the
  // catalogue's wording. They need parsing before any arithmetic, unlike the numeric values in
  // RefractionEyeFields. Two members of the same type can be swapped in the table without a
  // compile error, so a wrong order shows only in the data.
  Field<Cauftrag, QString> catalogueText, articleId, companyId, article, description, kind, group, groupShortName,
      supplier, maker, unit, deliveryRange, power, cylinder, axis, addition, baseCurve, baseCurve2, baseCurve3,
      baseCurve4, diameter, eccentricity, eccentricity2, eccentricity3, eccentricity4, material, colour, prism,
      articlePrism, nearPart, articleNearPart, acuity, batch, expiry, remark, internalMemo, supplierMemo, lineText,
      lineShortName;
  // amount is for the whole side and unitPrice for a single unit; they are separate columns, so
  // writing one leaves the other as it was. discountPercent shares their type but is a percentage.
  Field<Cauftrag, Decimal> amount, unitPrice, netPurchasePrice, bonus, discountPercent;
};

// Right comes first because the Side value is the index. The column names follow no single
// pattern: prism is re_pris and articlePrism is priba_r, but nearPart is nth_r and articleNearPart
// is re_nth. The two memos, mfaxr and mxfaxr, differ by one letter, the first being internal and
// the second for the supplier.
inline constexpr ContactLensFields allContactLensFields[] = {{PositionType::RightContactLens,
                                                              Cauftrag::re_nr,
                                                              Cauftrag::re_katnr,
                                                              Cauftrag::restk,
                                                              Cauftrag::re_clnr,
                                                              Cauftrag::re_artid,
                                                              Cauftrag::re_compid,
                                                              Cauftrag::re_artik,
                                                              Cauftrag::re_bez,
                                                              Cauftrag::re_clart,
                                                              Cauftrag::re_gruppe,
                                                              Cauftrag::re_kurz,
                                                              Cauftrag::re_lie,
                                                              Cauftrag::re_erz,
                                                              Cauftrag::re_einh,
                                                              Cauftrag::re_lber,
                                                              Cauftrag::re_sta,
                                                              Cauftrag::re_cyl,
                                                              Cauftrag::re_ax2,
                                                              Cauftrag::re_add,
                                                              Cauftrag::re_bas,
                                                              Cauftrag::re_bas2,
                                                              Cauftrag::re_bas3,
                                                              Cauftrag::re_bas4,
                                                              Cauftrag::re_dur,
                                                              Cauftrag::re_exc,
                                                              Cauftrag::re_exc2,
                                                              Cauftrag::re_exc3,
                                                              Cauftrag::re_exc4,
                                                              Cauftrag::re_mat,
                                                              Cauftrag::re_farb,
                                                              Cauftrag::re_pris,
                                                              Cauftrag::priba_r,
                                                              Cauftrag::nth_r,
                                                              Cauftrag::re_nth,
                                                              Cauftrag::re_vis,
                                                              Cauftrag::charger,
                                                              Cauftrag::expr,
                                                              Cauftrag::r_cbem,
                                                              Cauftrag::mfaxr,
                                                              Cauftrag::mxfaxr,
                                                              Cauftrag::clrebez,
                                                              Cauftrag::clrekurz,
                                                              Cauftrag::pr_cl_re,
                                                              Cauftrag::pr_betr_re,
                                                              Cauftrag::nettore,
                                                              Cauftrag::bonusre,
                                                              Cauftrag::pclre},
                                                             {PositionType::LeftContactLens,
                                                              Cauftrag::li_nr,
                                                              Cauftrag::li_katnr,
                                                              Cauftrag::listk,
                                                              Cauftrag::li_clnr,
                                                              Cauftrag::li_artid,
                                                              Cauftrag::li_compid,
                                                              Cauftrag::li_artik,
                                                              Cauftrag::li_bez,
                                                              Cauftrag::li_clart,
                                                              Cauftrag::li_gruppe,
                                                              Cauftrag::li_kurz,
                                                              Cauftrag::li_lie,
                                                              Cauftrag::li_erz,
                                                              Cauftrag::li_einh,
                                                              Cauftrag::li_lber,
                                                              Cauftrag::li_sta,
                                                              Cauftrag::li_cyl,
                                                              Cauftrag::li_ax2,
                                                              Cauftrag::li_add,
                                                              Cauftrag::li_bas,
                                                              Cauftrag::li_bas2,
                                                              Cauftrag::li_bas3,
                                                              Cauftrag::li_bas4,
                                                              Cauftrag::li_dur,
                                                              Cauftrag::li_exc,
                                                              Cauftrag::li_exc2,
                                                              Cauftrag::li_exc3,
                                                              Cauftrag::li_exc4,
                                                              Cauftrag::li_mat,
                                                              Cauftrag::li_farb,
                                                              Cauftrag::li_pris,
                                                              Cauftrag::priba_l,
                                                              Cauftrag::nth_l,
                                                              Cauftrag::li_nth,
                                                              Cauftrag::li_vis,
                                                              Cauftrag::chargel,
                                                              Cauftrag::expl,
                                                              Cauftrag::l_cbem,
                                                              Cauftrag::mfaxl,
                                                              Cauftrag::mxfaxl,
                                                              Cauftrag::cllibez,
                                                              Cauftrag::cllikurz,
                                                              Cauftrag::pr_cl_li,
                                                              Cauftrag::pr_betr_li,
                                                              Cauftrag::nettoli,
                                                              Cauftrag::bonusli,
                                                              Cauftrag::pclli}};

// Needs Side to number right as 0 and left as 1. The reference points to a constant that lives as
// long as the program, so callers can keep it.
constexpr const ContactLensFields& contactLensFields(Side side) { return allContactLensFields[int(side)]; }

/// One of the two refractions of a contact-lens order as a whole.
struct RefractionFields {
  Field<Cauftrag, QString> refractionist;
  // One value for both eyes, which is why these are not in RefractionEyeFields: a contact-lens
  // order has add1 and add2 but no addition for each eye, unlike a spectacle order with r_add and
  // l_add.
  Field<Cauftrag, Decimal> addition, binocularAcuity;
};

inline constexpr RefractionFields allRefractionFields[] = {{Cauftrag::ref_1, Cauftrag::add1, Cauftrag::vbin_1},
                                                           {Cauftrag::ref_2, Cauftrag::add2, Cauftrag::vbin_2}};

// Pair counts from 1 and the table from 0, hence the subtraction: pair 2 gives row 1 with ref_2,
// add2 and vbin_2. Only the values 1 and 2 have a row.
constexpr const RefractionFields& refractionFields(Pair pair) { return allRefractionFields[int(pair) - 1]; }

/// One eye in one of these refractions.
struct RefractionEyeFields {
  Field<Cauftrag, Decimal> sphere, cylinder, acuity;
  // The axis is a whole number and so a member of another type; it comes last in each row, after
  // the acuity, although it belongs to the cylinder.
  Field<Cauftrag, qint64> axis;
};

// Sorted by refraction first and by eye within it. refractionEyeFields computes its index from
// this order, so the rows cannot be rearranged without changing the formula.
inline constexpr RefractionEyeFields allRefractionEyeFields[] = {
    {Cauftrag::rs_1, Cauftrag::rc_1, Cauftrag::rv_1, Cauftrag::ra_1},
    {Cauftrag::ls_1, Cauftrag::lc_1, Cauftrag::lv_1, Cauftrag::la_1},
    {Cauftrag::rs_2, Cauftrag::rc_2, Cauftrag::rv_2, Cauftrag::ra_2},
    {Cauftrag::ls_2, Cauftrag::lc_2, Cauftrag::lv_2, Cauftrag::la_2}};

constexpr const RefractionEyeFields& refractionEyeFields(Pair pair, Side side) {
  // Skips two rows for each earlier refraction, then adds the side. For the left eye of the second
  // refraction, (2 - 1) * 2 + 1 = 3, the row with ls_2.
  return allRefractionEyeFields[(int(pair) - 1) * 2 + int(side)];
}

/// The cornea of one eye, in a contact-lens order or a topometry.
struct KeratometryFields {
  // Bound to CorneaFields, the base that Cauftrag and Prttopo share, so one row fits either
  // record. The six readings and their eccentricities are listed in the same order, with the total
  // after them.
  Field<CorneaFields, Decimal> horizontal, vertical, superior, nasal, temporal, inferior, horizontalEccentricity,
      verticalEccentricity, superiorEccentricity, nasalEccentricity, temporalEccentricity, inferiorEccentricity,
      totalEccentricity;
  // Only the horizontal and vertical readings have an axis. measuringAngle has the same type, so
  // exchanging it with an axis would still compile.
  Field<CorneaFields, qint64> horizontalAxis, verticalAxis, measuringAngle;
};

// The letters after the eye prefix repeat with an x for the eccentricities: re_h goes with re_xh.
// The plain re_ax is the horizontal axis, re_vax the vertical one.
inline constexpr KeratometryFields allKeratometryFields[] = {
    {CorneaFields::re_h, CorneaFields::re_v, CorneaFields::re_s, CorneaFields::re_n, CorneaFields::re_t,
     CorneaFields::re_i, CorneaFields::re_xh, CorneaFields::re_xv, CorneaFields::re_xs, CorneaFields::re_xn,
     CorneaFields::re_xt, CorneaFields::re_xi, CorneaFields::re_ges_exc, CorneaFields::re_ax, CorneaFields::re_vax,
     CorneaFields::re_mw},
    {CorneaFields::li_h, CorneaFields::li_v, CorneaFields::li_s, CorneaFields::li_n, CorneaFields::li_t,
     CorneaFields::li_i, CorneaFields::li_xh, CorneaFields::li_xv, CorneaFields::li_xs, CorneaFields::li_xn,
     CorneaFields::li_xt, CorneaFields::li_xi, CorneaFields::li_ges_exc, CorneaFields::li_ax, CorneaFields::li_vax,
     CorneaFields::li_mw}};

// Takes no Pair, since a record holds one set of corneal values for each eye even though a
// contact-lens order has two refractions.
constexpr const KeratometryFields& keratometryFields(Side side) { return allKeratometryFields[int(side)]; }
