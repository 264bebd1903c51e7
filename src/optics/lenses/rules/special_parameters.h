#pragma once

#include "data/session.h"
#include "data/tables/suppliers/orderopt.h"
#include "optics/lenses/rules/ordered_lens.h"

namespace optics {

/// A measure that the maker asks for with a lens or one of its extras.
struct SpecialParameter {
  struct Range {
    Decimal minimum, maximum, step;
  };

  Row<Orderopt> definition;
  /// The maker's code for how much it is needed.
  QString requirement;
  QString unit;
  std::optional<Range> range;

  bool isMandatory() const { return requirement.startsWith('5') || requirement.startsWith('6'); }
  /// Empty without a range.
  QString rangeText() const;
};

/// Those that the shop has a field for, by their type.
std::vector<SpecialParameter> specialParameters(const Session& session, const OrderedLens& lens);
/// The list of the parameters, as the order line keeps it.
QString SoParaCode(const std::vector<SpecialParameter>& parameters);

}  // namespace optics
