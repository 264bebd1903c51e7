#pragma once

#include <QHash>

#include "suppliers/portal/rules/catalogue_files.h"

namespace suppliers {

/// The frame catalogues that go on to the stock: those for Austria, and Kering's.
bool isTransferred(const Row<Cataloginfo>& catalogue);

/// One run that copies downloaded frame catalogues into "Lieferscheine\look4brands", mending some makers' data. Makers
/// with several catalogues have them numbered, from 1 in every run.
class FrameTransfer {
 public:
  /// `kurzname` is the supplier's in `firmen`. The catalogue's table must exist.
  void datatranslate(const Row<Cataloginfo>& catalogue, const QString& kurzname);

 private:
  /// Nothing for a maker without a rule of its own.
  std::optional<QString> makersFileName(const Row<Cataloginfo>& catalogue, const QString& firm);

  QHash<QString, int> counters_;
};

}  // namespace suppliers
