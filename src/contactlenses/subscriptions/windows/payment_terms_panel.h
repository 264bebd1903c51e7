#pragma once

#include <QWidget>

#include "contactlenses/subscriptions/windows/package_view.h"
#include "frame/controls/choices.h"

namespace contactlenses {

/// The payment term of a package and its debits (`contabozahlbed1`).
class PaymentTermsPanel : public QWidget {
 public:
  explicit PaymentTermsPanel(PackageView& view);

 private:
  void rhythmMenu();

  PackageView& view_;
};

/// "keine Zahlungsbedingung", then the terms of the shop's list, stored as their place.
Choices paymentTermChoices(const Session& session);

}  // namespace contactlenses
