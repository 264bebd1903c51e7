#pragma once

#include "frame/branches/invoice_number_panel.h"
#include "frame/ui.h"

/// What a branch begins with: its number, and insurer invoices that are counted by the year.
std::vector<Assignment> newBranchValues(qint64 number);

/// A branch's letterhead, bank accounts and official numbers.
class BranchDataPanel : public QWidget {
 public:
  /// The invoice number follows the branch that is billed with.
  BranchDataPanel(Cursor<Filialen> branch, InvoiceNumberPanel& invoiceNumber);

  TextBox* numberBox() const { return number_; }

 private:
  QWidget* address(InvoiceNumberPanel& invoiceNumber);
  QWidget* banks();
  QWidget* numbers();

  Cursor<Filialen> branch_;
  TextBox* number_ = nullptr;
};
