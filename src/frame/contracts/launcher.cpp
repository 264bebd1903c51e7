/*
 * Finds the main window by name on each call, caching nothing.
 */
#include "frame/contracts/launcher.h"

#include "frame/contracts/frame.h"
#include "frame/form.h"

MainWindow* oLauncher() { return dynamic_cast<MainWindow*>(findWindow(windows::launcher.name)); }
