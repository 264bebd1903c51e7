#pragma once

#include "data/tables/customers/stamm.h"
#include "launcher/shell/windows/main_menu.h"

namespace launcher {

/// The white panel beside the start buttons: the choice of a customer, and below it either the buttons of the start
/// panel's lists or the customers by name.
class CustomerPanel : public QWidget {
 public:
  CustomerPanel(Context& context, MainMenu& menu);

 private:
  QWidget* searchBox();
  QWidget* viewButtons();
  QWidget* customerList();
  QWidget* serviceButton(const QString& name, const QString& caption, const QString& icon, const QString& entry);
  void chooseCustomer();
  void seekName(const QString& typed);
  bool seekTyped(const QString& typed) const;
  bool seekNearest(const QString& name, const QString& firstName) const;
  void openTyped();
  void step(bool (AnyCursor::*move)() const);
  void followContext();
  void openDesktop();

  Context& context_;
  MainMenu& menu_;
  Cursor<Stamm> customers_;
  TextBox* search_ = nullptr;
  Label* notFound_ = nullptr;
  /// Whether the list stands on a customer that the typed text names, or that was stepped to.
  bool named_ = false;
};

}  // namespace launcher
