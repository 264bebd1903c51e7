#include "desktop/commands/windows/shown.h"

// Keeps the windows that belong to the shown order in step with it.

namespace desktop {
namespace {

void forEachCompanion(const std::function<void(Form&, OrderCompanion&)>& visit) {
  // Closing one window may close others.
  const std::vector<Form*> open = Form::openForms();
  for (const QPointer<Form>& form : std::vector<QPointer<Form>>(open.begin(), open.end())) {
    auto* companion = dynamic_cast<OrderCompanion*>(form.data());
    if (companion && form->isOpen()) visit(*form, *companion);
  }
}

QWidget* leadCompanions(Desktop& desk) {
  auto hasLeft = std::make_shared<bool>(false);
  desk.leavingOrder.listen(&desk.window, [hasLeft] {
    *hasLeft = true;
    forEachCompanion([](Form& form, OrderCompanion& companion) {
      if (!companion.staysOpen()) form.tsclose();
    });
  });
  desk.orderShown.listen(&desk.window, [hasLeft, &desk] {
    if (!std::exchange(*hasLeft, false)) return;
    forEachCompanion([&desk](Form&, OrderCompanion& companion) { companion.reshow(shown(desk)); });
  });
  return nullptr;
}

}  // namespace

DESKTOP_PANEL(Place::OrderButtons, 1, leadCompanions);

}  // namespace desktop
