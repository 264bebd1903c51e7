#pragma once

#include <QWidget>

#include "contactlenses/subscriptions/windows/package_hooks.h"
#include "contactlenses/subscriptions/windows/package_view.h"

namespace contactlenses {

/// The buttons that open a package's side panels and show its delivery mode and payment (`contqavopanel`).
class PanelBar : public QWidget {
 public:
  PanelBar(PackageView& view, PackageHooks hooks, std::function<void()> togglePaymentTerms);
};

/// The nine delivery modes, stored as their number.
QStringList deliveryModes();

}  // namespace contactlenses
