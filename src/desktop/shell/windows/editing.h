#pragma once

#include "data/errors.h"
#include "data/procedures/workstations.h"
#include "desktop/shell/windows/state.h"

namespace desktop {

class Desktop;

/// The two edit modes with their rights and workstation locks, saving and undoing. A save that fails throws and leaves
/// input and mode as they are. False means that the user has been told why not.
class Editing {
 public:
  explicit Editing(Desktop& desk) : desk_(desk) {}

  /// What the edit buttons do: begin the mode, or end it by saving.
  void toggleOrderEdit();
  void toggleCustomerEdit();
  /// Begins the mode unless it is on, ending the other one first. The order's asks all its rights, "aufnredit" too.
  bool auftragenable();
  bool stammenable();
  /// Ends an edit mode by saving, and stores whatever else is pending.
  bool checkexit();
  /// Stores the shown records and brings account positions, purchase dates and recent customers up to date. An edit
  /// mode stays on.
  bool save();
  /// Discards all pending changes and ends the edit mode.
  void restore();
  /// Takes the shown order's lock without editing it, until the next save outside an edit mode.
  bool setlock();

  /// Stores the pending changes of the shown records as they are, outside an edit mode too. False when there were
  /// none, or when another workstation had changed them meanwhile, which the user has been told.
  bool storeShownRecords();
  /// Ends the edit mode of an order or customer that has been deleted elsewhere, and says so.
  void abandon();
  void releaseLocks();
  /// Puts the shown customer at the top of the recent ones; false when he was there.
  bool letztdatpaste();

 private:
  bool mayEditOrder() const;
  bool lock(Lock lock, qint64 number);
  /// Runs the storing. When it meets a change from elsewhere, it says so and offers to take that change, which
  /// discards what was typed, or to go on editing; either way it answers false.
  bool storesOrSettles(const std::function<void()>& storing);
  QString conflictText(const ConflictError& conflict) const;
  /// Nothing without a customer.
  std::optional<Saved> store();
  enum class Refresh { No, Yes };
  void setMode(EditMode mode, Refresh refresh = Refresh::Yes);

  Desktop& desk_;
};

}  // namespace desktop
