#pragma once

#include "data/session.h"
#include "data/tables/optics/doctor.h"

// Whom an order's head can name.

namespace desktop {

/// The own branch's doctors in their list order.
Rows<Doctor> prescribers(const Session& session);
/// As an order names a doctor; the surname leads with the setting `arztsort`.
QString prescriberName(const Row<Doctor>& doctor);

struct Seller {
  QString shortCode;
  QString name;
};
/// The own branch's staff who have not left.
std::vector<Seller> sellers(const Session& session);

}  // namespace desktop
