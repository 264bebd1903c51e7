#pragma once

#include <QString>
#include <utility>

namespace launcher {

/// A half day of a branch's opening as its text field holds it: "08.00 - 12.00"; empty when neither time is given.
QString halfDayText(const QString& from, const QString& to);
/// The from and the to time of such a text; empty ones for a text of another form.
std::pair<QString, QString> halfDayTimes(const QString& text);

}  // namespace launcher
