/*
 * Moves audiogram curves through a text table into curves for plotting. setclientaudiogrammnew
 * supplies the rows with blank measuring cells, fillAudiogramTable writes the points into them as
 * text, and plotAudiogramTable parses that text again. Tone cells read "level:code" and speech
 * cells "level:score:code", so the writing and the parsing functions must agree on this form. The
 * code's two letters choose the symbol picture, whose file name comes from the same row.
 */
#include "hearing/audiograms/rules/audiogram_table.h"

#include <cmath>

namespace hearing {
namespace {

using A = Aktuellesaudiogramm;

// The frequencies whose cells plotTone reads; they also set the order of a curve's points.
constexpr int toneFrequencies[] = {125, 187, 250, 375, 500, 750, 1000, 1500, 2000, 3000, 4000, 6000, 8000};
// Indexed by ear in the order that earIndex answers: 0, 1, 2.
const QString sideNames[] = {"RE", "LI", "BIN"};

// Rounds where integer division would cut off: 455 by 10 gives 46.
int wholeDivided(int value, int divisor) { return int(std::round(double(value) / divisor)); }

// The first match wins, so the order of the rows counts for "SV", which also begins "SVMHG". The
// pointer leads into `rows` and holds while no row is added or removed.
Row<A>* rowStartingWith(AudiogramRows& rows, const QString& prefix) {
  for (Row<A>& row : rows) {
    if (row[A::kurve].trimmed().startsWith(prefix, Qt::CaseInsensitive)) return &row;
  }
  return nullptr;
}

/// 0 right, 1 left, 2 both ears, −1 for codes without an ear.
int earIndex(int signalOutput) {
  switch (earOfOutput(signalOutput)) {
    case 3: return 0;
    case 2: return 1;
    case 4: return 2;
    default: return -1;
  }
}

// An empty key means that the table has no row for the curve; fillTone then skips it.
QString toneRowKey(const AudioCurve& curve) {
  if (curve.curve == "_MCL") return "MCL";
  if (curve.curve == "_UCL") return "UCL";
  if (curve.curve != "_THR") return {};
  if (curve.signalOutput == 2 || curve.signalOutput == 3) return "LL";
  if (curve.signalOutput == 5 || curve.signalOutput == 6) return "KL";
  return {};
}

QString speechRowKey(const AudioCurve& curve) {
  if (curve.curve == "_SUC") return "SPUCL";
  if (curve.curve == "_SMC") return {};
  // Stands before the test for "_SRT", so an "_SRT" curve with condition 3 goes to "SVMHG" and not
  // to "HV".
  if (curve.condition == 3) return "SVMHG";
  if (curve.curve == "_SRT") return "HV";
  if (curve.auxparm == 2) return "SV";
  if (curve.auxparm == 3 || curve.auxparm == 7) return "HV";
  return {};
}

// The first letter tells masking, the second the status: a masked point of status 4 gives ":VK".
// Index 2 is the second letter, as the colon is at 0.
QString symbolCode(const AudioPoint& point) {
  QString code = isMasked(point.intensity2) ? ":VA" : ":AA";
  if (point.status == 3) code[2] = 'N';
  if (point.status == 4) code[2] = 'K';
  return code;
}

void fillTone(AudiogramRows& rows, const AudioCurve& curve) {
  const QString key = toneRowKey(curve);
  Row<A>* row = key.isEmpty() ? nullptr : rowStartingWith(rows, key);
  const int ear = earIndex(curve.signalOutput);
  if (!row || ear < 0) return;
  const QString side = ear == 1 ? "LI" : "RE";
  for (const AudioPoint& point : curve.points) {
    if (point.freq1 < 125 || point.freq1 > 8000) continue;
    const QString cell = side + "TON" + QString::number(point.freq1);
    // The table decides which frequencies have a cell; a point without one is skipped, since there
    // is no column to set.
    if (!row->table().find(cell)) continue;
    // 455 tenths at 1000 Hz, right and unmasked with status 1, puts "46:AA" into RETON1000.
    row->setValue(cell, QString::number(wholeDivided(point.intensity1, 10)) + symbolCode(point));
  }
}

// Answers whether the table has a row for the curve, not whether a cell was written.
bool fillSpeech(AudiogramRows& rows, const AudioCurve& curve) {
  const QString key = speechRowKey(curve);
  Row<A>* row = key.isEmpty() ? nullptr : rowStartingWith(rows, key);
  if (!row) return false;
  const int ear = earIndex(curve.signalOutput);
  // The row exists, so a curve without a known ear is not reported as missing.
  if (ear < 0) return true;
  int number = 0;
  for (const AudioPoint& point : curve.points) {
    // Drops empty slots, whose value 32769 is above the limit, before counting, so the cells fill
    // without gaps.
    if (point.intensity1 < 100 || point.intensity1 > 10000) continue;
    // The row has six speech cells for each ear; further points are dropped.
    if (++number > 6) break;
    // The first right point at 650 tenths with a score of 8000 puts "65:80:AA" into SPRE01.
    row->setValue(QString("SP%1%2").arg(sideNames[ear]).arg(number, 2, 10, QChar('0')),
                  QString("%1:%2:AA").arg(wholeDivided(point.intensity1, 10)).arg(wholeDivided(point.scorepct, 100)));
  }
  return true;
}

QString cellOf(const Row<A>& row, const QString& name) { return row.value(name).as<QString>(); }

/// The text between the first and the second colon.
QString scoreOf(const QString& cell) { return cell.section(':', 1, 1); }

// Reads up to the first character that is not a digit, allowing a leading minus: "-10:VN" gives
// -10. Text without a number gives 0.
int leadingNumber(const QString& text) {
  qsizetype end = 0;
  const QString trimmed = text.trimmed();
  while (end < trimmed.size() && (trimmed[end].isDigit() || (end == 0 && trimmed[end] == '-'))) ++end;
  return trimmed.left(end).toInt();
}

QString pictureOf(const Row<A>& row, const QString& cell, const QString& sideLetters) {
  static const QHash<QString, QString> kinds{{"AA", "bitmap"}, {"AN", "noanswer"}, {"AK", "nichtmes"},
                                             {"VA", "mask"},   {"VN", "maskno"},   {"VK", "manomess"}};
  // The last two letters pick the column, and an unknown code falls back to "bitmap". "45:VA" for
  // the right ear reads the file name from `maskre`.
  const QString kind = kinds.value(cell.trimmed().right(2), "bitmap");
  return R"(Bitmaps\TonAudioPictogramme\)" + cellOf(row, kind + sideLetters).trimmed();
}

void plotTone(std::vector<PlotCurve>& curves, const Row<A>& row) {
  for (int ear = 0; ear < 2; ++ear) {
    PlotCurve curve{.ear = ear, .kurve = row[A::kurve].trimmed(), .dotted = row[A::kurve].trimmed() == "KL"};
    for (const int frequency : toneFrequencies) {
      const QString cell = cellOf(row, (ear == 0 ? "RETON" : "LITON") + QString::number(frequency));
      // Must precede the parsing, because a blank cell would read as 0, a valid level.
      if (cell.trimmed().isEmpty()) continue;
      const int level = leadingNumber(cell);
      if (level < -10 || level > 120) continue;
      curve.points.push_back({double(frequency), double(level), pictureOf(row, cell, ear == 0 ? "re" : "li")});
    }
    // An ear without points adds no curve, so callers get no empty ones.
    if (!curve.points.empty()) curves.push_back(std::move(curve));
  }
}

void plotSpeech(std::vector<PlotCurve>& curves, const Row<A>& row) {
  const QString letters[] = {"re", "li", "bin"};
  for (int ear = 0; ear < 3; ++ear) {
    PlotCurve curve{.speech = true, .ear = ear, .kurve = row[A::kurve].trimmed()};
    for (int number = 1; number <= 6; ++number) {
      const QString cell = cellOf(row, QString("SP%1%2").arg(sideNames[ear]).arg(number, 2, 10, QChar('0')));
      if (cell.trimmed().isEmpty()) continue;
      // Three characters hold the longest valid level, and the colon ends a shorter one:
      // "67:80:AA" gives 67, which rounds to 65.
      const int level = int(std::round(cell.left(3).section(':', 0, 0).toDouble() / 5)) * 5;
      if (level < 0 || level > 130) continue;
      curve.points.push_back({double(level), scoreOf(cell).toDouble(), pictureOf(row, cell, letters[ear])});
    }
    if (!curve.points.empty()) curves.push_back(std::move(curve));
  }
}

}  // namespace

AudiogramRows setclientaudiogrammnew(const Session& session) {
  AudiogramRows rows = session.rows<A>().all();
  for (Row<A>& row : rows) {
    // Blanks the measuring cells by the start of their names. The picture columns that pictureOf
    // reads, such as `bitmapre`, begin differently and keep their values.
    for (const FieldInfo& field : row.table().fields()) {
      const QString name = QString(field.name).toLower();
      if (name.startsWith("reton") || name.startsWith("liton") || name.startsWith("sp")) row.setValue(field, QString());
    }
  }
  return rows;
}

// Answers the keys of the speech curves without a row, which include those of "_SMC". A tone curve
// without a row is skipped and not listed.
QStringList fillAudiogramTable(AudiogramRows& rows, const std::vector<AudioCurve>& curves) {
  QStringList missing;
  for (const AudioCurve& curve : curves) {
    if (!curve.isSpeech())
      fillTone(rows, curve);
    else if (!fillSpeech(rows, curve))
      missing << curve.key();
  }
  return missing;
}

// Sorts the filled speech cells of each ear by level and moves them together to the front, so that
// plotSpeech, which reads them by number, gets ascending points.
void orderSpeechCells(Row<A>& row) {
  for (const QString& side : sideNames) {
    QStringList cells;
    for (int number = 1; number <= 6; ++number) {
      const QString cell = cellOf(row, QString("SP%1%2").arg(side).arg(number, 2, 10, QChar('0')));
      if (!cell.trimmed().isEmpty()) cells << cell;
    }
    // Compares numbers, since as text "100" would come before "65"; cells of equal level keep
    // their order.
    std::ranges::stable_sort(cells, {}, [](const QString& cell) { return cell.section(':', 0, 0).toDouble(); });
    // Beyond the end of the list `value` gives an empty string, which clears the cells left over.
    for (int number = 1; number <= 6; ++number)
      row.setValue(QString("SP%1%2").arg(side).arg(number, 2, 10, QChar('0')), cells.value(number - 1));
  }
}

// Shifts the left score when the first "SPUCL" cells of both ears score less than 10 apart. With
// "90:80:AA" on both sides the left becomes "90:70:AA"; level, code and the right cell stay. The
// first "SPUCL" row ends the search, changed or not.
void separateDiscomfortScores(AudiogramRows& rows) {
  for (Row<A>& row : rows) {
    if (row[A::kurve].trimmed() != "SPUCL") continue;
    const QString right = row[A::spre01];
    const QString left = row[A::spli01];
    if (right.trimmed().isEmpty() || left.trimmed().isEmpty()) return;
    const int rightScore = scoreOf(right).toInt();
    const int leftScore = scoreOf(left).toInt();
    if (std::abs(rightScore - leftScore) >= 10) return;
    // Moving towards the middle keeps a score from 0 to 100 inside that range: 100 becomes 90 and
    // 0 becomes 10.
    const int moved = leftScore > 50 ? leftScore - 10 : leftScore + 10;
    row.set(A::spli01, left.section(':', 0, 0) + ':' + QString::number(moved) + ':' + left.section(':', 2));
    return;
  }
}

// Takes the rows by value, because shifting and sorting change cells for the plot that must stay
// as they are in the caller's table.
std::vector<PlotCurve> plotAudiogramTable(AudiogramRows rows) {
  // Runs before the sorting below, so it compares the first cells as they were filled, not those
  // of the lowest level.
  separateDiscomfortScores(rows);
  std::vector<PlotCurve> curves;
  for (Row<A>& row : rows) {
    if (row[A::ton_or_sp].trimmed() == "TON") {
      plotTone(curves, row);
    } else if (row[A::ton_or_sp].trimmed() == "SP") {
      orderSpeechCells(row);
      plotSpeech(curves, row);
    }
  }
  return curves;
}

}  // namespace hearing
