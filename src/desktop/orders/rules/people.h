#pragma once

#include "data/session.h"

// Whom an order's head can name.

namespace desktop {

struct Seller {
  QString shortCode;
  QString name;
};
/// The own branch's staff who have not left.
std::vector<Seller> sellers(const Session& session);

}  // namespace desktop
