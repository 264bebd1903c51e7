#include "frame/resizer.h"

#include <algorithm>

double fontFactor(QSize design, QSize present) {
  const double height = double(present.height()) / design.height();
  const double width = double(present.width()) / design.width();
  return std::min(height > 1 ? height : (2 * height + 1) / 3, width > 1 ? width : (3 * width + 1) / 4);
}

int scaledFontSize(int designPoints, QSize design, QSize present) {
  if (present.width() < 800 || present.height() < 600) return designPoints;
  return int(designPoints * fontFactor(design, present) + 0.5);
}
