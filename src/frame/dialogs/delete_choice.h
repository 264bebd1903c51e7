#pragma once

#include <optional>

/// What is to be deleted of the customer on the desktop.
enum class Deletion { ShownOrder = 1, SpectacleOrders, LensOrders, HearingOrders, AllOrders, Customer };

/// Asks which; nothing when cancelled.
std::optional<Deletion> deleteform();
