/*
 * Restores and stores the main window's size, position and state through oSettings and the local
 * ini file. The size is settled first, because centring depends on it, and the maximised state is
 * set last.
 */
#include "launcher/shell/windows/window_place.h"

#include <QtWidgets>

#include "core/ini_file.h"
#include "core/settings.h"
#include "frame/message_box.h"
#include "frame/window_place.h"

namespace launcher {
namespace {

constexpr int storedSize = 9;
constexpr int maximisedState = 2;

}  // namespace

QSize startSize(QSize screen) {
  switch (oSettings.Resolution) {
    case 1: return {798, 505};
    case 2: return {800, 600};
    case 4: return {1342, 748};
    case 5: return {1440, 800};
    case 6: return {1440, 900};
    // Leaves a rim: a screen of 1920 by 1080 gives 1900 by 1020.
    case 7: return screen - QSize(20, 60);
    case storedSize: return {oSettings.PosWidth, oSettings.PosHeight};
    default: return {1024, 669};
  }
}

void takeStoredPlace(QWidget& window) {
  const QRect screen = window.screen()->geometry();
  // Title bar and task bar must not push the appointments off a low screen.
  const int room = window.screen()->availableGeometry().height() - titleBarHeight;
  // Only the height is limited; QWIDGETSIZE_MAX leaves the width as chosen.
  window.resize(startSize(screen.size()).boundedTo({QWIDGETSIZE_MAX, room}));
  const QPoint stored(oSettings.PosLeft, oSettings.PosTop);
  if (oSettings.PosCenter == 1 && oSettings.Resolution != storedSize) {
    // On a 1920 by 1080 screen at the origin, a window of 1024 by 669 goes to 448, 205. The lower
    // bounds below keep the top left corner visible when the window is larger than the screen.
    const QPoint centred = screen.center() - window.rect().center();
    window.move(std::max(centred.x(), screen.left()), std::max(centred.y(), screen.top()));
  } else {
    // The place may have been stored on a monitor that is gone.
    window.move(stored.x() != 0 && QGuiApplication::screenAt(stored) ? stored : QPoint(1, 1));
  }
  if (oSettings.WindowState == maximisedState) window.setWindowState(Qt::WindowMaximized);
}

void saveresolution(const QWidget& window, bool centred, bool maximised) {
  // x() and y() include the window frame and width() and height() do not, which matches move() and
  // resize() on restoring.
  localIni().write("Defaults", {{"PosTop", QString::number(window.y())},
                                {"PosLeft", QString::number(window.x())},
                                {"PosWidth", QString::number(window.width())},
                                {"Posheight", QString::number(window.height())},
                                {"PosCenter", QString::number(centred)},
                                {"WindowState", QString::number(maximised ? maximisedState : 0)}});
  informBriefly("Die Einstellungen wurden gespeichert.", 5000);
}

}  // namespace launcher
