#pragma once

#include "data/session.h"

namespace launcher {

/// The bar `contcashback`, with a button for each of the three lists of the subscriptions' payments. It starts hidden,
/// and "beenden" hides it again.
QWidget* cashbackBar(const Session& session);

}  // namespace launcher
