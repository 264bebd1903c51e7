#pragma once

#include "data/row.h"
#include "data/tables/hearing/hgbitmap.h"
#include "hearing/audiograms/rules/public_data.h"

// What the audiogram editors show and change: the curves that have symbols, the grid of their charts and one point
// for each column of a curve.

namespace hearing {

/// The tone grid: 12 frequencies, levels from −10 to 130 dB. The speech grid: levels from 0 to 130 dB, scores from 100
/// to 0 %, in steps of 5.
inline constexpr int toneFrequencies[] = {125, 250, 500, 750, 1000, 1500, 2000, 3000, 4000, 6000, 8000, 12000};
inline constexpr int toneRows = 29;
inline constexpr int speechColumns = 27;
inline constexpr int speechRows = 21;

/// The keys that an editor of the ear (3 right, 2 left, 4 all for speech) holds.
QStringList toneKeys(int site);
QStringList speechKeys(int site);
/// Whether an editor shows the curve.
bool isEditable(const AudioCurve& curve);

/// The kind of a curve code such as "_THR" or "_SDL".
AudioKind kindOfCurve(const QString& curve);
/// The curve of the key among the curves, added empty when there is none.
AudioCurve& curveOfKey(std::vector<AudioCurve>& curves, const QString& key);

/// Puts a point into its column of the curve, in place of the one there; a curve of one slot keeps only the new one.
void placePoint(AudioCurve& curve, const AudioPoint& point);
/// Takes the point of the column away: a frequency for tone, a level in tenths of a dB for speech.
void removePoint(AudioCurve& curve, int column);

/// The picture of a point: tone points by status and masking, speech points by masking; empty when the key has no
/// symbols or the status none.
QString symbolOf(const Rows<Hgbitmap>& symbols, const QString& key, const AudioPoint& point, bool speech);

}  // namespace hearing
