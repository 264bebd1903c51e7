/*
 * Builds the row of buttons beside the order tabs together with the actions behind them.
 * orderButtons() puts the row together and is registered as a desktop panel. Actions that lead
 * into another window often ask checkexit() first and stop when it refuses. Firm, settings and
 * order kind decide captions, colours and visibility; these are kept current by listeners on the
 * desktop's signals and by conditions attached to the buttons, so a button's look and its action
 * have to follow the same tests.
 */
#include "core/settings.h"
#include "core/variants.h"
#include "data/database.h"
#include "desktop/commands/rules/open_lens_lines.h"
#include "desktop/commands/windows/import_menu.h"
#include "desktop/commands/windows/insurer_claim.h"
#include "desktop/commands/windows/shown.h"
#include "desktop/customer/windows/indicators.h"
#include "desktop/shell/rules/order_marks.h"
#include "frame/contracts/calendar.h"
#include "frame/contracts/money.h"
#include "frame/contracts/optics.h"
#include "frame/contracts/subscriptions.h"
#include "frame/contracts/suppliers.h"

// The buttons beside the order tabs, which act on the shown order.

namespace desktop {
namespace {

using enum OrderKind;

void toggleEdit(Desktop& desk) {
  // Read before the toggle, because afterwards editsOrder() gives the new state. The comparison
  // runs only when editing of a lens order was on and is now off; if the edit mode stays on, there
  // is no warning.
  const bool savesLenses = desk.editsOrder() && desk.kind() == ContactLenses;
  desk.editing.toggleOrderEdit();
  if (!savesLenses || desk.editsOrder()) return;
  const QStringList differences = comparewithcauftrag(desk.session, desk.cauftrag.row());
  if (!differences.isEmpty()) warn("Die offene Linsenbestellung weicht vom Auftrag ab:\n" + differences.join('\n'));
}

Button* editButton(Desktop& desk) {
  Button* button =
      customerButton(desk, "cmdaufedit", {}, "Auftrag bearbeiten", toggleEdit)->withIcon("pencil")->primary();
  desk.editModeChanged.listen(button, [button, &desk] {
    // Icon and tip announce what the next click will do: the tick saves, the pencil begins
    // editing.
    button->withIcon(desk.editsOrder() ? "check-lg" : "pencil")
        ->tip(desk.editsOrder() ? "Auftragsdaten speichern" : "Auftragsdaten bearbeiten");
  });
  return button;
}

void openForms(Desktop& desk) {
  if (!desk.editing.checkexit()) return;
  checkalles(desk);
  openForShown<windows::vorlagenformulare>(desk);
}

// The firm is tested before the kind, so that firm gets its waiting room for spectacles and lenses
// alike. The last branch is meant for contact lenses, as the button is shown only with an optical
// order.
void openOrderDesk(Desktop& desk) {
  constexpr int contactLensPage = 3;
  if (!desk.editing.checkexit()) return;
  if (isFirm("DORVANT")) {
    desk.opener.oappdoform(windows::wartezimmer);
  } else if (desk.kind() == Spectacles) {
    desk.opener.oappdoform(windows::dfufax);
  } else {
    DoForm(oSettings.UseClPortalOrder == 1 ? windows::allfax_with_portal : windows::allfax, {contactLensPage});
  }
}

Button* orderDeskButton(Desktop& desk) {
  Button* button = customerButton(desk, "cmdWZ", {}, {}, openOrderDesk);
  ui::track(button, [button, &desk] {
    // Repeats the tests of openOrderDesk() in the same order, so that the caption names the window
    // that will open. Change both together.
    const auto [caption, toolTip] = isFirm("DORVANT")           ? std::pair{"WZ", "Warteraum"}
                                    : desk.kind() == Spectacles ? std::pair{"BG", "Brillenglasbestellung"}
                                                                : std::pair{"CL", "Kontaktlinsenbestellung"};
    button->tip(toolTip)->setText(caption);
  });
  button->setProperty("iconOnly", false);
  return button->visibleWhen([&desk] { return showsOpticalOrder(desk); });
}

// This setting and the firm test below together steer the insurance and flat rate buttons.
bool usesInsurance() { return oSettings.useszk == "1"; }
bool hasHandOverInfo() { return isFirm("DORVANT", "DUVRAIN"); }

void openInsurance(Desktop& desk) {
  if (!desk.editing.checkexit()) return;
  // Leaves before any insurance step, so these firms reach neither the list nor the insurance
  // window from here.
  if (hasHandOverInfo()) return openForShown<windows::abgabeinfo>(desk);
  if (desk.kind() == ContactLenses) return inform("SZK nur bei Brillen oder Hörgeräten möglich!", "Info");
  // Evaluated from left to right: the cover is looked up only for the named firms, and the
  // question is put only if there is some cover. The list window ends the action when it returns
  // true; false or a cancelled window leads on to the insurance window.
  const bool offersList = isFirm("KESTRANOVA", "TRAMOSK", "KALVO", "VANTERO", "TIMRO") &&
                          szkstatus(desk.session, desk.kd_nr(), desk.order()) != Cover::None;
  if (offersList && confirm("Wollen Sie zuvor die Aufstellung ansehen?") &&
      desk.opener.oappdoform(windows::szkaufstellung, shown(desk)).value_or(false)) {
    return;
  }
  openForShown<windows::szk>(desk);
}

Button* insuranceButton(Desktop& desk) {
  Button* button = customerButton(desk, "cmdSZK", hasHandOverInfo() ? "I" : "SZK", {}, openInsurance);
  desk.orderShown.listen(button, [button, &desk] {
    // Without insurance the button stands for the hand-over information and keeps its colours.
    if (usesInsurance()) setColours(button, szkColour(desk.session, desk.kd_nr(), desk.order()));
  });
  // Without an order it is hidden in every case. With insurance off only the hand-over firms see
  // it; with insurance on, the firms in the list do.
  return button->visibleWhen([&desk] {
    if (!desk.order()) return false;
    if (!usesInsurance()) return hasHandOverInfo();
    return isFirm("KESTRANOVA", "TRAMOSK", "VANTERO", "KALVO", "WULVEN", "VUZARADAZ", "NARVEL", "TIMRO");
  });
}

void openFlatRate(Desktop& desk) {
  if (!desk.editing.checkexit()) return;
  // Needed because the hand-over firms see this button even without an order when insurance is
  // off.
  if (!desk.order()) return inform("Funktion nur mit Auftrag möglich!", "Info");
  // Lenses go to the subscription window at every firm, spectacles at one firm only; everything
  // else, hearing aids included, goes to the flat rate window.
  if (desk.kind() == ContactLenses || (desk.kind() == Spectacles && isFirm("QUISTEL"))) {
    DoForm(windows::aboapi, shown(desk));
  } else {
    desk.opener.oappdoform(windows::flaterate, shown(desk));
  }
}

Button* flatRateButton(Desktop& desk) {
  Button* button = customerButton(desk, "cmdflat", isFirm("QUISTEL") ? "ABO" : "Flat", {}, openFlatRate);
  desk.orderShown.listen(button, [button, &desk] {
    if (!usesInsurance()) return;
    setColours(button, flatRateColour(desk.session, desk.kd_nr(), desk.order()));
    // Stands after the colouring on purpose: this firm keeps its fixed caption but still gets the
    // colours.
    if (isFirm("QUISTEL")) return;
    const bool isLenses = desk.kind() == ContactLenses;
    button->tip(isLenses ? "Linsen Service Package" : "Flatrate Rechner")->setText(isLenses ? "Abo" : "Flat");
  });
  return button->visibleWhen([&desk] { return usesInsurance() ? bool(desk.order()) : hasHandOverInfo(); });
}

Button* lensProposalButton(Desktop& desk) {
  // The table need not exist in every database. The null pointer goes straight into the row, so
  // ui::row() has to put up with it.
  if (!desk.session.database().hasTable("glasdata")) return nullptr;
  return customerButton(desk, "Tscommandbutton2", "BG", "Brillengläser Vorauswahl",
                        [](Desktop& desk) { DoForm(windows::glaszuschlag2, shown(desk)); })
      ->visibleWhen([&desk] { return desk.kind() == Spectacles; });
}

QWidget* orderButtons(Desktop& desk) {
  const auto button = [&desk](auto... details) { return customerButton(desk, details...); };
  // These three share a container so that one condition disables them together while no order is
  // shown. The buttons outside it check for an order themselves where they need one.
  QWidget* needOrder = ui::row(
      {editButton(desk),
       button("cmdImport", "Import", "Datenübernahme aus Refraktion, Aufträgen und externen Geräten", offerImports)
           ->withIcon("box-arrow-in-down"),
       button("cmdKasse", "KrKasse", "Krankenkasseneingaben", editClaim)->withIcon("heart-pulse")},
      buttonSpacing);
  ui::enabledWhen(needOrder, [&desk] { return bool(desk.order()); });
  return ui::row(
      {needOrder,
       setmarker(desk, Indicator::Templates,
                 button("cmdVorlagen", "Ausdruck", "Ausdrucke - Arbeitsblätter sonstige Ausdrucke,....", openForms)),
       button("cmdRechnungen", "Rechnungen", "Ausdrucke - Rechnungen KVs Lieferscheine,...",
              openForShown<windows::vorlagenrechnungen>)
           ->withIcon("printer"),
       orderDeskButton(desk), insuranceButton(desk), flatRateButton(desk), lensProposalButton(desk)},
      buttonSpacing);
}

}  // namespace

DESKTOP_PANEL(Place::OrderButtons, 10, orderButtons);

}  // namespace desktop
