#pragma once

#include "data/row.h"
#include "data/tables/frame/repolist.h"
#include "data/tables/hearing/hgbitmap.h"
#include "hearing/audiograms/rules/public_data.h"

// Where a printed audiogram puts its symbols and the dots of its lines, in report units of 1/10000 inch, from the
// positions of the report's `repolist` row, which are in screen pixels.

namespace hearing {

inline constexpr double pixvalue = 104.167;
inline constexpr double picSize = 1145.833;

/// A symbol ("PIC" and the point's number) or a dot of a line ("LIN" and the number of the point it leads to).
struct PrintedPicture {
  QString uniqueid;
  double vpos = 0;
  double hpos = 0;
  double height = 0;
  double width = 0;
  /// Relative to the program folder.
  QString picture;
};

/// The tone curves of both ears (read for site 4), each ear at its origin; an ear whose origin is 0 is left out.
std::vector<PrintedPicture> toneAudiogramPictures(const std::vector<AudioCurve>& curves, const Rows<Hgbitmap>& symbols,
                                                  const Row<Repolist>& layout);
/// The speech curves, all at the one origin of the speech chart; none when that origin is 0.
std::vector<PrintedPicture> speechAudiogramPictures(const std::vector<AudioCurve>& curves,
                                                    const Rows<Hgbitmap>& symbols, const Row<Repolist>& layout);

/// "Anpassung Huber" on 24.12.2026 at 09:05:07 gives "Anpassung-Huber24122026090507.Pdf".
QString audiogramPdfName(const QString& windowTitle, const QDateTime& moment);

}  // namespace hearing

namespace hearing {

/// A row of the picture pattern that the hearing report "anp01" prints: its level, and the pictures of the columns
/// `fr12` to `fr8K` that it fills.
struct TonePatternRow {
  int dB = 0;
  QHash<QString, QByteArray> pictures;
};
/// One row for each picture, at −5, 0, 5 … dB. It is a fixed pattern of the pictures, no measurement.
std::vector<TonePatternRow> tonePattern(const std::vector<QByteArray>& media);

}  // namespace hearing
