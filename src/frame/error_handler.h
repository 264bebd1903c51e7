#pragma once

#include <QString>
#include <exception>

/// Appends one block to the error log infozelto.log. The main window's log analysis reads it back, so its labels and
/// their order are fixed.
void ErrorHandler(int number, const QString& message, const QString& sourceLine, const QString& program, int line);

void logUnexpected(const std::exception& error);
/// Logs what the database tells although no action failed, such as the outcome of a commit whose line broke.
void logDatabaseNotice(const QString& text);
/// Logs an exception that ended an action, and tells the user.
void reportUnexpected(const std::exception& error);

/// The customer and order that the user is working on, for the error log; 0 for none.
struct WorkContext {
  qint64 kd_nr = 0;
  qint64 lf_nr = 0;
};
WorkContext& workContext();
