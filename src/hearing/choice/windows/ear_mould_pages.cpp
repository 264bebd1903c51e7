/*
 * Builds one page per side for the order's ear moulds, with twelve attribute inputs generated from
 * the table presetChoosers. Each attribute offers presets fetched for the laboratory in that
 * side's supplier field, and a change rebuilds the side's summary with setotoplast(). Turning to a
 * page rebuilds its summary too, and copyToOtherSide() relies on this by changing the page last.
 */
#include "hearing/choice/windows/ear_mould_pages.h"

#include "core/text.h"
#include "data/tables/frame/employ.h"
#include "data/tables/orders/hearing_aid_fields.h"
#include "frame/ui.h"
#include "hearing/choice/rules/ear_mould_presets.h"
#include "hearing/choice/rules/order_sides.h"

namespace hearing {
namespace {

using M = EarMouldFields;
constexpr auto mould = earMouldFields;

// Ties a caption to the order field it edits, as a member pointer that works for either side, and
// to the option whose presets it offers.
struct PresetChooser {
  QString caption;
  Field<Hgauftr, QString> M::*field;
  MouldOption option;
};

using O = MouldOption;
// The order here is the order on the page, and page() splits it in the middle. A new attribute
// also has to be added to the list in copyToOtherSide() to be copied.
const PresetChooser presetChoosers[] = {{"Gruppe", &M::group, O::Group},
                                        {"Art", &M::kind, O::Kind},
                                        {"Form", &M::form, O::Form},
                                        {"Material", &M::material, O::Material},
                                        {"Zusatz", &M::specialVersion, O::Addition},
                                        {"Farbe", &M::colour, O::Colour},
                                        {"Venting", &M::vent, O::Vent},
                                        {"Horn", &M::horn, O::Horn},
                                        {"Oberfl.", &M::surface, O::Surface},
                                        {"Zapfenl.", &M::canalPart, O::CanalPart},
                                        {"Cersch.", &M::waxGuard, O::WaxGuard},
                                        {"Schallschl.", &M::soundDelivery, O::SoundDelivery}};

}  // namespace

// The full name is both value and shown text, so the order stores the name and not the short code.
// The entries follow the employees' sort number, not the alphabet.
Choices staffByName(const Session& session) {
  Choices choices;
  for (const Row<Employ>& employee : session.rows<Employ>().orderBy({Employ::sortnum}).all()) {
    const QString name = joinFilled({employee[Employ::em_name].trimmed(), employee[Employ::em_vorname].trimmed(),
                                     employee[Employ::em_titel].trimmed()});
    choices.push_back({name, name, {employee[Employ::em_kurz].trimmed()}});
  }
  return choices;
}

Choices presetChoices(const Session& session, const QString& laboratory, MouldOption option) {
  Choices choices;
  for (const Preset& preset : presets(presetRows(session, laboratory), presetColumn(option))) {
    choices.push_back({preset.value, preset.value, {preset.hint}});
  }
  // The empty entry comes last and lets the user clear an attribute; it is there even when the
  // laboratory has no presets.
  choices.push_back({QString(), QString()});
  return choices;
}

EarMouldSides::EarMouldSides(const Session& session, const Cursor<Hgauftr>& order) : session_(session), order_(order) {
  setObjectName("conthoeroto1");
  pages_ = ui::pages({{"OTO rechts", page(Side::Right)}, {"OTO links", page(Side::Left)}});
  pages_->setObjectName("pgfRL");
  // Converts the page index back to a Side, so the pages must be in the numeric order of Side, as
  // for showSide().
  pages_->onChange([this] { setotoplast(order_, Side(pages_->currentIndex())); });
  ui::fill(this, pages_);
}

void EarMouldSides::showSide(Side side) { pages_->setCurrentIndex(int(side)); }

QWidget* EarMouldSides::page(Side side) {
  const EarMouldFields& fields = mould(side);
  // Captures this and side by value, because the inputs keep the handler after page() has
  // returned.
  const auto rebuild = [this, side] { setotoplast(order_, side); };
  std::vector<ui::Captioned> attributes;
  for (const PresetChooser& chooser : presetChoosers) {
    // Option and supplier field are copied for the callback below, which runs after this loop has
    // ended. The callback reads the supplier's value at that time, so the presets follow a changed
    // laboratory.
    const MouldOption option = chooser.option;
    const Field<Hgauftr, QString> supplier = fields.supplier;
    auto* box = ui::combo(order_, fields.*chooser.field, {})->typable()->chars(18)->onChange(rebuild);
    box->fetching([this, supplier, option] { return presetChoices(session_, order_[supplier], option); });
    attributes.push_back({chooser.caption, box});
  }
  // Twelve attributes give half = 6: group to colour fill the second column of inputs, vent to
  // sound delivery the third. With an odd count the last column would get one more.
  const std::size_t half = attributes.size() / 2;
  // Read once for each page while it is built, and shared by the two staff inputs below.
  const Choices staff = staffByName(session_);
  const bool right = side == Side::Right;
  auto* copy =
      ui::button("Command1", right ? "copy to left" : "copy to right", [this, side] { copyToOtherSide(side); });
  return ui::column(
      {ui::row({ui::fields({{"Oto.Nr.", ui::edit(order_, fields.number)->chars(14)},
                            {"Pos.Nr.", ui::edit(order_, fields.tariffPosition)->chars(14)},
                            {"Lieferant", ui::combo(order_, fields.supplier, {})->typable()->chars(14)},
                            {"Preis", ui::edit(order_, fields.price)->chars(10)},
                            {"Akustiker", ui::combo(order_, fields.acoustician, staff)->typable()->chars(14)},
                            {"gefertigt", ui::combo(order_, fields.make, staff)->typable()->chars(14)}}),
                ui::fields({attributes.begin(), attributes.begin() + half}),
                ui::fields({attributes.begin() + half, attributes.end()})},
               16),
       ui::row({ui::grow(ui::fields({{right ? "OTO rechts" : "OTO links", ui::edit(order_, fields.text)->wide()}})),
                copy})});
}

void EarMouldSides::copyToOtherSide(Side from) {
  // Number and price are left out, so the other side keeps its own.
  for (const auto member : {&M::tariffPosition, &M::supplier, &M::acoustician, &M::make, &M::group, &M::kind, &M::form,
                            &M::material, &M::specialVersion, &M::colour, &M::vent, &M::horn, &M::surface,
                            &M::canalPart, &M::waxGuard, &M::soundDelivery}) {
    order_.set(mould(otherSide(from)).*member, order_[mould(from).*member]);
  }
  // Only the right summary goes along; the left one is built anew on the right.
  if (from == Side::Right) order_.set(mould(Side::Left).text, order_[mould(Side::Right).text]);
  // Has to come after the copying: the page change runs setotoplast() for the side turned to,
  // which should find the copied fields.
  showSide(otherSide(from));
}

}  // namespace hearing
