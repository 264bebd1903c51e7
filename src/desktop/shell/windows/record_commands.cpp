/*
 * Carries out the commands that add or delete customers and orders. Each of those that add settles
 * open edits first, lets a window or rule store the record, moves the desktop to it and only then
 * announces `created`, so that listeners find the new record shown. `offerNewOrder` feeds the
 * menu's choice into `addnew`.
 */
#include "accounts/positions/rules/active_slots.h"
#include "accounts/positions/rules/stock_log.h"
#include "data/database.h"
#include "desktop/shell/rules/staff_sms.h"
#include "desktop/shell/windows/copy_window.h"
#include "desktop/shell/windows/desktop.h"
#include "desktop/shell/windows/new_order_menu.h"
#include "frame/access/access.h"
#include "frame/contracts/customers.h"
#include "frame/contracts/desktop.h"

namespace desktop {

void RecordCommands::newCustomer() {
  if (!desk_.editing.checkexit()) return;
  // The staff's SMS about him are owed in the commit that stores him.
  const auto oweSms = [](Session& session, qint64 added) {
    oweStaffSms(session, OrderKind::None, session.find<Stamm>(Stamm::kd_nr == added).value());
  };
  const auto kd_nr = desk_.opener.oappdoform(windows::custadd, {.storedWith = oweSms});
  if (kd_nr && desk_.navigation.seek(*kd_nr)) desk_.created.announce(OrderKind::None);
}

void RecordCommands::offerNewOrder(const QWidget* below) {
  if (!desk_.editing.checkexit()) return;
  Menu menu = newOrderMenu(desk_.kind(), [this](NewOrder request, Import import) {
    request.copiesMemo = copiesMemo_;
    // The import runs only after an order was really added, since it reads into the order shown by
    // then.
    if (addnew(request) && import) import(desk_);
  });
  const auto switchMemo = [this, below] {
    copiesMemo_ = !copiesMemo_;
    // Choosing the entry closes the menu, so it is built and opened again with the new tick.
    offerNewOrder(below);
  };
  menu.insert(menu.end(), {MenuEntry(), {.caption = "Memo übernehmen", .action = switchMemo, .checked = copiesMemo_}});
  popup(menu, below);
}

OrderRef RecordCommands::addnew(NewOrder request) {
  // The checks run from cheap to visible: without a customer neither the save nor the right is
  // asked for.
  if (desk_.kd_nr() == 0 || !desk_.editing.checkexit() || !granted("newkun")) return {};
  if (request.copy == Copy::Chosen) {
    const auto chosen = DoFormRetVal(newbrille);
    // Cancelling the choice ends the command before anything is stored.
    if (!chosen) return {};
    request.chosen = *chosen;
  }
  const bool copiesLensOrder = request.kind == OrderKind::ContactLenses && request.copy == Copy::Everything;
  if (copiesLensOrder && desk_.session.database().checkifsql("clpflege")) {
    request.copiesCareProducts = confirm("Sollen die Daten der Pflegemittel übernommen werden?");
  }
  // The shown order is the source of the copy, so this has to come before `refreshform` moves on
  // to the new one.
  const AddedOrder order = addOrder(desk_.session, desk_.kd_nr(), request, desk_.order());
  desk_.privacy.lift();
  desk_.navigation.refreshform(order);
  desk_.editing.letztdatpaste();
  // Only a warning: the order exists all the same, and the steps below still run for it.
  if (!order.isListed) warn(accounts::noFreeSlotText);
  if (order.kind == OrderKind::HearingAids) {
    // The device numbers come from the `hgauftr` cursor, which stands on the new order only after
    // `refreshform`.
    accounts::fillhghistorie(desk_.session, desk_.kd_nr(), order.lf_nr, desk_.hgauftr[Hgauftr::hgr_nr],
                             desk_.hgauftr[Hgauftr::hgl_nr]);
  }
  desk_.created.announce(order.kind);
  return order;
}

void RecordCommands::loschen() {
  if (desk_.kd_nr() == 0) return;
  desk_.opener.oappdoform(windows::loschen, {desk_.kd_nr(), desk_.order()});
}

}  // namespace desktop
