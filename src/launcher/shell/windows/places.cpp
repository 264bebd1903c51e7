/*
 * Connects panels and operations to the main window through two maps that registerPanel and
 * registerOperation fill. A place gets a Room, which looks up and builds its panel when it is
 * first shown; a text naming an operation is reduced to a lower-case key.
 */
#include "launcher/shell/windows/places.h"

#include <QVBoxLayout>

namespace launcher {
namespace {

// Created on the first call, since registrations run during static initialisation, when the order
// between source files is not fixed.
std::map<Place, PanelMaker>& makers() {
  static std::map<Place, PanelMaker> all;
  return all;
}

std::map<QString, Operation>& operations() {
  static std::map<QString, Operation> all;
  return all;
}

class Room : public QWidget {
 public:
  Room(Place place, Context& context) : place_(place), context_(context) {
    (new QVBoxLayout(this))->setContentsMargins({});
  }

 private:
  void showEvent(QShowEvent*) override {
    // Counts as built before the work begins, so that a show event arriving meanwhile does not
    // build a second panel.
    if (std::exchange(built_, true) || !makers().contains(place_)) return;
    // A panel that fails, say on a busy database, gets another try when it is next shown.
    built_ = guarded([this] {
      QWidget* panel = makers().at(place_)(context_);
      layout()->addWidget(panel);
      panel->show();
    });
    context_.window().RefreshForm();
  }

  Place place_;
  Context& context_;
  bool built_ = false;
};

}  // namespace

bool registerPanel(Place place, PanelMaker make) { return makers().emplace(place, std::move(make)).second; }
QWidget* roomFor(Place place, Context& context) { return new Room(place, context); }

bool registerOperation(const QString& name, Operation operation) {
  return operations().emplace(name.toLower(), std::move(operation)).second;
}

bool runOperation(const QString& call, Context& context) {
  // "Thisform.tsinfo()" is cut at the bracket to "Thisform.tsinfo", then after the last dot to
  // "tsinfo".
  const auto found = operations().find(call.section('(', 0, 0).section('.', -1).trimmed().toLower());
  if (found == operations().end()) return false;
  found->second(context);
  return true;
}

}  // namespace launcher
