/*
 * Turns the user's choice of report into printed rows and, for some letters, into a stored
 * document. `printmenue` leads the way: the choice form comes first, then `chosenSuppliers` picks
 * the firms, `curLieferList` spreads them over contacts and label copies, and the report is
 * printed. Only after a successful print does `keepLetter` run the same report again as a PDF and
 * file it under the supplier.
 */
#include "suppliers/master/windows/supplier_prints.h"

#include "core/shop_folders.h"
#include "core/text.h"
#include "data/tables/suppliers/linkfiles.h"
#include "data/tables/suppliers/vertreter.h"
#include "frame/contracts/printing.h"
#include "frame/dialogs/prompts.h"
#include "frame/message_box.h"
#include "frame/printing/print.h"
#include "frame/windows.h"
#include "suppliers/master/rules/supplier_documents.h"

namespace suppliers {
namespace {

using windows::ReportChoice;
using Kind = ReportChoice::Kind;
using Scope = ReportChoice::Suppliers;

Rows<Firmen> chosenSuppliers(Session& session, const Row<Firmen>& shown, Scope scope) {
  // The shown row is taken as passed in; without a short name it gives no rows, which ends in the
  // refusal in `printmenue`.
  if (scope == Scope::Shown) return isBlank(shown[Firmen::kurzname]) ? Rows<Firmen>() : Rows<Firmen>{shown};
  const Condition chosen =
      Firmen::kurzname.isFilled() && (scope == Scope::Marked ? Firmen::etidruck == true : Condition());
  // Marks and addresses that have not been saved yet count too.
  Rows<Firmen> rows = session.fileselect<Firmen>().rows();
  std::erase_if(rows, [&](const Row<Firmen>& row) { return !chosen.matches(row); });
  // Sorted by folded title; firms with equal titles keep the order they had.
  std::ranges::stable_sort(rows, {}, [](const Row<Firmen>& row) { return folded(row[Firmen::titel]); });
  return rows;
}

// How often each row is repeated; only labels for shown or marked suppliers use the stored number.
// With `anz_eti` 0 the shown supplier still gets one label, a marked one gets none; with 3 both
// get three.
qint64 timesPrinted(const Row<Firmen>& supplier, const ReportChoice& choice) {
  if (choice.noptvalue != Kind::Labels || choice.nliefber == Scope::All) return 1;
  return std::max<qint64>(supplier[Firmen::anz_eti], choice.nliefber == Scope::Shown ? 1 : 0);
}

/// One row for each supplier and contact; a letter goes to the firm, and so only once.
std::vector<ReportData> curLieferList(const Session& session, const Rows<Firmen>& suppliers,
                                      const ReportChoice& choice) {
  std::vector<ReportData> rows;
  for (const Row<Firmen>& supplier : suppliers) {
    Rows<Vertreter> contacts = session.rows<Vertreter>(Vertreter::kurzname.is(supplier[Firmen::kurzname])).all();
    // `resize(1)` serves two cases: it adds an empty contact where there is none, so that the firm
    // still appears, and it cuts a letter's contacts to the first. A marked firm with three
    // contacts and two labels gives six rows.
    if (contacts.empty() || choice.noptvalue == Kind::Letter) contacts.resize(1);
    for (const Row<Vertreter>& contact : contacts) {
      rows.insert(rows.end(), timesPrinted(supplier, choice), ReportData(contact).add(supplier));
    }
  }
  return rows;
}

void keepLetter(Session& session, const QString& supplier, const Report& letter, const QString& subject) {
  const QString file = letterPdfName(session, supplier);
  if (!print(letter, Destination::pdfRun(file)).printed()) return;
  const QString proposal = joinFilled({subject, today().toString("dd.MM.yyyy")});
  const auto remark = getvorwahltext(proposal, Linkfiles::bem.width, DOKBEM_LOC, "Dokument");
  // Leaving the remark prompt without an answer does not drop the letter; it is saved with an
  // empty remark.
  dateisave(session, supplier, programFolder().pathOf(file), remark.value_or(QString()));
}

}  // namespace

void printmenue(Session& session, const Row<Firmen>& shown) {
  const auto choice = DoFormRetVal(windows::choicereport);
  if (!choice) return;
  const auto rows = curLieferList(session, chosenSuppliers(session, shown, choice->nliefber), *choice);
  // Also reached when all the marked suppliers have a label count of 0.
  if (rows.empty()) throw Refusal(NODATAFOUND_LOC);
  const Report report{choice->cselereport,
                      ReportData{{"title", choice->cfullname}}.add(choice->letter).set("rows", rows), choice->nabzeile};
  const bool isKept = choice->crepid != 0 && choice->noptvalue == Kind::Letter && choice->nliefber == Scope::Shown;
  // A letter saved or printed from the screen of a workstation without a printer went out as well.
  if (print(report, Destination::dialog()).printed() && isKept)
    keepLetter(session, shown[Firmen::kurzname], report, choice->betreff);
}

}  // namespace suppliers
