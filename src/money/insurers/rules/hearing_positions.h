#pragma once

#include "data/session.h"
#include "money/insurers/rules/claim_positions.h"

// The positions that a hearing-aid claim gets without typing: the presets of a new claim, the read-in of new devices
// with their ear moulds and repair flat rates, and positions taken from the position picker.

namespace money {

/// What of a hearing-aid order decides its positions.
struct HearingOrder {
  QString posnr_r, posnr_l;
  /// The ear moulds' position numbers; those of the current ear-mould order where the order has none.
  QString otopos_r, otopos_l;
  bool earMouldRight = false, earMouldLeft = false;
};
HearingOrder hearingOrderOf(const Session& session, qint64 lf_nr);

/// Devices, a second device of the same kind and the ear moulds, from any contract of the catalogue.
Rows<ClaimPosition> hearingPresets(const Rows<KkPosD>& catalogue, const HearingOrder& order);
/// New devices, their pair, the ear moulds and, with `flatRates`, a repair flat rate per device, from the tariffs
/// "HGSTD" of the contract, else of the general one.
Rows<ClaimPosition> newHearingAids(const Rows<KkPosD>& catalogue, const QString& contract, const HearingOrder& order,
                                   bool flatRates);

/// A position handed over by the position picker.
struct PickedPosition {
  QString pos, text;
  Decimal work, material, ownWork, ownMaterial, rate;
  int anz = 1;
};
Row<ClaimPosition> positionOf(const PickedPosition& picked);

/// Writes the rows into the grid from its first row on and clears the rows after them. Answers how many did not fit.
int fillPositions(Rows<ClaimPosition>& grid, const Rows<ClaimPosition>& rows);
/// Writes the rows into the grid from a row on, leaving the others. Answers how many did not fit.
int insertPositions(Rows<ClaimPosition>& grid, int from, const Rows<ClaimPosition>& rows);

}  // namespace money
