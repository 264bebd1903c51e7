#include "devices/hub/rules/transfers.h"

#include "core/numbers.h"
#include "data/tables/orders/contact_lens_fields.h"
#include "data/tables/orders/spectacle_fields.h"

namespace devices {
namespace {

qint64 wholeDegrees(Decimal axis) { return axis.truncated().toInt(); }

void writeSpectaclePair(const Measurement& values, Pair pair, Eyes eyes, const Cursor<Auftrag>& order) {
  for (const Side side : bothSides) {
    if (!includes(eyes, side)) continue;
    const EyeMembers& from = eyeMembers(pair, side);
    const EyeFields& eye = eyeFields(pair, side);
    const PrismFields& prism = prismFields(pair, side);
    order.assign({eye.sphere.to(values.*from.sphere), eye.cylinder.to(values.*from.cylinder),
                  eye.axis.to(wholeDegrees(values.*from.axis)), eye.addition.to(values.*from.addition),
                  eye.acuity.to(values.*from.acuity), eye.remark.to(values.*from.remark),
                  prism.horizontal.to(values.*from.prism), prism.horizontalBase.to(values.*from.base),
                  prism.vertical.to(values.*from.prism2), prism.verticalBase.to(values.*from.base2),
                  prism.resulting.to(values.*from.resulting),
                  prism.resultingAngle.to(wholeDegrees(values.*from.resultingAxis))});
  }
  const PairFields& both = pairFields(pair);
  const PairMembers& held = pairMembers(pair);
  // Device reads carry one binocular acuity; an earlier order carries its second one.
  const Decimal binocular = values.zweibr ? values.*held.binocularAcuity : values.nvisbin;
  order.assign({both.prismMode.to(values.*held.prismMode), both.kindOfGlasses.to(values.*held.kindOfGlasses),
                both.binocularAcuity.to(binocular)});
}

void writeKeratometry(const Measurement& values, Side side, const Cursor<Cauftrag>& order) {
  if (!values.keratomess) return;
  const KeratometryFields& cornea = keratometryFields(side);
  const bool right = side == Side::Right;
  order.assign({cornea.horizontal.to(right ? values.nr_hor : values.nl_hor),
                cornea.vertical.to(right ? values.nr_ver : values.nl_ver),
                cornea.horizontalAxis.to(wholeDegrees(right ? values.nr_ach : values.nl_ach)),
                cornea.verticalAxis.to(wholeDegrees(right ? values.nr_ach2 : values.nl_ach2))});
}

void writeLensRefraction(const Measurement& values, Pair pair, Eyes eyes, const Cursor<Cauftrag>& order) {
  const RefractionFields& both = refractionFields(pair);
  const Decimal binocular = values.zweibr ? values.*pairMembers(pair).binocularAcuity : values.nvisbin;
  for (const Side side : bothSides) {
    if (!includes(eyes, side)) continue;
    const EyeMembers& from = eyeMembers(pair, side);
    const RefractionEyeFields& eye = refractionEyeFields(pair, side);
    order.assign({eye.sphere.to(values.*from.sphere), eye.cylinder.to(values.*from.cylinder),
                  eye.axis.to(wholeDegrees(values.*from.axis)), eye.acuity.to(values.*from.acuity),
                  both.binocularAcuity.to(binocular)});
    if (side == Side::Right) order.set(both.addition, values.*from.addition);
    writeKeratometry(values, side, order);
  }
}

void writeLensDioptres(const Measurement& values, const Cursor<Cauftrag>& order) {
  for (const Side side : bothSides) {
    const ContactLensFields& lens = contactLensFields(side);
    const auto dioptres = lensDioptres(side);
    order.assign({lens.power.to(values.*dioptres[0]), lens.cylinder.to(values.*dioptres[1]),
                  lens.axis.to(values.*dioptres[2]), lens.addition.to(values.*dioptres[3])});
    writeKeratometry(values, side, order);
  }
}

QString vertexDistance(Decimal perEye, const QString& common) {
  return perEye.isZero() ? common : perEye.rounded(2).toString(2).rightJustified(5);
}

}  // namespace

bool includes(Eyes eyes, Side side) {
  return eyes == Eyes::Both || (side == Side::Right ? eyes == Eyes::Right : eyes == Eyes::Left);
}

bool PreviewCode::names(Pair pair) const {
  if (pair == Pair::First) return (code >= 1 && code <= 3) || (code >= 311 && code <= 333);
  return code == 10 || code == 20 || code == 30 || (code >= 311 && code <= 333);
}

bool PreviewCode::namesLensDioptres() const { return code >= 611 && code <= 633; }

PreviewCode previewCode(bool first, int firstVariant, bool second, int secondVariant) {
  if (first && second) return {300 + firstVariant * 10 + secondVariant};
  if (first) return {firstVariant};
  if (second) return {secondVariant * 10};
  return {PreviewCode::cancelled};
}

PreviewCode lensDioptresCode(int variant) { return {610 + variant * 10 + variant}; }

void applyVariant(Measurement& values, Pair pair, Variant variant) {
  if (variant == Variant::Measured) return;
  for (const Side side : bothSides) {
    const EyeMembers& eye = eyeMembers(pair, side);
    if (variant == Variant::Near) values.*eye.sphere += values.*eye.addition;
    values.*eye.addition = 0;
  }
}

void impinauftrag(const Measurement& values, PreviewCode code, Eyes eyes, const Cursor<Auftrag>& order) {
  for (const Pair pair : bothPairs)
    if (code.names(pair)) writeSpectaclePair(values, pair, eyes, order);
}

void impincauftrag(const Measurement& values, PreviewCode code, Eyes eyes, const Cursor<Cauftrag>& order) {
  for (const Pair pair : bothPairs)
    if (code.names(pair)) writeLensRefraction(values, pair, eyes, order);
  if (code.namesLensDioptres()) writeLensDioptres(values, order);
}

void zweieintrag(const Measurement& values, const Cursor<Auftrag>& order) {
  for (const Pair pair : bothPairs) {
    for (const Side side : bothSides) {
      const EyeMembers& from = eyeMembers(pair, side);
      const EyeFields& eye = eyeFields(pair, side);
      order.assign({eye.sphere.to(values.*from.sphere), eye.cylinder.to(values.*from.cylinder),
                    eye.axis.to((values.*from.axis).rounded(0).toInt()), eye.addition.to(values.*from.addition),
                    eye.remark.to(values.*from.remark)});
    }
    order.set(pairFields(pair).kindOfGlasses, values.*pairMembers(pair).kindOfGlasses);
  }
}

void impinprtrefday(const Measurement& values, const Cursor<Prtrefday>& entry) {
  using E = Prtrefday;
  const Measurement& v = values;
  entry.assign({E::wann.to(v.datum), E::zeit.to(v.uhrzeit), E::refart.to(v.refart), E::refmit.to(v.refmit),
                E::einheit.to(v.einheit), E::pmus.to(v.pmus), E::refraktion.to(v.refraktion),
                E::fer_naeh.to(v.fer_naeh), E::r_text.to(v.r_text), E::l_text.to(v.l_text)});
  entry.assign({E::r_sph.to(v.nr_sph), E::l_sph.to(v.nl_sph), E::r_cyl.to(v.nr_cyl), E::l_cyl.to(v.nl_cyl),
                E::r_ax.to(wholeDegrees(v.nr_ax)), E::l_ax.to(wholeDegrees(v.nl_ax)), E::r_add.to(v.nr_add),
                E::l_add.to(v.nl_add), E::r_uvisus.to(v.nr_uvisus), E::l_uvisus.to(v.nl_uvisus),
                E::r_visus.to(v.nr_visus), E::l_visus.to(v.nl_visus), E::r_anm.to(v.nr_anm), E::l_anm.to(v.nl_anm)});
  entry.assign({E::r_pris.to(v.nr_pris), E::r_bas.to(v.nr_bas), E::l_pris.to(v.nl_pris), E::l_bas.to(v.nl_bas),
                E::r2_pris.to(v.nr2_pris), E::r2_bas.to(v.nr2_bas), E::l2_pris.to(v.nl2_pris), E::l2_bas.to(v.nl2_bas),
                E::res_rpris.to(v.nres_rpris), E::res_rax.to(wholeDegrees(v.nres_rax)), E::res_lpris.to(v.nres_lpris),
                E::res_lax.to(wholeDegrees(v.nres_lax))});
  entry.assign({E::r_druck.to(v.r_druck), E::l_druck.to(v.l_druck), E::refbem.to(v.refbem), E::lrefbem.to(v.lrefbem),
                E::r_hh.to(v.r_hh), E::l_hh.to(v.l_hh), E::r_pu.to(v.r_pu), E::l_pu.to(v.l_pu), E::r_pd.to(v.r_pd),
                E::l_pd.to(v.l_pd), E::r_hsa.to(vertexDistance(v.r_hsa, v.hsa_bvd)),
                E::l_hsa.to(vertexDistance(v.l_hsa, v.hsa_bvd))});
}

void takePressures(const Measurement& values, const Cursor<Prtrefday>& entry) {
  using E = Prtrefday;
  entry.assign({E::r_druck.to(values.r_druck), E::l_druck.to(values.l_druck), E::r_text.to(values.r_text),
                E::l_text.to(values.l_text)});
}

bool presentorder(const Session& session, OrderRef source, const QString& defaultKind, Measurement& values) {
  values.keratomess = false;
  if (source.kind == OrderKind::Spectacles) {
    const auto order = session.find<Auftrag>(Auftrag::lf_nr == source.lf_nr);
    if (!order) return false;
    for (const Pair pair : bothPairs) {
      for (const Side side : bothSides) {
        const EyeMembers& to = eyeMembers(pair, side);
        const EyeFields& eye = eyeFields(pair, side);
        const PrismFields& prism = prismFields(pair, side);
        values.*to.sphere = (*order)[eye.sphere], values.*to.cylinder = (*order)[eye.cylinder];
        values.*to.axis = (*order)[eye.axis], values.*to.addition = (*order)[eye.addition];
        values.*to.acuity = (*order)[eye.acuity], values.*to.remark = (*order)[eye.remark];
        values.*to.pd = (*order)[eye.pd], values.*to.prism = (*order)[prism.horizontal];
        values.*to.base = (*order)[prism.horizontalBase], values.*to.prism2 = (*order)[prism.vertical];
        values.*to.base2 = (*order)[prism.verticalBase], values.*to.resulting = (*order)[prism.resulting];
        values.*to.resultingAxis = (*order)[prism.resultingAngle];
      }
      const PairMembers& to = pairMembers(pair);
      const PairFields& both = pairFields(pair);
      values.*to.kindOfGlasses = (*order)[both.kindOfGlasses], values.*to.prismMode = (*order)[both.prismMode];
      values.*to.binocularAcuity = (*order)[both.binocularAcuity];
    }
    return true;
  }
  if (source.kind != OrderKind::ContactLenses) return false;
  const auto order = session.find<Cauftrag>(Cauftrag::lf_nr == source.lf_nr);
  if (!order) return false;
  values.nr_hor = values.nr_ver = values.nr_ach = values.nl_hor = values.nl_ver = values.nl_ach = 0;
  for (const Pair pair : bothPairs) {
    const RefractionFields& both = refractionFields(pair);
    for (const Side side : bothSides) {
      const EyeMembers& to = eyeMembers(pair, side);
      const RefractionEyeFields& eye = refractionEyeFields(pair, side);
      values.*to.sphere = (*order)[eye.sphere], values.*to.cylinder = (*order)[eye.cylinder];
      values.*to.axis = (*order)[eye.axis], values.*to.acuity = (*order)[eye.acuity];
      values.*to.addition = (*order)[both.addition];
      for (Decimal Measurement::*number : {to.pd, to.prism, to.prism2, to.resulting, to.resultingAxis})
        values.*number = 0;
      for (QString Measurement::*text : {to.remark, to.base, to.base2}) (values.*text).clear();
    }
    const PairMembers& to = pairMembers(pair);
    values.*to.binocularAcuity = (*order)[both.binocularAcuity];
    (values.*to.prismMode).clear();
    values.*to.kindOfGlasses = defaultKind;
  }
  for (const Side side : bothSides) {
    const ContactLensFields& lens = contactLensFields(side);
    const auto dioptres = lensDioptres(side);
    values.*dioptres[0] = (*order)[lens.power], values.*dioptres[1] = (*order)[lens.cylinder];
    values.*dioptres[2] = (*order)[lens.axis], values.*dioptres[3] = (*order)[lens.addition];
  }
  return true;
}

bool refprotokol(const Session& session, const QString& refday_nr, Measurement& values) {
  using E = Prtrefday;
  if (refday_nr.isEmpty()) return false;
  const auto entry = session.find<E>(E::refday_nr == refday_nr);
  if (!entry) return false;
  for (const Side side : bothSides) {
    const bool right = side == Side::Right;
    const EyeMembers& to = eyeMembers(Pair::First, side);
    values.*to.sphere = (*entry)[right ? E::r_sph : E::l_sph];
    values.*to.cylinder = (*entry)[right ? E::r_cyl : E::l_cyl];
    values.*to.axis = (*entry)[right ? E::r_ax : E::l_ax];
    values.*to.addition = (*entry)[right ? E::r_add : E::l_add];
    values.*to.acuity = (*entry)[right ? E::r_visus : E::l_visus];
    values.*to.remark = (*entry)[right ? E::r_anm : E::l_anm];
    values.*to.pd = (*entry)[right ? E::r_pd : E::l_pd];
    values.*to.prism = (*entry)[right ? E::r_pris : E::l_pris];
    values.*to.base = (*entry)[right ? E::r_bas : E::l_bas];
    values.*to.prism2 = (*entry)[right ? E::r2_pris : E::l2_pris];
    values.*to.base2 = (*entry)[right ? E::r2_bas : E::l2_bas];
    values.*to.resulting = (*entry)[right ? E::res_rpris : E::res_lpris];
    values.*to.resultingAxis = (*entry)[right ? E::res_rax : E::res_lax];
  }
  values.nvisbin = leadingNumber((*entry)[E::visbin]);
  values.cfer_naeh = values.cfer_naeh2 = (*entry)[E::fer_naeh];
  values.nprisdez = (*entry)[E::prisdez];
  if ((*entry)[E::prisdez] > 0) values.cprisdez = (*entry)[E::prisdez] == 1 ? "Prisma" : "Dez.";
  return true;
}

}  // namespace devices
