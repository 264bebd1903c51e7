/*
 * Builds the popup behind "Menü" afresh at each request, from groups of entries that depend on the
 * shown customer, the kind of order and the settings. Most entries are closures that open a window
 * through desk.opener with arguments fixed when the menu was built. The request arrives through
 * desk.menuRequested together with the button under which the menu appears.
 */
#include "core/settings.h"
#include "core/variants.h"
#include "desktop/commands/windows/hand_over_menu.h"
#include "desktop/commands/windows/shown.h"
#include "desktop/orders/windows/order_lists.h"
#include "frame/contracts/accounts.h"
#include "frame/contracts/customers.h"
#include "frame/contracts/desktop.h"
#include "frame/contracts/messaging.h"
#include "frame/contracts/money.h"
#include "frame/contracts/staff.h"
#include "frame/contracts/subscriptions.h"

// "Menü": the functions around the shown customer that have no button.

namespace desktop {
namespace {

using enum OrderKind;

// The argument type is taken from the window alone. type_identity_t keeps the last parameter out
// of the deduction, which is what allows callers to write a braced list there.
template <class A, class R>
MenuEntry opening(Desktop& desk, const QString& caption, WindowName<A, R> window, std::type_identity_t<A> arguments) {
  // The arguments are copied into the entry, while the desktop is held by reference and must
  // outlive the menu.
  return {caption, [=, &desk] { desk.opener.oappdoform(window, arguments); }};
}

MenuEntry accessoryAccount(Desktop& desk, const QString& caption, const QString& account, OrderKind kind) {
  return opening(desk, caption, windows::zubehoer, {desk.kd_nr(), caption, account, kind});
}

MenuEntry careProducts(Desktop& desk) {
  const QString caption = "Pflegemittel Verwaltung";
  // Any setting other than 0 selects the newer window, which needs only the customer. Otherwise
  // care products are an accessory account like the batteries.
  if (oSettings.AutocalcPflegeRabatt != 0) return opening(desk, caption, windows::zubehoernew, {desk.kd_nr()});
  return accessoryAccount(desk, caption, "CPK", ContactLenses);
}

Menu customerEntries(Desktop& desk) {
  const qint64 kd_nr = desk.kd_nr();
  const auto assignFamily = [&desk, kd_nr] {
    // The focus is set after the opener returns, so that it goes back to the customer's data.
    desk.opener.oappdoform(windows::familien, {kd_nr});
    focusBirthDate(desk);
  };
  return {
      opening(desk, "Firmen - Lieferscheine/Rechnungen", windows::custliefers, {.kd_nr = kd_nr}),
      opening(desk, "Kunden Historie", windows::custhist, {kd_nr}),
      {"Familienzuteilung", assignFamily},
      opening(desk, "Benachrichtigung", windows::kontrolle, {kd_nr, desk.order().lf_nr, desk.head()[OrderHead::datum]}),
      accessoryAccount(desk, "Zusatzverkauf Verwaltung", "ZVK", Spectacles)};
}

Menu orderEntries(Desktop& desk) {
  // The same call stands behind every delete entry. Only the caption changes with the kind, so
  // loschen() has to work out for itself what is shown.
  const auto remove = [&desk] { desk.records.loschen(); };
  const auto list = [&desk] { auftraglisten(desk.session, desk.kind()); };
  const MenuEntry commissions = opening(desk, "Provisionen", windows::provision, shown(desk));
  switch (desk.kind()) {
    case Spectacles:
      return {{"Brillenauftrag löschen", remove}, {"Liste der letzten Brillenaufträge", list}, commissions};
    case ContactLenses: {
      Menu menu{careProducts(desk),
                {"Kontaktlinsenauftrag löschen", remove},
                {"Liste der letzten Linsenaufträge", list},
                commissions};
      if (isFirm("PRAVELT")) menu.push_back({"Abo-Verwaltung", [&desk] { DoForm(windows::abo, shown(desk)); }});
      return menu;
    }
    case HearingAids:
      return {accessoryAccount(desk, "Batterien Verwaltung", "HBK", HearingAids),
              {"Hörgeräteauftrag löschen", remove},
              {"Liste der letzten Hörgeräteaufträge", list},
              commissions};
    // Without an order only the customer himself is left to delete, so this case goes on to the
    // entry below the switch.
    case None: break;
  }
  return {{"Kundenstamm löschen", remove}};
}

void tsmenu(Desktop& desk, const QWidget* below) {
  // The check comes before the groups are built, because they copy the order's data. With no
  // customer there is no menu at all.
  if (desk.kd_nr() == 0 || !desk.editing.checkexit()) return;
  const Menu groups[] = {customerEntries(desk),
                         visionProfileEntries(desk),
                         deviceEntries(desk),
                         orderEntries(desk),
                         {opening(desk, "Dokumentation", windows::docarchive, shown(desk))},
                         outsideProgramEntries(desk)};
  Menu menu;
  for (const Menu& group : groups) {
    // An empty entry separates two groups. It is added only between filled ones, so an empty group
    // leaves neither a double line nor one at the top.
    if (!menu.empty() && !group.empty()) menu.emplace_back();
    menu.insert(menu.end(), group.begin(), group.end());
  }
  // Added after the loop, so these entries join the last group without a line of their own.
  menu.push_back({"Sammelrechnung", [&desk] { DoForm(windows::sammelrech, shown(desk)); }});
  // The tabs know no age limit, so this is always on.
  menu.push_back({.caption = "alle Aufträge zeigen", .checked = true});
  popup(menu, below);
}

}  // namespace

// Uses the panel registration only to start listening, and returns null because it has nothing to
// place in the bar.
DESKTOP_PANEL(Place::CommandBar, 0, [](Desktop& desk) -> QWidget* {
  desk.menuRequested.listen(&desk.window, [&desk](QWidget* button) { tsmenu(desk, button); });
  return nullptr;
});

}  // namespace desktop
