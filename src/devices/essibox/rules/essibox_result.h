#pragma once

#include <QString>

#include "data/session.h"
#include "devices/hub/rules/measurement.h"

// The ESSIBox's subjective refraction, which arrives as a document of the JOIA subjective format. The document is
// searched as text: its tags stand exactly as the unit writes them.

namespace devices {

struct EssiboxResult {
  /// The far values of the first correction; the additions are near sphere minus far sphere.
  Measurement values;
  /// The binocular acuity as the document writes it.
  QString visbin;
};

/// What the document holds; a value that is missing reads as 0 or empty, and so does an addition without near sphere.
EssiboxResult readEssiboxResult(const QString& document);
/// Appends the result to the session's customer's refraction protocol of today as an entry of `kind`, and leaves the
/// session's entry cursor on it. The key of the new entry.
QString importessibox(Session& session, const QString& kind, const QString& document);

}  // namespace devices
