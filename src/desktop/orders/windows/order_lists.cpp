/*
 * Prints a sales list for a chosen period and browses a customer's CRM entries; both stop with a
 * message when there is nothing to show.
 */
#include "desktop/orders/windows/order_lists.h"

#include "data/tables/customers/sammel.h"
#include "desktop/orders/rules/sales_list.h"
#include "frame/dialogs/pick_list.h"
#include "frame/dialogs/prompts.h"
#include "frame/message_box.h"
#include "frame/printing/print.h"

namespace desktop {

void auftraglisten(const Session& session, OrderKind kind) {
  const auto period = datvonbis(recentSalesPeriod());
  if (!period) return;
  // A cancelled prompt has ended quietly above; a wrong period is refused with a message. Equal
  // dates pass and give a one-day list.
  if (!period->from.isValid() || period->to < period->from) throw Refusal(DATENO_LOC);
  const SalesList list = salesList(session, kind, *period);
  if (list.isEmpty) throw Refusal(NODATAFOUND_LOC);
  print([&] { return lilaReportOf(list.rep_id, list.data); }, Destination::screen());
}

void crmshow(Session& session, qint64 kd_nr) {
  const auto entries = session.newCursor<Sammel>(Sammel::kd_nr == kd_nr);
  if (!entries.last()) return inform("keine CRM-Daten vorhanden", "Info");
  showbrowser(entries, {{.caption = "Datum", .field = Sammel::datum}, {.caption = "Eintrag", .field = Sammel::text}},
              "CRM-Daten");
}

}  // namespace desktop
