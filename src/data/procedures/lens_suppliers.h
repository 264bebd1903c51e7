#pragma once

#include "data/session.h"

/// Shortens the supplier's name in a contact-lens row until the short name of a contact-lens firm begins with it, and
/// lets it stand for a missing maker too. When that finds no firm the answer is false, and the maker's name is
/// shortened in the same way.
bool checkcllieferant(const Session& session, Record& row, const FieldOf<QString>& supplier,
                      const FieldOf<QString>& maker);
