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

/// Nothing when the bytes hold no measurement; a `FileFault` when the latest record is damaged or still being
/// written.
using CaptureFormat = std::function<std::optional<CaptureReading>(const QByteArray& bytes)>;

/// Reads the capture file into the hub's first correction and keratometry, with the default kind of glasses. A
/// missing file, or one without a measurement, is told and nothing is read; one whose latest record is still being
/// written or damaged is refused, and stays as it is. The trimmed file is written once the values were taken, with
/// whatever the device has appended meanwhile.
bool takeCaptureFile(DeviceRead& read, const QString& model, const QString& file, const CaptureFormat& format);

}  // namespace devices
