/*
 * Edits the lens values of the centration record for both sides and passes them to the drawing.
 * Option groups offer fixed sizes and a last choice, "andere", which leaves the number to the box
 * beside it. The constructor only builds the controls; load() must follow to set them from the
 * record and the order, and fill() then copies the current state for each redraw. Most changes end
 * in the redraw callback, which leads back to fill().
 */
#include "optics/centration/windows/edging_controls.h"

#include "frame/ui.h"
#include "optics/centration/windows/measure_box.h"

namespace optics {
namespace {

using F = Fsgdaten;

// Choice n of the option group stands for element n - 1, so these numbers and the captions in
// lensColumn() must keep the same sequence.
constexpr int diameters[] = {50, 55, 60, 65, 70, 75};
constexpr int decentrations[] = {0, 5, 10};
// This and the three arrays below are indexed by int(side): right first, then left.
constexpr Field<F, Decimal> diameterFields[] = {F::diar, F::dial};
constexpr Field<F, Decimal> decentrationFields[] = {F::diardez, F::dialdez};
constexpr Field<F, Decimal> lengthFields[] = {F::proglangr, F::proglangl};
constexpr Field<F, Decimal> insetFields[] = {F::insetr, F::insetl};

// Turns a value into its option number, counted from 1. A diameter of 65 is element 3 and gives 4;
// 62 is not in the list and gives 7, one past the six sizes, which is "andere". For decentrations
// that last number is 4.
int choiceOf(int value, std::span<const int> fixed) {
  const auto found = std::ranges::find(fixed, value);
  return found == fixed.end() ? int(fixed.size()) + 1 : int(found - fixed.begin()) + 1;
}

QString sideName(const QString& right, const QString& left, Side side) { return side == Side::Right ? right : left; }

}  // namespace

EdgingControls::EdgingControls(const Cursor<Fsgdaten>& record, std::function<int()> page, std::function<void()> redraw)
    : record_(record), page_(std::move(page)), redraw_(std::move(redraw)) {
  setObjectName("edging");
  lensType_ = ui::options(record_, F::glasart, numberedChoices({"Einstärken", "Gleitsicht", "Bifokal"}))
                  ->named("Optiongroup6")
                  ->onChange([this] { takeLensType(); });
  zone_ = ui::options(record_, F::prognum, numberedChoices({"lang", "mittel", "kurz", "andere"}))
              ->named("Optiongroup7")
              ->onChange([this] { takeZone(); });
  segment_ =
      ui::optionInput("Optiongroup8", numberedChoices({"gewölbt", "flach", "rund", "Excelit"}))->onChange([this] {
        redraw_();
      });
  segmentWidth_ = ui::comboInput("Combo2", textChoices({"", "22", "25", "26", "28", "32", "40"}))
                      ->chars(4)
                      ->tip("Breite des Nahteils")
                      ->onChange([this] { redraw_(); });
  // The conditions below copy this lambda, because they are asked long after the constructor has
  // ended.
  const auto onEdging = [this] { return page_() == 3; };
  ui::visibleWhen(lensType_, onEdging);
  QWidget* zoneRow = ui::row({"Progr.Zone", zone_, ui::stretch()});
  // The zone belongs to lens type 2 and the near segment to type 3; with type 1 neither row shows.
  ui::visibleWhen(zoneRow, [this, onEdging] { return onEdging() && record_[F::glasart] == 2; });
  QWidget* bifocal = ui::row({"Nahteil", segment_, segmentWidth_, "mm"}, 6);
  ui::visibleWhen(bifocal, [this, onEdging] { return onEdging() && record_[F::glasart] == 3; });
  ui::fill(this, ui::column({ui::row({lensType_, ui::stretch()}), zoneRow, bifocal,
                             ui::row({lensColumn(Side::Right), lensColumn(Side::Left)}, 16)},
                            6));
}

QWidget* EdgingControls::lensColumn(Side side) {
  Lens& lens = lenses_[int(side)];
  const int index = int(side);
  lens.diameter = ui::optionInput(sideName("Optiongroup2", "Optiongroup4", side),
                                  numberedChoices({"50", "55", "60", "65", "70", "75", "andere"}))
                      ->onChange([this, side] { takeDiameterChoice(side); });
  lens.decentration =
      ui::optionInput(sideName("Optiongroup1", "Optiongroup3", side), numberedChoices({"0", "5", "10", "andere"}))
          ->onChange([this, side] { takeDecentrationChoice(side); });
  lens.diameterValue =
      measureBox(record_, diameterFields[index], {.step = 1, .spinMax = 99, .typedMax = 99, .places = 0})
          ->named(sideName("Spinner4", "Spinner6", side))
          ->onChange(redraw_);
  lens.decentrationValue =
      measureBox(record_, decentrationFields[index],
                 {.step = 1, .spinMin = -99, .spinMax = 99, .typedMin = -99, .typedMax = 99, .places = 0})
          ->named(sideName("Spinner3", "Spinner5", side))
          ->onChange(redraw_);
  lens.elliptic =
      measureInput(sideName("Spinner16", "Spinner17", side),
                   {.step = 1, .spinMin = -99, .spinMax = 99, .typedMin = -99, .typedMax = 99, .places = 0});
  // Not shown, but still in use: load() and takeDiameterChoice() write it and fill() hands it to
  // the drawing.
  lens.elliptic->setVisible(false);
  const MeasureLimits shifts{.step = 0.1, .spinMin = -99, .spinMax = 99, .typedMin = -99, .typedMax = 99};
  lens.offset = measureInput(sideName("Spinner18", "Spinner19", side), shifts)->onChange(redraw_);
  lens.length = measureBox(record_, lengthFields[index], {.step = 0.5, .spinMin = 1, .spinMax = 20, .typedMax = 99})
                    ->named(sideName("Spinner7", "Spinner22", side))
                    ->onChange(redraw_);
  lens.inset = measureBox(record_, insetFields[index], shifts)
                   ->named(sideName("Spinner20", "Spinner21", side))
                   ->onChange(redraw_);
  // The number box opens only for choice 7, "andere"; below, choice 4 does the same for the
  // decentration. The lambda outlives this call, which works because lens refers to an element of
  // the member lenses_ and not to a local.
  ui::enabledWhen(lens.diameterValue, [&lens] { return lens.diameter->value().toInt() == 7; });
  ui::enabledWhen(lens.decentrationValue, [&lens] { return lens.decentration->value().toInt() == 4; });
  ui::enabledWhen(lens.length, [this] { return lengthsFree_; });
  const auto progressive = [this] { return page_() == 3 && record_[F::glasart] == 2; };
  QWidget* zoneValues =
      ui::fields({{"Progr.-Länge", lens.length}, {"Inset", lens.inset}, {"Vert. Versatz", lens.offset}});
  // Once a zone has been picked, the block stays until another lens type is chosen. The length
  // inside it follows the stricter condition and shows only for type 2 on page 3.
  ui::visibleWhen(zoneValues, [this, progressive] { return progressive() || zoneChosen_; });
  ui::visibleWhen(lens.length, progressive);
  return ui::group(side == Side::Right ? "rechts" : "links",
                   ui::column({ui::row({"Ø", lens.diameter, lens.diameterValue}, 4),
                               ui::row({"Dez.", lens.decentration, lens.decentrationValue}, 4), zoneValues},
                              4));
}

// Sets the controls from the record and then, if there are order values, puts those over them, in
// stored records too. It has to run before lensText() is asked for the order's texts.
void EdgingControls::load(bool isNew, const std::optional<LensOrderValues>& order) {
  if (isNew) segmentWidth_->setValue("26");
  for (const Side side : bothSides) {
    Lens& lens = lenses_[int(side)];
    // A lens without a diameter starts on the largest.
    if (record_[diameterFields[int(side)]].isZero()) record_.setValue(diameterFields[int(side)], 75);
    const int diameter = int(record_[diameterFields[int(side)]].toInt());
    lens.diameter->setValue(choiceOf(diameter, diameters));
    lens.decentration->setValue(choiceOf(int(record_[decentrationFields[int(side)]].toInt()), decentrations));
    lens.elliptic->setValue(diameter);
    if (!order) continue;
    const LensOrderValues::Lens& ordered = order->lenses[int(side)];
    record_.setValue(diameterFields[int(side)], ordered.diameter.diameter);
    // An ordered diameter is always shown as "andere", even if it is one of the fixed sizes, so
    // the number box is open for it.
    lens.diameter->setValue(7);
    // An elliptic lens is taken 5 smaller in this value: an ordered 70 gives 65, otherwise 70.
    lens.elliptic->setValue(ordered.diameter.diameter - (order->elliptic ? 5 : 0));
    record_.setValue(decentrationFields[int(side)], ordered.diameter.decentration);
    lens.decentration->setValue(ordered.diameter.decentration > 0 ? 4 : 1);
    // Offset and inset count only above zero, the length whenever it is not zero; otherwise the
    // value already there stays.
    if (ordered.offset > 0) lens.offset->setValue(Decimal::fromDouble(ordered.offset));
    if (ordered.inset > 0) record_.setValue(insetFields[int(side)], Decimal::fromDouble(ordered.inset));
    if (ordered.length != 0) record_.setValue(lengthFields[int(side)], Decimal::fromDouble(ordered.length));
    lensTexts_[int(side)] = ordered.text;
  }
}

void EdgingControls::fill(CentrationValues& values) const {
  values.lensType = int(record_[F::glasart]);
  // The option number is cast without a check, so the sequence of the captions and the numbers of
  // SegmentKind have to agree.
  values.segment = SegmentKind(segment_->value().toInt());
  values.segmentWidth = segmentWidth_->value().toDecimal().toDouble();
  for (const Side side : bothSides) {
    const Lens& lens = lenses_[int(side)];
    CentrationValues::Lens& shown = values.lenses[int(side)];
    shown.diameter = record_[diameterFields[int(side)]].toDouble();
    shown.elliptic = numberIn(*lens.elliptic);
    shown.offset = numberIn(*lens.offset);
    // The shift depends on the choice as well as on the number box, so both are passed on.
    shown.shift = decentrationShift(lens.decentration->value().toInt(), numberIn(*lens.decentrationValue));
    shown.length = record_[lengthFields[int(side)]].toDouble();
    shown.inset = record_[insetFields[int(side)]].toDouble();
  }
}

void EdgingControls::takeDiameterChoice(Side side) {
  Lens& lens = lenses_[int(side)];
  const int choice = lens.diameter->value().toInt();
  // Choice 4 stores diameters[3], which is 65. Choice 7 leaves the record as it is, and the range
  // check keeps it from reading past the array. The elliptic value then follows the record in
  // either case.
  if (choice >= 1 && choice <= 6) record_.setValue(diameterFields[int(side)], diameters[choice - 1]);
  lens.elliptic->setValue(record_[diameterFields[int(side)]]);
  redraw_();
}

void EdgingControls::takeDecentrationChoice(Side side) {
  const int choice = lenses_[int(side)].decentration->value().toInt();
  // Choice 2 stores 5; choice 4 keeps the present number for editing in the box.
  if (choice >= 1 && choice <= 3) record_.setValue(decentrationFields[int(side)], decentrations[choice - 1]);
  redraw_();
}

void EdgingControls::takeLensType() {
  // Forgets the zone picked earlier, so that the zone values depend on the new lens type alone.
  zoneChosen_ = false;
  redraw_();
}

void EdgingControls::takeZone() {
  zoneChosen_ = true;
  constexpr double lengths[] = {19, 16, 12};
  const int zone = int(record_[F::prognum]);
  // Only "andere" opens the length boxes.
  lengthsFree_ = zone == 4;
  if (zone >= 1 && zone <= 3) {
    // One zone choice sets both sides: "mittel" is 2 and gives each lens 16. Choice 4 writes
    // nothing and keeps the lengths as a start for typing.
    for (const auto& field : lengthFields) record_.setValue(field, Decimal::fromDouble(lengths[zone - 1]));
  }
  redraw_();
}

}  // namespace optics
