#pragma once

#include <vector>

#include "hearing/audiograms/rules/audio_layout.h"

// Reading the audiograms out of an action's public data, and writing edited ones back.

namespace hearing {

/// One point slot. Tone points use frequency, levels and status; speech points levels, score and word count. Levels are
/// in tenths of a dB and scores in hundredths of a percent, as stored.
struct AudioPoint {
  int freq1 = emptyValue;
  int intensity1 = emptyValue;
  int freq2 = 0;
  int intensity2 = emptyValue;
  int status = emptyValue;
  int scorepct = emptyValue;
  int words = 0;

  bool operator==(const AudioPoint&) const = default;
};

/// The audiogram of one block, or what an editor made of it.
struct AudioCurve {
  AudioKind kind = AudioKind::ToneTHR;
  /// The blocks it was read from, counted from 1; none for a curve that an editor began.
  std::vector<int> blocks;
  /// The ear it was read for: 2 left, 3 right, 4 both, or the block's own code.
  int site = 0;
  int signalOutput = 0;
  int auxparm = 0;
  int condition = 0;
  /// The curve code after the speech rules: "_SRT" may stand in a discrimination kind of old data.
  QString curve;
  /// The slots that hold a point: tone points by rising frequency, speech points as stored.
  std::vector<AudioPoint> points;

  bool isSpeech() const { return layoutOf(kind).art == AudioArt::Speech; }
  /// "3_6_THR" for tone, "3_9_2_3_SDL" for speech.
  QString key() const;
};

/// Who reads: tone or speech, and for which ear (2 left, 3 right, 4 all).
struct AudioHost {
  AudioArt art = AudioArt::Tone;
  int site = 4;
};

/// The curves of the host's art and ear, kind by kind in the reading order, blocks in stored order. Empty and short
/// data read as no curves; an unknown format code reads none either.
std::vector<AudioCurve> readPublicData(const QByteArray& data, int formatCode, qint64 moduleId, AudioHost host);

/// Whether edited curves can be written into the data: only full data of format 200 can.
inline constexpr char oldFormatText[] =
    "Dieses Audiogramm liegt in einem älteren Format vor und kann hier nicht bearbeitet werden.";
bool canSavePublicData(const QByteArray& data, int formatCode);

/// The public data with the editable kinds rebuilt from the curves that the editors held: each curve with points is
/// one block, in the order of signal output (and material and condition for speech); blocks that the editors could not
/// show stay as they were behind them; the rest are emptied. The other kinds keep their bytes. Refuses data that are
/// not of format 200 in full length, and curves or points that do not fit their kind.
QByteArray savePublicData(const QByteArray& original, int formatCode, const std::vector<AudioCurve>& edited);

}  // namespace hearing
