/*
 * Reads the label printer's setup from the shop's settings, picks the queue rows to print and
 * sends their command blocks to the printer. `printLabelRows` filters with `printableLabels`,
 * builds each row's block with `labelBlock` and repeats it per copy; `road` then decides whether
 * the blocks go out singly over a serial line or together as one file. The P-touch printer has a
 * path of its own: `printPTouch` fills a template through a `PTouchDocument`. It does not filter,
 * so its caller chooses the rows.
 */
#include "stock/labels/rules/label_printer.h"

#include <QRegularExpression>

#include "core/error.h"
#include "core/files.h"
#include "core/messages.h"
#include "core/numbers.h"
#include "core/paths.h"
#include "core/settings.h"
#include "core/text.h"
#include "core/variants.h"
#include "platform/ports.h"
#include "platform/waiting.h"
#include "stock/labels/rules/label_content.h"

namespace stock {

std::optional<LabelModel> labelModelOf(const QString& code) {
  const QString trimmed = code.trimmed();
  // Also keeps an empty setting away from `trimmed[0]` below.
  if (trimmed.size() != 1) return std::nullopt;
  switch (trimmed[0].toLatin1()) {
    case '2':
    case '3':
    case '4':
    case '5':
    case '6':
    case '8':
    // The cast holds because each enumerator's value is its digit as a character. A new model
    // needs its digit in this list too.
    case '9': return LabelModel(trimmed[0].toLatin1());
    default: return std::nullopt;
  }
}

LabelQueueKind labelQueueKindOf(const QString& queueTable) {
  // Case and outer blanks do not matter for the comparison; the error message quotes the name as
  // it was given.
  const QString name = queueTable.trimmed().toLower();
  if (name == "etlager") return LabelQueueKind::Frames;
  if (name == "etartikel") return LabelQueueKind::Merchandise;
  if (name == "ethoer") return LabelQueueKind::HearingAids;
  if (name == "etsulag") return LabelQueueKind::Jewellery;
  throw DataError(QString("Die Tabelle \"%1\" ist keine Etikettenliste.").arg(queueTable));
}

std::optional<LabelSetup> LabelSetup::fromSettings() {
  const auto model = labelModelOf(oSettings.TouchPrinterName);
  if (!model) return std::nullopt;
  return LabelSetup{.model = *model,
                    .port = oSettings.TouchPrinterPort.trimmed(),
                    .leftMargin = oSettings.leftmargin,
                    .codeWord = oSettings.schiffre,
                    .timro = isFirm("TIMRO"),
                    .currencyMark = !isCountry(Country::Switzerland),
                    .decimalSeparator = ::decimalSeparator(),
                    .branch = oSettings.ShopNumber};
}

LabelRoad LabelSetup::road() const {
  // Comes before the look at the port, so an S300 set to "LPT1" is still served label by label.
  if (model == LabelModel::S300) return LabelRoad::Serial;
  return isSerialPort(port) ? LabelRoad::Serial : LabelRoad::File;
}

QString makeEkDateSchiffer(const QString& digits, const QString& codeWord) {
  QString code = digits;
  for (int digit = 0; digit <= 9; ++digit) {
    // The word starts with the character for 1, so 0 takes the tenth place.
    const int position = digit == 0 ? 10 : digit;
    const QString replacement = position <= codeWord.size() ? QString(codeWord[position - 1]) : QString();
    // Works on the whole string at each step, so a digit in the code word can be replaced again:
    // "12" with "2A" becomes "22" and then "AA".
    code.replace(QChar('0' + digit), replacement);
  }
  return code.trimmed();
}

std::vector<Record> printableLabels(const LabelSetup& setup, LabelQueueKind queue, const std::vector<Record>& rows) {
  std::vector<Record> printable;
  for (const Record& row : rows) {
    if (row.value("filiale").toInt() != setup.branch || !row.value("markiert").toBool()) continue;
    // `etiketten` counts copies for merchandise only; the other queues print one label per row.
    if (queue == LabelQueueKind::Merchandise && row.value("etiketten").toInt() <= 0) continue;
    printable.push_back(row);
  }
  return printable;
}

LabelOutput printerOutput() { return {.toPort = writeToPort, .toSerialPort = writeToSerialPort}; }

namespace {

// `printPTouch` passes unfiltered rows, where a count of 0 or less simply gives no pass through
// its loop.
int copiesOf(LabelQueueKind queue, const Record& row) {
  return queue == LabelQueueKind::Merchandise ? int(row.value("etiketten").toInt()) : 1;
}

// Names "label.txt" without a path, so the batch file has to run with its own folder as the
// current one.
void writeCommandFile(const LabelSetup& setup, const Folder& folder) {
  folder.write("label.bat", toWindows1252("copy label.txt " + setup.port + "\r\n"));
}

}  // namespace

std::vector<qint64> printLabelRows(const LabelSetup& setup, LabelQueueKind queue, const std::vector<Record>& rows,
                                   const Folder& folder, const LabelOutput& output) {
  // Refused before the rows are looked at; `labelBlock` would return nothing for this model.
  if (setup.model == LabelModel::PTouchDX)
    throw Refusal("Der P-touch-Drucker erhält die Etiketten über das Etikettenprogramm.");
  const std::vector<Record> printable = printableLabels(setup, queue, rows);
  const LabelRoad road = setup.road();
  std::vector<std::pair<qint64, QByteArray>> labels;
  for (const Record& row : printable) {
    const QByteArray block = labelBlock(setup, queue, row, road);
    if (block.isEmpty()) continue;
    for (int copy = 0; copy < copiesOf(queue, row); ++copy) labels.emplace_back(row.recno(), block);
  }
  // Still before any file or port is touched. The message tells an empty selection from rows that
  // the model cannot print.
  if (labels.empty())
    throw Refusal(printable.empty() ? "Es sind keine markierten Etiketten dieser Filiale vorhanden."
                                    : "Für diese Etiketten hat der Etikettendrucker kein Layout.");

  std::vector<qint64> printed;
  // Copies of a row lie next to each other, so a look at the last number is enough: 7, 7, 7, 9
  // becomes 7, 9.
  for (const auto& [recno, block] : labels)
    if (printed.empty() || printed.back() != recno) printed.push_back(recno);
  if (road == LabelRoad::Serial) {
    for (std::size_t i = 0; i < labels.size(); ++i) {
      // Pauses between labels, not before the first or after the last.
      if (i > 0) waitFor(output.pause);
      output.toSerialPort(setup.port, labels[i].second);
    }
    return printed;
  }
  QByteArray file;
  for (const auto& label : labels) file += label.second;
  // Both files are written before the port is used, so they are in the folder even if sending
  // fails.
  writeCommandFile(setup, folder);
  folder.write("label.txt", file);
  output.toPort(setup.port, file);
  return printed;
}

namespace {

// Stands for a machine without the component. `Open` answers false, on which `printPTouch` throws
// before it calls the other methods.
class MissingPTouch : public PTouchDocument {
 public:
  bool Open(const QString&) override { return false; }
  int GetTextIndex(const QString&) override { return -1; }
  void SetText(int, const QString&) override {}
  void DoPrint(int, const QString&) override {}
};

}  // namespace

std::unique_ptr<PTouchDocument> ptouchDocument() { return std::make_unique<MissingPTouch>(); }

void printPTouch(PTouchDocument& document, const QString& templateFile, LabelQueueKind queue,
                 const std::vector<Record>& rows, QChar decimalSeparator) {
  // Checked ahead of the queue, so a missing template is reported for hearing aids as well, which
  // otherwise print nothing.
  if (!document.Open(templateFile)) throw Error(PTOUCHNOTFOUND_LOC);
  if (queue == LabelQueueKind::HearingAids) return;
  for (const Record& row : rows) {
    const int copies = copiesOf(queue, row);
    for (int copy = 0; copy < copies; ++copy) {
      // The texts are set again for each copy, and every copy is a print of its own.
      for (const auto& [object, text] : ptouchTexts(queue, row, decimalSeparator))
        document.SetText(document.GetTextIndex(object), text);
      document.DoPrint(0, "0");
    }
  }
}

}  // namespace stock
