#pragma once

#include <QDateTime>
#include <QString>
#include <variant>
#include <vector>

#include "core/decimal.h"
#include "data/tables/orders/side.h"

namespace devices {

/// One set of values that a device, an earlier order or an earlier refraction has measured of a customer's eyes, on its
/// way into an order or a refraction entry. Every reader fills it and every transfer reads it. The names are those
/// of the shop's device files: `nr_` and `r_` are the right eye, `nl_` and `l_` the left one; the first correction
/// has no digit, the second one a 2 (`nr2_sph`), so that its prisms read `nr22_pris` and `nr222_pris`.
struct Measurement {
  // The first correction.
  Decimal nr_sph, nl_sph, nr_cyl, nl_cyl, nr_ax, nl_ax, nr_add, nl_add, nr_visus, nl_visus;
  QString nr_anm, nl_anm;
  Decimal nr_pd, nl_pd, nr_pris, nl_pris;
  QString nr_bas, nl_bas;
  Decimal nr2_pris, nl2_pris;
  QString nr2_bas, nl2_bas;
  Decimal nres_rpris, nres_lpris, nres_rax, nres_lax;
  /// "Prisma" or "Dez."; as the protocol codes it: 0 none, 1 prism, else decentration.
  QString cprisdez;
  Decimal nprisdez;
  Decimal nvisbin;
  QString cfer_naeh;

  // The second correction.
  Decimal nr2_sph, nl2_sph, nr2_cyl, nl2_cyl, nr2_ax, nl2_ax, nr2_add, nl2_add, nr2_visus, nl2_visus;
  QString nr2_anm, nl2_anm;
  Decimal nr2_pd, nl2_pd, nr22_pris, nl22_pris;
  QString nr22_bas, nl22_bas;
  Decimal nr222_pris, nl222_pris;
  QString nr222_bas, nl222_bas;
  Decimal nres2_rpris, nres2_lpris, nres2_rax, nres2_lax;
  QString cpris2dez;
  Decimal nvisbin2;
  QString cfer_naeh2;

  // Keratometry of an autorefractor; written into a contact-lens order only when `keratomess` is set.
  Decimal nr_hor, nl_hor, nr_ver, nl_ver, nr_ach, nl_ach, nr_ach2, nl_ach2;
  bool keratomess = false;

  // The dioptres of a contact-lens order, as it holds them.
  QString nlr_clsph, nlr_clcyl, nlr_clax, nlr_cladd, nll_clsph, nll_clcyl, nll_clax, nll_cladd;

  // Lens data of the i.Com link.
  Decimal nr_eh, nl_eh, nr_pris2, nl_pris2;
  QString nr_bas2, nl_bas2;
  Decimal nr_respris, nl_respris, nr_res_ax, nl_res_ax, nr_priscount, nl_priscount;

  // A measuring system's centring and frame values.
  QString salename, umsjob, pmsjob, picturepfad, fram, digit;
  Decimal addr, addl, prvmr, prvml, prvar, prval, ipdr, ipdl, npdr, npdl, ochtr, ochtl, hboxr, hboxl, vboxr, vboxl;
  QString azg_dbl, ink_panto, sbw_ztilt, nvinc, he, st;
  QDate gebdat;
  Decimal farobjectdistance, headcape, boxwidth, boxheight, distancebetweenlenses, pantoscopicangle, framebowangle;
  QString fmaterial;
  Decimal r_height, l_height, r_progress, l_progress;

  // What a refraction entry takes besides the corrections.
  QDate datum;
  /// "14:05:09".
  QString uhrzeit;
  QString refart, refmit, einheit, refraktion, fer_naeh;
  /// The cylinder notation, "-" or "+".
  QString pmus = "-";
  /// The vertex distance of both eyes, where `r_hsa` or `l_hsa` is 0.
  QString hsa_bvd = "0.00";
  Decimal r_hsa, l_hsa;
  QString r_text, l_text, refbem, lrefbem, r_druck, l_druck;
  Decimal r_hh, l_hh, r_pu, l_pu, r_pd, l_pd;
  Decimal nr_uvisus, nl_uvisus, r_blda, l_blda;
  Decimal nr_sph_subj, nr_cyl_subj, nr_ax_subj, nl_sph_subj, nl_cyl_subj, nl_ax_subj;
  Decimal nr_wd, nl_wd, nr_vis, nl_vis, nb_vis;

  // Topography and keratometry of keratometers and topographers.
  Decimal re_h, li_h, re_ax, li_ax, re_v, li_v, re_vax, li_vax;
  Decimal re_mw = 30, li_mw;
  Decimal re_t, re_n, re_s, re_i, li_t, li_n, li_s, li_i;
  Decimal re_xh, re_xv, li_xh, li_xv, re_xt, re_xn, re_xs, re_xi, li_xt, li_xn, li_xs, li_xi;
  Decimal re_ges_exc, li_ges_exc, re_pachavg, li_pachavg;
  QString re_img, li_img;
  QByteArray rebitmapdata, libitmapdata;
  bool addtopodata = false;

  /// The device whose values these are; the preview is wider for some.
  QString messgeraet = "nodata";
  /// The device file last read.
  QString xmlfilename;
  /// The values come from an earlier order with its two corrections.
  bool zweibr = false;

  /// Gives the measured values their starting values, as before every read. The second correction, the lens data,
  /// the centring values and what a caller set are left alone.
  void resetdata(const QDateTime& now, int measuringAngle);
  /// What every lensmeter and autorefractor read starts with: the first correction, both prism notations, both
  /// binocular acuities and the keratometry are zero or empty.
  void clearFirstCorrection();
  /// Pair 2 becomes what pair 1 holds, eye by eye.
  void copyFirstPairToSecond();
};

/// A value of one eye in one pair, by the member that holds it.
using EyeMember = std::variant<Decimal Measurement::*, QString Measurement::*>;

/// What the preview shows and the transfers carry of one eye in one pair.
struct EyeMembers {
  Decimal Measurement::*sphere;
  Decimal Measurement::*cylinder;
  Decimal Measurement::*axis;
  Decimal Measurement::*addition;
  Decimal Measurement::*acuity;
  QString Measurement::*remark;
  Decimal Measurement::*pd;
  Decimal Measurement::*prism;
  QString Measurement::*base;
  Decimal Measurement::*prism2;
  QString Measurement::*base2;
  Decimal Measurement::*resulting;
  Decimal Measurement::*resultingAxis;
};

const EyeMembers& eyeMembers(Pair pair, Side side);

/// The thirteen values of an eye in the order in which opticians write them, each with the short name that the
/// preview's boxes carry ("sph", "cyl", "ax" ...).
struct EyeValue {
  QString name;
  QString caption;
  EyeMember member;
};
std::vector<EyeValue> eyeValues(Pair pair, Side side);

/// The contact-lens dioptres of one eye: sphere, cylinder, axis and addition.
std::array<QString Measurement::*, 4> lensDioptres(Side side);

/// Pair-wide values.
struct PairMembers {
  QString Measurement::*prismMode;
  QString Measurement::*kindOfGlasses;
  Decimal Measurement::*binocularAcuity;
};
const PairMembers& pairMembers(Pair pair);

}  // namespace devices
