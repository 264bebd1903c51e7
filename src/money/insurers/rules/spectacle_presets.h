#pragma once

#include <QDate>
#include <QString>

// The tariffs that a spectacle claim in Austria and Italy starts from: preset by the customer's age, the insurer's
// age limits and the order's lens kinds, and kept consistent while the user changes them.

namespace money {

struct PresetBoxes {
  bool plastic = false, highIndex = false, children = false, bifocal = false, trifocal = false;
  bool deductible = false, glasses1 = false, glasses2 = false;
  bool glasses2Enabled = true;
  /// The three plastic-lens tariffs: shown, and choosable.
  bool tariffsShown = false, tariffsEnabled = false;
  int plasticTariff = 1;  // 1 "60", 2 "65", 3 "EJH"
};

struct PresetFacts {
  QDate birth, today;
  /// In years; 0 when the insurer was not found.
  int plasticAge = 0, frameAge = 0, deductibleAge = 0;
  QString fer_naeh, fer_naeh2;
  /// The customer pays the deductible.
  bool paysDeductible = false;
  /// Insurers with "GKK" in their name have no choice of plastic-lens tariff.
  bool gkk = false;
};

PresetBoxes presetBoxes(const PresetFacts& facts);
/// Whether a lens kind lies within a keyword: "TRI" does in "TRIFO", "GLEITSICHT" not in "GLEIT".
bool lensKindIn(const QString& kind, const QString& keyword);

enum class PresetBox { Plastic, HighIndex, Bifocal, Trifocal, Glasses1, Other };
/// The user has switched a box; the boxes that depend on it follow.
void switchBox(PresetBoxes& boxes, PresetBox box, bool on, bool gkk);

}  // namespace money
