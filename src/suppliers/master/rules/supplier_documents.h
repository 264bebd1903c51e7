#pragma once

#include "data/session.h"

namespace suppliers {

/// Where the PDF of today's next letter to a supplier goes: "Pdf\Optik-Müller21.03.2025-7.PDF".
QString letterPdfPath(const Session& session, const QString& supplier);
/// Keeps a copy of the file in this month's folder below `linkedfiles`, under a name that is still free, and records
/// it as a document of the supplier. False when there is no such file.
bool dateisave(Session& session, const QString& supplier, const QString& file, const QString& remark);

}  // namespace suppliers
