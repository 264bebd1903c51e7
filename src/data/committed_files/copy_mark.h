#pragma once

#include <QByteArray>
#include <QtGlobal>

/// What proves a copy whole when it is used, long after the commit that made it: its size and a digest of pieces
/// spread over it, its first and its last among them. The copy is left to the system's writing to the disk, so a power
/// cut soon after its commit can leave it shorter, or with pieces of nothing, which the mark tells; a copy made before
/// copies were marked has none (an empty `sample`).
struct CopyMark {
  qint64 size = 0;
  QByteArray sample = {};

  bool operator==(const CopyMark&) const = default;
};
