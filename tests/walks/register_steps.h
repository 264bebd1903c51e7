#pragma once

#include "driver/scripted_user.h"

// Steps at the register that several walks take.

/// Pays the till's receipt with the given kind ("Bar", "Zahlschein") on the standard receipt.
void payOnTheStandardReceipt(ScriptedUser& user, const Screen& till, const QString& kind = "Bar");
/// Books an expense of 12,00 for postage from the till's cash-book menu, without printing its voucher.
void bookPostage(ScriptedUser& user, const Screen& till);
