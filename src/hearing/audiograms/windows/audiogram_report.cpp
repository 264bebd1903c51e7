/*
 * Prints the audiogram report of one measurement as loose layers: empty grids, symbol pictures and
 * header rows, each picture with its place in millimetres. printAudiogram finds the report entry,
 * whose columns hold the chart positions and the grid size, and printData builds all the data from
 * it. The grids are rendered from AudiogramChart widgets that are not shown on screen, so they
 * follow the same drawing code as the window. After a print through the dialog a PDF may follow,
 * and the customer history is written last.
 */
#include "hearing/audiograms/windows/audiogram_report.h"

#include "core/clock.h"
#include "core/files.h"
#include "core/paths.h"
#include "core/pictures.h"
#include "core/shop_folders.h"
#include "data/procedures/histories.h"
#include "data/tables/customers/stamm.h"
#include "data/tables/orders/hgauftr.h"
#include "frame/message_box.h"
#include "frame/printing/print.h"
#include "hearing/audiograms/rules/audiogram_print.h"
#include "hearing/audiograms/windows/audiogram_chart.h"

namespace hearing {
namespace {

const ReportKey audiogramReport{"ARBL", "3", "AUDI"};

/// 6 mm in the units of the placed pictures, ten-thousandths of an inch.
constexpr double captionHeight = 6 / 25.4 * 10000;

// Example: 10000 units are one inch and give "25.400".
QString millimetres(double units) { return QString::number(units * 25.4 / 10000, 'f', 3); }

// Takes the vertical position first, as the callers pass it, though x is written before y. Each
// side is one pixel longer than the image: a picture 20 pixels wide takes 21 times pixvalue.
ReportData placed(double vpos, double hpos, const QImage& picture) {
  return ReportData{{"x", millimetres(hpos)},
                    {"y", millimetres(vpos)},
                    {"w", millimetres(picture.width() * pixvalue + pixvalue)},
                    {"h", millimetres(picture.height() * pixvalue + pixvalue)}}
      .set("picture", picture);
}

QImage pictureOf(const QString& file) {
  // Kept until the program ends, so a symbol that occurs many times is read from disk once. A null
  // image is kept as well, so a file that could not be read is not tried again before a restart.
  static QHash<QString, QImage> loaded;
  if (!loaded.contains(file)) {
    const QImage image = readPicture(chosenFile(resolvePath(file, programPath())));
    loaded.insert(file, image.convertToFormat(QImage::Format_ARGB32));
  }
  return loaded.value(file);
}

/// The empty chart, drawn so that its grid lies where the symbols are placed: a row below the origin and a symbol's
/// size further, as the catalogue positions have always been read. Its caption says which ear it shows, so that a copy
/// without colours tells them apart too.
ReportData chartGrid(AudiogramChart::Kind kind, const QString& caption, int unit, double left, double top) {
  // The chart gets no caption of its own, because the report prints the caption as a separate
  // field.
  AudiogramChart chart(kind, "grid", {});
  chart.setUnit(unit);
  // No layout gives this widget a size, so it takes its own hint before the image is made to
  // match.
  chart.resize(chart.sizeHint());
  QImage image(chart.size(), QImage::Format_ARGB32);
  image.fill(Qt::white);
  // DrawChildren without the window background keeps the white fill behind the grid.
  chart.render(&image, {}, {}, QWidget::DrawChildren);
  // A row is half a unit high: with a unit of 20 the grid starts 10 pixels plus picSize below the
  // catalogue's top.
  const double gridTop = top + unit * pixvalue / 2 + picSize;
  // The image includes the chart's margins, so it starts 26 pixels above and 34 pixels left of the
  // grid itself.
  const double chartTop = gridTop - AudiogramChart::marginTop * pixvalue;
  // The caption stands just above the chart's frequencies.
  return placed(chartTop, left - AudiogramChart::marginLeft * pixvalue, image)
      .set("caption", caption)
      .set("caption_y", millimetres(chartTop - captionHeight));
}

std::vector<ReportData> gridsOf(const Row<Repolist>& entry) {
  std::vector<ReportData> grids;
  const int unit = int(entry[Repolist::raster]);
  const auto add = [&](AudiogramChart::Kind kind, const QString& caption, qint64 left, qint64 top) {
    // A left position of 0 or less means that the report has no such chart, and its grid is left
    // out.
    if (left > 0) grids.push_back(chartGrid(kind, caption, unit, left * pixvalue, top * pixvalue));
  };
  add(AudiogramChart::Kind::Tone, "Tonaudiogramm rechts", entry[Repolist::a_r_left], entry[Repolist::a_r_top]);
  add(AudiogramChart::Kind::Tone, "Tonaudiogramm links", entry[Repolist::a_l_left], entry[Repolist::a_l_top]);
  add(AudiogramChart::Kind::Speech, "Sprachaudiogramm", entry[Repolist::sp_left], entry[Repolist::sp_top]);
  return grids;
}

ReportData printData(const Session& session, const MeasuredAction& action, const Row<Repolist>& entry, qint64 kd_nr,
                     qint64 lf_nr) {
  const Rows<Hgbitmap> symbols = session.rows<Hgbitmap>().all();
  std::vector<PrintedPicture> pictures = toneAudiogramPictures(
      readPublicData(action.publicData, action.formatCode, action.moduleId, {AudioArt::Tone, 4}), symbols, entry);
  for (PrintedPicture& picture : speechAudiogramPictures(
           readPublicData(action.publicData, action.formatCode, action.moduleId, {AudioArt::Speech, 4}), symbols,
           entry))
    pictures.push_back(std::move(picture));
  std::vector<ReportData> placedPictures;
  // A symbol whose picture could not be read is skipped, and the rest of the report still prints.
  for (const PrintedPicture& picture : pictures) {
    const QImage image = pictureOf(picture.picture);
    if (!image.isNull()) placedPictures.push_back(placed(picture.vpos, picture.hpos, image));
  }
  return ReportData{{"messung", formatDate(action.createdate.date()) + " " + action.description}}
      .set("stamm", session.find<Stamm>(Stamm::kd_nr == kd_nr))
      .set("hgauftr", session.find<Hgauftr>(Hgauftr::lf_nr == lf_nr))
      .set("grids", gridsOf(entry))
      .set("pictures", placedPictures);
}

}  // namespace

void printAudiogram(Session& session, const MeasuredAction& action, qint64 kd_nr, qint64 lf_nr) {
  const auto entry = findReport(audiogramReport);
  if (!entry) {
    inform("Bericht wurde nicht gefunden!", "Info");
    return;
  }
  const Report report = reportOf(*entry, printData(session, action, *entry, kd_nr, lf_nr));
  const Destination destination = askDestination("das Audiogramm");
  if (destination != Destination::dialog() && destination != Destination::screen()) return;
  // The order matters: print runs first for both destinations, and only a successful print through
  // the dialog goes on to the PDF. A screen view ends here.
  if (!print(report, destination) || destination != Destination::dialog() || !isPdfConfigured()) return;
  const QString name = audiogramPdfName((*entry)[Repolist::cfullname].trimmed(), now());
  // The file gets the cleaned name, while the history entry below keeps the name as it was built.
  const QString pdf = "Pdf\\" + safeFileName(name);
  const Folder program = programFolder();
  // The history names the file only when it has been made.
  if (print(report, Destination::pdfRun(pdf)).printed() && program.hasFile(pdf))
    AddToKHistorie(session, kd_nr, lf_nr, CustomerEvent::AudiogramPdf, name);
}

}  // namespace hearing
