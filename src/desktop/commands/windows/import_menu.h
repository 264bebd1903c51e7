#pragma once

namespace desktop {

class Desktop;

/// Puts the shown order into edit mode and offers what can be taken into it: measurements of devices, the customer's
/// refractions and his other orders.
void offerImports(Desktop& desk);

}  // namespace desktop
