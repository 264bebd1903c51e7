/*
 * Works out which tariff boxes of a spectacle claim are ticked and choosable. presetBoxes fills
 * them once from the customer and the order; switchBox then applies one change by the user and
 * calls itself for the boxes that follow from it. The rule both keep is that plastic, bifocal or
 * trifocal lenses block the second pair.
 */
#include "money/insurers/rules/spectacle_presets.h"

namespace money {
namespace {

bool within(const PresetFacts& facts, int years, bool below) {
  // Without a valid birth date neither an upper nor a lower age limit counts as met.
  if (!facts.birth.isValid()) return false;
  const double days = facts.birth.daysTo(facts.today);
  // Eighteen years make 6574.5 days: day 6574 still lies below the limit, day 6575 above it.
  const double limit = 365.25 * years;
  return below ? days <= limit : days >= limit;
}

/// Spectacles 2 is free again, unless a tariff that covers one pair only is on.
void freeSecondPair(PresetBoxes& boxes, bool blocked) {
  boxes.glasses2Enabled = !blocked;
  if (blocked) boxes.glasses2 = false;
}

void onePairOnly(PresetBoxes& boxes) {
  boxes.glasses1 = true;
  freeSecondPair(boxes, true);
}

}  // namespace

bool lensKindIn(const QString& kind, const QString& keyword) {
  const QString text = kind.trimmed().toUpper();
  return !text.isEmpty() && keyword.contains(text);
}

void switchBox(PresetBoxes& boxes, PresetBox box, bool on, bool gkk) {
  switch (box) {
    case PresetBox::Plastic:
      boxes.plastic = on;
      boxes.tariffsEnabled = on;
      if (on) {
        onePairOnly(boxes);
        boxes.tariffsShown = !gkk;
      } else {
        // Plastic is off now, but multifocal lenses would still block the second pair.
        freeSecondPair(boxes, boxes.bifocal || boxes.trifocal);
      }
      break;
    case PresetBox::HighIndex:
      boxes.highIndex = on;
      if (on) switchBox(boxes, PresetBox::Plastic, true, gkk);
      break;
    case PresetBox::Bifocal:
    case PresetBox::Trifocal:
      (box == PresetBox::Bifocal ? boxes.bifocal : boxes.trifocal) = on;
      if (on) {
        onePairOnly(boxes);
        (box == PresetBox::Bifocal ? boxes.trifocal : boxes.bifocal) = false;
      } else {
        freeSecondPair(boxes, boxes.plastic);
      }
      break;
    case PresetBox::Glasses1:
      boxes.glasses1 = on;
      if (!on) {
        // Cleared before the calls, because switching plastic off reads both flags to decide on
        // the second pair.
        boxes.bifocal = boxes.trifocal = false;
        switchBox(boxes, PresetBox::Plastic, false, gkk);
        switchBox(boxes, PresetBox::Bifocal, false, gkk);
      }
      break;
    case PresetBox::Other: break;
  }
}

PresetBoxes presetBoxes(const PresetFacts& facts) {
  PresetBoxes boxes;
  if (within(facts, facts.plasticAge, true)) switchBox(boxes, PresetBox::Plastic, true, facts.gkk);
  boxes.tariffsShown = boxes.plastic && !facts.gkk;
  boxes.deductible = within(facts, facts.deductibleAge, false) || facts.paysDeductible;
  boxes.children = within(facts, facts.frameAge, true);
  const QString first = facts.fer_naeh.trimmed().toUpper();
  if (lensKindIn(first, "TRIFO") || lensKindIn(first, "GLEIT") || lensKindIn(first, "BIFO")) {
    // Set directly, not through switchBox; the first pair is ticked below, since the lens kind is
    // not empty here.
    boxes.bifocal = true;
    boxes.glasses2Enabled = false;
  }
  if (!first.isEmpty()) boxes.glasses1 = true;
  if (lensKindIn(first, "FERNE") && lensKindIn(facts.fer_naeh2, "NÄHE")) boxes.glasses2 = true;
  return boxes;
}

}  // namespace money
