#pragma once

#include "data/session.h"

namespace messaging {

/// The shop's SMS units left, from the first row of the text modules; 0 without one.
int smsCredit(const Session& session);
/// Lowers the credit by the units that went out, in a transaction of its own, and keeps SMSCnt in step. The credit may
/// fall below zero, since a long text costs more than one unit. Answers the credit left.
int lowerSmsCredit(Session& session, int units);
/// Sets the credit, as a user with the settings right does for a new shop.
void setSmsCredit(Session& session, int units);

}  // namespace messaging
