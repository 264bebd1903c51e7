#pragma once

#include <QString>
#include <stdexcept>

/// A failure with a German message that the user can act on. Throwing it ends the running action: open transactions
/// roll back and the frame shows the message.
class Error : public std::runtime_error {
 public:
  explicit Error(const QString& message) : std::runtime_error(message.toStdString()) {}
  QString message() const { return QString::fromUtf8(what()); }
};

/// Input that a rule does not accept. It is shown like any Error, but is no incident for the error log.
class Refusal : public Error {
 public:
  using Error::Error;
};
