/*
 * Decides which curves the audiogram editors hold, finds or creates a curve by its key, and edits
 * and pictures its points. A key carries the site, the signal output, for speech two more numbers,
 * and the curve code. Points are identified by their column, which is the frequency for tone and
 * the level for speech, and placePoint relies on removePoint to keep one point for each column.
 */
#include "hearing/audiograms/rules/audiogram_editing.h"

namespace hearing {

QStringList toneKeys(int site) {
  if (site == 3) return {"3_3_THR", "3_6_THR", "3_3_MCL", "3_3_UCL"};
  if (site == 2) return {"2_2_THR", "2_5_THR", "2_2_MCL", "2_2_UCL"};
  return {};
}

QStringList speechKeys(int site) {
  QStringList keys;
  if (site == 3 || site == 4) {
    keys << "3_2_2_3_SRT"
         << "3_2_2_2_SRT"
         << "3_3_7_2_SRT"
         << "3_3_2_2_SDL"
         << "3_3_2_3_SDL"
         << "3_9_2_3_SDL"
         << "3_3_2_2_SMC"
         << "3_3_2_2_SUC";
  }
  if (site == 2 || site == 4) {
    keys << "2_2_2_3_SRT"
         << "2_2_2_2_SRT"
         << "2_2_7_2_SRT"
         << "2_2_2_3_SDL"
         << "2_8_2_3_SDL"
         << "2_2_2_2_SMC"
         << "2_2_2_2_SUC"
         << "2_2_2_2_SDL";
  }
  // Site 4 thus gets the keys of both ears and these three, which is why isEditable asks for 4 to
  // cover all speech curves.
  if (site == 4)
    keys << "4_4_2_2_SDL"
         << "4_10_2_3_SDL"
         << "4_10_2_2_SDL";
  return keys;
}

bool isEditable(const AudioCurve& curve) {
  if (curve.isSpeech()) return speechKeys(4).contains(curve.key());
  return toneKeys(3).contains(curve.key()) || toneKeys(2).contains(curve.key());
}

AudioKind kindOfCurve(const QString& curve) {
  static const QHash<QString, AudioKind> kinds{{"_THR", AudioKind::ToneTHR},   {"_MCL", AudioKind::ToneMCL},
                                               {"_UCL", AudioKind::ToneUCL},   {"_SDL", AudioKind::SpeechDL},
                                               {"_SRT", AudioKind::SpeechSRT}, {"_SMC", AudioKind::SpeechMCL},
                                               {"_SUC", AudioKind::SpeechUCL}};
  // An unknown code is treated as ToneTHR and raises no error.
  return kinds.value(curve, AudioKind::ToneTHR);
}

AudioCurve& curveOfKey(std::vector<AudioCurve>& curves, const QString& key) {
  for (AudioCurve& curve : curves)
    if (curve.key() == key) return curve;
  const QStringList parts = key.split('_');
  const QString code = "_" + parts.last();
  // "3_2_2_3_SRT" gives site 3, output 2, auxparm 2, condition 3 and the code "_SRT". A part that
  // is no number becomes 0.
  AudioCurve curve{
      .kind = kindOfCurve(code), .site = parts.value(0).toInt(), .signalOutput = parts.value(1).toInt(), .curve = code};
  if (curve.isSpeech()) {
    curve.auxparm = parts.value(2).toInt();
    curve.condition = parts.value(3).toInt();
  }
  // Adding may move the vector's elements, so references from earlier calls must not be used after
  // a curve has been added.
  return curves.emplace_back(std::move(curve));
}

void placePoint(AudioCurve& curve, const AudioPoint& point) {
  if (layoutOf(curve.kind).slots == 1) curve.points.clear();
  // Must come before the search below, because erasing would invalidate the iterator it finds.
  removePoint(curve, curve.isSpeech() ? point.intensity1 : point.freq1);
  const auto column = curve.isSpeech() ? &AudioPoint::intensity1 : &AudioPoint::freq1;
  // The first point with a larger column marks the place, so an ascending curve stays ascending:
  // 1000 goes between 500 and 2000.
  const auto after =
      std::ranges::find_if(curve.points, [&](const AudioPoint& each) { return each.*column > point.*column; });
  curve.points.insert(after, point);
}

void removePoint(AudioCurve& curve, int column) {
  std::erase_if(curve.points, [&curve, column](const AudioPoint& point) {
    return (curve.isSpeech() ? point.intensity1 : point.freq1) == column;
  });
}

QString symbolOf(const Rows<Hgbitmap>& symbols, const QString& key, const AudioPoint& point, bool speech) {
  using H = Hgbitmap;
  const auto row =
      std::ranges::find_if(symbols, [&key](const Row<H>& each) { return each[H::bmpkey].trimmed() == key; });
  if (row == symbols.end()) return {};
  const bool masked = isMasked(point.intensity2);
  // Status plays no part for speech. A tone point with a status other than 1, 3 or 4 gets an empty
  // name, and the printing code then leaves it out.
  if (speech) return (*row)[masked ? H::status1m : H::status1];
  switch (point.status) {
    case 1: return (*row)[masked ? H::status1m : H::status1];
    case 3: return (*row)[masked ? H::status3m : H::status3];
    case 4: return (*row)[masked ? H::status4m : H::status4];
    default: return {};
  }
}

}  // namespace hearing
