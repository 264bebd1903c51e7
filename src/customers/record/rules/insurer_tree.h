#pragma once

#include "customers/record/rules/insurers.h"

// The address book of insurers, arranged for cascading menus.

namespace customers {

/// One with entries only leads to them; one without stands for its insurer.
struct InsurerNode {
  QString caption;
  Insurer insurer;
  std::vector<InsurerNode> entries;
};
using InsurerTree = std::vector<InsurerNode>;

/// One entry for each value of `groupedBy`, showing its kind of insurer. A kind with several insurers lists their
/// regions.
InsurerTree insurersByKind(const Session& session, const FieldOf<QString>& groupedBy);
/// One entry for each art code, in that order. Below it: the initials of the kinds, the kinds, the insurers and their
/// offices.
InsurerTree utilitypop(const Session& session, const FieldInfo& order = Kadress::artcode);

}  // namespace customers
