#include "suppliers/desk/windows/coverage_log.h"

#include <QDir>
#include <QFileInfo>

#include "core/clock.h"
#include "core/files.h"
#include "core/paths.h"

namespace suppliers {

CoverageLog::CoverageLog(bool on) {
  if (!on) return;
  file_ = workstationPath("logs\\coverage_dfufax.log");
  note("Bestellungen geöffnet");
}

CoverageLog::~CoverageLog() { note("Bestellungen geschlossen"); }

void CoverageLog::note(const QString& action) const {
  if (file_.isEmpty()) return;
  try {
    appendToFile(file_, (now().toString("yyyy-MM-dd HH:mm:ss") + " " + action + "\r\n").toUtf8());
  } catch (...) {
    // A trace that cannot be written must not stop the desk.
  }
}

}  // namespace suppliers
