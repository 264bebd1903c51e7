#pragma once

#include "data/session.h"

namespace suppliers {

/// The name in the program folder of the PDF of today's next letter to a supplier: "Pdf\Optik-Müller21.03.2025-7.PDF".
QString letterPdfName(const Session& session, const QString& supplier);
/// Keeps a copy of the file in this month's folder below `linkedfiles`, under a name that is still free, and records
/// it as a document of the supplier. False when there is no such file.
bool dateisave(Session& session, const QString& supplier, const QString& file, const QString& remark);

}  // namespace suppliers
