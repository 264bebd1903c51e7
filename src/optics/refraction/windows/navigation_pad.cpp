/*
 * Builds a pad of four arrows with optional zoom and okay buttons. The arrows move a widget of the
 * host directly, while zoom and okay call functions that the host supplies.
 */
#include "optics/refraction/windows/navigation_pad.h"

namespace optics {

NavigationPad::NavigationPad(const Host& host) {
  setObjectName("contnavigation");
  const auto arrow = [&](int number, const QString& icon, const QString& toolTip, QPoint direction) {
    Button* button = ui::iconButton(QString("Tscommandbutton%1").arg(number), icon, toolTip, [host, direction] {
      // Asked at each click, so the same arrow changes its target as the host's step changes. The
      // lambda holds a copy of Host, but the widgets it points to must outlive the pad.
      const bool movesPicture = host.stepnumber() < 1;
      QWidget* moved = movesPicture ? host.imgadjust : host.tsshape1;
      // "Up" is (0, -1): it shifts the picture by 3 pixels and the marker by 2. Sideways the
      // picture moves by 1 and the marker by 2.
      moved->move(moved->pos() + (movesPicture ? QPoint(direction.x(), 3 * direction.y()) : 2 * direction));
    });
    button->setAutoRepeat(true);
    return button;
  };
  const auto zoom = [&](const QString& name, const QString& caption, int step) -> QWidget* {
    if (!host.moveschieberegler) return nullptr;
    return ui::button(name, caption, [host, step] { host.moveschieberegler(step); })->withIcon("search");
  };
  ui::fill(
      this,
      ui::column(
          {ui::table(
               {{{}, arrow(1, "arrow-up", "nach oben", {0, -1})},
                {arrow(3, "arrow-left", "nach links", {-1, 0}), {}, arrow(4, "arrow-right", "nach rechts", {1, 0})},
                {{}, arrow(2, "arrow-down", "nach unten", {0, 1})}}),
           ui::row({zoom("cmdlupeplus", "+", 1), zoom("cmdlupeminus", "-", -1),
                    host.saveshapeform ? ui::button("cmdokaynavi", "Okay", host.saveshapeform) : nullptr})}));
}

}  // namespace optics
