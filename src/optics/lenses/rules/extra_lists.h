#pragma once

#include "data/tables/suppliers/ordered_lens_fields.h"
#include "suppliers/catalogue/rules/lens_catalogue.h"

namespace optics {

struct OfferedExtra {
  QString name;
  QString code;
  bool isMandatory = false;
};

struct OfferedColour {
  QString code;
  QString name;
  QString optionCode;
  QString optionName;
  bool isMandatory = false;
};

/// What a maker offers with one lens in one material, by the catalogue's options and its rules of combination.
class ExtraLists {
 public:
  ExtraLists(const suppliers::LensCatalogue& catalogue, const QString& lens, suppliers::LensMaterial material);

  /// The coatings, the hard coats or the surcharges.
  std::vector<OfferedExtra> offered(ExtraSlot slot) const;
  /// The coatings that go with a chosen hard coat, or the reverse. Where that one demands a partner, only these.
  std::vector<OfferedExtra> checkobdoppeltepflicht(ExtraSlot slot, const QString& chosenInOtherSlot) const;
  std::vector<OfferedColour> colours() const;
  /// The colours that have a price; of one colour option when that is given. Where the lens has mandatory colours,
  /// only these, and none for a lens without any rule.
  std::vector<OfferedColour> cmdfill(const QString& optionCode) const;
  /// Whether the lens can have this colour.
  bool checkifokay(const QString& optionCode, const QString& colourCode) const;

  /// The options that have to be ordered together with this coating or hard coat.
  QStringList demandedBy(const QString& code) const;
  /// Whether a rule forbids several of these options together.
  bool forbidsTogether(const QStringList& codes) const;

 private:
  using Rule = Row<suppliers::Combination>;

  std::vector<OfferedExtra> candidates(const Condition& kind) const;
  std::vector<OfferedExtra> deliverable(const std::vector<OfferedExtra>& candidates) const;
  std::vector<OfferedColour> allColours() const;
  Rows<suppliers::Combination> rules(const Condition& condition) const;

  const suppliers::LensCatalogue& catalogue_;
  QString lens_;
  suppliers::LensMaterial material_;
  Rows<suppliers::Combination> rules_;
  /// Only what has a rule is deliverable.
  bool isExclusive_;
};

/// The slot that an option of the catalogue belongs in; the first of the three for a surcharge.
ExtraSlot slotOf(const Row<suppliers::Options>& option);

}  // namespace optics
