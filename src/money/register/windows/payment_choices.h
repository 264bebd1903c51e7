#pragma once

#include "data/tables/frame/employ.h"
#include "frame/controls/choices.h"
#include "money/register/windows/touch.h"
#include "money/rules/takings.h"

// Whom and what the payment dialog offers.

namespace money {

/// The branch's staff, who may take the payment.
Rows<Employ> cashiers(const Session& session);
/// For the list by their sort number, with the name as second column; for the panel as stored.
Choices cashierChoices(const Rows<Employ>& staff);
std::vector<ChoicePanel::Entry> cashierButtons(Rows<Employ> staff);

QStringList paymentKindNames(const Rows<Zahlart>& kinds);
/// Some firms lock the kinds on account that do not suit the way in which a debit customer pays.
std::vector<ChoicePanel::Entry> paymentKindButtons(const Session& session, const Rows<Zahlart>& kinds, qint64 kd_nr);
/// Whether the firm refuses this kind for the customer.
bool isTransferFormRefused(const Session& session, qint64 kd_nr, const QString& kind);

}  // namespace money
