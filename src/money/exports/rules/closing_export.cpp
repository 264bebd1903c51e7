/*
 * Prepares the receipt lines of one closing and then runs the exports that the settings name, for
 * the workstation's own branch.
 */
#include "money/exports/rules/closing_export.h"

#include "core/settings.h"
#include "core/text.h"
#include "core/variants.h"
#include "money/exports/rules/bmd_export.h"
#include "money/exports/rules/fiscal_journal.h"
#include "money/exports/rules/receipt_preparation.h"
#include "money/exports/rules/rzl_export.h"

namespace money {

bool exportsClosings() { return isFirm("DORVANT"); }

void exportClosing(Session& session, qint64 closing, QDate date) {
  // 0 is no closing: it would select all lines that are still open.
  if (closing == 0) return;
  // Comes before the exports, which read the prepared lines.
  setkontonummer(session, closing, vatRatesOfSettings());
  if (containsText(oSettings.FibuExportType, u"RZL")) rzlexport(session, closing, oSettings.ShopNumber);
  // Both names are looked for independently, so a setting that contains both runs both exports.
  if (containsText(oSettings.FibuExportType, u"BMD")) {
    Fibu job = Fibu::of({date, date}, oSettings.ShopNumber);
    // The closing narrows the one-day job further and also names the BMD files.
    job.LosId = closing;
    exportbmd(session, job);
    exportfiskaljournal(session, job);
  }
}

}  // namespace money
