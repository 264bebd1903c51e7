#pragma once

#include "frame/ui.h"
#include "launcher/shell/windows/context.h"

namespace launcher {

/// A page of the start panel.
class StartPage : public QWidget {
 public:
  /// The user has chosen the page. Its focus proxy gets the keyboard afterwards.
  virtual void enter() { refresh(); }
  /// Reads the data again and keeps the user's place in them.
  virtual void refresh() = 0;
};

StartPage* activeOrderList(Context& context);
StartPage* notificationList(Context& context);
StartPage* birthdayList(Context& context);
StartPage* openInvoiceList(Context& context);
StartPage* subscriptionList(Context& context);
StartPage* supplierOrderList(Context& context);
/// The search and the detail page behind it; `home` leads back to the lists.
StartPage* customerPages(Context& context, std::function<void()> home);

/// A page's picture, white on a rounded tile in the colour of the branch.
QWidget* pageEmblem(const QString& icon);
Label* pageHeading(const QString& name);
/// Makes a white card with this content of the page.
void fillPage(QWidget* page, ui::Item content);

}  // namespace launcher
