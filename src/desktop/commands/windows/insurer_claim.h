#pragma once

namespace desktop {

class Desktop;

/// Opens the claim of the shown order in the window of the shop's country, and brings the order's shares into line.
void editClaim(Desktop& desk);

}  // namespace desktop
