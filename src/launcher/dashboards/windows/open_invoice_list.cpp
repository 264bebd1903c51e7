/*
 * Shows the open invoices of the branch with their number and the total still owed. Which invoices
 * are read is decided in enter(): it turns the flag branchIsNew_ into scope_, which read() then
 * passes to the query.
 */
#include "core/numbers.h"
#include "core/settings.h"
#include "core/text.h"
#include "launcher/dashboards/rules/open_invoices.h"
#include "launcher/dashboards/windows/symbols.h"
#include "launcher/dashboards/windows/work_list.h"

namespace launcher {
namespace {

using R = Rechnung;

/// The unpaid invoices on account, by paying-in form or by direct debit. Right after a change of branch it shows all
/// payable ones once.
class OpenInvoiceList : public WorkList {
 public:
  // The flag starts out set if the program already runs for a branch other than the home branch.
  explicit OpenInvoiceList(Context& context)
      : WorkList(context), branchIsNew_(oSettings.ShopNumber != context.homeBranch()) {
    arrange("pageOffenPosten", {"hourglass-split", "lblOffenPosten"});
    const auto fname = [](const Record& row) { return joinFilled({row[R::name], row[R::vorname]}); };
    setList("grdRechnung", tableOf<R>(), {},
            {menuColumn("Art", [](const Record& row) { return kindSymbol(orderKindOf(row[R::basisprint])); }),
             {{.caption = "Name", .value = fname, .chars = 30, .stretch = true, .sortKeys = {R::name, R::vorname}},
              Sorting::Alternating},
             {{.caption = "Rech.Dat.", .field = R::datumrech, .chars = 16}, Sorting::Alternating},
             {{.caption = "Rech.Nr.", .field = R::rechnum, .chars = 16}},
             {{.caption = "Betrag", .field = R::btto, .chars = 14}}},
            "Keine offenen Rechnungen");
    // Only notes the change. The wider scope is used the next time the page is entered.
    context.branchChanged.listen(this, [this] { branchIsNew_ = true; });
  }

  void enter() override {
    // Reads and clears the flag in one step: the first visit after a change gives AllPayable, the
    // second OnAccount. This comes before showView(), as read() depends on the scope.
    scope_ = std::exchange(branchIsNew_, false) ? InvoiceScope::AllPayable : InvoiceScope::OnAccount;
    showView(0);
  }

 private:
  QString heading() const override { return "Offene Rechnungen"; }
  std::vector<Record> read() override { return asRecords(currech(session(), scope_)); }
  QString summarize(const std::vector<Record>& rows) override {
    Decimal open;
    // Part payments count: an amount of 100 with 30 paid adds 70.
    for (const Record& row : rows) open += row[R::btto] - row[R::bezahlt];
    return summaryOf({counted(rows.size(), "Rechnung", "Rechnungen"), "€ " + formatMoney(open) + " offen"});
  }

  bool branchIsNew_;
  InvoiceScope scope_ = InvoiceScope::OnAccount;
};

}  // namespace

StartPage* openInvoiceList(Context& context) { return new OpenInvoiceList(context); }

}  // namespace launcher
