#include <QStackedWidget>

#include "desktop/orders/windows/order_page.h"

namespace desktop {
namespace {

/// Shows the page of the shown order's kind. A page is built when it is first needed.
class OrderPanel : public QStackedWidget {
 public:
  explicit OrderPanel(Desktop& desk) : desk_(desk) {
    setObjectName("contOrders");
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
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
    if (!page) {
      constexpr std::array makers{makeSpectaclePage, makeContactLensPage, makeHearingAidPage, makeNoOrderPage};
      addWidget(page = makers[int(desk_.kind()) - 1](desk_));
    }
    setCurrentWidget(page);
    page->showOrder(std::exchange(shown_, desk_.order()) != desk_.order());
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
