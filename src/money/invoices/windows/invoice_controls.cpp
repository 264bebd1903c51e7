/*
 * Holds the small parts that several invoice windows build on: row looks and pictures, amount and
 * address displays, payment choices, saving as PDF and a caption for customer and order. The
 * displays take functions instead of values, so they can ask for the present state whenever they
 * are refreshed.
 */
#include "money/invoices/windows/invoice_controls.h"

#include "core/files.h"
#include "core/paths.h"
#include "core/shop_folders.h"
#include "core/text.h"
#include "data/procedures/selection_lists.h"
#include "data/tables/customers/stamm.h"
#include "data/tables/frame/popdat.h"
#include "data/tables/money/rechnung.h"
#include "data/tables/money/zahlart.h"
#include "frame/printing/print.h"

namespace money {

CellLook cancellationLook(const Record& row) {
  if (row[Rechnung::storno]) return {.text = Qt::black, .background = {255, 200, 200}};
  return {.text = {64, 0, 64}};
}

// The kinds count from 1 and the pictures from 0: kind 1 gives "eyeglasses", kind 4 "wallet2". A
// further kind needs a picture here, or the index runs past the array.
GridColumn orderKindColumn() {
  return {.chars = 2, .icon = [](const Record& row) {
            constexpr std::array pictures{"eyeglasses", "eye", "ear", "wallet2"};
            return icon(pictures[int(orderKindOf(row[Rechnung::basisprint])) - 1]);
          }};
}

TextBox* amountDisplay(const QString& name, std::function<Decimal()> amount) {
  return ui::numberInput(name)->showing([amount] { return Value(amount()); });
}

QWidget* addressLines(const std::vector<int>& numbers, const std::function<QStringList()>& lines) {
  std::vector<ui::Item> labels;
  for (const int number : numbers) {
    // `value` answers an empty string past the end of the list, so a short address needs no
    // padding: with three lines, labels 4 to 8 are simply hidden.
    const auto text = [=] { return lines().value(number - 1); };
    Label* label = ui::label()->named(QString("tstextbox%1").arg(number))->showing(text);
    // An ignored width keeps a long line from widening the window.
    label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    labels.push_back(label->visibleWhen([=] { return !isBlank(text()); }));
  }
  QWidget* block = ui::column(labels, 1);
  // So that what stands below it does not jump from row to row.
  block->setMinimumHeight(5 * (block->fontMetrics().height() + 1));
  return block;
}

Choices paymentKindChoices(const Session& session) {
  QStringList kinds;
  for (const auto& kind : session.rows<Zahlart>(Zahlart::text.isFilled()).all()) kinds << kind[Zahlart::text].trimmed();
  return textChoices(kinds);
}

// The maintained selection list wins; the payment kinds step in only when it is empty.
Choices settlementChoices(const Session& session) {
  const QStringList kinds = selectionList(session, Popdat::zszahlart);
  return kinds.isEmpty() ? paymentKindChoices(session) : textChoices(kinds);
}

void saveAsPdf(const Report& report) {
  const Folder folder = programFolder().madeFolder("Pdf\\Rechnungen");
  const QString file =
      chooseFileToSave("Als PDF sichern", "PDF-Dateien (*.pdf)", folder.pathOf(safeFileName(titleOf(report) + ".pdf")));
  if (file.isEmpty()) return;
  if (print(report, Destination::chosenDocument(file))) waitwindow("Die PDF-Datei wurde gesichert.", Wait::Nowait);
}

// An empty order is caught before its kind is used as an index. With neither customer nor order
// the answer is "ohne Kunde · ohne Auftrag".
QString customerAndOrder(const Session& session, qint64 kd_nr, OrderRef order) {
  constexpr std::array kinds{"Brillenauftrag", "Linsenauftrag", "Hörgeräteauftrag"};
  const auto customer = session.find<Stamm>(Stamm::kd_nr == kd_nr);
  return joinFilled({customer ? joinFilled({(*customer)[Stamm::name], (*customer)[Stamm::vorname]}) : "ohne Kunde",
                     order ? QString("%1 %2").arg(kinds[int(order.kind) - 1]).arg(order.lf_nr) : "ohne Auftrag"},
                    " · ");
}

}  // namespace money
