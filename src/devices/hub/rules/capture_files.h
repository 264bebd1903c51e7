#pragma once

#include <QByteArray>
#include <functional>
#include <optional>

#include "devices/hub/rules/readers.h"

// What the serial-port program writes from a device's output: a capture file, read by the device's model and cut
// back to its latest record where the model wants that.

namespace devices {

struct CaptureReading {
  /// The first correction and, where the model measures it, the keratometry.
  Measurement values;
  /// What the capture file is to hold afterwards, for the models that keep only their latest record.
  std::optional<QByteArray> trimmed = {};
};

using CaptureFormat = std::function<std::optional<CaptureReading>(const QByteArray& bytes)>;

/// Reads the capture file into the hub's first correction and keratometry, with the default kind of glasses, and
/// writes the trimmed file back whole. A missing file, or one without a measurement, is told and nothing is read.
bool takeCaptureFile(DeviceRead& read, const QString& model, const QString& file, const CaptureFormat& format);

}  // namespace devices
