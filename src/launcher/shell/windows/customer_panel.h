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
  void step(bool (AnyCursor::*move)() const);
  void followContext();
  void openDesktop();

  Context& context_;
  MainMenu& menu_;
  Cursor<Stamm> customers_;
  TextBox* search_ = nullptr;
};

}  // namespace launcher
