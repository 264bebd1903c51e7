#pragma once

#include <map>

#include "core/decimal.h"
#include "frame/window_name.h"

namespace money {

/// The notes and coins in the drawer.
struct CashCount {
  std::map<Decimal, qint64> pieces;

  Decimal zahlsumme() const;
};
/// Counts the cash, starting from an earlier count.
inline constexpr WindowName<CashCount, CashCount> zaehlliste{"zaehlliste"};

}  // namespace money
