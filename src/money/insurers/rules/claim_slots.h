#pragma once

#include "data/row.h"
#include "data/tables/insurers/ka_ab.h"

// The twenty position slots of a claim, as values.

namespace money {

inline constexpr int claimSlots = 20;
/// The slots that the claim window edits and the billing file reads.
inline constexpr int billedSlots = 10;

/// The net in a slot's work and material, each at its own VAT rate: what the VAT of each leaves.
Decimal slotNet(Decimal work, int workRate, Decimal material, int materialRate);

struct ClaimSlot {
  int number = 0;  // 1 to 20
  QString pos;
  int anz = 0;
  QString vart;
  QString text;
  Decimal netto;  // work
  Decimal brutto;  // material
  QString seite;
  /// Their VAT rates; only the billed slots have them.
  int arbuza = 0;
  int matuza = 0;

  /// What the slot bills, with its VAT and without.
  Decimal gross() const { return netto + brutto; }
  Decimal net() const { return slotNet(netto, arbuza, brutto, matuza); }

  /// A position number that is neither empty nor "0".
  bool isFilled() const;
  /// "Weiterer Behelf": the positions behind it belong to a second aid.
  bool isAidSeparator() const;
};

ClaimSlot slotOf(const Record& claim, int number);
void setSlot(Record& claim, const ClaimSlot& slot);
/// "PosMemo_07": the key of a slot's long text.
QString memoKey(int number);

}  // namespace money
