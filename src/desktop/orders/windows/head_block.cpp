/*
 * Lays out the head line for the three kinds of order: prescriber, contract number, seller and
 * kind of business, then the fields of that kind alone and the controls of a slot. The table and
 * the prescriber and seller fields are chosen by the kind, so the common part is written once. A
 * change of the prescriber runs `setdoctor`, which looks the name up among the branch's doctors
 * and stores the contract number in the order.
 */
#include "desktop/orders/windows/head_block.h"

#include "core/text.h"
#include "desktop/orders/rules/people.h"
#include "desktop/orders/windows/order_slots.h"
#include "optics/doctors/rules/doctors.h"

namespace desktop {
namespace {

Choices doctorChoices() {
  Choices choices;
  for (const auto& doctor : optics::branchDoctors(Session())) {
    const QString name = optics::displayName(doctor);
    // The display name is the value as well as the caption. `setdoctor` relies on this when it
    // finds the doctor again by the text of the box.
    choices.push_back({name, name, {doctor[Doctor::dc_fach], doctor[Doctor::dc_ort]}});
  }
  return choices;
}

Choices sellerChoices() {
  Choices choices;
  for (const Seller& seller : sellers(Session()))
    choices.push_back({seller.shortCode, seller.shortCode, {seller.name}});
  return choices;
}

Choices businessKinds(OrderKind kind) {
  Choices kinds{{"VERKAUF", "Verkauf"}, {"ANGEBOT", "Angebot"}, {"REKLAMATION", "Reklamation"}};
  if (kind == OrderKind::ContactLenses) kinds.push_back({"PROBE", "Probe"});
  return kinds;
}

/// What only this kind's head has.
std::vector<ui::Item> ownFields(const AnyCursor& order, OrderKind kind) {
  const auto text = [&](const FieldInfo& field, const QString& meaning) {
    return ui::grow(ui::edit(order, field)->chars(4)->wide()->hint(meaning)->tip(meaning));
  };
  const auto dueDate = [&] { return ui::edit(order, OrderHead::akbis1)->tip("fertig bis"); };
  if (kind == OrderKind::Spectacles) {
    return {text(Auftrag::selbst_1, "Text 1"), text(Auftrag::selbst_2, "Text 2"), text(Auftrag::selbst_3, "Kontotext")};
  }
  if (kind == OrderKind::ContactLenses) {
    return {"bis", dueDate(), text(Cauftrag::c1selbst, "Kontotext"), text(Cauftrag::c2selbst, "Text 2")};
  }
  // Reached by every kind that is not handled above.
  return {"VO", ui::edit(order, Hgauftr::verdatum)->tip("Datum der Verordnung"), "bis", dueDate(),
          text(Hgauftr::selbst1, "Kontotext")};
}

}  // namespace

HeadBlock::HeadBlock(Desktop& desk, const QString& name, OrderKind kind)
    : Block(desk, name), order_(desk.session.fileselect(orderTable(kind))) {
  // Both lists start empty and are handed over as functions, `doctorChoices` and `sellerChoices`,
  // not as finished choices. `keep` stores the prescriber's box in `prescriber_`, which
  // `setdoctor` and `firstField` need.
  std::vector<ui::Item> line{
      "Arzt",
      listedOnEntry(ui::combo(order_, prescriberField(kind), {})
                        ->typable()
                        ->chars(18)
                        ->tip("Verordnung oder Refraktion von")
                        ->onChange([this] { setdoctor(); })
                        ->keep(prescriber_),
                    doctorChoices),
      ui::edit(order_, OrderHead::vpnrarzt)->chars(6)->hint("VP-Nr.")->tip("Vertragspartnernummer des Arztes"),
      kind == OrderKind::Spectacles ? "Verkäufer" : "Anpasser",
      listedOnEntry(ui::combo(order_, sellerField(kind), {})->typable()->chars(4), sellerChoices),
      ui::combo(order_, OrderHead::reklamatio, businessKinds(kind))
          ->named("comboReklamation")
          ->tip("Art des Auftrags")};
  std::ranges::copy(ownFields(order_, kind), std::back_inserter(line));
  line.push_back(makeSlot(Slot::HeadButtons, desk, {kind}));
  setContent(ui::row(line, 5));
}

/// A listed doctor brings his contract number.
void HeadBlock::setdoctor() {
  for (const auto& doctor : optics::branchDoctors(desk.session)) {
    // A typed name that matches no listed doctor leaves the contract number as it is. The loop
    // does not stop at a match, so among doctors of the same name the last one decides.
    if (!sameText(optics::displayName(doctor), prescriber_->value().toText())) continue;
    const qint64 number = doctor[Doctor::vpnrarzt];
    // A doctor without a number empties the field, so the previous doctor's number does not stay:
    // 0 becomes an empty text, 1234 becomes "1234".
    order_.set(OrderHead::vpnrarzt, number == 0 ? QString() : QString::number(number));
  }
}

}  // namespace desktop
