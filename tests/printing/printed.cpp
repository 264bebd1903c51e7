/*
 * Turns documents into text that tests can compare. `readBack` writes the PDF to a temporary
 * folder and has pdftotext read it, and `TestPrinters` keeps the result of every job it accepts in
 * `jobs`.
 */
#include "printing/printed.h"

#include "core/error.h"
#include "core/files.h"
#include "support/test.h"

namespace {

// A failing tool is reported but does not stop the test; the caller goes on with whatever output
// there was.
void runTool(const QString& tool, const QStringList& arguments, QByteArray* output = nullptr) {
  QProcess process;
  process.start(tool, arguments);
  if (!process.waitForFinished() || process.exitCode() != 0) {
    ADD_FAILURE() << tool << " failed: " << process.readAllStandardError().toStdString();
  }
  if (output) *output = process.readAllStandardOutput();
}

QStringList pdfPages(const QString& file) {
  QByteArray output;
  runTool("pdftotext", {"-layout", "-enc", "UTF-8", file, "-"}, &output);
  QStringList pages = QString::fromUtf8(output).split('\f');
  // pdftotext ends each page with a form feed, so two pages split into three pieces, the last one
  // empty.
  pages.removeLast();
  for (QString& page : pages) {
    QStringList lines = page.split('\n');
    for (QString& line : lines) line = line.simplified();
    lines.removeAll("");
    page = lines.join('\n');
  }
  return pages;
}

void savePictures(const QString& pdfFile) {
  const QString folder = qEnvironmentVariable("ZELTO_PICTURES");
  if (folder.isEmpty()) return;
  static QHash<QString, int> counts;
  const auto* test = testing::UnitTest::GetInstance()->current_test_info();
  // The name of a parameterised test contains slashes, which would otherwise be taken for folders.
  // The counter keeps several printouts of one test apart: "-print1", "-print2".
  const QString name = QString("%1.%2").arg(test->test_suite_name(), test->name()).replace('/', '_');
  QDir().mkpath(folder);
  runTool("pdftoppm", {"-png", "-r", "100", pdfFile, QString("%1/%2-print%3").arg(folder, name).arg(++counts[name])});
}

}  // namespace

QString pdfText(const QString& file) { return pdfPages(file).join('\n'); }

Printout readBack(const Document& document) {
  EXPECT_TRUE(document.unknownNames.isEmpty())
      << "The layout prints names that its data lacks: " << document.unknownNames.join(", ");
  // The folder vanishes on return, so pictures and text must be taken from the file before that.
  const QTemporaryDir folder;
  const QString file = folder.filePath("print.pdf");
  writeFileWhole(file, document.pdf());
  savePictures(file);
  const QStringList pages = pdfPages(file);
  // The paper size is that of the first page, so the document must have at least one.
  return {.text = pages.join('\n'), .pages = pages, .paper = document.pages.front().size, .copies = document.copies};
}

TestPrinters::TestPrinters() { setCurrent(this); }
TestPrinters::~TestPrinters() { setCurrent(nullptr); }

std::optional<PrintTarget> TestPrinters::choose(QWidget*) {
  // Cancelling comes before a chosen file, and a chosen file before the printer. With no printer
  // installed the answer is none as well.
  if (cancelDialog) return std::nullopt;
  if (!chooseFile.isEmpty()) return PrintTarget{.file = chooseFile};
  if (installed.isEmpty()) return std::nullopt;
  return PrintTarget{.printer = installed.front()};
}

bool TestPrinters::send(const Document& document, const PrintOptions& options) {
  if (options.ask && cancelDialog) return false;
  // Thrown before anything is written or recorded, so a refused job leaves neither a file nor an
  // entry in `jobs`. A cancelled dialog returns false earlier, but only for a job that asks.
  if (broken) throw Error("Der Drucker \"Testdrucker\" hat den Ausdruck nicht angenommen.");
  if (!options.file.isEmpty()) writeFileWhole(options.file, document.pdf());
  Printout& job = jobs.emplace_back(readBack(document));
  job.printer = options.printer;
  job.file = options.file;
  job.asked = options.ask;
  return true;
}
