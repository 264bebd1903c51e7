#pragma once

#include <QString>

// Messages that are too long for a message box.

enum class InfoAnswer { Closed, Cancel, Okay };
/// A long text with "okay" and "abbrechen".
InfoAnswer infofrage(const QString& text);
