#include "launcher/dashboards/rules/open_invoices.h"

#include "core/settings.h"

namespace launcher {

Rows<Rechnung> currech(const Session& session, InvoiceScope scope) {
  using R = Rechnung;
  // A direct-debit invoice stays open until its payment is booked, as the program pulls no debit itself.
  const Condition inScope = scope == InvoiceScope::OnAccount ? R::printtype.in({"ZS", "BU"}) && R::btto > 0
                                                             : R::printtype.in({"BAR", "ERL", "REP", "BR", "ZS", "BU"});
  return session.rows<R>(R::bezdat.isEmpty() && R::filiale == oSettings.ShopNumber && R::storno == false && inScope)
      .all();
}

}  // namespace launcher
