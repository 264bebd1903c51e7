/*
 * Lists the hearing reports that a shop has set up and prints the chosen one. hearingReports
 * returns pairs of code and description for a menu, and printmitaudiogramm takes such a code,
 * finds its entry again and gathers the data that its kind needs. Only the two kinds in
 * preparedKinds are offered, each with its own prepare function.
 */
#include "hearing/audiograms/windows/hearing_reports.h"

#include "core/checks.h"
#include "data/tables/customers/stamm.h"
#include "data/tables/frame/lilarepolist.h"
#include "data/tables/hearing/bitmapdata.h"
#include "data/tables/insurers/kadress.h"
#include "data/tables/orders/hgauftr.h"
#include "frame/message_box.h"
#include "frame/printing/print.h"
#include "hearing/audiograms/rules/audiogram_print.h"

namespace hearing {
namespace {

using L = Lilarepolist;

const QStringList preparedKinds{"anp01", "anp02"};
// Each name serves both as a key into the pictures of a pattern row and as a column of the printed
// line, so the spelling must agree on both sides.
const QStringList patternColumns{"fr12", "fr25", "fr50", "fr75", "fr1K", "fr1K5",
                                 "fr2K", "fr3K", "fr4K", "fr6K", "fr8K"};

/// The picture pattern of "anp01".
ReportData prepare_anp01(const Session& session) {
  std::vector<QByteArray> media;
  for (const Row<Bitmapdata>& row : session.rows<Bitmapdata>().all()) media.push_back(row[Bitmapdata::media]);
  std::vector<ReportData> rows;
  for (const TonePatternRow& row : tonePattern(media)) {
    ReportData line{{"dB", qint64(row.dB)}};
    // Every line gets all the columns, with a null image where the pattern has no picture.
    for (const QString& column : patternColumns)
      line.set(column, row.pictures.contains(column) ? QImage::fromData(row.pictures.value(column)) : QImage());
    rows.push_back(std::move(line));
  }
  return ReportData().set("curAudiodataTone", rows);
}

/// The insurer and the order of "anp02".
ReportData prepare_anp02(const Session& session, qint64 kd_nr, qint64 lf_nr) {
  const auto customer = session.find<Stamm>(Stamm::kd_nr == kd_nr);
  // The insurer is reached through the customer. Without a customer both it and the insurance
  // number stay empty, while the order is still looked up by its own number.
  const auto insurer =
      customer ? session.find<Kadress>(Kadress::kasse == (*customer)[Stamm::kasse]) : std::optional<Row<Kadress>>();
  const QString number =
      customer ? svNumberText((*customer)[Stamm::vers_nr], (*customer)[Stamm::gebdat], (*customer)[Stamm::sgebdat])
               : "";
  return ReportData()
      .set("stamm", customer)
      .set("svnummer", number)
      .set("kadress", insurer)
      .set("hgauftr", session.find<Hgauftr>(Hgauftr::lf_nr == lf_nr));
}

}  // namespace

std::vector<std::pair<QString, QString>> hearingReports(const Session& session) {
  // Only these few of the shop's reports are read.
  const Condition prepared = L::ctype.is(preparedKinds[0]) || L::ctype.is(preparedKinds[1]);
  std::vector<std::pair<QString, QString>> reports;
  for (const Row<L>& row : session.rows<L>(prepared).orderBy({L::rep_id}).all())
    reports.emplace_back(row[L::basisprint].trimmed(), row[L::scription].trimmed());
  return reports;
}

void printmitaudiogramm(const Session& session, const QString& code, qint64 kd_nr, qint64 lf_nr) {
  const auto entry = session.find<L>(L::basisprint == code);
  if (!entry) {
    inform("Bericht wurde nicht gefunden!", "Info");
    return;
  }
  // Trimmed and in lower case, so padding or capitals in the table do not matter. Any kind other
  // than "anp01" is prepared as "anp02".
  const QString kind = (*entry)[L::ctype].trimmed().toLower();
  const ReportData data = kind == "anp01" ? prepare_anp01(session) : prepare_anp02(session, kd_nr, lf_nr);
  // The function captures entry and data by reference, so it may run only while this call lasts.
  print([&] { return lilaReportOf((*entry)[L::rep_id], data); }, Destination::dialog());
}

}  // namespace hearing
