#pragma once

#include <QIcon>

#include "frame/panels/rating_bar.h"

namespace contactlenses {

/// The scale of a findings row: the faces, or for DORVANT numbered marks.
QIcon findingPicture(Rating rating);
/// The scale of the lens seat, from loose to tight: the lens over the cornea with a gap that closes.
QIcon seatPicture(Rating rating);

}  // namespace contactlenses
