#pragma once

#include "data/tables/launcher/launchernew.h"
#include "frame/contracts/launcher.h"
#include "launcher/shell/windows/context.h"

namespace launcher {

/// Carries out the entries of the table `launchernew`: opens windows, starts programs and runs operations.
class MainMenu {
 public:
  MainMenu(Context& context, MainWindow& window);

  const Rows<Launchernew>& entries() const { return entries_; }
  /// False when no entry has the key.
  bool openprog(const QString& key);
  void doorrun(const Row<Launchernew>& entry);

 private:
  void runFirstMember(const Row<Launchernew>& group);
  void showWindow(const Row<Launchernew>& entry);

  Context& context_;
  MainWindow& window_;
  Rows<Launchernew> entries_;
};

}  // namespace launcher
