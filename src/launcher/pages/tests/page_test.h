#pragma once

#include <QtWidgets>

#include "core/files.h"
#include "core/paths.h"
#include "core/settings.h"
#include "driver/rights.h"
#include "driver/window_test.h"
#include "frame/contracts/frame.h"

namespace launcher {

/// A test of one page of the main window, on the sample shop or on a new one.
template <TestShop::Content content>
class PageTestOn : public WindowTestBase {
 protected:
  PageTestOn() : WindowTestBase(content) {}

  /// Starts the main window; the pages share the names of their controls, so only the page is answered.
  Screen openPage(const QString& caption) {
    main = open(windows::launcher);
    main.page(caption);
    settle();
    return Screen(main.get<QTabWidget>("pgfExtras").currentWidget());
  }

  Screen main;
};
using PageTest = PageTestOn<TestShop::Sample>;
using EmptyPageTest = PageTestOn<TestShop::Empty>;

}  // namespace launcher
