#pragma once

#include "data/session.h"

namespace money {

/// Whether this firm hands every daily closing to its accounting program.
bool exportsClosings();
/// Prepares the receipt lines of a closing of the workstation's branch and writes the exports that the setting
/// FibuExportType names. It can be repeated.
void exportClosing(Session& session, qint64 closing, QDate date);

}  // namespace money
