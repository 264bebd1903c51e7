#pragma once

#include <QByteArray>
#include <chrono>
#include <functional>

#include "data/session.h"

class Folder;

namespace stock {

/// The label printers by their code in `TouchPrinterName`.
enum class LabelModel : char {
  Eltron2742 = '2',
  Zebra3842 = '3',
  PTouchDX = '4',
  EasyCoderC4 = '5',
  TLP2844 = '6',
  S300 = '8',
  EasyCoderC4x = '9'
};
std::optional<LabelModel> labelModelOf(const QString& code);

/// The four label queues, as the driver tells them apart.
enum class LabelQueueKind { Frames, Merchandise, HearingAids, Jewellery };
/// By the queue table's name; a table that is no queue is a DataError.
LabelQueueKind labelQueueKindOf(const QString& queueTable);

/// How labels reach the printer: one file for all of them, or label by label over a serial line.
enum class LabelRoad { File, Serial };

/// What the label blocks are made of besides the queue rows; `fromSettings` reads it from the shop's settings.
struct LabelSetup {
  LabelModel model = LabelModel::Eltron2742;
  QString port;
  int leftMargin = 0;
  /// Ten characters for the digits 1 to 9 and 0 of the purchase date, firm TIMRO.
  QString codeWord;
  bool timro = false;
  bool currencyMark = true;
  QChar decimalSeparator = ',';
  qint64 branch = 1;

  /// Null when `TouchPrinterName` names no model.
  static std::optional<LabelSetup> fromSettings();
  /// The serial road for "COM" and its whole number or a serial device, also for the S300; the file road else.
  LabelRoad road() const;
};

/// The date code: every digit becomes its character of the code word, digit after digit from 0 to 9, each step on the
/// result of the one before. A digit whose character the word lacks is dropped.
QString makeEkDateSchiffer(const QString& digits, const QString& codeWord);

/// One label for the model and road, in the printer's bytes (Windows-1252, CR LF); nothing for a queue that the model
/// has no layout for.
QByteArray labelBlock(const LabelSetup& setup, LabelQueueKind queue, const Record& label, LabelRoad road);

/// The queue rows that a print hands over: marked, of the own branch, and of merchandise those with a count above 0.
std::vector<Record> printableLabels(const LabelSetup& setup, LabelQueueKind queue, const std::vector<Record>& rows);

/// Where the bytes go; the default writes to the port, tests record.
struct LabelOutput {
  std::function<void(const QString& port, const QByteArray& bytes)> toPort;
  std::function<void(const QString& port, const QByteArray& bytes)> toSerialPort;
  std::chrono::milliseconds pause{500};
};
LabelOutput printerOutput();

/// Prints the rows of the queue on the label printer of `setup` and answers the record numbers of the labels handed
/// over. The file road writes "label.txt" and "label.bat" into `folder` and sends "label.txt" to the port. A model
/// without a layout for the queue prints nothing and is a Refusal, as is the P-touch printer, which goes through the
/// label daemon. Port failures throw Error.
std::vector<qint64> printLabelRows(const LabelSetup& setup, LabelQueueKind queue, const std::vector<Record>& rows,
                                   const Folder& folder, const LabelOutput& output = printerOutput());

/// The P-touch printer's document component, with the five calls that fill a template and print it.
class PTouchDocument {
 public:
  virtual ~PTouchDocument() = default;
  virtual bool Open(const QString& templateFile) = 0;
  virtual int GetTextIndex(const QString& objectName) = 0;
  virtual void SetText(int index, const QString& text) = 0;
  virtual void DoPrint(int option, const QString& value) = 0;
};
/// The component of this machine; none is installed, so it opens no template.
std::unique_ptr<PTouchDocument> ptouchDocument();

/// Fills the template's five objects for every label of the rows (merchandise: `etiketten` times) and prints them.
/// A template that does not open is an Error with `PTOUCHNOTFOUND_LOC`.
void printPTouch(PTouchDocument& document, const QString& templateFile, LabelQueueKind queue,
                 const std::vector<Record>& rows, QChar decimalSeparator = ',');

}  // namespace stock
