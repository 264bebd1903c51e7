#pragma once

#include "launcher/pages/windows/update_panel.h"
#include "suppliers/portal/rules/portal_client.h"

namespace launcher {

/// Asks, and fetches the portal's catalogues of these goods. One that fails does not stop the others and is named at
/// the end.
void updateFromPortal(suppliers::PortalGoods goods, UpdatePanel& panel);
/// Hands the downloaded frame catalogues on to the stock, naming those that cannot be.
void transferFrameCatalogues(const Session& session);

}  // namespace launcher
