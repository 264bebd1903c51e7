#pragma once

#include "frame/ui.h"

namespace optics {

/// `contnavigation`: arrows that shift a window's picture or its marker, click by click.
class NavigationPad : public QWidget {
 public:
  struct Host {
    QWidget* imgadjust;
    QWidget* tsshape1;
    /// Below 1 the arrows move the picture, from 1 on the marker.
    std::function<int()> stepnumber;
    /// The buttons "Okay", and "+" and "-", are shown only with these. The zoom gets +1 or -1.
    std::function<void()> saveshapeform = {};
    std::function<void(int)> moveschieberegler = {};
  };

  explicit NavigationPad(const Host& host);
};

}  // namespace optics
