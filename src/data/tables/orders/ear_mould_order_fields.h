/*
 * Lets code that handles an ear mould on the fax order be written once for both ears.
 * laboratoryFields() turns a Side into a row of a constant array, and the row names the Otofax
 * fields of that ear; it holds no order data itself.
 */
#pragma once

#include "data/tables/hearing/otofax.h"
#include "data/tables/orders/side.h"

/// One side of an ear-mould order at the laboratory: what the order window edits, the hearing-aid order takes over
/// and the fax tells the laboratory.
struct LaboratoryFields {
  Field<Otofax, QString> number, tariffPosition, description, system, form, material, colour, vent, horn, surface,
      canalPart, waxGuard, soundDelivery, additions, remark;
  Field<Otofax, Decimal> price;
  Field<Otofax, bool> ordered;
  Field<Otofax, qint64> article, count;
  Field<Otofax, QString> unit, glitter, pattern, receiver;
};

// Rows follow the numbers of Side, Right 0 and Left 1; values follow the struct's declaration
// order. Two swapped text fields would still compile. se_glitter, se_muster and se_hoerer are the
// right ear's; the left ear's end in "l".
inline constexpr LaboratoryFields allLaboratoryFields[] = {
    {Otofax::otoid_r,    Otofax::otopos_r,   Otofax::se_bezr,    Otofax::se_sysr,   Otofax::se_form_r,
     Otofax::se_mat_r,   Otofax::se_farbe_r, Otofax::se_vent_r,  Otofax::se_horn_r, Otofax::se_ober_r,
     Otofax::se_zapf_r,  Otofax::se_cerschr, Otofax::se_schazur, Otofax::se_zus_r,  Otofax::se_bemr,
     Otofax::se_pr_re,   Otofax::se_re,      Otofax::art_nr_r,   Otofax::stk_r,     Otofax::einheit_r,
     Otofax::se_glitter, Otofax::se_muster,  Otofax::se_hoerer},
    {Otofax::otoid_l,    Otofax::otopos_l,   Otofax::se_bezl,    Otofax::se_sysl,   Otofax::se_form_l,
     Otofax::se_mat_l,   Otofax::se_farbe_l, Otofax::se_vent_l,  Otofax::se_horn_l, Otofax::se_ober_l,
     Otofax::se_zapf_l,  Otofax::se_cerschl, Otofax::se_schazul, Otofax::se_zus_l,  Otofax::se_beml,
     Otofax::se_pr_li,   Otofax::se_li,      Otofax::art_nr_l,   Otofax::stk_l,     Otofax::einheit_l,
     Otofax::se_glittel, Otofax::se_mustel,  Otofax::se_hoerel}};

constexpr const LaboratoryFields& laboratoryFields(Side side) { return allLaboratoryFields[int(side)]; }
