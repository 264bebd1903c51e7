#pragma once

#include "frame/controls/choices.h"
#include "money/register/rules/takings.h"
#include "money/register/windows/touch.h"

// Whom and what the payment dialog offers.

namespace money {

/// The branch's staff: for the list by their sort number, with the name as second column; for the panel as stored.
Choices cashierChoices(const Session& session);
std::vector<ChoicePanel::Entry> cashierButtons(const Session& session);

QStringList paymentKindNames(const Session& session);
/// Some firms lock the kinds on account that do not suit the way in which a debit customer pays.
std::vector<ChoicePanel::Entry> paymentKindButtons(const Session& session, qint64 kd_nr);
/// Whether the firm refuses this kind for the customer.
bool isTransferFormRefused(const Session& session, qint64 kd_nr, const QString& kind);

}  // namespace money
