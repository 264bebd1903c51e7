#pragma once

#include <QColor>
#include <optional>

// Colours as settings and tables store them: as a text "RGB(29,109,189)" or as the number red + 256 * green +
// 65536 * blue.

/// Reads "RGB(r,g,b)" or "r,g,b", in any letter case; nothing for another text or a part above 255.
std::optional<QColor> parseRgb(const QString& text);
/// Reads either stored form, the number being written as text.
std::optional<QColor> parseColour(const QString& text);
QString rgbText(const QColor& colour);

QColor colourOfNumber(qint64 number);
qint64 colourNumber(const QColor& colour);
/// The part 'R', 'G' or 'B' of a colour number.
int FarbCodeInRGB(qint64 number, char part);
