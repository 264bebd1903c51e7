#pragma once

#include "data/session.h"

// How well a product line sells. `stock` is the table of frames or of sunglasses.

namespace suppliers {

/// The line's sales of the last days in the own branch, whoever supplies it, without those that went back.
qint64 vkberech(const Session& session, const TablePtr& stock, const QString& line, int days);
/// The sales of the last days divided by the average stock of that time. Branch 0 stands for all.
Decimal spinberech(const Session& session, int days, const TablePtr& stock, const QString& supplier,
                   const QString& line, qint64 branch);

}  // namespace suppliers
