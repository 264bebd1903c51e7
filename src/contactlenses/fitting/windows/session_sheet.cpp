/*
 * Prints one session as a report after a print dialog, or tells the user that there is nothing to
 * print.
 */
#include "contactlenses/fitting/windows/session_sheet.h"

#include "contactlenses/fitting/rules/session_sheet_rows.h"
#include "data/session.h"
#include "frame/message_box.h"
#include "frame/printing/print.h"

namespace contactlenses {

void printSessionSheet(const Session& session, const Cursor<Prtanpday>& sessions, const QString& customerLine) {
  // Only the position is taken from the cursor; the record itself is fetched by its number, which
  // may find none.
  const auto record = sessions.eof() ? std::nullopt : session.findRecno<Prtanpday>(sessions.recno());
  if (!record) return inform("Es wurden keine Daten zur Verarbeitung gefunden!", "Info");
  print(Report{"cl_blatt", ReportData{{"title", "CL-Anpassliste"}, {"subtitle", customerLine}}.set(
                               "rows", sessionSheetRows(*record))},
        Destination::dialog());
}

}  // namespace contactlenses
