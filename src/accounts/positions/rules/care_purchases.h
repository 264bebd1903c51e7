#pragma once

#include "accounts/positions/rules/positions.h"

namespace accounts {

/// One of a customer's accessory accounts.
struct CareAccount {
  qint64 kd_nr;
  QString code;
  OrderKind kind;

  Condition purchases() const { return Konto::kd_nr == kd_nr && Konto::zubehoer == code; }
  /// Those that no quantity discount has counted yet.
  Condition openPurchases() const { return purchases() && Konto::rabatt == false; }
};

/// Stores the sale of a row of `plager`, paid in cash today, and perhaps books it out.
Row<Konto> sellCareProduct(Session& session, const CareAccount& account, const Record& product, qint64 quantity,
                           bool fromStock);

}  // namespace accounts
