#include "frame/refresh.h"

#include <QtWidgets>

#include "frame/error_handler.h"
#include "frame/form.h"

namespace {

struct Tracked {
  QPointer<QWidget> widget;
  std::function<void()> update;
};

// A list, because an update may create controls that are tracked in turn.
std::list<Tracked> tracked;
bool refreshing = false;

}  // namespace

void ui::track(QWidget* widget, std::function<void()> update) { tracked.push_back({widget, std::move(update)}); }

namespace {

void refreshWhere(const std::function<bool(const QWidget&)>& isIncluded) {
  if (refreshing) return;
  const QScopedValueRollback guard(refreshing, true);
  tracked.remove_if([](const Tracked& entry) { return entry.widget.isNull(); });
  for (const Tracked& entry : tracked) {
    if (!entry.widget || !isIncluded(*entry.widget)) continue;
    try {
      entry.update();
    } catch (const std::exception& error) {
      // No message: it would come again after every action, and the action that needs the data gives its own.
      logUnexpected(error);
      return;
    }
  }
}

}  // namespace

void refreshTracked(const QWidget& window) {
  refreshWhere([&window](const QWidget& widget) { return widget.window() == &window; });
}

void refreshTrackedIn(const QWidget& container) {
  refreshWhere(
      [&container](const QWidget& widget) { return container.isAncestorOf(&widget) || &widget == &container; });
}

void refreshSoon() {
  static bool pending = false;
  if (refreshing || std::exchange(pending, true)) return;
  QTimer::singleShot(0, qApp, [] {
    pending = false;
    if (Form* form = Form::active()) refreshTracked(*form);
  });
}
