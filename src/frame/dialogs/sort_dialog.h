#pragma once

#include <QStringList>
#include <optional>

/// Lets the user put texts into a new order. Answers, for each new place, the position that its text had before, from
/// 0; nothing unless "speichern" was pressed.
std::optional<QList<int>> sortself(const QStringList& texts);
