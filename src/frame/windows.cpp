/*
 * Keeps one list of window entries for the whole program and opens windows from it by name.
 * REGISTER_WINDOW fills the list through registerWindow while static objects are being
 * initialized. openWindow then looks up the entry, creates the form, marks it with the registered
 * name and opens it, and findWindow uses that mark to recognize the form later.
 */
#include "frame/windows.h"

#include "core/clock.h"
#include "core/files.h"
#include "core/paths.h"
#include "core/shop_folders.h"
#include "core/text.h"
#include "frame/form.h"

namespace {

constexpr char openedAsProperty[] = "openedAs";

// The list is local to the function because registrations run in static initializers of several
// source files, whose order is not fixed; the first call constructs it.
std::vector<WindowEntry>& entries() {
  static std::vector<WindowEntry> all;
  return all;
}

QString bareName(const QString& name) { return name.section('.', 0, 0).trimmed(); }

// The pointer leads into the vector, so it holds only until the next registration.
const WindowEntry* entryOf(const QString& name) {
  const auto found =
      std::ranges::find_if(entries(), [&](const auto& entry) { return sameText(entry.name, bareName(name)); });
  return found == entries().end() ? nullptr : &*found;
}

void reportMissing(const QString& name) {
  warn(NOMODULE_LOC);
  const QString line = now().toString("dd.MM.yyyy HH:mm:ss") + " Fenster nicht vorhanden: " + name + '\n';
  programFolder().append("Logs\\windows.log", toWindowsText(line));
}

}  // namespace

bool registerWindow(WindowEntry entry) {
  if (entryOf(entry.name)) qFatal("The window %s is registered twice", qPrintable(entry.name));
  entries().push_back(std::move(entry));
  return true;
}

const std::vector<WindowEntry>& registeredWindows() { return entries(); }
bool isRegistered(const QString& name) { return entryOf(name) != nullptr; }

Opened openWindow(const QString& name, const std::any& arguments) {
  const WindowEntry* entry = entryOf(name);
  if (!entry) {
    reportMissing(name);
    return {};
  }
  std::unique_ptr<Form> form(entry->create(arguments));
  form->setProperty(openedAsProperty, entry->name);
  form->open();
  // From here on a modeless window ends its life itself.
  if (form->isOpen()) return {.form = form.release()};
  // The result is read while `form` still owns the closed window, which is deleted on return.
  return {.result = entry->result ? entry->result(*form) : std::any()};
}

Form* findWindow(const QString& name) {
  for (Form* form : Form::openForms()) {
    if (sameText(form->objectName(), name) || sameText(form->property(openedAsProperty).toString(), bareName(name)))
      return form;
  }
  return nullptr;
}

Form* showDesk(const QString& name, const std::any& arguments) {
  Form* desk = findWindow(name);
  if (!desk) return openWindow(name, arguments).form;
  desk->bringToFront();
  return desk;
}
