#pragma once

#include <QString>
#include <optional>

/// Asks for a line on the standard input and does not show what is typed. Nothing when the input has ended.
std::optional<QString> readHiddenLine(const QString& prompt);
