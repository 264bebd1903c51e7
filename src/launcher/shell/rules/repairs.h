#pragma once

#include "data/session.h"

// One-off repairs of the shop's data. Each is one transaction.

namespace launcher {

/// Enters the pictures of the folder Linsenbilder_dazorezer into the contact-lens catalogue, by article id.
void linkLensPictures(Session& session);
/// Sells the hearing aids that are still on trial although their invoice is paid, on the day of payment, with an
/// entry in their history.
void sellPaidTrialDevices(Session& session);
/// Writes the size text "52/18-40" of the frames and sunglasses that have a width.
void fillFrameSizes(Session& session);

struct ClearedSlots {
  int cleared = 0;
  qint64 of = 0;
};
/// Frees the slots of the list of active orders whose order is invoiced and paid.
ClearedSlots clearCompletedSlots(Session& session);

}  // namespace launcher
