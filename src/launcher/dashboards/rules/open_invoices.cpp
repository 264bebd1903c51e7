#include "launcher/dashboards/rules/open_invoices.h"

#include "core/settings.h"

namespace launcher {

Rows<Rechnung> currech(const Session& session, InvoiceScope scope) {
  using R = Rechnung;
  const Condition inScope = scope == InvoiceScope::PayingInForms ? R::printtype == "ZS" && R::btto > 0
                                                                 : R::printtype.in({"BAR", "ERL", "REP", "BR", "ZS"});
  return session.rows<R>(R::bezdat.isEmpty() && R::filiale == oSettings.ShopNumber && R::storno == false && inScope)
      .all();
}

}  // namespace launcher
