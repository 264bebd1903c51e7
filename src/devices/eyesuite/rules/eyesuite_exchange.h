#pragma once

#include <QByteArray>
#include <optional>

#include "core/ini_file.h"
#include "data/row.h"
#include "data/tables/customers/stamm.h"
#include "data/tables/optics/prtrefday.h"
#include "devices/hub/rules/measurement.h"

// What the biometry program exchanges with us: its export of axial lengths, corneal thicknesses, keratometry and
// pictures of both eyes, and the section in which it is handed a customer's refraction entry.

namespace devices {

/// The JPEG pictures of the two eyes, as the export carries them; empty where it has none.
struct EyeSuitePictures {
  QByteArray right;
  QByteArray left;
};

/// Reads the export into `values`: device name, and per eye axial length, corneal thickness in millimetres (four
/// decimals) and keratometry, with the steep axis at right angles to the flat one. Nothing when the bytes are no XML
/// or hold no eye; a single missing element stays 0.
std::optional<EyeSuitePictures> readEyeSuiteExport(const QByteArray& bytes, Measurement& values);

/// How the entry is handed over: 0 as an objective, 1 as a subjective refraction. Another kind hands over the
/// customer and no refraction value.
enum class EyeSuiteKind { Objective = 0, Subjective = 1, None = 2 };

/// The 33 keys of the section "EyeSuite" in the order in which they are written, the status "1" last.
IniEntries eyeSuiteKeys(const Row<Stamm>& customer, const Row<Prtrefday>& entry, EyeSuiteKind kind);
inline constexpr const char* eyeSuiteSection = "EyeSuite";

}  // namespace devices
