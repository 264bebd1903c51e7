
/*
 * Wraps the opening of windows in the edit mode they need: enter the mode, open, then end the
 * mode, give up the lock and refresh the desktop. It also remembers the window that stays in
 * front, the telephone pop-up and the completion window, whose lock can outlast the call.
 */
#include "core/paths.h"
#include "desktop/shell/rules/window_modes.h"
#include "desktop/shell/windows/desktop.h"
#include "frame/contracts/messaging.h"

namespace desktop {
namespace {

const QStringList windowsInFront{"EASYABO", "DESKKONTO", "ZIZOJOUR",         "PRTANPAS",
                                 "GLAESER", "OTOVIEW",   "PROTOKOLLEZORKIN", "PRTANAM"};

/// Nothing for a window that leaves the edit mode as it is.
std::optional<EditMode> neededMode(Session& session, const QString& formname) {
  switch (windowEditState(session, formname)) {
    case 0: return EditMode::None;
    case 1: return EditMode::Order;
    case 2: return EditMode::Customer;
    default: return std::nullopt;
  }
}

bool enter(Editing& editing, EditMode mode) {
  if (mode == EditMode::None) return editing.checkexit();
  return mode == EditMode::Order ? editing.auftragenable() : editing.stammenable();
}

}  // namespace

bool WindowOpener::oappdoform(const QString& name, const std::function<void()>& open) {
  // " finale.scx" becomes "FINALE", the form in which the names are compared below.
  const QString formname = lastNameOf(name.trimmed()).section('.', 0, 0).toUpper();
  const EditMode before = desk_.editMode();
  // A window without a rule of its own takes the current mode as needed, so an edit in progress
  // goes on.
  const EditMode needed = neededMode(desk_.session, formname).value_or(before);
  if (!enter(desk_.editing, needed)) return false;
  if (formname.startsWith("FINALE")) {
    if (!desk_.editing.setlock()) return false;
    completion_ = name;
  }

  // Whatever goes wrong in the window, the mode and the lock that were taken for it have to end.
  guarded(open);
  // The window may have closed the desktop itself; then there is nothing left to save or refresh.
  if (!desk_.window.isOpen()) return true;
  Form* opened = findWindow(name);
  if (opened && windowsInFront.contains(formname)) child_ = opened;
  // Only a mode that was already on before the call survives it. With Order before and needed,
  // editing continues; with None before and Order needed, it ends here.
  const bool keepsMode = needed != EditMode::None && needed == before;
  if (!keepsMode) desk_.editing.checkexit();
  releaseCompletionLock();
  desk_.navigation.refreshform();
  return true;
}

bool WindowOpener::oappdoform(const QString& name) {
  return oappdoform(name, [&] { DoForm(name); });
}

void WindowOpener::releaseCompletionLock() {
  // While the completion window is open the lock stays, so this has to be called again after it
  // closes.
  if (completion_.isEmpty() || findWindow(completion_)) return;
  completion_.clear();
  // An order in edit mode still needs the same lock.
  if (!desk_.editsOrder()) releaseLock(desk_.session, Lock::Order);
}

bool WindowOpener::raiseChild() const {
  if (!child_ || !child_->isOpen()) return false;
  child_->bringToFront();
  return true;
}

void WindowOpener::showTelephone() {
  if (telephone_ && telephone_->isOpen()) return telephone_->bringToFront();
  if (desk_.editing.checkexit()) telephone_ = DoForm(windows::wTelefon);
}

bool WindowOpener::clearforms() const {
  if (telephone_ && telephone_->isOpen()) telephone_->tssaveback();
  if (child_ && child_->isOpen()) child_->tsclose();
  // Closing can fail, so the window is asked again instead of being taken as closed.
  return !child_ || !child_->isOpen();
}

}  // namespace desktop
