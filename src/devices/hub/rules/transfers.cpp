/*
 * Carries values between `Measurement` and the stored records, in both directions. Outward, a
 * preview code tells `impinauftrag` and `impincauftrag` which pairs to write into an order, while
 * `impinprtrefday` and `storeDeviceEntry` fill a refraction entry from the first pair. Inward,
 * `presentorder` and `refprotokol` load an earlier order or entry into the same values, and
 * `takeExaminer` adds two of an order's fields.
 */
#include "devices/hub/rules/transfers.h"

#include "core/numbers.h"
#include "data/tables/customers/stamm.h"
#include "data/tables/orders/contact_lens_fields.h"
#include "data/tables/orders/spectacle_fields.h"
#include "optics/refraction/rules/entry_fields.h"
#include "optics/refraction/rules/prism_records.h"
#include "optics/refraction/rules/refraction_records.h"

namespace devices {
namespace {

// Cuts instead of rounding: 179.6 becomes 179.
qint64 wholeDegrees(Decimal axis) { return axis.truncated().toInt(); }

// An eye that `eyes` leaves out keeps what the order holds, but the pair-wide fields at the end
// are written whichever eye was chosen. The measured `pd` is not transferred.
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

// Without the flag the order's own corneal values stay as they are. `writeLensRefraction` comes
// here once for each pair it writes, which repeats the same values and changes nothing.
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
    // The order has one addition per pair, not one per eye. The right eye's is taken, so a
    // transfer of the left eye alone leaves the field as it was.
    if (side == Side::Right) order.set(both.addition, values.*from.addition);
    writeKeratometry(values, side, order);
  }
}

// Writes both eyes, since `impincauftrag` passes no choice of eyes on. The values are texts, so
// the axes are not cut to whole degrees here.
void writeLensDioptres(const Measurement& values, const Cursor<Cauftrag>& order) {
  for (const Side side : bothSides) {
    const ContactLensFields& lens = contactLensFields(side);
    const auto dioptres = lensDioptres(side);
    order.assign({lens.power.to(values.*dioptres[0]), lens.cylinder.to(values.*dioptres[1]),
                  lens.axis.to(values.*dioptres[2]), lens.addition.to(values.*dioptres[3])});
    writeKeratometry(values, side, order);
  }
}

/// A device that measured none leaves its "0.00": that is no distance, and the entry stays empty.
QString vertexDistance(Decimal perEye, const QString& common) {
  // The eye's own distance wins: 12.5 becomes "12.50", and 9 is padded to " 9.00" to keep the
  // width of five.
  if (!perEye.isZero()) return perEye.rounded(2).toString(2).rightJustified(5);
  return leadingNumber(common).isZero() ? QString() : common.trimmed();
}

}  // namespace

bool includes(Eyes eyes, Side side) {
  return eyes == Eyes::Both || (side == Side::Right ? eyes == Eyes::Right : eyes == Eyes::Left);
}

// The size of the code tells the choice: 1 to 3 is the first pair alone, 10, 20 or 30 the second
// alone, and 311 to 333 both, so 323 answers true for either pair.
bool PreviewCode::names(Pair pair) const {
  if (pair == Pair::First) return (code >= 1 && code <= 3) || (code >= 311 && code <= 333);
  return code == 10 || code == 20 || code == 30 || (code >= 311 && code <= 333);
}

bool PreviewCode::namesLensDioptres() const { return code >= 611 && code <= 633; }

// With both pairs the first variant goes into the tens and the second into the units: 2 and 3 give
// 300 + 20 + 3 = 323. With one pair, variant 2 gives 2 for the first and 20 for the second.
// Variants have to lie within 1 to 3, because `names` tests for these ranges.
PreviewCode previewCode(bool first, int firstVariant, bool second, int secondVariant) {
  if (first && second) return {300 + firstVariant * 10 + secondVariant};
  if (first) return {firstVariant};
  if (second) return {secondVariant * 10};
  return {PreviewCode::cancelled};
}

PreviewCode lensDioptresCode(int variant) { return {610 + variant * 10 + variant}; }

// Changes the values in place. For the near variant the addition goes into the sphere: sphere
// -2.00 with addition 2.50 becomes 0.50 with addition 0. Another variant, `Measured` excepted,
// just drops the addition.
void applyVariant(Measurement& values, Pair pair, Variant variant) {
  if (variant == Variant::Measured) return;
  for (const Side side : bothSides) {
    const EyeMembers& eye = eyeMembers(pair, side);
    // Has to come before the addition is zeroed; a repeated call then adds 0 and changes nothing.
    if (variant == Variant::Near) values.*eye.sphere += values.*eye.addition;
    values.*eye.addition = 0;
  }
}

void impinauftrag(const Measurement& values, PreviewCode code, Eyes eyes, const Cursor<Auftrag>& order) {
  for (const Pair pair : bothPairs)
    if (code.names(pair)) writeSpectaclePair(values, pair, eyes, order);
}

// The ranges for pairs and for lens dioptres do not overlap, so one call never writes both.
void impincauftrag(const Measurement& values, PreviewCode code, Eyes eyes, const Cursor<Cauftrag>& order) {
  for (const Pair pair : bothPairs)
    if (code.names(pair)) writeLensRefraction(values, pair, eyes, order);
  if (code.namesLensDioptres()) writeLensDioptres(values, order);
}

// Fills the entry that the cursor stands on from the first correction; the second is not stored,
// nor is the binocular acuity. The entry's `pd` comes from `r_pd` and `l_pd`, not from `nr_pd` and
// `nl_pd`.
void impinprtrefday(const Measurement& values, const Cursor<Prtrefday>& entry) {
  using E = Prtrefday;
  const Measurement& v = values;
  entry.assign({E::wann.to(v.datum), E::zeit.to(v.uhrzeit), E::refart.to(v.refart), E::refmit.to(v.refmit),
                E::einheit.to(v.einheit), E::pmus.to(v.pmus), E::refraktion.to(v.refraktion),
                E::fer_naeh.to(v.fer_naeh), E::r_text.to(v.r_text), E::l_text.to(v.l_text), E::r_druck.to(v.r_druck),
                E::l_druck.to(v.l_druck)});
  for (const Side side : bothSides) {
    const bool right = side == Side::Right;
    const EyeMembers& from = eyeMembers(Pair::First, side);
    const optics::EntryEye& eye = optics::entryEye(side);
    const optics::PrismColumns prism = optics::entryPrismColumns(side);
    // The entry keeps the axis as measured, to the nearest degree, where an order cuts it.
    entry.assign({eye.sphere.to(v.*from.sphere), eye.cylinder.to(v.*from.cylinder),
                  eye.axis.to((v.*from.axis).rounded(0).toInt()), eye.addition.to(v.*from.addition),
                  eye.acuity.to(v.*from.acuity), eye.remark.to(v.*from.remark),
                  eye.uncorrectedAcuity.to(right ? v.nr_uvisus : v.nl_uvisus),
                  eye.memo.to(right ? v.refbem : v.lrefbem), eye.cornea.to(right ? v.r_hh : v.l_hh),
                  eye.pupil.to(right ? v.r_pu : v.l_pu), eye.pd.to(right ? v.r_pd : v.l_pd),
                  eye.vertexDistance.to(vertexDistance(right ? v.r_hsa : v.l_hsa, v.hsa_bvd)),
                  prism.horizontal.to(v.*from.prism), prism.horizontalBase.to(v.*from.base),
                  prism.vertical.to(v.*from.prism2), prism.verticalBase.to(v.*from.base2),
                  prism.resulting.to(v.*from.resulting), prism.angle.to(wholeDegrees(v.*from.resultingAxis))});
  }
}

// Writes four columns and nothing else, so the entry's refraction, date and time stay, as a read
// with `pressuresOnly` needs.
void takePressures(const Measurement& values, const Cursor<Prtrefday>& entry) {
  using E = Prtrefday;
  entry.assign({E::r_druck.to(values.r_druck), E::l_druck.to(values.l_druck), E::r_text.to(values.r_text),
                E::l_text.to(values.l_text)});
}

// Loads both pairs of an earlier order; false when it is not found or is of neither kind, with the
// corrections then untouched. `zweibr` is left as the caller has it, and the write functions use
// `nvisbin2` only when it is set.
bool presentorder(const Session& session, OrderRef source, const QString& defaultKind, Measurement& values) {
  // Off, so that `writeKeratometry` does not put corneal values left from a device read into an
  // order.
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
      // The one addition of the pair is given to both eyes; `writeLensRefraction` later reads back
      // the right eye's.
      values.*to.addition = (*order)[both.addition];
      // These have no source in this branch, so they are emptied lest values of an earlier read be
      // carried along.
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

// Loads an entry into the first correction, its `pd` into `nr_pd` and `nl_pd`. An empty or unknown
// number returns false before a value is changed. The second correction keeps what it held, apart
// from `cfer_naeh2`.
bool refprotokol(const Session& session, const QString& refday_nr, Measurement& values) {
  using E = Prtrefday;
  if (refday_nr.isEmpty()) return false;
  const auto entry = session.find<E>(E::refday_nr == refday_nr);
  if (!entry) return false;
  for (const Side side : bothSides) {
    const EyeMembers& to = eyeMembers(Pair::First, side);
    const optics::EntryEye& eye = optics::entryEye(side);
    const optics::PrismColumns prism = optics::entryPrismColumns(side);
    values.*to.sphere = (*entry)[eye.sphere], values.*to.cylinder = (*entry)[eye.cylinder];
    values.*to.axis = (*entry)[eye.axis], values.*to.addition = (*entry)[eye.addition];
    values.*to.acuity = (*entry)[eye.acuity], values.*to.remark = (*entry)[eye.remark];
    values.*to.pd = (*entry)[eye.pd];
    values.*to.prism = entry->value(prism.horizontal).toDecimal();
    values.*to.base = entry->value(prism.horizontalBase).toText();
    values.*to.prism2 = entry->value(prism.vertical).toDecimal();
    values.*to.base2 = entry->value(prism.verticalBase).toText();
    values.*to.resulting = entry->value(prism.resulting).toDecimal();
    values.*to.resultingAxis = entry->value(prism.angle).toInt();
  }
  values.nvisbin = leadingNumber((*entry)[E::visbin]);
  values.cfer_naeh = values.cfer_naeh2 = (*entry)[E::fer_naeh];
  values.nprisdez = (*entry)[E::prisdez];
  // 1 gives "Prisma", 2 gives "Dez."; with 0 `cprisdez` is not touched and keeps the text it had.
  if ((*entry)[E::prisdez] > 0) values.cprisdez = (*entry)[E::prisdez] == 1 ? "Prisma" : "Dez.";
  return true;
}

// Finds the order of the current entry. Without a current entry or customer, for an entry of
// another customer, for number 0 or for a number in neither table the result is an empty
// `OrderRef`.
OrderRef entryOrder(Session& session) {
  const Cursor<Prtrefday> entry = session.fileselect<Prtrefday>();
  const Cursor<Stamm> customer = session.fileselect<Stamm>();
  if (entry.eof() || customer.eof() || qint64(entry[Prtrefday::kd_nr]) != qint64(customer[Stamm::kd_nr])) return {};
  const qint64 lf_nr = entry[Prtrefday::lf_nr];
  if (lf_nr == 0) return {};
  // Spectacle orders are asked first, so a number found in both tables counts as spectacles.
  if (session.rows<Auftrag>(Auftrag::lf_nr == lf_nr).exists()) return {OrderKind::Spectacles, lf_nr};
  if (session.rows<Cauftrag>(Cauftrag::lf_nr == lf_nr).exists()) return {OrderKind::ContactLenses, lf_nr};
  return {};
}

// Adds an entry, fills it and returns its number, all in one transaction. A customer has to be
// current, as its row goes straight to `addEntry`. Afterwards the session's entry cursor stands on
// the new entry.
QString storeDeviceEntry(Session& session, const Measurement& values, const std::vector<Assignment>& also,
                         OrderRef order) {
  const Cursor<Stamm> customer = session.fileselect<Stamm>();
  const Cursor<Prtrefday> entry = session.fileselect<Prtrefday>();
  Transaction transaction{session};
  const QString added =
      optics::addEntry(session, customer.row(), order, optics::Protocol::Todays)[Prtrefday::refday_nr];
  // The cursor has to move to the new entry first, or the values would overwrite the entry that
  // was current before.
  entry.newseek(Prtrefday::by_refday_nr, added);
  impinprtrefday(values, entry);
  // Comes after the measured values, so an assignment in `also` wins where both name the same
  // column.
  entry.assign(also);
  entry.newtableupdate();
  transaction.commit();
  return added;
}

// With neither an entry nor a customer the cursor comes back at its end, so callers have to test
// `eof()` before writing.
Cursor<Prtrefday> currentOrNewEntry(Session& session) {
  const Cursor<Prtrefday> entry = session.fileselect<Prtrefday>();
  if (!entry.eof()) return entry;
  const Cursor<Stamm> customer = session.fileselect<Stamm>();
  if (customer.eof()) return entry;
  const Row<Prtrefday> added = optics::addEntry(session, customer.row(), entryOrder(session), optics::Protocol::Todays);
  entry.newseek(Prtrefday::by_refday_nr, added[Prtrefday::refday_nr]);
  return entry;
}

// Replaces `refraktion` and `fer_naeh` with what the order holds; for contact lenses `fer_naeh` is
// emptied. When the order is not found, or is of neither kind, both keep their values.
void takeExaminer(const Session& session, OrderRef order, Measurement& values) {
  if (order.kind == OrderKind::Spectacles) {
    if (const auto row = session.find<Auftrag>(Auftrag::lf_nr == order.lf_nr)) {
      values.refraktion = (*row)[Auftrag::verkaufer];
      values.fer_naeh = (*row)[Auftrag::fer_naeh];
    }
  } else if (order.kind == OrderKind::ContactLenses) {
    if (const auto row = session.find<Cauftrag>(Cauftrag::lf_nr == order.lf_nr)) {
      values.refraktion = (*row)[Cauftrag::ref_1];
      values.fer_naeh.clear();
    }
  }
}

}  // namespace devices
