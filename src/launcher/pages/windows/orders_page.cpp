/*
 * Builds the ordering page as three columns of two cards, with an update panel that shares the
 * space. Order tiles open allfax with a page number and an order type, while update tiles hand
 * their work to the panel. While the panel is in use it replaces the tiles, and they return once
 * it is free.
 */
#include "core/settings.h"
#include "frame/contracts/suppliers.h"
#include "launcher/pages/windows/portal_update.h"
#include "launcher/pages/windows/tiles.h"
#include "launcher/shell/windows/places.h"

namespace launcher {
namespace {

// Both values are copied into the action. The page alone does not identify the goods: merchandise
// and care products both use page 2 and differ in the types "4" and "8".
Action orderDesk(int page, const QString& besttype) {
  return [=] { DoForm(windows::allfax, {page, besttype}); };
}

void orderThroughPortal() {
  // Has to precede the check, so that an installation with yolproject 1 passes it whatever was
  // set. The assignment changes the shared settings and stays in force after the click.
  if (oSettings.yolproject == 1) oSettings.UseClPortalOrder = 1;
  if (oSettings.UseClPortalOrder != 1) return inform("Die CL Bestellung über look4 ist nicht aktiviert!", "Info");
  // Same page and type as the CL-Order tile, but in the window with the portal.
  DoForm(windows::allfax_with_portal, {3, "7"});
}

/// "Bestellungen": the order desks and the catalogue updates, whose panel takes the page's place.
class OrdersPage : public QWidget {
 public:
  explicit OrdersPage(Context& context) : session_(context.session()) {
    const auto cards = [](QWidget* upper, QWidget* lower) {
      return ui::grow(ui::column({ui::grow(upper), ui::grow(lower)}));
    };
    QWidget* tiles =
        ui::row({cards(spectacles(), merchandise()), cards(contactLenses(), hearingAids()), cards(portal(), maker())});
    // The two conditions are exact opposites, so one of tiles and panel is visible at a time.
    // Changing one means changing the other.
    ui::visibleWhen(tiles, [this] { return !panel_->isInUse(); });
    ui::visibleWhen(panel_, [this] { return panel_->isInUse(); });
    ui::fill(this, ui::column({ui::grow(tiles), ui::grow(panel_)}));
  }

 private:
  // Not static, unlike the cards that merely open windows, because the price list update needs the
  // panel and the session of this page.
  QWidget* spectacles() {
    return tileCard("Brillen-Optik", {tile("cmdGläser", "Brillengläser Bestellung", "circle", opening(windows::dfufax))
                                          ->tip("Brillenglasbestellung"),
                                      tile("cmdFassungen", "Fassungen Bestellung", "eyeglasses", orderDesk(1, "2")),
                                      tile("cmdSoBri", "Sonnenbrillen Bestellung", "sunglasses", orderDesk(1, "3")),
                                      tile("Tscommandbutton5", "Glaspreislisten aktualisieren", "arrow-repeat",
                                           [this] { panel_->glasupdate(session_); })});
  }

  static QWidget* merchandise() {
    return tileCard("Handel", {tile("cmdHandelsware", "Handelswaren Bestellung", "bag", orderDesk(2, "4"))});
  }

  static QWidget* contactLenses() {
    return tileCard("Kontaktlinsen", {tile("cmdLinsen", "CL-Order", "eye", orderDesk(3, "7")),
                                      tile("Tscommandbutton7", "CL-Portal", "globe", orderThroughPortal),
                                      tile("cmdPflege", "Pflegemittel Bestellung", "droplet", orderDesk(2, "8"))});
  }

  QWidget* hearingAids() {
    // The catalogue update is offered only where HgkatWebupdate is 1. The condition is a callback
    // reading the setting, not a value fixed while the card is built.
    return tileCard("Hörgeräte", {tile("cmdHörgeräte", "Hörgeräte Bestellung", "ear", orderDesk(5, "9")),
                                  tile("cmdOtoplastik", "Otoplastik Bestellung", "earbuds", orderDesk(6, "10")),
                                  tile("Tscommandbutton1", "HG Kataloge aktualisieren", "arrow-repeat",
                                       [this] { panel_->hgupdate(session_); })
                                      ->tip("Hörgerätekataloge aktualisieren")
                                      ->visibleWhen([] { return oSettings.HgkatWebupdate == 1; })});
  }

  QWidget* portal() {
    using enum suppliers::PortalGoods;
    // Makes one action per kind of goods; goods is copied, and the panel is reached through the
    // page, so the action is valid as long as the page lives.
    const auto updating = [this](suppliers::PortalGoods goods) {
      return [this, goods] { updateFromPortal(goods, *panel_); };
    };
    return tileCard(
        "Look4 Portal",
        {tile("cmdPortal", "Portal - Brillenfassungen", "cloud-download", updating(Frames)),
         tile("Tscommandbutton3", "Portal - Kontaktlinsen", "cloud-download", updating(ContactLenses))
             ->tip("Kontaktlinsenkatalog aktualisieren"),
         onlyIf(isPilotInstallation(), tile("Tscommandbutton2", "Fassungsdaten einpflegen", "box-arrow-in-down",
                                            [this] { transferFrameCatalogues(session_); })),
         tile("Tscommandbutton4", "Einstellungen Portaldaten", "gear", opening(windows::portaldata))});
  }

  static QWidget* maker() {
    return tileCard("Yol-Order",
                    {tile("Tscommandbutton6", "Bestellungen (SMS,Add-ons,...)", "cart", opening("yolorder"))});
  }

  Session& session_;
  // Created with the member, before the constructor body runs, because the visibility conditions
  // there already refer to it. The layout then takes it in beside the tiles.
  UpdatePanel* panel_ = new UpdatePanel;
};

}  // namespace

REGISTER_PANEL(OrdersPage, Place::OrdersPage);

}  // namespace launcher
