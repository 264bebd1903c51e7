#pragma once

#include "data/session.h"

namespace messaging {

/// The shop's SMS units left, from the first row of the text modules; 0 without one.
int smsCredit(const Session& session);
/// Changes the credit by so many units, more or fewer, in a transaction of its own or the caller's, and keeps SMSCnt
/// in step: units that went out, units given back for messages that did not, bought units, a change typed in the
/// settings. It is computed from the credit held, so that changes made at once on several workstations all count.
/// The credit may fall below zero, since a long text costs more than one unit. Answers the credit left.
int changeSmsCredit(Session& session, int units);
/// Takes `units` for messages about to go out, when the credit is at least `needed`: checked and lowered in one
/// step, so that desks that send at once never spend one unit twice. Answers whether it took them; what then does not
/// go out is given back with `changeSmsCredit`.
bool takeSmsCredit(Session& session, int units, int needed);
/// Stores what the settings window shows as the credit. The others' sends go on while it stands open, so the box is
/// taken as the change typed into it: nothing while it holds what it showed, else the difference added to the credit
/// as it is now.
void storeTypedSmsCredit(Session& session, int shown, int typed);
/// Sets the credit, as a user with the settings right does for a new shop.
void setSmsCredit(Session& session, int units);

}  // namespace messaging
