#pragma once

#include "driver/grid_driver.h"
#include "driver/scripted_user.h"
#include "frame/form.h"
#include "shop/test_shop.h"
#include "support/test.h"

/// The room that a 1366 × 768 screen, the smallest that a shop uses, leaves beside its task bar; the tests' screen.
constexpr QSize smallScreen{1366, 728};

/// A test through real windows, on a shop of its own. It fails when the program writes to its error log, unless the
/// test has read the log.
class WindowTestBase : public testing::Test {
 protected:
  explicit WindowTestBase(TestShop::Content content, TestShop::Storage storage = TestShop::usualStorage());
  ~WindowTestBase() override;

  /// Opens a modeless window. For a modal one, announce it with `user.inDialog` and call `DoFormRetVal`.
  template <class A, class R>
  Screen open(WindowName<A, R> name, const std::type_identity_t<A>& arguments = {}) {
    return shown(DoForm(name, arguments));
  }
  /// A window that is open, by its registered or its own name.
  Screen window(const QString& name) { return shown(findWindow(name)); }
  /// Shows a panel in a window of its own.
  Screen host(QWidget* panel);
  /// The text of what has been printed or previewed since the last call; `user.printers` has the details.
  QString printed();
  /// Empties the error log and answers what was in it.
  QString takeErrorLog();

  TestShop shop;
  Session session;
  ScriptedUser user;

 private:
  static Screen shown(Form* form);
};

/// On the sample shop, which tests/sample/README.md describes.
class WindowTest : public WindowTestBase {
 protected:
  WindowTest() : WindowTestBase(TestShop::Sample) {}
};

/// On a new installation.
class EmptyWindowTest : public WindowTestBase {
 protected:
  EmptyWindowTest() : WindowTestBase(TestShop::Empty) {}
};
