#pragma once

#include <QRect>
#include <functional>

/// What the journal asks of the ZIZO session that the desktop runs; both are empty while none runs.
struct ZizoInfoHooks {
  /// When the journal closes: the session ends there if the ZIZO daemon is done with the client.
  std::function<void()> exit;
  /// When the journal moves: the session's info window keeps beside it.
  std::function<void(const QRect& journal)> follow;
};
ZizoInfoHooks& zizoInfo();
