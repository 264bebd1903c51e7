#pragma once

#include "data/session.h"
#include "data/tables/customers/stamm.h"

namespace desktop {

/// Makes sure that the fitting platform knows the customer: a new `client` row with its `clientsetup`, or the names,
/// birth date, address and phones of the existing one brought up to date. The gender stays as the platform has it.
void addclientcontrol(Session& session, const Row<Stamm>& customer);

}  // namespace desktop
