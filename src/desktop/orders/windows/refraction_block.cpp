/*
 * Lays out two refractions side by side above a table of corneal measurements, all bound directly
 * to the cursor of the current order. The tables are built from one function per row, which is
 * called with a side and returns the control for that eye. Prisms are not edited here: a button
 * opens their window, and showOrder() colours it according to whether any are stored for the
 * order.
 */
#include "desktop/orders/windows/refraction_block.h"

#include "contactlenses/orders/rules/order_lenses.h"
#include "core/lens_power.h"
#include "data/tables/optics/prismendata.h"
#include "data/tables/orders/contact_lens_fields.h"
#include "desktop/shell/rules/soft_colours.h"
#include "frame/contracts/optics.h"
#include "frame/controls/dioptre_box.h"

namespace desktop {
namespace {

// Without a notation the caption bears no sign, and the button that uses it is disabled as well.
QString notationCaption(std::optional<CylinderNotation> notation) {
  if (!notation) return "Cyl";
  return *notation == CylinderNotation::Plus ? "Cyl +" : "Cyl -";
}

}  // namespace

RefractionBlock::RefractionBlock(Desktop& desk) : Block(desk, "contbrlinsen21") {
  // Without a notation of the shop there is nothing to turn the order into.
  Button* notation = smallButton("cmdCyl", {}, [&desk] { contactlenses::linsencylinderset(desk.cauftrag); })
                         ->tip("In die Zylinderschreibweise des Geschäfts umrechnen")
                         ->enabledWhen([&desk] { return desk.editsOrder() && shopNotation(); });
  // The caption is tracked because the shop's notation is read anew each time and not kept in the
  // block.
  ui::track(notation, [notation] { notation->setText(notationCaption(shopNotation())); });
  setContent(ui::column(
      {ui::row(
           {refraction(Pair::First), refraction(Pair::Second), ui::stretch(),
            ui::column({notation, smallButton("cmdPrismen", "Prismen", [this] { prismenpop(); })->keep(prisms_)}, 3)},
           22),
       cornea(), ui::stretch()},
      4));
}

QWidget* RefractionBlock::refraction(Pair pair) {
  const AnyCursor order = desk.cauftrag;
  const RefractionFields& both = refractionFields(pair);
  // These helpers and the row functions below capture locals by reference, so sideTable() must be
  // done with them before this method returns.
  const auto eye = [pair](Side side) -> const RefractionEyeFields& { return refractionEyeFields(pair, side); };
  const auto acuity = [&](const FieldInfo& field) { return ui::edit(order, field)->chars(4)->blankZero(); };
  return ui::column(
      {ui::row({ui::label(QString("Refraktion %1").arg(int(pair)), Label::Look::Heading), "von",
                wideBox(order, both.refractionist)}),
       sideTable(
           {{"Sph", [&](Side side) { return ui::sphere(order, eye(side).sphere)->chars(6); }},
            {"Cyl", [&](Side side) { return ui::cylinder(order, eye(side).cylinder)->chars(6); }},
            {"Achse", [&](Side side) { return ui::axis(order, eye(side).axis)->chars(3); }},
            {"Visus", [&](Side side) { return acuity(eye(side).acuity); }},
            {"Add",
             [&](Side side) { return side == Side::Left ? ui::addition(order, both.addition)->chars(4) : nullptr; }},
            {"bin.", [&](Side side) { return side == Side::Left ? acuity(both.binocularAcuity) : nullptr; }}})},
      2);
}

QWidget* RefractionBlock::cornea() {
  using K = KeratometryFields;
  // Turns a member of KeratometryFields into a row function: value(&K::nasal) gives, for each
  // side, an edit box on that side's nasal field. The member pointer is copied, so the result does
  // not depend on this call.
  const auto value = [this](auto member) {
    return [this, member](Side side) {
      return ui::edit(desk.cauftrag, keratometryFields(side).*member)->chars(5)->blankZero();
    };
  };
  // Each of the two rows captioned "Achse" belongs to the row before it.
  return sideTable({{"HH hor.", value(&K::horizontal)},
                    {"Achse", value(&K::horizontalAxis)},
                    {"HH vert.", value(&K::vertical)},
                    {"Achse", value(&K::verticalAxis)},
                    {"Winkel", value(&K::measuringAngle)},
                    {"sup.", value(&K::superior)},
                    {"nas.", value(&K::nasal)},
                    {"temp.", value(&K::temporal)},
                    {"inf.", value(&K::inferior)},
                    {"e sup.", value(&K::superiorEccentricity)},
                    {"e nas.", value(&K::nasalEccentricity)},
                    {"e temp.", value(&K::temporalEccentricity)},
                    {"e inf.", value(&K::inferiorEccentricity)},
                    {"e hor.", value(&K::horizontalEccentricity)},
                    {"e vert.", value(&K::verticalEccentricity)},
                    {"e ges.", value(&K::totalEccentricity)}});
}

void RefractionBlock::showOrder() {
  const bool hasPrisms = desk.session.rows<Prismendata>(Prismendata::lf_nr == desk.order().lf_nr).exists();
  // White has to be set explicitly, because the button may still bear the colour of the order
  // shown before.
  setColours(prisms_, hasPrisms ? activeColour() : Qt::white);
}

void RefractionBlock::prismenpop() {
  if (const auto chosen = chooseFromMenu({"Prismen zu Refraktion 1", "Prismen zu Refraktion 2"}, prisms_)) {
    // The window receives the menu position plus 3, so the two entries must keep their order.
    // Closing the menu without a choice opens nothing.
    desk.opener.oappdoform(windows::prisma, {*chosen + 3, &desk.session});
  }
}

}  // namespace desktop
