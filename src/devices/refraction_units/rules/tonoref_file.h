#pragma once

#include <QByteArray>
#include <optional>

#include "devices/hub/rules/measurement.h"

// The XML result of the Nidek Tonoref NT-530P: corrected eye pressures, corneal thickness and the names of the
// pachymetry pictures.

namespace devices {

struct TonorefReading {
  QString einheit;
  /// The measurement time as the device writes it.
  QString time;
  /// The pressures with the shop's separator and without "+"; empty when not measured.
  QString r_druck, l_druck;
  Decimal re_pachavg, li_pachavg;
  /// The pictures' bare file names; empty when there is none.
  QString r_picture, l_picture;
};

/// Nothing when the bytes are no XML or hold no "Data".
std::optional<TonorefReading> readTonorefFile(const QByteArray& bytes, QChar decimalSeparator);

/// The pictures' folder beside the results: "…\TXT\" becomes "…\JPG\", in any case.
QString tonorefPictureFolder(const QString& resultFolder);

}  // namespace devices
