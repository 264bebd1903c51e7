#pragma once

#include <QDate>

#include "devices/hub/rules/capture_files.h"

// The capture files of the autorefractors, as the serial-port program writes them, and the Visionix export.

namespace devices {

/// The latest measurement of the model's capture file; nothing when it holds none. `today` chooses the records of
/// the models that date them.
std::optional<CaptureReading> readAutorefractorFile(const QString& model, const QByteArray& bytes, QDate today);
/// Whether `model` begins with the name of a built-in capture-file model.
bool isBuiltInAutorefractor(const QString& model);
/// Both eyes of a Visionix export; nothing when the bytes are no XML.
std::optional<Measurement> readVisionixExport(const QByteArray& bytes);

}  // namespace devices
