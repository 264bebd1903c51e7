#pragma once

#include <QWidget>

#include "data/procedures/invoice_number.h"

/// The layout and the counter of a branch's insurer invoice numbers, with a preview of the last number.
class InvoiceNumberPanel : public QWidget {
 public:
  InvoiceNumberPanel(Session& session, Cursor<Filialen> branch);

  /// Starts the counter again when a new period has begun. Call it when another branch is shown.
  void renumber();

 private:
  QWidget* partSwitches();
  InvoiceNumberFormat format() const;
  void reorder(NumberPart switched);
  void clearLayout();
  /// A counter below what has been billed would issue numbers twice.
  QString atLeastHighestUsed(qint64 counter) const;
  /// The counter and period for `branch`, as shown or as stored, in the cursor.
  void setCounter(const Row<Filialen>& branch, const InvoiceNumberFormat& present);

  Session& session_;
  Cursor<Filialen> branch_;
};
