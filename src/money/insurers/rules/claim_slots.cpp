#include "money/insurers/rules/claim_slots.h"

namespace money {
namespace {

QString slotField(const char* stem, int number, bool underscore) {
  return QString("%1%2%3").arg(stem, underscore ? "_" : "").arg(number);
}

}  // namespace

bool ClaimSlot::isFilled() const {
  const QString trimmed = pos.trimmed();
  return !trimmed.isEmpty() && trimmed != "0";
}

bool ClaimSlot::isAidSeparator() const { return pos.trimmed().toUpper() == "WEITERER BEHELF"; }

ClaimSlot slotOf(const Record& claim, int number) {
  return {number,
          claim.value(slotField("pos", number, true)).toText(),
          int(claim.value(slotField("anz", number, true)).toInt()),
          claim.value(slotField("vart", number, true)).toText(),
          claim.value(slotField("postxt", number, false)).toText(),
          claim.value(slotField("netto", number, false)).toDecimal(),
          claim.value(slotField("brutto", number, false)).toDecimal(),
          claim.value(slotField("seite", number, false)).toText()};
}

void setSlot(Record& claim, const ClaimSlot& slot) {
  const int n = slot.number;
  claim.setValue(slotField("pos", n, true), slot.pos);
  claim.setValue(slotField("anz", n, true), slot.anz);
  claim.setValue(slotField("vart", n, true), slot.vart);
  claim.setValue(slotField("postxt", n, false), slot.text);
  claim.setValue(slotField("netto", n, false), slot.netto);
  claim.setValue(slotField("brutto", n, false), slot.brutto);
  claim.setValue(slotField("seite", n, false), slot.seite);
}

QString memoKey(int number) { return QString("PosMemo_%1").arg(number, 2, 10, QChar('0')); }

}  // namespace money
