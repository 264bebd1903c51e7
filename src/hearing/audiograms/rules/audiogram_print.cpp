/*
 * Turns audiogram curves into a flat list of pictures with report positions. The two public
 * picture functions convert the chart's origin and raster from pixels, then pass each fitting
 * curve to a print function, which maps its points to grid columns and rows and drops those
 * without a place or symbol. A CurvePrinter made for each curve adds the symbol and the dots
 * leading to it from the previous one. The PDF name and the fixed tone pattern are built
 * independently of this.
 */
#include "hearing/audiograms/rules/audiogram_print.h"

#include <cmath>

#include "hearing/audiograms/rules/audiogram_editing.h"

namespace hearing {
namespace {

/// Writes the symbols of a curve and the dots that join each to the one before.
class CurvePrinter {
 public:
  // The list is held by reference and must outlive the printer.
  CurvePrinter(std::vector<PrintedPicture>& pictures, QString dot) : pictures_(pictures), dot_(std::move(dot)) {}

  void point(int number, double vpos, double hpos, const QString& symbol) {
    // Point 3 gives "PIC000003", and the dots that lead to it share the id "LIN000003".
    const QString id = QString::number(number).rightJustified(6, '0');
    pictures_.push_back({"PIC" + id, vpos, hpos, picSize, picSize, symbol});
    // The position of a symbol is its top left corner, so half its size is added to run the line
    // through its centre.
    lineTo("LIN" + id, vpos + picSize / 2, hpos + picSize / 2);
  }

 private:
  void lineTo(const QString& id, double top, double left) {
    // A pen at 0 means that nothing has been drawn yet. The first point then starts at itself,
    // both distances are 0 and no dot is written.
    const double startLeft = penLeft_ == 0 ? left : penLeft_;
    const double startTop = penTop_ == 0 ? top : penTop_;
    penLeft_ = left;
    penTop_ = top;
    const double sx = (left - startLeft) / pixvalue;
    const double sy = (top - startTop) / pixvalue;
    double count = 0;
    double across = 0;
    double down = 0;
    // The larger distance in pixels sets the number of dots. For 10 pixels right and 4 down there
    // are ten dots, each 104.167 units further right and 41.667 further down.
    if (sx > sy) {
      count = sx;
      across = (left - startLeft) / sx;
      down = (top - startTop) / sx;
    } else if (sy != 0) {
      count = sy;
      across = (left - startLeft) / sy;
      down = (top - startTop) / sy;
    }
    // The small addition keeps a count such as 9.9999999999 from losing its last dot. Counting
    // from 1 leaves out the start, where the previous line ended.
    for (int k = 1; k <= int(std::floor(count + 1e-9)); ++k)
      pictures_.push_back({id, startTop + k * down, startLeft + k * across, pixvalue, pixvalue, dot_});
  }

  std::vector<PrintedPicture>& pictures_;
  QString dot_;
  double penLeft_ = 0;
  double penTop_ = 0;
};

// Columns count from 1, so that 0 can mean a frequency that the grid does not have.
int toneColumn(int frequency) {
  for (int c = 0; c < 12; ++c)
    if (toneFrequencies[c] == frequency) return c + 1;
  return 0;
}

void printToneCurve(std::vector<PrintedPicture>& pictures, const AudioCurve& curve, const Rows<Hgbitmap>& symbols,
                    double left, double top, double columnWidth) {
  CurvePrinter printer(pictures, curve.site == 3 ? R"(bitmaps\redpoint.bmp)" : R"(bitmaps\blupoint.bmp)");
  const double half = picSize / 2;
  int number = 0;
  for (const AudioPoint& point : curve.points) {
    // Counted before the checks, so a point that is passed over leaves a gap and the others keep
    // the number of their place in the curve.
    ++number;
    // 437 tenths round to 450 and give 45 dB. The empty value rounds to 32750, gives 3275 and
    // fails the range check below.
    const int level = roundLevel(point.intensity1) / 10;
    const int column = toneColumn(point.freq1);
    if (column == 0 || level < -10 || level > 130) continue;
    const QString symbol = symbolOf(symbols, curve.key(), point, false);
    if (symbol.isEmpty()) continue;
    // The first columns stand further apart: 125 Hz is at 0 column widths, 250 at 2, 500 at 4, and
    // from there each frequency follows at one width.
    const double offset = column == 1 ? 0 : column == 2 ? columnWidth : 2 * columnWidth;
    // Rows count from 1 at -10 dB in steps of 5 dB, each half a column width high: 45 dB is row
    // 12.
    const int row = (level + 10) / 5 + 1;
    printer.point(number, top + row * columnWidth / 2 + half, left + (column - 1) * columnWidth + offset - half,
                  symbol);
  }
}

void printSpeechCurve(std::vector<PrintedPicture>& pictures, const AudioCurve& curve, const Rows<Hgbitmap>& symbols,
                      double left, double top, double columnWidth) {
  const QString dot = curve.site == 3   ? R"(bitmaps\redpoint.bmp)"
                      : curve.site == 2 ? R"(bitmaps\blupoint.bmp)"
                                        : R"(bitmaps\blapoint.bmp)";
  CurvePrinter printer(pictures, dot);
  const double half = picSize / 2;
  int number = 0;
  for (const AudioPoint& point : curve.points) {
    ++number;
    if (point.intensity1 == emptyValue || point.intensity1 == 1) continue;
    // A point off the grid, or without a score, is passed over, and the line joins its neighbours.
    if (point.intensity1 % 50 != 0 || point.intensity1 < 0 || point.intensity1 > 1300) continue;
    if (point.scorepct == emptyValue || point.scorepct % 500 != 0 || point.scorepct < 0 || point.scorepct > 10000)
      continue;
    const QString symbol = symbolOf(symbols, curve.key(), point, true);
    if (symbol.isEmpty()) continue;
    // 650 tenths, that is 65 dB, is column 14.
    const int column = point.intensity1 / 50 + 1;
    // The best score is at the top: 10000 is row 1, 8000 is row 5.
    const int row = (10000 - point.scorepct) / 500 + 1;
    printer.point(number, top + row * columnWidth / 2 + half, left + (column - 1) * columnWidth - half, symbol);
  }
}

}  // namespace

std::vector<PrintedPicture> toneAudiogramPictures(const std::vector<AudioCurve>& curves, const Rows<Hgbitmap>& symbols,
                                                  const Row<Repolist>& layout) {
  std::vector<PrintedPicture> pictures;
  const double columnWidth = layout[Repolist::raster] * pixvalue;
  for (const int site : {3, 2}) {
    const double left = (site == 3 ? layout[Repolist::a_r_left] : layout[Repolist::a_l_left]) * pixvalue;
    const double top = (site == 3 ? layout[Repolist::a_r_top] : layout[Repolist::a_l_top]) * pixvalue;
    // Leaves out this ear alone; the loop goes on to the other.
    if (left <= 0) continue;
    for (const AudioCurve& curve : curves)
      if (!curve.isSpeech() && curve.site == site) printToneCurve(pictures, curve, symbols, left, top, columnWidth);
  }
  return pictures;
}

std::vector<PrintedPicture> speechAudiogramPictures(const std::vector<AudioCurve>& curves,
                                                    const Rows<Hgbitmap>& symbols, const Row<Repolist>& layout) {
  std::vector<PrintedPicture> pictures;
  const double left = layout[Repolist::sp_left] * pixvalue;
  const double top = layout[Repolist::sp_top] * pixvalue;
  if (left <= 0) return pictures;
  for (const AudioCurve& curve : curves) {
    if (curve.isSpeech()) printSpeechCurve(pictures, curve, symbols, left, top, layout[Repolist::raster] * pixvalue);
  }
  return pictures;
}

QString audiogramPdfName(const QString& windowTitle, const QDateTime& moment) {
  QString name = windowTitle + moment.toString("dd.MM.yyyy") + moment.toString("HH:mm:ss");
  // The order matters: a space before a slash must first become a hyphen for "-/" to match, so "A
  // / B" turns into "A-B". Dots and colons go from the title as well as from the date and time.
  name.replace(' ', '-').remove("-/").remove('.').remove(':');
  // Added last, because the removal of dots above would take the one in the extension.
  return name + ".Pdf";
}

}  // namespace hearing

namespace hearing {

std::vector<TonePatternRow> tonePattern(const std::vector<QByteArray>& media) {
  // Columns that get a picture at one level alone. The rows start at -5 dB, so `fr50` takes the
  // sixth picture (20 dB) and `fr8K` the eighteenth (80 dB); with fewer pictures the later columns
  // stay unfilled.
  static const std::vector<std::pair<const char*, int>> once{{"fr50", 20}, {"fr75", 25}, {"fr1K5", 30}, {"fr3K", 50},
                                                             {"fr4K", 60}, {"fr6K", 70}, {"fr8K", 80}};
  std::vector<TonePatternRow> rows;
  int dB = -5;
  for (const QByteArray& picture : media) {
    TonePatternRow row{.dB = dB};
    row.pictures.insert("fr12", picture);
    row.pictures.insert("fr2K", picture);
    if (dB >= 15) row.pictures.insert("fr25", picture);
    for (const auto& [column, level] : once)
      if (dB == level) row.pictures.insert(column, picture);
    rows.push_back(std::move(row));
    dB += 5;
  }
  return rows;
}

}  // namespace hearing
