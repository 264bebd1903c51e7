#pragma once

#include "devices/hub/rules/readers.h"

// The entries that a refraction unit's reading adds of its own: a new refraction entry in today's protocol of the
// caller's customer, with the order of the current entry, and the topometry record that belongs to it.

namespace devices {

/// Appends a refraction entry with what `read.values` holds, axial lengths and corneal thicknesses included, and
/// answers its key; empty when the session stands on no customer.
QString appendReadingEntry(DeviceRead& read);
/// Stores the corneal thicknesses that a device gives in millimetres with all their decimals, beside the entry's
/// fields of two.
void keepThicknessInMillimetres(Session& session, const QString& refday_nr, const Measurement& values);
/// Appends the topometry record of the reading, belonging to the entry `refday_nr`.
void appendTopometry(DeviceRead& read, const QString& refday_nr);

}  // namespace devices
