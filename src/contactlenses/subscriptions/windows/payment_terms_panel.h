#pragma once

#include <QWidget>
#include <memory>

#include "contactlenses/subscriptions/windows/package_view.h"
#include "frame/controls/choices.h"

namespace contactlenses {

/// The payment term of a package and its debits (`contabozahlbed1`).
class PaymentTermsPanel : public QWidget {
 public:
  explicit PaymentTermsPanel(PackageView& view, const QString& name = "contabozahlbed1");

 private:
  void rhythmMenu();

  PackageView& view_;
};

/// The same payment terms for a window that the subscription window opens in its session (`contabozahlbed02`): the
/// package's cursors are the subscription window's, so a new term, the fix flag and a cleared schedule are in its
/// package at once, pending until it saves.
class LinkedPaymentTerms : public QWidget {
 public:
  LinkedPaymentTerms(Session& joined, qint64 abo_nr);
  ~LinkedPaymentTerms() override;

 private:
  std::unique_ptr<PackageView> view_;
};

/// "keine Zahlungsbedingung", then the terms of the shop's list, stored as their place.
Choices paymentTermChoices(const Session& session);

}  // namespace contactlenses
