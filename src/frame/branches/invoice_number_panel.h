#pragma once

#include <QWidget>

#include "data/procedures/invoice_number.h"

/// The layout and the counter of a branch's insurer invoice numbers, with a preview of the number
/// that the next invoice continues from.
class InvoiceNumberPanel : public QWidget {
 public:
  InvoiceNumberPanel(Session& session, Cursor<Filialen> branch);

  /// Keeps the counter of an edited layout above what was billed under it. Call it when another branch is shown.
  void renumber();

 private:
  QWidget* partSwitches();
  InvoiceNumberFormat format() const;
  void reorder(NumberPart switched);
  void clearLayout();
  /// A counter below what has been billed would issue numbers twice.
  QString atLeastHighestUsed(qint64 counter) const;

  Session& session_;
  Cursor<Filialen> branch_;
};
