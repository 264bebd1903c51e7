/*
 * Edits the right and the left contact lens of an order in two side tables, one for article and
 * price, one for the optical values. The boxes are bound to the desktop's order cursor, while the
 * two price boxes are also kept in prices_ so that showOrder can mark a price that differs from
 * the catalogue's. A new price or goods group goes through setclkurzbez, which fits the texts of
 * the price line to the group. The menu at the end of a line leads to the ways of choosing lenses,
 * to further data and to deletion.
 */
#include "desktop/orders/windows/contact_lens_block.h"

#include "desktop/orders/windows/lens_sources.h"

#include "contactlenses/orders/rules/order_lenses.h"
#include "core/colours.h"
#include "core/numbers.h"
#include "core/settings.h"
#include "core/signed_dioptres.h"
#include "core/text.h"
#include "core/variants.h"
#include "data/tables/frame/popdat.h"
#include "data/tables/orders/contact_lens_fields.h"
#include "data/tables/stock/wgruppen.h"
#include "desktop/customer/windows/indicators.h"
#include "desktop/orders/windows/lens_sources.h"
#include "desktop/orders/windows/order_slots.h"
#include "desktop/orders/windows/side_details.h"
#include "frame/contracts/contactlenses.h"
#include "frame/controls/dioptre_box.h"

namespace desktop {
namespace {

using Lens = ContactLensFields;
// Called with a side it yields the fields of that side, so one column builder serves both lines of
// a table.
constexpr auto lens = contactLensFields;

Choices lensGroups() {
  return textChoices(Session().rows<Wgruppen>(Wgruppen::zeiggruppe.beginsWith("C")).distinct(Wgruppen::gruppe));
}

// The value is formatted with the given sign rule and a point, then shown with the user's
// separator: -1.25 becomes -1,25 where that is a comma.
TextBox* signedBox(const AnyCursor& order, const FieldInfo& field, PlusMinus sign) {
  return ui::edit(order, field)->chars(5)->decimalText()->validate([sign](const Value& typed) {
    return formatdioptrienvalue(typed.toText(), sign).replace('.', decimalSeparator());
  });
}

}  // namespace

ContactLensBlock::ContactLensBlock(Desktop& desk) : Block(desk, "contbrlinsen31") {
  setContent(ui::column({articles(), parameters()}, 2));
}

QWidget* ContactLensBlock::articles() {
  // The column builders capture this local by reference, which holds because sideTable calls them
  // before the method returns. Handlers that run later, such as those for a changed price, capture
  // the block and the side by value instead.
  const Cursor<Cauftrag> order = desk.cauftrag;
  const auto price = [&](Side side) {
    // A line without an amount has no goods group, so it gets the lens's group with the price. A typed lens that
    // names none is booked under the contact-lens group.
    return amountBox(order, lens(side).unitPrice)->keep(prices_[int(side)])->onChange([this, side] {
      // Without a goods group there is nothing to look up, so the texts are left alone.
      if (!isBlank(desk.cauftrag[lens(side).group])) contactlenses::setclkurzbez(desk.session, desk.cauftrag, side);
      // The new price may now match the catalogue's or depart from it, so colour and tooltip are
      // worked out again.
      showOrder();
    });
  };
  std::vector<SideColumn> columns{
      {"Kontaktlinse", [&](Side side) { return wideBox(order, lens(side).description, 2); }},
      {"Lieferant", [&](Side side) { return wideBox(order, lens(side).supplier); }},
      {"Linsenart", [&](Side side) { return selectionBox(order, lens(side).kind, Popdat::linsenart)->chars(16); }},
      {"Warengruppe",
       [&](Side side) {
         // The groups are read when the box is first entered. A changed group goes to
         // takeLensGroup, which may ask a question.
         return listedOnEntry(ui::combo(order, lens(side).group, {})->typable()->chars(12), lensGroups)
             ->onChange([this, side] { takeLensGroup(desk, side); });
       }},
      {"Stück", [&](Side side) { return ui::edit(order, lens(side).quantity)->chars(3); }},
      {"Einheit", [&](Side side) { return selectionBox(order, lens(side).unit, Popdat::einheit)->chars(7); }},
      {"Einzelpreis", price}};
  // Decided once, when the block is built; for other firms the column does not exist at all.
  if (isFirm("DORVANT")) {
    columns.push_back(
        {"Nachl. %", [&](Side side) { return ui::edit(order, lens(side).discountPercent)->chars(5)->blankZero(); }});
  }
  columns.push_back({"", [&](Side side) {
                       return smallIconButton(side == Side::Right ? "cmdLinseR" : "cmdLinseL", "three-dots",
                                              "Linse wählen, weitere Daten, löschen",
                                              [this, side] { offerMenu(side); });
                     }});
  return sideTable(columns);
}

QWidget* ContactLensBlock::parameters() {
  const Cursor<Cauftrag> order = desk.cauftrag;
  // Takes a pointer to a member, so columns that differ only in field and width share one builder:
  // text(&Lens::axis, 3) makes the axis box of whichever side it is called with.
  const auto text = [&](Field<Cauftrag, QString> Lens::*member, int chars) {
    // Copies its captures, because member and chars are parameters that end when the outer lambda
    // returns.
    return [=](Side side) { return ui::edit(order, lens(side).*member)->chars(chars); };
  };
  const auto curve = [&](Field<Cauftrag, QString> Lens::*member, int largest) {
    return [=](Side side) { return ui::chrtextbox(order, lens(side).*member, largest, 10, false)->chars(4); };
  };
  const auto batch = [&](Side side) { return ui::grow(batchBox(desk, side)->chars(6)->wide()); };
  return sideTable(
      {{"Stärke", [&](Side side) { return ui::chrtextbox(order, lens(side).power, 30, 100, true, true)->chars(5); }},
       {"Cyl", [&](Side side) { return signedBox(order, lens(side).cylinder, PlusMinus::Minus); }},
       {"Achse", text(&Lens::axis, 3)},
       {"Add", [&](Side side) { return signedBox(order, lens(side).addition, PlusMinus::Plus); }},
       {"BC", curve(&Lens::baseCurve, 15)},
       {"Ø", curve(&Lens::diameter, 25)},
       {"Exz.", text(&Lens::eccentricity, 3)},
       {"Material", [&](Side side) { return wideBox(order, lens(side).material); }},
       {"Farbe", text(&Lens::colour, 7)},
       {"Visus", text(&Lens::acuity, 3)},
       {"Charge", batch},
       {"Ablauf", text(&Lens::expiry, 5)},
       {"", [&](Side side) {
          return makeSlot(Slot::LensOrderLine, desk, {.kind = OrderKind::ContactLenses, .side = side});
        }}});
}

void ContactLensBlock::showOrder() {
  for (const Side side : bothSides) {
    // Empty if the catalogue has no price for this lens; the box then counts as not differing.
    const auto listed = contactlenses::cataloguePrice(desk.session, desk.cauftrag.row(), side);
    const bool differs = listed && *listed != desk.cauftrag[lens(side).unitPrice];
    const QString name = side == Side::Right ? "Linsenpreis rechts" : "Linsenpreis links";
    // With 49 in the catalogue and 45 in the order, the tooltip of the right box names the side
    // and adds the 49. With equal prices it is just the name.
    prices_[int(side)]->setToolTip(differs ? name + " " + formatMoney(*listed) : name);
    // Set in both cases, as the boxes outlive the order and would otherwise keep the mark of the
    // one before. If the configured colour cannot be read, only the tooltip tells of the
    // difference.
    setColours(prices_[int(side)], differs ? parseRgb(oSettings.clpreisbackgrouncolor).value_or(QColor()) : QColor());
  }
}

void takeLensGroup(Desktop& desk, Side side) {
  // A true result means that the group was found and the price line has its texts, so there is
  // nothing to ask.
  if (contactlenses::setclkurzbez(desk.session, desk.cauftrag, side)) return;
  if (confirm(desk.cauftrag[lens(side).group].trimmed() +
              " ist nicht als Warengruppe hinterlegt. Soll die Standardwarengruppe für Linsen verwendet werden?")) {
    // Replaces only the two texts of the price line. The typed group stays, and if the user
    // declines, nothing is changed.
    desk.cauftrag.assign({lens(side).lineShortName.to("KL"), lens(side).lineText.to("Kontaktlinse")});
  }
}

void ContactLensBlock::offerMenu(Side side) {
  const auto remove = [this, side] {
    // Asked before whileEditing, so that declining does not begin the edit mode.
    if (!confirm("Sollen die Daten dieser Linse gelöscht werden?", DELETEWARN_LOC, Answer::No)) return;
    whileEditing(desk, [&] {
      // Three steps in a fixed order: clearing the options returns what they were, keepLenses
      // stores them with the lens data still in the row, and only then is the side emptied. Were
      // it emptied first, kept_ would hold blank fields.
      const auto options = contactlenses::clearOrderOptions(desk.session, desk.order().lf_nr, side);
      contactlenses::keepLenses(kept_, desk.cauftrag.row(), side, options);
      contactlenses::delcldata(desk.session, desk.cauftrag, side);
    });
  };
  // Only the deletion depends on the side whose button was pressed; the other entries deal with
  // the order as a whole.
  popup({{"Lagerlinsen", [this] { takeStockLenses(desk); }},
         {"Firmenkatalog", [this] { takeCatalogueLenses(desk); }},
         {"Katalog/Cl-Portal mit Vorauswahl", [this] { takeDialogLenses(desk, true); }},
         {"Katalog/CL-Portal", [this] { takeDialogLenses(desk, false); }},
         {},
         {"Weitere Linsendaten …", [this] { showDetails(); }},
         {},
         {"Linse löschen", remove}});
}

void ContactLensBlock::showDetails() {
  // The details name the accessor and a member, not a finished field, so that the table can look
  // up both sides itself.
  const auto group = [this](const QString& title, const std::vector<SideDetail>& details) {
    return ui::group(title, detailTable(desk.cauftrag, details));
  };
  // Qualified because the method of the same name hides the free function.
  desktop::showDetails(desk, "Linsendaten",
                       ui::row({group("Artikel", {{"Artikel", lens, &Lens::article},
                                                  {"Hersteller", lens, &Lens::maker},
                                                  {"Artikelnummer", lens, &Lens::articleNumber},
                                                  {"Katalognummer", lens, &Lens::catalogueText},
                                                  {"Lieferbereich", lens, &Lens::deliveryRange},
                                                  {"Nahteil", lens, &Lens::nearPart},
                                                  {"Bemerkung", lens, &Lens::remark}}),
                                group("Geometrie", {{"BC 2", lens, &Lens::baseCurve2},
                                                    {"BC 3", lens, &Lens::baseCurve3},
                                                    {"BC 4", lens, &Lens::baseCurve4},
                                                    {"Exzentrizität 2", lens, &Lens::eccentricity2},
                                                    {"Exzentrizität 3", lens, &Lens::eccentricity3},
                                                    {"Exzentrizität 4", lens, &Lens::eccentricity4},
                                                    {"Prisma", lens, &Lens::prism},
                                                    {"Prisma des Artikels", lens, &Lens::articlePrism}})}));
}

}  // namespace desktop
