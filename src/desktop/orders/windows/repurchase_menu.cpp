/*
 * Offers the actions on a repurchase and carries out deletion and change of date itself; creating,
 * editing and listing open other windows. Both changes work on one query for the purchase number
 * and then refresh the form.
 */
#include "desktop/orders/windows/repurchase_menu.h"

#include "core/variants.h"
#include "data/tables/contactlenses/prtnachk.h"
#include "frame/access/access.h"
#include "frame/contracts/contactlenses.h"
#include "frame/dialogs/prompts.h"

namespace desktop {
namespace {

void remove(Desktop& desk, const Query<Prtnachk>& stored) {
  const auto purchase = stored.first();
  if (!purchase) return inform("Daten zum löschen konnten nicht ermittelt werden!", "Info");
  // The permission is checked first, so a user without it is never asked to confirm.
  if (!granted("delkun") || !confirm("Nachkauf vom " + formatDate((*purchase)[Prtnachk::kaufdat]) + " löschen?"))
    return;
  stored.remove();
  desk.navigation.refreshform();
}

void changeDate(Desktop& desk, const Query<Prtnachk>& stored) {
  const auto date = datepicker(stored.max(Prtnachk::kaufdat));
  // A cancelled dialog or an invalid date leaves the purchase unchanged.
  if (!date || !date->isValid()) return;
  stored.update({Prtnachk::kaufdat.to(*date)});
  desk.navigation.refreshform();
}

}  // namespace

void offerRepurchaseMenu(Desktop& desk, qint64 kauf_nr) {
  const auto stored = desk.session.rows<Prtnachk>(Prtnachk::kauf_nr == kauf_nr);
  // The number 0 asks for a new purchase.
  const auto enter = [&desk](qint64 number) {
    desk.opener.oappdoform(windows::prtnachknew, {desk.kd_nr(), desk.order().lf_nr, number});
  };
  const auto listAll = [&desk] { DoForm(windows::nachkusicht, {desk.kd_nr(), desk.order().lf_nr}); };
  // The entries refer to locals of this function, so popup() has to run the chosen one before it
  // returns.
  Menu menu{{"Neuen Nachkauf anlegen!", [&] { enter(0); }},
            {"Übersicht aller Nachkäufe", listAll},
            {"Nachkäufe bearbeiten", [&] { enter(kauf_nr); }, kauf_nr != 0},
            {},
            {"Nachkauf löschen", [&] { remove(desk, stored); }}};
  if (isFirm("VORNHEIM", "BERVANE"))
    menu.push_back({"Datum ändern...", [&] { changeDate(desk, stored); }, kauf_nr != 0});
  popup(menu);
}

}  // namespace desktop
