#include <QBoxLayout>

#include "desktop/orders/windows/order_page.h"
#include "frame/refresh.h"

namespace desktop {
namespace {

/// Shows the page of the shown order's kind. A page is built when it is first needed, in the panel.
///
/// The pages lie one over the other, and only the one in front is shown. A page that is made before the window is
/// shown comes to the screen with it: showing it at once would lay it out and polish it for nothing.
class OrderPanel : public QWidget {
 public:
  explicit OrderPanel(Desktop& desk) : desk_(desk) {
    setObjectName("contOrders");
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    (new QVBoxLayout(this))->setContentsMargins({});
    if (const QColor colour = pageColour(desk.session); colour.isValid()) {
      QPalette colours = palette();
      colours.setColor(QPalette::Window, colour);
      setPalette(colours);
      setAutoFillBackground(true);
    }
    desk.orderShown.listen(this, [this] { showOrder(); });
    desk.created.listen(this, [this](OrderKind kind) {
      if (kind != OrderKind::None) beginTyping();
    });
    desk.editModeChanged.listen(this, [this] {
      // The user may be typing in a memo that has asked for the mode.
      if (desk_.editsOrder() && !dynamic_cast<MemoBox*>(window()->focusWidget())) beginTyping();
    });
  }

 private:
  void showOrder() {
    PanelPage*& page = pages_[int(desk_.kind()) - 1];
    const bool isAnother = std::exchange(shown_, desk_.order()) != desk_.order();
    if (!page) {
      constexpr std::array makers{makeSpectaclePage, makeContactLensPage, makeHearingAidPage, makeNoOrderPage};
      layout()->addWidget(page = makers[int(desk_.kind()) - 1](desk_, this));
      // A page that is made while the window is on the screen is filled, locked and coloured before it is shown, so
      // that each of its controls is polished once, as it is to look, and not styled anew when the window is
      // refreshed. One made before comes to the screen with the window, after its first refresh.
      if (isVisible()) {
        page->showOrder(isAnother);
        refreshTrackedIn(*page);
        return bringToFront(page);
      }
    }
    bringToFront(page);
    page->showOrder(isAnother);
  }

  void bringToFront(PanelPage* page) {
    QWidget* focused = window()->focusWidget();
    bool hadFocus = false;
    for (PanelPage* other : pages_) {
      if (!other || other == page || (other->isHidden() && other->testAttribute(Qt::WA_WState_ExplicitShowHide))) {
        continue;
      }
      hadFocus |= focused && other->isAncestorOf(focused);
      other->hide();
    }
    if (page->isHidden() && (isVisible() || page->testAttribute(Qt::WA_WState_ExplicitShowHide))) page->show();
    if (hadFocus) focusIn(page, focused);
  }

  /// As a notebook does: the page's last focus, else its first field in the tab order, else the page.
  static void focusIn(PanelPage* page, QWidget* focused) {
    if (QWidget* last = page->focusWidget()) return last->setFocus();
    for (QWidget* next = focused->nextInFocusChain(); next != focused; next = next->nextInFocusChain()) {
      if ((next->focusPolicy() & Qt::TabFocus) == Qt::TabFocus && !next->focusProxy() && next->isVisibleTo(page) &&
          next->isEnabled() && page->isAncestorOf(next)) {
        return next->setFocus();
      }
    }
    page->setFocus();
  }

  void beginTyping() {
    const PanelPage* page = pages_[int(desk_.kind()) - 1];
    if (QWidget* field = page ? page->firstField() : nullptr; field && field->isVisible()) field->setFocus();
  }

  Desktop& desk_;
  std::array<PanelPage*, 4> pages_{};
  OrderRef shown_;
};

}  // namespace

DESKTOP_PANEL(Place::OrderPanel, 0, [](Desktop& desk) { return new OrderPanel(desk); });

}  // namespace desktop
