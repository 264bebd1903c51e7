#pragma once

namespace desktop {

class Desktop;

/// The menu of what the firm's former program kept about the shown customer and order.
void offerEarlierData(Desktop& desk);

}  // namespace desktop
