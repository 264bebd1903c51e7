#pragma once

#include "frame/contracts/orders.h"
#include "frame/window_name.h"

namespace windows {

struct MessageArguments {
  enum class Kind { Sms = 1, Email = 2, Call = 3 };

  Kind kind = Kind::Sms;
  qint64 kd_nr = 0;
  qint64 lf_nr = 0;
  /// The number or address to use when no customer is given.
  QString address = {};
  // What an e-mail starts with.
  QString crecipients = {};
  QString cbetreff = {};
  QString ctext = {};
  QString cattachment = {};
};
/// Sends an SMS or an e-mail to a customer, or calls him.
inline constexpr WindowName<MessageArguments> comunic{"comunic"};
/// The same in the maker's own installation.
inline constexpr WindowName<MessageArguments> comunicprg{"comunicprg"};

struct MailingArguments {
  /// It only chooses the headline.
  enum class Kind { Prints = 1, Sms = 2, Email = 3 };

  Kind kind = Kind::Prints;
};
/// The mail-merge desk.
inline constexpr WindowName<MailingArguments> deskmail{"deskmail"};

struct NotificationArguments {
  qint64 kd_nr = 0;
  /// 0 and an empty date when no order is meant.
  qint64 lf_nr = 0;
  QDate datum = {};
};
/// When and how the customer is to be reminded.
inline constexpr WindowName<NotificationArguments> kontrolle{"kontrolle"};
/// Lists the mailings that a customer has been sent.
inline constexpr WindowName<CustomerOrder> mailinfo{"mailinfo"};

}  // namespace windows
