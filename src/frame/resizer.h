#pragma once

#include <QSize>

/// Fonts grow with a window, but shrink more slowly than it does.
double fontFactor(QSize design, QSize present);
/// The size of a font in a window; one below 800 × 600 keeps its fonts.
int scaledFontSize(int designPoints, QSize design, QSize present);
