#pragma once

#include "reports/layout/text_flow.h"

/// The places where a laid out document may be cut, in its own units. `html` is what it was made from: the classes of
/// its tables and rows tell what belongs together.
std::vector<TextFlow::Break> pageBreaks(const QTextDocument& document, const QString& html);
