/*
 * Lays out two read-only lists, the faulty lines above and the complete ones below, and connects
 * three buttons to the host's callbacks. The panel changes no order itself. Sending and going back
 * both hide it, while handing lines to the standard order leaves it open with its lists filled
 * anew.
 */
#include "frame/panels/portal_check_panel.h"

PortalCheckPanel::PortalCheckPanel(Host host)
    : host_(std::move(host)), faulty_(new Grid("Tsgrid1")), complete_(new Grid("Tsgrid2")) {
  setObjectName("contshowbefore");
  for (Grid* list : {faulty_, complete_}) list->setReadOnly(true);
  Button* order = ui::button("cmdportorder", "CL-Portalorder durchführen",
                             [this] {
                               // Hidden first, so that the panel is already gone while the host
                               // sends the order.
                               hideme();
                               host_.orderfinish();
                             })
                      ->withIcon("cloud-upload")
                      ->primary();
  Button* standard = ui::button("Tscommandbutton1", "diese Linse(n) in Standardbestellung übernehmen", [this] {
                       // The order matters: the lines are taken back before the lists are filled
                       // again, or the lists would still show the state before.
                       host_.setbackfororder();
                       host_.showbeforeorder();
                     })->withIcon("arrow-left-right");
  Button* back = ui::button("cmdAbbruch", "ohne bestellen zurück", [this] { hideme(); })->withIcon("x-lg");
  ui::fill(this,
           ui::column(
               {ui::label("Daten fehlerhaft - nicht über CL-Portal bestellbar", Label::Look::Alert)->named("Tslabel1"),
                ui::grow(faulty_), standard,
                ui::label("Daten komplett - Bestellung möglich", Label::Look::Heading)->named("Tslabel2"),
                ui::grow(complete_), ui::row({back, ui::stretch(), order})}),
           10);
}
