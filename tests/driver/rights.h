#pragma once

#include "driver/scripted_user.h"

// For tests of protected functions. No right is asked until a test says so:
//
//   askRight("verfil");
//   willLogIn(user);

/// From now on the shop asks for this right; the test fails when the catalogue lacks it.
void askRight(const QString& right);
/// Answers the next access-right dialog; by default as the sample shop's manager, who holds every right.
void willLogIn(ScriptedUser& user, const QString& shortCode = "AB", const QString& password = "demo");
void willCancelLogin(ScriptedUser& user);
