#pragma once

#include <QString>
#include <QStringList>

#include "devices/hub/rules/measurement.h"

// The device-connection window's exchange with the Visioffice centring system and the Medmont topographer.

namespace devices {

/// The devices of the workstation that the window exchanges with: "VISIOFFICE" when the measuring system is that,
/// "MEDMONT" when the keratometer is one of its devices; names in any letter case.
QStringList lintavoDevices(const QString& mesSystem, const QString& keratometerSystem);

/// Each direction of the exchange keeps its own step, so that one never stores what only the other prepared.
enum class ExchangeStep { Open, Prepared, Done };

/// A Visioffice result for the user to look at: refraction, PDs, fitting heights and vertex distances of both eyes,
/// lines separated by a carriage return.
QString visiofficeText(const Measurement& values, QChar decimalSeparator);

/// The patient document that the user may have edited is still well-formed XML.
bool isWellFormedXml(const QString& text);

}  // namespace devices
