#pragma once

#include <optional>

#include "core/dates.h"
#include "core/decimal.h"

// Small modal questions for one value. Those with an optional result answer nothing when they are cancelled.

/// A line of text, trimmed; empty for no answer.
QString getkabu(const QString& question, const QString& preset = {});
/// A longer text, trimmed, of at most `maxLength` characters unless that is 0.
std::optional<QString> getvorwahltext(const QString& preset, int maxLength = 60, const QString& question = "Text",
                                      const QString& title = "Texteingabe");
/// A typed date, which may be the empty one.
std::optional<QDate> datumhol(const QString& prompt, QDate preset);
/// A typed number with as many decimals as `places`.
std::optional<Decimal> dnumhol(const QString& prompt, Decimal preset, int places = 0);
/// A day from a calendar.
std::optional<QDate> datepicker(QDate start);
/// Two dates, either of which may be empty.
std::optional<Period> datvonbis(Period preset);
