#pragma once

#include <QtWidgets>

#include "core/files.h"
#include "core/paths.h"
#include "core/settings.h"
#include "driver/rights.h"
#include "driver/window_test.h"
#include "frame/contracts/frame.h"

namespace launcher {

/// A test of one page of the main window.
class PageTest : public WindowTest {
 protected:
  /// Starts the main window; the pages share the names of their controls, so only the page is answered.
  Screen openPage(const QString& caption) {
    main = open(windows::launcher);
    main.page(caption);
    settle();
    return Screen(main.get<QTabWidget>("pgfExtras").currentWidget());
  }

  Screen main;
};

}  // namespace launcher
