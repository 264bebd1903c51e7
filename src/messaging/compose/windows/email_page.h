#pragma once

#include <QWidget>

#include "data/session.h"
#include "data/tables/customers/stamm.h"
#include "frame/contracts/messaging.h"

class MemoBox;
class TextBox;

namespace messaging {

/// The messaging window's e-mail page: recipient, subject, template, text and attachment, and the send.
class EmailPage : public QWidget {
 public:
  /// `sent` hears how a send that ran came out, whatever its result, and ends the window.
  EmailPage(Session& session, const windows::MessageArguments& arguments, const std::optional<Row<Stamm>>& customer,
            std::function<void(const windows::MessageOutcome&)> sent);

  /// The send of the auto-send mode, when the window has appeared.
  void sendAtOnce();

 private:
  bool isMakersReport() const;
  void chooseFirm();
  void showAttachment();
  void send();

  Session& session_;
  windows::MessageArguments arguments_;
  qint64 kd_nr_ = 0;
  std::function<void(const windows::MessageOutcome&)> sent_;
  TextBox* recipient_ = nullptr;
  TextBox* subject_ = nullptr;
  TextBox* attachment_ = nullptr;
  MemoBox* text_ = nullptr;
};

}  // namespace messaging
