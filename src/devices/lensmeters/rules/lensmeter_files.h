#pragma once

#include "devices/hub/rules/capture_files.h"

// The capture files of the lensmeters, as the serial-port program writes them from the devices' output.

namespace devices {

/// The latest measurement of the model's capture file; nothing when the file holds none. A model that is not built
/// in gives nothing as well.
std::optional<CaptureReading> readLensmeterFile(const QString& model, const QByteArray& bytes);
/// Whether `model` is one of the built-in lensmeters; the setting only needs to begin with its name.
bool isBuiltInLensmeter(const QString& model);
/// The capture file of the model, from its path setting: a folder for "ALM 700", else the file.
QString lensmeterFile(const QString& model, const QString& path);

}  // namespace devices
