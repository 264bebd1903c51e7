/*
 * Turns a customer's contracts and the shop's settings into button colours, and his last measured
 * acuity into a tooltip. The colour functions first decide whether the mark applies to the order
 * at all, then look for contracts and translate the resulting `Cover` into a colour. White
 * therefore stands both for no contract and for a mark that does not apply.
 */
#include "desktop/shell/rules/order_marks.h"

#include "core/settings.h"
#include "core/variants.h"
#include "data/database.h"
#include "data/tables/contactlenses/prtkontrl.h"
#include "data/tables/orders/flatrate.h"
#include "data/tables/subscriptions/aboapi.h"
#include "data/tables/subscriptions/szkdata.h"

namespace desktop {
namespace {

// Compares order numbers only, not kinds. If the customer's contracts name order 100001, asking
// for 100001 gives `ThisOrder` and asking for 100009 gives `OtherOrder`.
template <class Contracts>
Cover coverIn(const Session& session, qint64 kd_nr, OrderRef order) {
  const QList<qint64> covered = session.rows<Contracts>(Contracts::kd_nr == kd_nr).distinct(Contracts::lf_nr);
  if (covered.isEmpty()) return Cover::None;
  return covered.contains(order.lf_nr) ? Cover::ThisOrder : Cover::OtherOrder;
}

QColor colourOf(Cover cover) {
  if (cover == Cover::None) return Qt::white;
  return cover == Cover::ThisOrder ? QColor(196, 136, 255) : QColor(130, 255, 130);
}

bool showsInsurance(OrderRef order) {
  return oSettings.useszk == "1" && !isFirm("QUISTEL") && order && order.kind != OrderKind::ContactLenses;
}

}  // namespace

Cover szkstatus(const Session& session, qint64 kd_nr, OrderRef order) {
  return showsInsurance(order) ? coverIn<Szkdata>(session, kd_nr, order) : Cover::None;
}

QColor szkColour(const Session& session, qint64 kd_nr, OrderRef order) {
  return colourOf(szkstatus(session, kd_nr, order));
}

QColor flatRateColour(const Session& session, qint64 kd_nr, OrderRef order) {
  if (showsInsurance(order)) return colourOf(coverIn<Flatrate>(session, kd_nr, order));
  const bool subscribes = isFirm("QUISTEL") && order && order.kind != OrderKind::HearingAids;
  // The table is looked for before it is queried, so a database without it gives white instead of
  // a failing statement.
  if (!subscribes || !session.database().hasTable("aboapi")) return colourOf(Cover::None);
  const auto subscription = session.find<Aboapi>(Aboapi::lf_nr == order.lf_nr);
  // This comes before the cover colours: a subscription of this very order whose `logistik` is not
  // 1 shows orange instead of violet.
  if (subscription && (*subscription)[Aboapi::logistik] != 1) return {255, 159, 64};
  return colourOf(coverIn<Aboapi>(session, kd_nr, order));
}

QString lensSessionsToolTip(const Session& session, qint64 kd_nr) {
  using P = Prtkontrl;
  const QString title = "CL-Anpassung - Sitzungen - Kontrollen - Nachkauf";
  const Condition hasAcuity = P::visre.isFilled() || P::visli.isFilled() || P::visbi.isFilled();
  const auto control = session.rows<P>(P::kd_nr == kd_nr && hasAcuity).last();
  if (!control) return title;
  return title + "\nletzte Kontrolle: Vre " + (*control)[P::visre].trimmed() + "  Vli " +
         (*control)[P::visli].trimmed() + "  Vbin " + (*control)[P::visbi].trimmed();
}

}  // namespace desktop
