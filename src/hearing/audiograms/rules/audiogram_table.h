#pragma once

#include "data/session.h"
#include "data/tables/hearing/aktuellesaudiogramm.h"
#include "hearing/audiograms/rules/public_data.h"

// The audiograms of one action as the text cells of a workstation's copy of `aktuellesaudiogramm`, and the points that
// the desktop draws from them.

namespace hearing {

using AudiogramRows = Rows<Aktuellesaudiogramm>;

/// The workstation's table made anew for a drawing: the template's rows with every tone and speech cell empty.
AudiogramRows setclientaudiogrammnew(const Session& session);

/// Writes the tone and speech cells of the curves into the rows. A speech curve without a row of its own writes
/// nothing; the answer names those curves, so that the caller can say " nicht gefunden".
QStringList fillAudiogramTable(AudiogramRows& rows, const std::vector<AudioCurve>& curves);

/// Puts the speech cells of each side of a row (right, left, both ears) in the order of their levels, the empty ones
/// last.
void orderSpeechCells(Row<Aktuellesaudiogramm>& row);
/// Keeps the left discomfort symbol from covering the right one: scores closer than 10 move the left one by 10.
void separateDiscomfortScores(AudiogramRows& rows);

/// A symbol that the desktop draws: frequency in Hz and level in dB for tone, level in dB and score in % for speech.
struct PlotPoint {
  double x = 0;
  double y = 0;
  /// Relative to the program folder.
  QString picture;
};

/// The points of one side of one row, joined in their order.
struct PlotCurve {
  bool speech = false;
  /// 0 right, 1 left, 2 both ears.
  int ear = 0;
  QString kurve;
  /// Bone conduction is drawn with a dotted line.
  bool dotted = false;
  std::vector<PlotPoint> points;
};

/// What the desktop draws of the filled rows: tone levels from −10 to 120 dB, speech levels rounded to 5 dB from 0 to
/// 130 dB; empty cells are passed over.
std::vector<PlotCurve> plotAudiogramTable(AudiogramRows rows);

}  // namespace hearing
