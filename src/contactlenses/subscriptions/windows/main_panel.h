#pragma once

#include <QWidget>

#include "contactlenses/subscriptions/windows/package_hooks.h"
#include "contactlenses/subscriptions/windows/package_view.h"

class Button;
class ComboBox;
class CheckBox;
class Label;

namespace contactlenses {

/// The head of a package (`contabomain1`): dates, term, wear months, voucher, care or fitting, remark and state. The
/// options panel sets its controls through `run`, by the controls' names.
class MainPanel : public QWidget {
 public:
  MainPanel(PackageView& view, PackageHooks hooks);

  /// Sets the control to the value and runs its handler, as if the user had chosen it.
  void run(const QString& control, const Value& value);
  void termChanged();
  void activateOrEnd();

 private:
  QWidget* datesAndTerm();
  QWidget* choices();
  QWidget* stateAndCommands();
  QWidget* pictures();
  void cancelOrDelete();
  void remarkMenu();
  void assistant();
  void copyToNew();
  bool offersEntry() const { return !view_.abonochleer(); }

  PackageView& view_;
  PackageHooks hooks_;
  ComboBox* beginning_ = nullptr;
  CheckBox* noCare_ = nullptr;
  Label* status_ = nullptr;
  /// "BEENDET" until the next refresh of the window.
  QString transientStatus_;
};

}  // namespace contactlenses
