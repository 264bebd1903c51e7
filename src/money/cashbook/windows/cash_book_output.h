#pragma once

#include "data/tables/frame/repolist.h"
#include "money/cashbook/rules/cash_book.h"
#include "money/cashbook/rules/cash_book_csv.h"

// What leaves the cash-book desk on paper or as a file.

namespace money {

/// What the desk shows.
struct CashBookView {
  Cursor<Buch> entries;
  Period period = {};
  qint64 branch = 0;
  QString branchName = {};
  CarryOver carried = {};
  /// With the carry-over.
  Decimal receipts = 0;
  Decimal expenses = 0;

  Decimal balance() const { return receipts - expenses; }
};

/// What a layout of the group "BUCH" prints is told by its place in that group.
enum class CashBookPrint { Journal, JournalByText, ExpenseVoucher, IncomeVoucher };

struct CashBookPrintJob {
  std::optional<Row<Repolist>> report;
  CashBookPrint content = CashBookPrint::Journal;
  /// The user picks a layout file for the journal instead.
  bool choosesLayout = false;
  bool withExcel = false;
};

void printCashBook(const Session& session, const CashBookView& view, const CashBookPrintJob& job);
/// Asks for the folder and answers the file; empty when it got no entries or could not be written.
QString exportCashBookCsv(const Session& session, const CashBookView& view, CsvAmounts amounts);

}  // namespace money
