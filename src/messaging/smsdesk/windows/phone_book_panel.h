#pragma once

#include <QWidget>

#include "data/session.h"
#include "messaging/smsdesk/rules/phone_book.h"

class Grid;
class Button;
class TextBox;
class ComboBox;

namespace messaging {

/// The SMS desk's phone book: its groups, the customers or a group's members, and the current customer's address.
class PhoneBookPanel : public QWidget {
 public:
  PhoneBookPanel(Session& session, std::function<void(std::vector<Recipient>)> addRecipients);

  /// The customer that the list shows, or the current member's; none in an empty group.
  std::optional<Row<Stamm>> customer() const;
  /// The group that the list shows; 0 while it shows all customers.
  qint64 group() const { return group_; }
  QString groupName() const;

 private:
  QWidget* groupsPart();
  QWidget* customersPart();
  QWidget* addressPart();
  bool inGroup() const { return group_ != 0; }
  void showGroup();
  void showAll();
  void fillGroups();
  void listMenu();
  void seekCustomer();

  Session& session_;
  std::function<void(std::vector<Recipient>)> addRecipients_;
  Cursor<Telgrupp> groups_;
  Cursor<Stamm> customers_;
  Cursor<Tellink> members_;
  qint64 group_ = 0;
  Grid* groupList_ = nullptr;
  Grid* list_ = nullptr;
  TextBox* groupName_ = nullptr;
  ComboBox* seekKind_ = nullptr;
  TextBox* seek_ = nullptr;
};

}  // namespace messaging
