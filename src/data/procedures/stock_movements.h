#pragma once

#include "data/session.h"

enum class StockMovement { Out, In };

/// Notes in `umsatz`, under today's date, that pieces of an article have left or reached a branch. The article is a row
/// of any stock table, whose data are copied; its stock is not changed. `vonwo` tells where it was booked: "Liste HG".
void generate_lagerumsatz(Session& session, const QString& vonwo, const Record& article, qint64 branch,
                          StockMovement movement, qint64 pieces);
