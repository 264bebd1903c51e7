/*
 * Builds a grid of entry boxes for a consultation's measurements and moves values between those
 * boxes and a ConsultValues. The constructor creates the boxes once; after that setValues writes
 * them and values() reads them back, both by the same fixed box order. The buttons pass no
 * measurements: each reports only its Store value to the callback, so the host has to call
 * values() itself to get what the boxes hold at that moment.
 */
#include "devices/consultation/windows/visuconsult_panel.h"

#include "frame/form.h"

namespace devices {
namespace {

// Both arrays are indexed by int(side), so their order has to follow the numbering of Side. The
// names are shown to the user, while the keys become part of the box names.
const QString eyeName[] = {"rechts", "links"};
const QString eyeKey[] = {"R", "L"};

Decimal valueOf(const TextBox* box) { return box->value().toDecimal(); }

}  // namespace

// The boxes for distances, acuities and the note must exist before ui::fill, because the layout
// takes their pointers. The refraction and cornea boxes are created by the table functions while
// the layout list is being built.
VisuconsultPanel::VisuconsultPanel(std::function<void(Store)> store) : store_(std::move(store)) {
  for (const Side side : bothSides) {
    const int eye = int(side);
    perEye_[eye] = ui::numberInput("txtpd" + eyeKey[eye], 6);
    acuity_[eye] = ui::numberInput("txtvis" + eyeKey[eye], 6);
  }
  note_ = ui::textInput("txtbemerkung", 60);
  ui::fill(
      this,
      ui::column(
          {refractionTable("1", first_), ui::line(), corneaTable(), ui::line(),
           ui::row({storeButton("cmdrefraktion1", "in Refraktion speichern", Store::FirstRefraction),
                    storeButton("cmdauftrag", "in Auftrag speichern", Store::Order), ui::stretch()}),
           refractionTable("2", second_), ui::line(),
           ui::row({ui::fields({{"re", perEye_[0]}}), ui::fields({{"li", perEye_[1]}}), ui::stretch()}), ui::line(),
           ui::row({storeButton("cmdrefraktion2", "in Refraktion speichern", Store::SecondRefraction),
                    storeButton("cmdkeratometer", "in Keratmeter speichern", Store::Keratometer), ui::stretch()}),
           ui::row({ui::fields({{"vis", acuity_[0]}}), ui::fields({{"vis", acuity_[1]}}), ui::stretch()}), note_}));
  setObjectName("contvisuconsult");
}

// Creates the eight boxes of one refraction, stores them in `boxes` and returns the table that
// shows them. The block number keeps the names of the two refractions apart: the left axis of
// block "2" becomes "txtaxL2".
QWidget* VisuconsultPanel::refractionTable(const QString& block, RefractionBoxes& boxes) {
  static const QString values[] = {"sph", "cyl", "ax", "add"};
  std::vector<std::vector<ui::Item>> rows{{ui::label(), "sph", "cyl", "ax", "add"}};
  for (const Side side : bothSides) {
    const int eye = int(side);
    std::vector<ui::Item> row{ui::label(eyeName[eye], Label::Look::Strong)};
    // The index order sph, cyl, ax, add is relied on by setValues and values(); a change here has
    // to be made there too.
    for (size_t index = 0; index < 4; ++index) {
      const bool axis = values[index] == "ax";
      boxes.eyes[eye][index] = ui::numberInput("txt" + values[index] + eyeKey[eye] + block, 6, axis ? 0 : 2);
      row.push_back(boxes.eyes[eye][index]);
    }
    rows.push_back(row);
  }
  return ui::table(rows);
}

QWidget* VisuconsultPanel::corneaTable() {
  // These keys serve the box names and differ from the headings, where both axis columns read
  // "ax". Their order matches the members of ConsultCornea.
  static const QString values[] = {"steil", "steilax", "flach", "flachax"};
  std::vector<std::vector<ui::Item>> rows{{ui::label(), "steil", "ax", "flach", "ax"}};
  for (const Side side : bothSides) {
    const int eye = int(side);
    std::vector<ui::Item> row{ui::label(eyeName[eye], Label::Look::Strong)};
    for (size_t index = 0; index < 4; ++index) {
      // Matches "steilax" as well as "flachax", so both axis columns are treated alike.
      const bool axis = values[index].endsWith("ax");
      cornea_[eye][index] = ui::numberInput("txt" + values[index] + eyeKey[eye], 6, axis ? 0 : 2);
      row.push_back(cornea_[eye][index]);
    }
    rows.push_back(row);
  }
  return ui::table(rows);
}

// `what` is captured by value because the click comes long after this call has returned. The
// callback must not be empty, as calling an empty std::function throws.
Button* VisuconsultPanel::storeButton(const QString& name, const QString& caption, Store what) {
  return ui::button(name, caption, [this, what] { store_(what); });
}

void VisuconsultPanel::setValues(const ConsultValues& values) {
  const auto setRefraction = [](const RefractionBoxes& boxes, const std::array<ConsultRefraction, 2>& eyes) {
    for (size_t eye = 0; eye < 2; ++eye) {
      const ConsultRefraction& r = eyes[eye];
      // Listed in the order in which refractionTable created the boxes, since the loop pairs them
      // by index alone.
      const Decimal shown[] = {r.sph, r.cyl, r.ax, r.add};
      for (size_t index = 0; index < 4; ++index) boxes.eyes[eye][index]->setValue(shown[index]);
    }
  };
  setRefraction(first_, values.first);
  setRefraction(second_, values.second);
  for (size_t eye = 0; eye < 2; ++eye) {
    const ConsultCornea& c = values.cornea[eye];
    const Decimal shown[] = {c.steep, c.steepAxis, c.flat, c.flatAxis};
    for (size_t index = 0; index < 4; ++index) cornea_[eye][index]->setValue(shown[index]);
    perEye_[eye]->setValue(values.perEye[eye]);
    acuity_[eye]->setValue(values.acuity[eye]);
  }
  note_->setValue(values.note);
}

ConsultValues VisuconsultPanel::values() const {
  ConsultValues values;
  const auto refraction = [](const RefractionBoxes& boxes, size_t eye) {
    const auto& b = boxes.eyes[eye];
    // Filled by position, so the order of the members in ConsultRefraction counts: swapping two of
    // them would still compile but exchange their values. The same holds for the cornea below.
    return ConsultRefraction{valueOf(b[0]), valueOf(b[1]), valueOf(b[2]), valueOf(b[3])};
  };
  for (size_t eye = 0; eye < 2; ++eye) {
    values.first[eye] = refraction(first_, eye);
    values.second[eye] = refraction(second_, eye);
    const auto& c = cornea_[eye];
    values.cornea[eye] = {valueOf(c[0]), valueOf(c[1]), valueOf(c[2]), valueOf(c[3])};
    values.perEye[eye] = valueOf(perEye_[eye]);
    values.acuity[eye] = valueOf(acuity_[eye]);
  }
  // The note comes back without outer blanks, so it can differ from the text that setValues was
  // given.
  values.note = note_->value().toText().trimmed();
  return values;
}

}  // namespace devices
