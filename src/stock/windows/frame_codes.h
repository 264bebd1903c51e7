#pragma once

#include "data/session.h"
#include "stock/rules/stock_kinds.h"

class QWidget;

namespace stock {

/// The six code lists of a frame or a pair of sunglasses, and its half-eye box. A short class code presets gender,
/// material and edging kind from its letters.
QWidget* frameCodes(const Session& session, const Stock& stock, const AnyCursor& frame);

}  // namespace stock
