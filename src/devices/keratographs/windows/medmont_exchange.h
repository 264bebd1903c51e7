#pragma once

#include <QByteArray>
#include <optional>

#include "data/session.h"
#include "data/tables/customers/stamm.h"

// The hand-over to the Medmont program: the customer's patient document, then the start flag of its companion.

namespace devices {

inline const QString noBirthDate = "Ohne gültigem Geburtsdatum ist ein Start der Keratographensoftware nicht möglich!";

/// The customer's patient document. A customer without an identifier gets one first, stored at once. Nothing,
/// after telling the user, for a customer without birth date.
std::optional<QByteArray> medmontPatient(Session& session, Row<Stamm>& customer);
/// Saves the document as "MedmontExport.mxf" in the device program's folder, and a second later asks the companion
/// program to import it.
void handMedmontOver(const QByteArray& document);

}  // namespace devices
