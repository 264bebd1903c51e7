/*
 * Opens the desktop on sample data and gives the tests short ways to its tabs, the stored rows and
 * the workstation locks. Tests change the desktop through `desk()` and compare it with `stored`,
 * `customer` and `ownLock`, which query the database anew at each call. `show` must run before
 * `desk()`, which dereferences the open desktop.
 */
#pragma once

#include <QTabBar>

#include "data/tables/frame/pwsource.h"
#include "data/tables/frame/terminal.h"
#include "desktop/shell/windows/desktop.h"
#include "driver/window_test.h"
#include "frame/contracts/desktop.h"

namespace desktop {

/// The desktop on the sample shop.
class ShellTest : public WindowTest {
 protected:
  static constexpr qint64 huber = 100001;
  static constexpr qint64 withoutOrders = 100020;
  // Huber's orders, the newest first.
  static constexpr OrderRef openSpectacles{OrderKind::Spectacles, 100009};
  static constexpr OrderRef hearingAids{OrderKind::HearingAids, 10002};
  static constexpr OrderRef lenses{OrderKind::ContactLenses, 1000001};
  static constexpr OrderRef paidSpectacles{OrderKind::Spectacles, 100001};

  void show(qint64 kd_nr = huber, OrderRef order = {}) { screen = open(windows::desktop, {kd_nr, order}); }
  static Desktop& desk() { return *openDesktop(); }

  QTabBar& tabBar() const { return screen.get<QTabBar>("pgfOrders"); }
  QStringList tabs() const {
    QStringList captions;
    // The `<*>` mark and surplus blanks are removed, so that tests can compare plain captions.
    for (int index = 0; index < tabBar().count(); ++index)
      captions << tabBar().tabText(index).remove("<*>").simplified();
    return captions;
  }

  template <class T>
  Row<T> stored(OrderRef order) const {
    // A missing row makes `value()` throw, so the test fails here rather than going on with an
    // empty row.
    return session.find<T>(T::lf_nr == order.lf_nr).value();
  }
  Row<Stamm> customer(qint64 kd_nr = huber) const { return session.find<Stamm>(Stamm::kd_nr == kd_nr).value(); }
  Query<Terminal> workstation(const QString& name) const {
    return session.rows<Terminal>(Terminal::clientname == name);
  }
  // The tests run as PC1 and let PC2 play the other workstation. The result is 0 while PC1 holds
  // no such lock.
  qint64 ownLock(const FieldOf<qint64>& lock) const { return workstation("PC1").max(lock); }

  /// The next check of this right asks for a password, and the user gives up.
  void refuseRight(const QString& right) {
    session.rows<Pwsource>(Pwsource::pwkurz.is(right)).update({Pwsource::pwfrage.to(true)});
    user.inDialog("login", [](Screen login) { login.close(); });
  }

  Screen screen;
};

}  // namespace desktop
