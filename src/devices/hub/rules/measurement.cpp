/*
 * Ties a pair and an eye to the members of `Measurement` that hold their values, through tables of
 * member pointers, so that other code can loop over pairs and sides instead of spelling out names
 * such as `nr22_pris`. Clearing an eye, copying pair 1 to pair 2 and listing an eye's values go
 * through the same tables. `resetdata` builds on `clearFirstCorrection` and then resets the entry,
 * topography and picture values itself.
 */
#include "devices/hub/rules/measurement.h"

#include <QDateTime>

namespace devices {
namespace {

using M = Measurement;

// The rows stand in the order first pair right, first pair left, second pair right, second pair
// left, on which the index in `eyeMembers` relies. Within a row the order is that of the fields of
// `EyeMembers`; two swapped `Decimal` members would still compile and mix up values unnoticed. The
// digit misleads: `nr2_pris` is the second prism of the first pair, `nr22_pris` the first prism of
// the second.
constexpr EyeMembers allEyeMembers[] = {
    {&M::nr_sph, &M::nr_cyl, &M::nr_ax, &M::nr_add, &M::nr_visus, &M::nr_anm, &M::nr_pd, &M::nr_pris, &M::nr_bas,
     &M::nr2_pris, &M::nr2_bas, &M::nres_rpris, &M::nres_rax},
    {&M::nl_sph, &M::nl_cyl, &M::nl_ax, &M::nl_add, &M::nl_visus, &M::nl_anm, &M::nl_pd, &M::nl_pris, &M::nl_bas,
     &M::nl2_pris, &M::nl2_bas, &M::nres_lpris, &M::nres_lax},
    {&M::nr2_sph, &M::nr2_cyl, &M::nr2_ax, &M::nr2_add, &M::nr2_visus, &M::nr2_anm, &M::nr2_pd, &M::nr22_pris,
     &M::nr22_bas, &M::nr222_pris, &M::nr222_bas, &M::nres2_rpris, &M::nres2_rax},
    {&M::nl2_sph, &M::nl2_cyl, &M::nl2_ax, &M::nl2_add, &M::nl2_visus, &M::nl2_anm, &M::nl2_pd, &M::nl22_pris,
     &M::nl22_bas, &M::nl222_pris, &M::nl222_bas, &M::nres2_lpris, &M::nres2_lax}};

constexpr PairMembers allPairMembers[] = {{&M::cprisdez, &M::cfer_naeh, &M::nvisbin},
                                          {&M::cpris2dez, &M::cfer_naeh2, &M::nvisbin2}};

void clearEye(Measurement& values, const EyeMembers& eye) {
  for (Decimal M::*number : {eye.sphere, eye.cylinder, eye.axis, eye.addition, eye.acuity, eye.pd, eye.prism,
                             eye.prism2, eye.resulting, eye.resultingAxis})
    values.*number = 0;
  for (QString M::*text : {eye.remark, eye.base, eye.base2}) (values.*text).clear();
}

}  // namespace

// Counts pairs from 1 and sides from 0: second pair, left eye gives (2 - 1) * 2 + 1 = 3, the last
// row.
const EyeMembers& eyeMembers(Pair pair, Side side) { return allEyeMembers[(int(pair) - 1) * 2 + int(side)]; }

const PairMembers& pairMembers(Pair pair) { return allPairMembers[int(pair) - 1]; }

std::vector<EyeValue> eyeValues(Pair pair, Side side) {
  const EyeMembers& eye = eyeMembers(pair, side);
  return {{"sph", "Sphäre", eye.sphere},
          {"cyl", "Zylinder", eye.cylinder},
          {"ax", "Achse", eye.axis},
          {"add", "Addition", eye.addition},
          {"visus", "Visus", eye.acuity},
          {"pd", "PD", eye.pd},
          {"pris", "Prisma", eye.prism},
          {"bas", "Basis", eye.base},
          {"2pris", "Prisma 2", eye.prism2},
          {"2bas", "Basis 2", eye.base2},
          {"respris", "res. Prisma", eye.resulting},
          {"resax", "Basislage", eye.resultingAxis},
          {"anm", "Bemerkung", eye.remark}};
}

// The transfers pick by position, 0 to 3, so the order within each list has to stay.
std::array<QString Measurement::*, 4> lensDioptres(Side side) {
  if (side == Side::Right) return {&M::nlr_clsph, &M::nlr_clcyl, &M::nlr_clax, &M::nlr_cladd};
  return {&M::nll_clsph, &M::nll_clcyl, &M::nll_clax, &M::nll_cladd};
}

void Measurement::clearFirstCorrection() {
  for (const Side side : bothSides) clearEye(*this, eyeMembers(Pair::First, side));
  cprisdez.clear();
  cpris2dez.clear();
  nvisbin = nvisbin2 = 0;
  nr_hor = nr_ver = nr_ach = nl_hor = nl_ver = nl_ach = 0;
  keratomess = false;
}

// The values that belong to the pair as a whole, such as `cprisdez` and `nvisbin`, are not copied.
void Measurement::copyFirstPairToSecond() {
  for (const Side side : bothSides) {
    const EyeMembers& from = eyeMembers(Pair::First, side);
    const EyeMembers& to = eyeMembers(Pair::Second, side);
    const auto copy = [this](auto source, auto target) { this->*target = this->*source; };
    copy(from.sphere, to.sphere), copy(from.cylinder, to.cylinder), copy(from.axis, to.axis);
    copy(from.addition, to.addition), copy(from.acuity, to.acuity), copy(from.remark, to.remark);
    copy(from.pd, to.pd), copy(from.prism, to.prism), copy(from.base, to.base), copy(from.prism2, to.prism2);
    copy(from.base2, to.base2), copy(from.resulting, to.resulting), copy(from.resultingAxis, to.resultingAxis);
  }
}

void Measurement::resetdata(const QDateTime& now, int measuringAngle) {
  // `clearFirstCorrection` switches the flag off, but here it counts as the caller's setting, so
  // it is carried over the call.
  const bool hadKeratometry = keratomess;
  clearFirstCorrection();
  keratomess = hadKeratometry;
  // `clearFirstCorrection` leaves these two axes alone, so they are zeroed here.
  nr_ach2 = nl_ach2 = 0;
  datum = now.date();
  uhrzeit = now.time().toString("HH:mm:ss");
  for (QString* text : {&refart, &refmit, &einheit, &refraktion, &fer_naeh, &r_text, &l_text, &refbem, &lrefbem,
                        &r_druck, &l_druck, &re_img, &li_img})
    text->clear();
  pmus = "-";
  hsa_bvd = "0.00";
  for (Decimal* number :
       {&r_hh,  &l_hh,  &r_pu,   &l_pu,   &r_pd,       &l_pd,       &re_h,       &li_h,      &re_ax, &li_ax,
        &re_v,  &li_v,  &re_vax, &li_vax, &re_t,       &re_n,       &re_s,       &re_i,      &li_t,  &li_n,
        &li_s,  &li_i,  &re_xh,  &re_xv,  &li_xh,      &li_xv,      &re_xt,      &re_xn,     &re_xs, &re_xi,
        &li_xt, &li_xn, &li_xs,  &li_xi,  &re_ges_exc, &li_ges_exc, &re_pachavg, &li_pachavg})
    *number = 0;
  re_mw = li_mw = measuringAngle;
  rebitmapdata.clear();
  libitmapdata.clear();
  addtopodata = false;
}

}  // namespace devices
