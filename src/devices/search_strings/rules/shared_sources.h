#pragma once

#include "devices/search_strings/rules/device_rows.h"

// What the lensmeter, autorefractor and phoropter read before their own models: a device row of their setting, or
// their blocks of the combined unit's capture file.

namespace devices {

/// Lensmeters and autorefractors give their values the shop's default kind of glasses; phoropters leave it.
enum class DefaultKind { Keep, Set };

/// The capture file by the device's row, cut at fixed places.
bool readCaptureByRow(DeviceRead& read, const Row<Peripherie>& row, const QString& path, DefaultKind kind);

/// Every block of `device` ("LM", "RM", "RT") in the combined unit's capture file, the setting `PhorPath`.
bool readCombinedCapture(DeviceRead& read, const QString& model, const QString& device, DefaultKind kind);

}  // namespace devices
