/*
 * Appends a line with the time for opening, closing and each noted action to a log in the
 * workstation's folder; a log made switched off writes nothing.
 */
#include "suppliers/desk/windows/coverage_log.h"

#include <QDir>
#include <QFileInfo>

#include "core/clock.h"
#include "core/files.h"
#include "core/paths.h"
#include "core/shop_folders.h"

namespace suppliers {

CoverageLog::CoverageLog(bool on) {
  if (!on) return;
  // Must come before the first note, which returns at once while this is false.
  on_ = true;
  note("Bestellungen geöffnet");
}

// Relies on note() letting no exception out, since one that left a destructor would end the
// program.
CoverageLog::~CoverageLog() { note("Bestellungen geschlossen"); }

void CoverageLog::note(const QString& action) const {
  if (!on_) return;
  try {
    workstationFolder().append("logs\\coverage_dfufax.log",
                               (now().toString("yyyy-MM-dd HH:mm:ss") + " " + action + "\r\n").toUtf8());
  } catch (...) {
    // A trace that cannot be written must not stop the desk.
  }
}

}  // namespace suppliers
