/*
 * Starts an outside program by its path or finds its window, and ends a process by its id once its
 * name is confirmed.
 */
#include "calendar/appointments/rules/outside_programs.h"

#include "core/error.h"
#include "core/files.h"
#include "core/paths.h"
#include "core/shop_folders.h"
#include "platform/program_windows.h"
#include "platform/programs.h"

namespace calendar {

qint64 start_show_win(const QString& path, int mode) {
  const QString file = resolvePath(path);
  const std::optional<Folder::Entry> program = chosenFile(file);
  const bool exists = program && program->folder.hasFile(program->name);
  switch (mode) {
    case 1:
      if (!exists) return 0;
      try {
        startProgram({.file = file});
        return 1;
      } catch (const Error&) {
        return 0;
      }
    case 2: return exists ? programWindow("Otoplastik") : -1;
    default: return -1;
  }
}

void close_show_window(qint64 processId) {
  // Windows hands the ids of ended processes to new ones, so the id alone could hit a different
  // program.
  if (processName(processId).compare("ZeltoSQL.exe", Qt::CaseInsensitive) == 0) endProcess(processId);
}

}  // namespace calendar
