/*
 * Defines which fields each kind of copy takes from an earlier order. For spectacles the lists are
 * put together from ticked choices, per pair and side; for contact lenses and hearing aids they
 * are fixed. The lists only name fields and move no values. They may overlap, which is harmless
 * because a repeated field is just copied twice, and uncopiedFields names what has to be taken out
 * again before use.
 */
#include "desktop/shell/rules/order_copies.h"

#include "data/tables/orders/cauftrag.h"
#include "data/tables/orders/hgauftr.h"
#include "data/tables/orders/spectacle_fields.h"

namespace desktop {
namespace {

using enum CopyChoice;

// Names direct members only. The two eyes of a pair are reached through its Dioptres choice,
// because CopyChoices::set calls itself for each member.
std::vector<CopyChoice> comprisedBy(CopyChoice choice) {
  switch (choice) {
    case Pair1: return {Prices1, Frame1, RightLens1, LeftLens1, Dioptres1};
    case Pair2: return {Prices2, Frame2, RightLens2, LeftLens2, Dioptres2};
    case Dioptres1: return {RightDioptres1, LeftDioptres1};
    case Dioptres2: return {RightDioptres2, LeftDioptres2};
    default: return {};
  }
}

// The prism mode belongs to the pair, not to the eye. It is listed with either side so that
// copying a single eye brings it too; with both eyes it appears twice.
FieldList eyeOf(Pair pair, Side side) {
  const EyeFields& eye = eyeFields(pair, side);
  const PrismFields& prism = prismFields(pair, side);
  return FieldList{eye.sphere, eye.cylinder, eye.axis,          eye.addition,
                   eye.pd,     eye.acuity,   eye.fittingHeight, eye.remark} +
         FieldList{prism.horizontal,   prism.vertical,       prism.resulting,           prism.horizontalBase,
                   prism.verticalBase, prism.resultingAngle, pairFields(pair).prismMode};
}

// The frame's selling price is missing here on purpose of the separate price choice: pricesOf
// holds it, so a frame can be copied without it.
FieldList frameOf(Pair pair) {
  const FrameFields& frame = frameFields(pair);
  return {frame.text, frame.supplier, frame.brandLine, frame.model, frame.colour, frame.size, frame.kind};
}

// The net purchase price and the bonus go with the lens, whereas its selling price comes from
// pricesOf.
FieldList lensOf(Pair pair, Side side) {
  const LensFields& lens = lensFields(pair, side);
  return {lens.text, lens.netPurchasePrice, lens.bonus};
}

FieldList pricesOf(Pair pair) {
  return {frameFields(pair).price, lensFields(pair, Side::Right).price, lensFields(pair, Side::Left).price,
          pairFields(pair).lineText};
}

/// What the choice itself stands for, beside the choices that it ticks.
FieldList fieldsOf(CopyChoice choice) {
  // Relies on the numbering of the enumeration: from Frame2, number 14, onwards everything belongs
  // to the second pair, while Pair2 and Prices2, numbers 4 and 5, lie before that and are named
  // singly. LeftLens1, number 10, thus gives the first pair and LeftLens2, number 16, the second.
  // A choice added at the end would count as second pair. Head, Memo and AllPrices do not use the
  // value.
  const Pair pair = choice == Pair2 || choice == Prices2 || choice >= Frame2 ? Pair::Second : Pair::First;
  switch (choice) {
    case Head:
      return {Auftrag::refr_,    Auftrag::vpnrarzt, Auftrag::verkaufer,
              Auftrag::selbst_1, Auftrag::selbst_2, Auftrag::selbst_3};
    case Memo: return {Auftrag::bem, Auftrag::xmem};
    case AllPrices: return allFieldsOf(*tableOf<Aufpreis>());
    case Pair1:
    // Just the field that no member covers. Frame, lenses, prices and dioptres come from the ticks
    // that set adds.
    case Pair2: return {pairFields(pair).kindOfGlasses};
    case Prices1:
    case Prices2: return pricesOf(pair);
    case Frame1:
    case Frame2: return frameOf(pair);
    case RightLens1:
    case RightLens2: return lensOf(pair, Side::Right);
    case LeftLens1:
    case LeftLens2: return lensOf(pair, Side::Left);
    case Dioptres1:
    // Both eyes together have this one value; the values of each eye hang on the choices for right
    // and left.
    case Dioptres2: return {pairFields(pair).binocularAcuity};
    case RightDioptres1:
    case RightDioptres2: return eyeOf(pair, Side::Right);
    case LeftDioptres1:
    case LeftDioptres2: return eyeOf(pair, Side::Left);
  }
  return {};
}

}  // namespace

// The first list is taken by value and extended, so the caller's own list stays unchanged and sums
// can be chained.
FieldList operator+(FieldList first, const FieldList& second) {
  first.insert(first.end(), second.begin(), second.end());
  return first;
}

FieldList allFieldsOf(const TableDef& table) { return table.fields(); }

void CopyChoices::set(CopyChoice choice, bool ticked) {
  // Choices count from 1 and bits from 0, so LeftDioptres2, number 19, uses bit 18.
  ticks_[int(choice) - 1] = ticked;
  if (!ticked) return;
  // Ticking Pair1 sets eight bits: itself, Prices1, Frame1, both lenses, Dioptres1 and, one level
  // deeper, its two eyes. Unticking RightLens1 afterwards clears that bit alone, and Pair1 stays
  // ticked. The recursion ends at choices without members.
  for (const CopyChoice member : comprisedBy(choice)) set(member, true);
}

FieldList CopyChoices::fields() const {
  FieldList all;
  // Walks the choices by number, so count has to match the last enumerator; a choice beyond it
  // would have no bit and never be collected.
  for (int number = 1; number <= count; ++number) {
    if (has(CopyChoice(number))) all = all + fieldsOf(CopyChoice(number));
  }
  return all;
}

FieldList copybrdioptrien(Pair pair) {
  return eyeOf(pair, Side::Right) + eyeOf(pair, Side::Left) + FieldList{pairFields(pair).binocularAcuity};
}

FieldList lensOrderDioptres() {
  using C = Cauftrag;
  return {C::vpnrarzt, C::anpa, C::c1selbst, C::ref_1, C::delta1, C::rs_1,   C::rc_1,  C::ra_1,   C::rv_1,
          C::ls_1,     C::lc_1, C::la_1,     C::lv_1,  C::add1,   C::vbin_1, C::ref_2, C::delta2, C::rs_2,
          C::rc_2,     C::ra_2, C::rv_2,     C::ls_2,  C::lc_2,   C::la_2,   C::lv_2,  C::add2,   C::vbin_2};
}

// The last two fields also stand in lensOrderTexts, so they come with the lenses even when the
// memo is not asked for.
FieldList lensOrderLenses() {
  using C = Cauftrag;
  return {C::re_katnr,   C::re_gruppe, C::re_lie,  C::restk,      C::re_einh,   C::re_bez,  C::re_bas, C::re_bas2,
          C::re_sta,     C::re_cyl,    C::re_ax2,  C::re_add,     C::re_dur,    C::re_farb, C::re_exc, C::re_vis,
          C::pr_betr_re, C::re_h,      C::re_v,    C::li_katnr,   C::li_gruppe, C::li_lie,  C::listk,  C::li_einh,
          C::li_bez,     C::li_bas,    C::li_bas2, C::li_sta,     C::li_cyl,    C::li_ax2,  C::li_add, C::li_dur,
          C::li_farb,    C::li_exc,    C::li_vis,  C::pr_betr_li, C::li_h,      C::li_v,    C::nth_r,  C::nth_l,
          C::priba_r,    C::priba_l,   C::r_cbem,  C::l_cbem,     C::mxfaxr,    C::mxfaxl};
}

FieldList lensOrderTexts() {
  using C = Cauftrag;
  return {C::mfaxr, C::mfaxl, C::mxfaxr, C::mxfaxl};
}

FieldList hearingDevices() {
  using H = Hgauftr;
  return {H::hgr_nr,    H::posnr_r,   H::hg_re,     H::hgr_batt, H::hgr_lfnr, H::hgr_art,  H::hgr_lief,  H::hgr_marke,
          H::hgr_model, H::hgr_bez,   H::hgr_farbe, H::otor_nr,  H::otopos_r, H::oto_re,   H::se_bem_re, H::hgl_nr,
          H::posnr_l,   H::hg_li,     H::hgl_batt,  H::hgl_lfnr, H::hgl_art,  H::hgl_lief, H::hgl_marke, H::hgl_model,
          H::hgl_bez,   H::hgl_farbe, H::otol_nr,   H::otopos_l, H::oto_li,   H::se_bem_li};
}

// Kept apart from the devices so that the caller can add the prices only when they are wanted.
FieldList hearingDevicePrices() {
  using H = Hgauftr;
  return {H::pr_hg01, H::pr_sere, H::pr_hg02, H::pr_seli};
}

FieldList hearingHeadAndCharges() {
  using H = Hgauftr;
  return {H::vpnrarzt, H::arzt,    H::initials, H::selbst1, H::vorbezug, H::verdatum, H::sys1bez,
          H::sys2bez,  H::refkurz, H::arbkurz,  H::hankurz, H::sonkurz,  H::refbez,   H::arbbez,
          H::hanbez,   H::sonbez,  H::arbeit,   H::refrak,  H::handel,   H::sonsti};
}

// Needed above all where whole tables are copied. If lf_nr stayed in the list, the source's number
// would overwrite that of a companion record just before its update. With reklamatio left out, the
// order type set from the request survives the copy.
FieldList uncopiedFields() {
  using A = Auftrag;
  return {A::lf_nr,          A::kd_nr,         A::filiale,       A::name,           A::guid,         A::datum,
          A::zeit,           A::transstat,     A::zugriffdat,    A::zugrifftim,     A::reklamatio,   A::notowner,
          A::akbis1,         A::akbis2,        A::datumrech,     A::zahlcode,       A::zahlart,      A::zszahlart,
          A::mahnstufe,      A::manuell,       A::abgabe,        A::werkstatt,      A::werkcode,     A::werkst2,
          A::werk2code,      Aufpreis::anzhlg, Aufpreis::anzbez, Aufpreis::anzkurz, Aufpreis::summe, Cauftrag::charger,
          Cauftrag::chargel, Cauftrag::expr,   Cauftrag::expl};
}

}  // namespace desktop
