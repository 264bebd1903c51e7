/*
 * Builds a modal window that lists a branch's daily closings for a period and exports them. A
 * change of the period reruns the query and replaces the rows of closings_. The grid, the export
 * button's condition and the export loop all use that one cursor, so an export covers what was
 * last queried.
 */
#include <QDir>

#include "core/paths.h"
#include "core/settings.h"
#include "core/text.h"
#include "frame/contracts/money.h"
#include "frame/controls/date_range.h"
#include "frame/controls/grid.h"
#include "frame/form.h"
#include "money/exports/rules/closing_export.h"
#include "money/exports/rules/rzl_export.h"

namespace money {
namespace {

/// Hands the branch's daily closings of a period to the accounting program, as the closing itself does.
class ClosingExportWindow : public Form {
 public:
  // Without a valid start the period falls back to today alone. Only the start is tested, so a
  // valid one is taken over with whatever end it carries.
  explicit ClosingExportWindow(Period period)
      : Form({.name = "wRzlDatei", .caption = "Fibu - Datenexport", .size = {560, 420}, .modal = true}),
        dates_(new DateRange(period.from.isValid() ? period : Period{today(), today()})) {
    auto* grid = new Grid("grdLosungen", closings_,
                          {{.caption = "Tagesabschluss", .field = Bonstati::losung},
                           {.caption = "Datum", .field = Bonstati::datum},
                           {.caption = "Kassa", .field = Bonstati::kassa_nr},
                           {.caption = "Summe", .field = Bonstati::betrag, .stretch = true}});
    setContent(ui::column({ui::row({"Zeitraum", dates_->onChange([this] { list(); })}),
                           ui::grow(grid->setEmptyText("Keine Tagesabschlüsse in diesem Zeitraum"))}));
    setbuttons({{Cmd::Lts01, "exportieren", "Alle angezeigten Tagesabschlüsse exportieren", [this] { exportAll(); },
                 "box-arrow-up-right", [this] { return !closings_.isEmpty(); }},
                {Cmd::Close, "Schließen", "Fenster verlassen"}});
    list();
  }

 private:
  void list() {
    // Rows sharing losung, datum and kassa_nr collapse into one, so amounts of 10.00 and 5.50 are
    // listed as 15.50.
    closings_.setRows(session().sql<Bonstati>(
        "SELECT losung, datum, kassa_nr, SUM(betrag) AS betrag FROM {bonstati} b "
        "WHERE filiale = ? AND datum BETWEEN ? AND ? AND losung > 0 GROUP BY losung, datum, kassa_nr ORDER BY losung",
        {oSettings.ShopNumber, dates_->GetDateFrom(), dates_->GetDateTo()}));
  }

  void exportAll() {
    // The list serves the check and the final message; exportClosing() is not given it. The two
    // tests are independent, so a setting containing both words yields two folders. The refusal
    // comes before the loop, so no closing is handed over without a matching format.
    QStringList folders;
    if (containsText(oSettings.FibuExportType, u"RZL")) folders << rzlFolder();
    if (containsText(oSettings.FibuExportType, u"BMD")) folders << resolveFolder(oSettings.FibuExportSavepfad);
    if (folders.isEmpty()) throw Refusal("In den Programmeinstellungen ist weder RZL noch BMD als Export gewählt.");
    for (const auto& closing : closings_.rows())
      exportClosing(session(), closing[Bonstati::losung], closing[Bonstati::datum]);
    inform("Die Tagesabschlüsse wurden verarbeitet. Die Dateien mit ihren Buchungen liegen in:\n" +
           QDir::toNativeSeparators(folders.join('\n')));
  }

  DateRange* dates_;
  Cursor<Bonstati> closings_ = workingList<Bonstati>();
};

}  // namespace

// BETWEEN includes both ends, so 14 days back gives 15 dates: on 20 March, 6 to 20 March.
REGISTER_WINDOW(ClosingExportWindow, windows::rzldatei, [] { return Period{today().addDays(-14), today()}; });

}  // namespace money
