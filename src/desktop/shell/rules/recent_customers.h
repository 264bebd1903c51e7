#pragma once

#include "data/session.h"
#include "data/tables/customers/stamm.h"

namespace desktop {

/// Puts the customer at the top of this branch's recent customers, where the oldest one drops out. False when he is
/// there already; only the date is renewed then. While another workstation writes the list, it is left alone.
bool letztdatpaste(Session& session, const Row<Stamm>& customer, QDate orderDate);

}  // namespace desktop
