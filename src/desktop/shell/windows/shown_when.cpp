/*
 * Ties a widget's visibility to a condition and touches the widget only when its state has to
 * change.
 */
#include "desktop/shell/windows/shown_when.h"

#include "frame/refresh.h"

namespace desktop {

void shownWhen(QWidget* widget, std::function<bool()> condition) {
  ui::track(widget, [widget, condition = std::move(condition)] {
    const bool visible = condition();
    // Qt also calls a widget hidden that was never shown; the attribute tells an explicit hide
    // from that.
    const bool isHidden = widget->isHidden() && widget->testAttribute(Qt::WA_WState_ExplicitShowHide);
    if (visible == isHidden) widget->setVisible(visible);
  });
}

}  // namespace desktop
