#pragma once

#include "frame/form.h"

namespace desktop {

class Desktop;

/// Opens windows in the edit mode that the table `formausdesktop` names for them: none, the order's or the customer's.
/// Afterwards a mode that was begun for the window is ended by saving, and the desktop reads its records again.
class WindowOpener {
 public:
  explicit WindowOpener(Desktop& desk) : desk_(desk) {}

  /// Around any opening of the named window. False, and nothing opens, when the mode or a lock is refused.
  bool oappdoform(const QString& name, const std::function<void()>& open);

  /// Answers like `DoFormRetVal` for a window with a result, else like `DoForm`.
  template <class A, class R>
  auto oappdoform(WindowName<A, R> window, const std::type_identity_t<A>& arguments = {}) {
    if constexpr (std::same_as<R, NoResult>) {
      Form* form = nullptr;
      oappdoform(window.name, [&] { form = DoForm(window, arguments); });
      return form;
    } else {
      std::optional<R> result;
      oappdoform(window.name, [&] { result = DoFormRetVal(window, arguments); });
      return result;
    }
  }
  /// By name, with the default arguments.
  bool oappdoform(const QString& name);

  /// Some windows keep the desktop behind them while they are open. Brings such a one forward, if there is one.
  bool raiseChild() const;
  /// Closes that window as its own close button does, and takes over what the telephone pop-up holds; false when a
  /// window stays.
  bool clearforms() const;
  /// The telephone pop-up: one for the desktop, brought forward when it is open.
  void showTelephone();
  /// The order's lock is held for the completion window; gives it up once that has closed.
  void releaseCompletionLock();

 private:
  Desktop& desk_;
  QPointer<Form> child_;
  QPointer<Form> telephone_;
  QString completion_;
};

}  // namespace desktop
