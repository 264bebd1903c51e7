#pragma once

#include <chrono>
#include <functional>

/// Waits until `done`, asked at once and then after every `interval`, answers true. False when the time ran out first.
/// Windows stay painted meanwhile; clicks and keys are held back. Never call it inside a transaction.
bool waitUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout,
               std::chrono::milliseconds interval = std::chrono::milliseconds(5));

/// Gives a device or a companion program time, in the same manner.
void waitFor(std::chrono::milliseconds duration);
