#pragma once

#include <QRect>
#include <vector>

class QWidget;

/// Fonts grow with a window, but shrink more slowly than it does.
double fontFactor(QSize design, QSize present);
/// The size of a font in a window; one below 800 × 600 keeps its fonts.
int scaledFontSize(int designPoints, QSize design, QSize present);
/// Where a control stands at another size. A line, at most two pixels thick, keeps its thickness.
QRect scaledPlace(const QRect& place, QSize design, QSize present);

/// The grip in a window's lower right corner. Dragging it resizes the window; its menu offers steps of the design size.
void addSizeGrip(QWidget& window, QSize design);

namespace ui {

struct Placed {
  QRect place;
  QWidget* control;
};
/// A panel whose controls stand at coordinates, as on a drawing or a paper form, and are scaled with it.
QWidget* canvas(QSize design, std::vector<Placed> controls);

}  // namespace ui
