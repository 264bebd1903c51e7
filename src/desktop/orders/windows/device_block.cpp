/*
 * Edits the right and the left hearing aid of an order in a side table bound to the cursor
 * hgauftr. A device arrives by a typed number, by a choice from the stock or by a tariff position.
 * The stock rules are given the order's number instead of the cursor, so rereadOrder has to follow
 * them before the boxes or later steps use the order again. Clearing device data, by contrast,
 * works on the cursor itself.
 */
#include "desktop/orders/windows/device_block.h"

#include "core/text.h"
#include "data/tables/orders/hearing_aid_fields.h"
#include "data/tables/stock/hggeraet.h"
#include "desktop/orders/windows/side_details.h"
#include "frame/contracts/stock.h"
#include "hearing/orders/rules/device_sale.h"
#include "hearing/orders/rules/order_devices.h"

namespace desktop {
namespace {

constexpr auto device = hearingAidFields;

}  // namespace

DeviceBlock::DeviceBlock(Desktop& desk) : Block(desk, "contbrhg1") {
  const Cursor<Hgauftr> order = desk.hgauftr;
  const auto number = [&](Side side) {
    // The validator does the work of taking or returning the device, and what it returns becomes
    // the content of the box.
    return ui::edit(order, device(side).number)
        ->chars(11)
        ->tip("Lagernummer, Barcode oder Gerätenummer")
        ->validate([this, side](const Value& typed) { return takeNumber(side, typed.toText()); });
  };
  const auto text = [&](Side side) {
    const ui::Item box = wideBox(order, device(side).text);
    // The box has room for the device text only, so the memo is kept up to date as its tooltip.
    ui::track(box.widget, [=] { box.widget->setToolTip(order[device(side).memo]); });
    return box;
  };
  const auto tariffPosition = [&](Side side) {
    return ui::edit(order, device(side).tariffPosition)
        ->chars(9)
        ->validate([&desk, order, side](const Value& typed) -> Value {
          // A position looks up a catalogue device only while the line has no device text. With a
          // device already named, the typed position is accepted as it is and the device stays.
          if (typed.isEmpty() || !isBlank(order[device(side).text])) return typed;
          hearing::takeCatalogueDevice(desk.session, order, side, typed.toText());
          // Returns what the order holds after the lookup, which need not be what was typed.
          return order[device(side).tariffPosition];
        });
  };
  const auto menu = [&](Side side) {
    return smallIconButton(side == Side::Right ? "cmdHgR" : "cmdHgL", "three-dots",
                           "Hörgerät suchen, weitere Daten, entfernen", [this, side] { hgpop(side); });
  };
  setContent(sideTable({{"Gerätenummer", number},
                        {"Hörgerät", text},
                        {"Farbe", [&](Side side) { return ui::edit(order, device(side).colour)->chars(10); }},
                        {"Batterie", [&](Side side) { return ui::edit(order, device(side).battery)->chars(10); }},
                        {"Status", [&](Side side) { return ui::display(order, device(side).state)->chars(10); }},
                        {"Pos.-Nr.", tariffPosition},
                        {"Preis", [&](Side side) { return amountBox(order, device(side).price); }},
                        {"", menu}}));
}

// A typed number takes a device into the order. An emptied box offers to put the device back in
// stock; if none is found or the user declines, just the number is emptied. The test for a device
// uses the number in the cursor, so it relies on the cursor still holding the old one during
// validation.
Value DeviceBlock::takeNumber(Side side, const QString& typed) {
  const qint64 lf_nr = desk.hgauftr[Hgauftr::lf_nr];
  if (!isBlank(typed)) {
    hearing::takeDevice(desk.session, lf_nr, side, typed);
  } else if (hearing::deviceOfSerialNumber(desk.session, desk.hgauftr[device(side).number], lf_nr,
                                           hearing::DeviceRead::Stored) &&
             confirm(RECTOHGLAG_LOC)) {
    hearing::putDeviceBackInStock(desk.session, lf_nr, side);
  } else {
    return typed;
  }
  rereadOrder();
  // The box takes a stock number or barcode too, so the number now in the order may differ from
  // the typed text.
  return desk.hgauftr[device(side).number];
}

void DeviceBlock::chooseDevice(Side side) {
  whileEditing(desk, [&] {
    const auto choice = DoFormRetVal(windows::fassung, {.table = "hggeraet"});
    // The window returns a record number. A cancelled choice and a record that is not found both
    // end up empty here.
    const auto chosen = choice ? desk.session.findRecno<Hggeraet>(choice->retval) : std::nullopt;
    // Leaves only the lambda, so whileEditing still ends an edit mode that it began.
    if (!chosen) return;
    // The stock number is passed as text because takeDevice expects it in the form in which a user
    // types it.
    hearing::takeDevice(desk.session, desk.hgauftr[Hgauftr::lf_nr], side, QString::number((*chosen)[Hggeraet::lg_nr]));
    rereadOrder();
  });
}

void DeviceBlock::rereadOrder() { desk.hgauftr.requery(); }

void DeviceBlock::hgpop(Side side) {
  // Builds the handlers of the three removing entries from two flags: whether the device returns
  // to stock and whether its data leave the order.
  const auto remove = [this, side](bool restocks, bool clearsData) {
    // The flags and the side are copied, as the handler runs after the builder has returned.
    return [=, this] {
      if (restocks && !confirm(RECTOHGLAG_LOC)) return;
      whileEditing(desk, [&] {
        if (restocks) {
          hearing::putDeviceBackInStock(desk.session, desk.hgauftr[Hgauftr::lf_nr], side);
          // Must stand before the clearing: a reread afterwards would bring the stored device data
          // back over the emptied fields.
          rereadOrder();
        }
        if (clearsData) hearing::clearDeviceData(desk.hgauftr, side);
        // Saves even if the user was already editing, where whileEditing alone would leave the
        // change pending.
        desk.editing.save();
      });
    };
  };
  // Without a device number there is nothing to return to stock, so both restocking entries depend
  // on it.
  const bool hasNumber = !isBlank(desk.hgauftr[device(side).number]);
  popup({{"Hörgerät aus dem Lager …", [this, side] { chooseDevice(side); }},
         {"Weitere Gerätedaten …", [this] { showDetails(); }},
         {},
         {"Zurück auf Lager, Daten bleiben im Auftrag", remove(true, false), hasNumber},
         {"Zurück auf Lager und aus dem Auftrag entfernen", remove(true, true), hasNumber},
         {"Nur aus dem Auftrag entfernen", remove(false, true)}});
}

void DeviceBlock::showDetails() {
  using D = HearingAidFields;
  QWidget* details = detailTable(desk.hgauftr, {{"Art", device, &D::kind},
                                                {"Lieferant", device, &D::supplier},
                                                {"Marke", device, &D::brand},
                                                {"Modell", device, &D::model},
                                                {"Bezeichnung", device, &D::description},
                                                {"Laufende Nummer", device, &D::runningNumber},
                                                {"Bemerkung", device, &D::memo}});
  // Qualified, as the method hides the free function of that name. The check box stands below the
  // table because it belongs to the order and not to one side.
  desktop::showDetails(
      desk, "Gerätedaten",
      ui::group({},
                ui::column({details, ui::check(desk.hgauftr, Hgauftr::hgsystem, "HG+OP als System zusammengehörig")})));
}

}  // namespace desktop
