#pragma once

#include <QWidget>

#include "data/session.h"
#include "data/tables/customers/stamm.h"

class TelephoneLine;
class TextBox;

namespace messaging {

/// The number as it is dialled: normalised, with the national "0" for a leading "43".
QString dialledNumber(const QString& typed);

/// The messaging window's call page: the customer's numbers, and the workstation's line that dials them.
class CallPage : public QWidget {
 public:
  /// `close` ends the window, which drops the call.
  CallPage(Session& session, const std::optional<Row<Stamm>>& customer, const QString& otherNumber,
           std::function<void()> close);
  ~CallPage() override;

 private:
  void choose(const QString& number, const QString& kind);
  void dial();
  void hangUp();

  Session& session_;
  qint64 kd_nr_ = 0;
  std::unique_ptr<TelephoneLine> line_;
  TextBox* number_ = nullptr;
  QString kind_ = "-";
};

}  // namespace messaging
