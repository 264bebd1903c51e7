/*
 * Gives access to the numbered position columns of a claim record as whole slots, so that callers
 * need no column names. The columns are looked up once and shared by all later reads and writes.
 * Slots beyond the billed ones have no VAT rate columns, which reading and writing both allow for.
 */
#include "money/insurers/rules/claim_slots.h"

#include "data/errors.h"
#include "money/rules/vat_rates.h"

namespace money {
namespace {

struct SlotFields {
  FieldInfo pos, anz, vart, text, netto, brutto, seite;
  const FieldInfo* arbuza;  // only for the billed slots
  // Both rate pointers are null for slots above `billedSlots`, so test them before use.
  const FieldInfo* matuza;
};

/// The fields of a slot, found once: a name made and looked up for each value took a large invoice longer than
/// writing its billing file.
const SlotFields& slotFields(int number) {
  // Built on the first call. A missing column throws here, and the list is then built again on the
  // next call.
  static const std::vector<SlotFields> slots = [] {
    const auto field = [](const char* stem, int number, bool underscore) -> const FieldInfo& {
      // The stems differ in style: position 3 is "pos_3", but its text is "postxt3".
      const QString name = QString("%1%2%3").arg(stem, underscore ? "_" : "").arg(number);
      const FieldInfo* declared = tableOf<KaAb>()->find(name);
      if (!declared) throw DataError(QString("Die Tabelle ka_ab hat kein Feld %1.").arg(name));
      return *declared;
    };
    const auto rate = [&](const char* stem, int number) {
      return number <= billedSlots ? &field(stem, number, false) : nullptr;
    };
    std::vector<SlotFields> all;
    for (int n = 1; n <= claimSlots; ++n)
      all.push_back({field("pos", n, true), field("anz", n, true), field("vart", n, true), field("postxt", n, false),
                     field("netto", n, false), field("brutto", n, false), field("seite", n, false), rate("arbuza", n),
                     rate("matuza", n)});
    return all;
  }();
  // Slots count from 1, the vector from 0; a number outside the range throws before it can be used
  // as an index.
  if (number < 1 || number > claimSlots) throw DataError(QString("Eine Position %1 gibt es nicht.").arg(number));
  return slots[size_t(number - 1)];
}

}  // namespace

Decimal slotNet(Decimal work, int workRate, Decimal material, int materialRate) {
  // Work and material are freed of VAT separately, as their rates may differ: 120 containing 20
  // and 60 containing 10 give 150.
  return work - vatIn(work, workRate) + material - vatIn(material, materialRate);
}

bool ClaimSlot::isFilled() const {
  const QString trimmed = pos.trimmed();
  // A "0" counts as empty here, whereas `hasPosition` takes it for a position.
  return !trimmed.isEmpty() && trimmed != "0";
}

bool ClaimSlot::isAidSeparator() const { return pos.trimmed().toUpper() == "WEITERER BEHELF"; }

ClaimSlot slotOf(const Record& claim, int number) {
  const SlotFields& fields = slotFields(number);
  // The values are matched to the members of `ClaimSlot` by position, so their order must follow
  // its declaration. Missing rate columns read as 0.
  return {number,
          claim.value(fields.pos).toText(),
          int(claim.value(fields.anz).toInt()),
          claim.value(fields.vart).toText(),
          claim.value(fields.text).toText(),
          claim.value(fields.netto).toDecimal(),
          claim.value(fields.brutto).toDecimal(),
          claim.value(fields.seite).toText(),
          fields.arbuza ? int(claim.value(*fields.arbuza).toInt()) : 0,
          fields.matuza ? int(claim.value(*fields.matuza).toInt()) : 0};
}

void setSlot(Record& claim, const ClaimSlot& slot) {
  // A slot that carries only its number clears the columns, which is how `writePositions` empties
  // the unused ones.
  const SlotFields& fields = slotFields(slot.number);
  claim.setValue(fields.pos, slot.pos);
  claim.setValue(fields.anz, slot.anz);
  claim.setValue(fields.vart, slot.vart);
  claim.setValue(fields.text, slot.text);
  claim.setValue(fields.netto, slot.netto);
  claim.setValue(fields.brutto, slot.brutto);
  claim.setValue(fields.seite, slot.seite);
  if (fields.arbuza) claim.setValue(*fields.arbuza, slot.arbuza);
  if (fields.matuza) claim.setValue(*fields.matuza, slot.matuza);
}

// Pads to two digits, so 3 gives "PosMemo_03" and 10 gives "PosMemo_10". `readLongTexts` takes the
// number back out after the underscore, so a change of form must be made in both.
QString memoKey(int number) { return QString("PosMemo_%1").arg(number, 2, 10, QChar('0')); }

}  // namespace money
