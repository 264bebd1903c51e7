#pragma once

#include <QString>

namespace suppliers {

/// A trace of what the desk does, for finding a fault at a shop: one line per action in
/// "logs\coverage_dfufax.log" of the workstation, while the setting `DoCoverage` is 1.
class CoverageLog {
 public:
  explicit CoverageLog(bool on);
  ~CoverageLog();

  void note(const QString& action) const;

 private:
  bool on_ = false;
};

}  // namespace suppliers
