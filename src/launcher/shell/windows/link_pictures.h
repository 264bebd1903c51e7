#pragma once

#include "launcher/shell/windows/context.h"

namespace launcher {

/// Those of the shop's link pictures from `first` to `last` that have a file, in columns of four; null without any.
/// A click opens what `popdat.internet` holds for the picture.
QWidget* linkPictures(Context& context, int first, int last);

}  // namespace launcher
