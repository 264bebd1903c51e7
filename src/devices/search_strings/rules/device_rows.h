#pragma once

#include <QStringList>
#include <optional>

#include "data/session.h"
#include "data/tables/devices/peripherie.h"
#include "devices/hub/rules/readers.h"

// Devices that a row of `peripherie` describes: the row says where the latest measurement of the capture file
// begins and where the six refraction values stand after their labels. A row for a device beats its built-in reader.

namespace devices {

/// How a device's setting is compared with the rows' names.
enum class NameMatch { CaseSensitive, IgnoringCase };

/// The first row in stored order whose trimmed name begins with the trimmed setting; none for an empty setting.
std::optional<Row<Peripherie>> deviceRow(const Session& session, const QString& setting, NameMatch match);

/// How a value is cut from the text after its label: by offset and length (`getdaten`), or up to the row's
/// separator (`getsemidaten`).
enum class Cut { Fixed, Separated };

/// The six values of a capture file's text into the first correction. False, with nothing set, when the row's
/// search string does not occur. In diagnostic mode (`verify` "1") `steps` receives what each step has found.
bool readByRow(const Row<Peripherie>& row, const QString& text, Cut cut, Measurement& values, QStringList& steps);

/// Reads the capture file by the row into `read`; a missing file or one without a measurement is told in
/// `read.message` and nothing is set. The diagnostic steps come as notices.
bool readFileByRow(const Row<Peripherie>& row, const QString& path, Cut cut, DeviceRead& read);

}  // namespace devices
