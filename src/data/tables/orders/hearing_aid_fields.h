/*
 * Gives the paired right and left fields of Hgauftr common names, once for the device and once for
 * the ear mould. A caller passes a Side to hearingAidFields() or earMouldFields() and gets a
 * constant row with the fields of that ear and the position type under which the account books the
 * item. Both lookups use the number of the Side as the index, so both arrays must keep right
 * before left.
 */
#pragma once

#include "data/tables/orders/hgauftr.h"
#include "data/tables/orders/position_type.h"
#include "data/tables/orders/side.h"

/// The device of one side of a hearing-aid order.
struct HearingAidFields {
  // Differs by side: the right device is 9, stored as "09" by positionCode(), and the left is 10.
  PositionType position;
  Field<Hgauftr, QString> number, text, kind, brand, model, description, battery, colour, supplier, runningNumber,
      state, pdfFile, tariffPosition, memo;
  Field<Hgauftr, Decimal> price, netPurchasePrice, bonus;
};

// The prices are told apart by number, not by letter: pr_hg01 is the right device and pr_hg02 the
// left.
inline constexpr HearingAidFields allHearingAidFields[] = {
    {PositionType::RightHearingAid, Hgauftr::hgr_nr, Hgauftr::hg_re, Hgauftr::hgr_art, Hgauftr::hgr_marke,
     Hgauftr::hgr_model, Hgauftr::hgr_bez, Hgauftr::hgr_batt, Hgauftr::hgr_farbe, Hgauftr::hgr_lief, Hgauftr::hgr_lfnr,
     Hgauftr::hgr_retour, Hgauftr::pdffile_r, Hgauftr::posnr_r, Hgauftr::geraetrmemo, Hgauftr::pr_hg01,
     Hgauftr::nettore, Hgauftr::bonusre},
    {PositionType::LeftHearingAid, Hgauftr::hgl_nr, Hgauftr::hg_li, Hgauftr::hgl_art, Hgauftr::hgl_marke,
     Hgauftr::hgl_model, Hgauftr::hgl_bez, Hgauftr::hgl_batt, Hgauftr::hgl_farbe, Hgauftr::hgl_lief, Hgauftr::hgl_lfnr,
     Hgauftr::hgl_retour, Hgauftr::pdffile_l, Hgauftr::posnr_l, Hgauftr::geraetlmemo, Hgauftr::pr_hg02,
     Hgauftr::nettoli, Hgauftr::bonusli}};

constexpr const HearingAidFields& hearingAidFields(Side side) { return allHearingAidFields[int(side)]; }

/// The ear mould of one side.
struct EarMouldFields {
  PositionType position;
  Field<Hgauftr, QString> number, text, tariffPosition, supplier, description, form, material, vent, horn, additions,
      specialVersion, kind, colour, surface, waxGuard, canalPart, soundDelivery, acoustician, group, make;
  Field<Hgauftr, Decimal> price, netPurchasePrice, bonus;
};

// The member order is not that of LaboratoryFields: here waxGuard comes before canalPart, and
// colour after kind. Copy between the two by member name, not by place. The additions are in
// se_bem_re and se_bem_li, whereas the similar Otofax names se_bemr and se_beml hold the remark.
inline constexpr EarMouldFields allEarMouldFields[] = {
    {PositionType::RightEarMould, Hgauftr::otor_nr,    Hgauftr::oto_re,     Hgauftr::otopos_r,   Hgauftr::se_lief_re,
     Hgauftr::se_bez_re,          Hgauftr::se_form_re, Hgauftr::se_mat_re,  Hgauftr::se_vent_re, Hgauftr::se_horn_re,
     Hgauftr::se_bem_re,          Hgauftr::se_sond_re, Hgauftr::se_art_re,  Hgauftr::se_farb_re, Hgauftr::se_ober_re,
     Hgauftr::se_cers_re,         Hgauftr::se_zapf_re, Hgauftr::se_scha_re, Hgauftr::se_aku_re,  Hgauftr::se_grup_re,
     Hgauftr::se_mach_re,         Hgauftr::pr_sere,    Hgauftr::otonttore,  Hgauftr::otobonure},
    {PositionType::LeftEarMould, Hgauftr::otol_nr,    Hgauftr::oto_li,     Hgauftr::otopos_l,   Hgauftr::se_lief_li,
     Hgauftr::se_bez_li,         Hgauftr::se_form_li, Hgauftr::se_mat_li,  Hgauftr::se_vent_li, Hgauftr::se_horn_li,
     Hgauftr::se_bem_li,         Hgauftr::se_sond_li, Hgauftr::se_art_li,  Hgauftr::se_farb_li, Hgauftr::se_ober_li,
     Hgauftr::se_cers_li,        Hgauftr::se_zapf_li, Hgauftr::se_scha_li, Hgauftr::se_aku_li,  Hgauftr::se_grup_li,
     Hgauftr::se_mach_li,        Hgauftr::pr_seli,    Hgauftr::otonttoli,  Hgauftr::otobonuli}};

constexpr const EarMouldFields& earMouldFields(Side side) { return allEarMouldFields[int(side)]; }
