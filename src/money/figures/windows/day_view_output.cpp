/*
 * Turns the day view's current selection into printed reports and a journal file. Each print
 * method first gathers its data and leaves with a message if there is none or the report is
 * unknown; otherwise it fills a ReportData with title, subtitle and rows and passes it to print
 * with a dialog as the destination. The methods are const and share just the session, the
 * selection and the branch name, so they can be called in any order.
 */
#include "money/figures/windows/day_view_output.h"

#include <QDir>
#include <QStandardPaths>

#include "core/paths.h"
#include "core/settings.h"
#include "data/procedures/branches.h"
#include "frame/message_box.h"
#include "frame/printing/print.h"

namespace money {
namespace {

ReportData headings(const QString& title, const QString& branch, Period period) {
  return {{"title", title},
          {"subtitle", "Filiale " + branch + " vom " + formatDate(period.from) + " bis " + formatDate(period.to)}};
}

// Puts each amount into a cell of its own, so that a row can have as many columns as there are
// kinds: 12.50 and 3.00 become two cells under "amounts".
ReportData amountsRow(const std::vector<Decimal>& amounts) {
  std::vector<ReportData> cells;
  for (const Decimal amount : amounts) cells.push_back({{"amount", amount}});
  return ReportData().set("amounts", cells);
}

/// Each rate's VAT of what the listed lines take at it.
std::vector<ReportData> rateRows(const Rows<Bonstati>& lines) {
  std::vector<ReportData> rates;
  for (const RateShare& sum : vatByRate(lines).shares())
    rates.push_back(ReportData{{"mwst", sum.vat}, {"brutto", sum.gross}}.setRate("p_mwst", sum.rate));
  return rates;
}

}  // namespace

void DayViewOutput::printzahlart() const {
  const auto sums = sumsByKind(session, selection, SplitByRate::No);
  if (sums.empty()) return warn("Für diesen Zeitraum gibt es keine Daten!");
  print({"zahlart.lst", headings("Aufstellung Zahlarten", branchName, selection.period).set("rows", sums)},
        Destination::dialog());
}

void DayViewOutput::printzahlliste() const {
  const QStringList kinds = listedKinds(session);
  if (kinds.isEmpty()) return inform("Es wurden noch keine Zahlarten zum Drucken bestimmt!", "Info");
  std::vector<ReportData> captions, rows;
  for (const QString& kind : kinds) captions.push_back({{"text", kind}});
  // One total per kind, in the order of the captions. Each day's amounts must come in that same
  // order, since they are added by position: days of {10, 5} and {2, 0} give {12, 5}.
  std::vector<Decimal> totals(kinds.size());
  for (const DayTakings& day : dailyList(session, selection, kinds)) {
    rows.push_back(amountsRow(day.amounts).set("ltdatum", day.day));
    std::ranges::transform(totals, day.amounts, totals.begin(), std::plus());
  }
  // Branch 0 stands for all branches, so a text is printed in place of its number.
  const QString number = selection.branch ? QString::number(selection.branch) : ALLBRILL_LOC;
  ReportData data = headings("Zahlarten je Tag", branchName + ' ' + number, selection.period);
  print({"zahlliste", data.set("kinds", captions).set("rows", rows).set("total", amountsRow(totals))},
        Destination::dialog());
}

void DayViewOutput::printorderzahlart(SplitByRate split) const {
  auto lines = session.rows<Bonstati>(selection.lines());
  // Sorting by kind and then by rate brings lines of the same kind and rate together for the split
  // report; without the split the query's own order stays.
  if (split == SplitByRate::Yes) lines = lines.orderBy({Bonstati::zahlart, Bonstati::p_mwst});
  const auto curtag = lines.all();
  if (curtag.empty()) return inform("Es sind keine Daten zur weiteren Bearbeitung vorhanden!", "Info");
  // A rate prints as the receipt and the closing print it.
  std::vector<ReportData> rows;
  for (const Row<Bonstati>& line : curtag) rows.push_back(ReportData(line).setRate("p_mwst", line[Bonstati::p_mwst]));
  print({split == SplitByRate::Yes ? "tagzahlart" : "tagsicht",
         headings("Tagesübersicht", branchName, selection.period).set("rows", rows).set("rates", rateRows(curtag))},
        Destination::dialog());
}

void DayViewOutput::printBookingSummary() const {
  const auto report = findLilaReport(Lilarepolist::ctype == "GRUPPE01");
  if (!report) return inform("Bericht wurde nicht gefunden!", "Info");
  // Just the period comes from the selection here; the branch chosen in the window plays no part.
  const qint64 own = oSettings.ShopNumber;
  // The report is passed as a function that builds it when called. It captures locals by
  // reference, so it is valid only until this method returns.
  print(
      [&] {
        return lilaReportOf((*report)[Lilarepolist::rep_id],
                            headings("Kontoübersicht", branchShortName(session, own), selection.period)
                                .set("curgruppe", bonbuch(session, selection.period, own)));
      },
      Destination::dialog());
}

void DayViewOutput::exportFiscalJournal() const {
  // A folder from the settings has to be confirmed, while an empty setting leads to a folder
  // dialog. Declining either one ends the export before a file is written.
  QString folder = oSettingSeek(&Settings::FiskalExportPath).trimmed();
  if (folder.isEmpty()) {
    folder =
        chooseFolder("Ordner des Fiskaljournals", QStandardPaths::writableLocation(QStandardPaths::DesktopLocation));
    if (folder.isEmpty()) return;
  } else if (!confirmOk("Export durchgeführen nach: " + folder)) {
    return;
  }
  const QString file = writeFiscalJournal(session, selection, resolveFolder(folder));
  inform("Die angezeigten Daten wurde in die Datei: \n" + QDir::toNativeSeparators(file) + "\nexportiert.");
}

}  // namespace money
