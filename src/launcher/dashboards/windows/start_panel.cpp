#include "launcher/dashboards/windows/start_page.h"
#include "launcher/shell/windows/places.h"

namespace launcher {
namespace {

/// Shows the page of the chosen view. A page is built when it is first needed, and only the shown one reads data.
class StartPanel : public QStackedWidget {
 public:
  explicit StartPanel(Context& context) : context_(context) {
    setObjectName("contpgfwahl1");
    context.viewChosen.listen(this, [this] { showView(); });
    context.activated.listen(this, [this] {
      if (const auto shown = pages_.find(context_.view()); shown != pages_.end()) shown->second->refresh();
    });
    showView();
  }

 private:
  void showView() {
    const View view = context_.view();
    if (view == View::Menu) return;
    if (view != View::Search) lastList_ = view;
    if (!pages_.contains(view)) addWidget(pages_.emplace(view, makePage(view)).first->second);
    setCurrentWidget(pages_.at(view));
    pages_.at(view)->enter();
    // The panel may become visible only after this.
    QTimer::singleShot(0, this, [this] {
      if (isVisible()) currentWidget()->setFocus();
    });
  }

  StartPage* makePage(View view) {
    switch (view) {
      case View::Notifications: return notificationList(context_);
      case View::Birthdays: return birthdayList(context_);
      case View::OpenInvoices: return openInvoiceList(context_);
      case View::Subscriptions: return subscriptionList(context_);
      case View::SupplierOrders: return supplierOrderList(context_);
      case View::Search: return customerPages(context_, [this] { context_.setsize(lastList_); });
      default: return activeOrderList(context_);
    }
  }

  Context& context_;
  std::map<View, StartPage*> pages_;
  View lastList_ = View::Orders;
};

}  // namespace

REGISTER_PANEL(StartPanel, Place::StartPanel);

}  // namespace launcher
