#pragma once

#include <QStringList>

class Session;

// What an update learns of the chain's other installations, each a branch's, recorded on the same data.

/// The other installations of the chain, as the update of the one at `root` finds them once it is committed.
struct ChainVersions {
  /// Those of an older version than the one at `root`, each named with its branch.
  QStringList older;
  /// Those whose version could not be read, each with why.
  QStringList unread;
};
ChainVersions otherInstallationsOfTheChain(const Session& session, const QString& root);
