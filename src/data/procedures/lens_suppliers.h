#pragma once

#include "data/session.h"
#include "data/tables/orders/position_type.h"

/// Shortens the supplier's name in a contact-lens row until the short name of a contact-lens firm begins with it, and
/// lets it stand for a missing maker too. When that finds no firm the answer is false, and the maker's name is
/// shortened in the same way.
bool checkcllieferant(const Session& session, Record& row, const FieldOf<QString>& supplier,
                      const FieldOf<QString>& maker);

/// The supplier from whom the spectacle lens of an order's account position was ordered, as its pair's lens order names
/// it; empty for another position or a lens not ordered.
QString orderedLensSupplier(const Session& session, qint64 lf_nr, PositionType position);
