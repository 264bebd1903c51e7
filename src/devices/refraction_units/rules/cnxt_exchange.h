#pragma once

#include <QByteArray>
#include <optional>

#include "core/ini_file.h"
#include "data/row.h"
#include "data/tables/customers/stamm.h"
#include "devices/hub/rules/measurement.h"

// The exchange with the CNXT companion program: the customer in its section of the handshake file, and the
// b2bOptic export of the DNEye scanner with refraction, pachymetry, keratometry in dioptres and pressures.

namespace devices {

/// Title to e-mail, in the order in which they are written; ID, ExternalID and ToDoStatus follow.
IniEntries cnxtCustomer(const Row<Stamm>& customer);

inline constexpr char cnxtPictureRight[] = "DNEyeScannerCorneaImageRight.png";
inline constexpr char cnxtPictureLeft[] = "DNEyeScannerCorneaImageLeft.png";

/// Fills the members of `values`; false when the bytes are no export or hold no measurement.
bool readCnxtExport(const QByteArray& bytes, QChar separator, Measurement& values);

}  // namespace devices
