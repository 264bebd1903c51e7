#pragma once

#include <QByteArray>
#include <QDate>
#include <QString>
#include <optional>

#include "data/session.h"
#include "data/tables/customers/stamm.h"
#include "devices/hub/rules/measurement.h"
#include "devices/phoropters/rules/joia.h"

// The Topcon CV-5000S's files in the subjective-refraction layout of the JOIA standard: the customer with the far
// refraction of the shown order, and the phoropter's result.

namespace devices {

/// Trimmed, with the German umlauts and ß as two ASCII letters, however the umlaut was typed.
QString changecp(const QString& text);

/// Sphere, cylinder, axis and PD of the right eye, then of the left one.
struct Cv5000sRefraction {
  Decimal r_sph, r_cyl, r_ax, r_pd, l_sph, l_cyl, l_ax, l_pd;
};
/// "cvImport.xml": the customer, the order's date and, for a spectacle order, its far refraction.
QByteArray cv5000sStartXml(const Row<Stamm>& customer, const QDate& orderDate,
                           const std::optional<Cv5000sRefraction>& refraction);

/// The far values and the additions of a result file into the first correction. False when it is no XML or holds no
/// far measurement.
bool readCv5000sResult(const QByteArray& bytes, Measurement& values);

}  // namespace devices
