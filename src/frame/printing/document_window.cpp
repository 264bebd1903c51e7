/*
 * Shows a file from a folder in a window of its own, or hands it to the program that the system
 * has for it. showStoredDocument() resolves a stored path and passes on to showDocument(), which
 * checks that the file exists and sorts out kinds that the window cannot show. DocumentWindow then
 * picks a PageView for PDFs and pictures, or a FolderBrowser for web pages and text.
 */
#include "frame/printing/document_window.h"

#include <QBuffer>
#include <QDir>
#include <QPdfDocument>

#include "core/files.h"
#include "core/paths.h"
#include "core/pictures.h"
#include "core/shop_folders.h"
#include "frame/contracts/printing.h"
#include "frame/controls/folder_browser.h"
#include "frame/form.h"
#include "frame/printing/page_view.h"
#include "platform/opener.h"
#include "reports/report.h"

namespace {

enum class Kind { Pdf, Picture, WebPage, Text, Other };

// Goes by the extension alone, in any case: "Foto.JPG" is a picture if Qt reads jpg. "pdf" is
// tested before the picture formats because an image plugin of Qt may list it there too.
Kind kindOf(const QString& file) {
  const QString extension = extensionOf(file).toLower();
  if (extension == "pdf") return Kind::Pdf;
  if (extension == "htm" || extension == "html") return Kind::WebPage;
  if (extension == "txt" || extension == "log") return Kind::Text;
  return QImageReader::supportedImageFormats().contains(extension.toLatin1()) ? Kind::Picture : Kind::Other;
}

Refusal unreadable(const QString& file) {
  return Refusal(QString("Die Datei %1 kann nicht angezeigt werden.").arg(lastNameOf(file)));
}

/// A PDF document read from the bytes that its folder gave, which it reads as long as it is shown: no link, FIFO or
/// second name swapped in after the folder's look leads the library elsewhere.
struct OpenedPdf {
  explicit OpenedPdf(QByteArray content) : bytes(std::move(content)) {
    device.setBuffer(&bytes);
    device.open(QIODevice::ReadOnly);
    pdf.load(&device);
  }
  // The order of these members matters: they are destroyed from the last to the first, so the
  // document goes before the device it reads, and the device before its bytes.
  QByteArray bytes;
  QBuffer device;
  QPdfDocument pdf;
};

void showPdf(PageView& view, const Folder::Entry& document) {
  // Shared with the drawing function below, which keeps document and bytes alive for as long as
  // the view may ask for pages.
  const auto opened = std::make_shared<OpenedPdf>(document.folder.read(document.name));
  const QPdfDocument& pdf = opened->pdf;
  if (pdf.status() != QPdfDocument::Status::Ready || pdf.pageCount() == 0) throw unreadable(document.name);
  std::vector<QSizeF> sizes;
  // Points become millimetres: an A4 page of 595 x 842 points gives about 210 x 297.
  for (int page = 0; page < pdf.pageCount(); ++page) sizes.push_back(pdf.pagePointSize(page) * 25.4 / 72);
  view.setPages(sizes, [opened](int page, QSize pixels) { return opened->pdf.render(page, pixels); });
}

void showPicture(PageView& view, const Folder::Entry& document) {
  PictureReader reader(document.folder, document.name);
  // Has to be set before read(), so that a photo is turned the way its orientation mark says.
  reader.setAutoTransform(true);
  const QImage picture = reader.read();
  if (picture.isNull()) throw unreadable(document.name);
  // A picture counts as one page at 96 pixels to the inch: 960 x 480 pixels become 254 x 127 mm.
  // It is scaled from the full picture on every request, so enlarging does not build on an already
  // reduced copy.
  view.setPages({QSizeF(picture.size()) * 25.4 / 96}, [picture](int, QSize pixels) {
    return picture.scaled(pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  });
}

/// The file's own name, without the folders that its name in its folder may hold ("Pdf\\Brief.pdf").
QString shownName(const windows::ViewArguments& arguments) {
  return arguments.file ? lastNameOf(QString(arguments.file->name).replace('\\', '/')) : QString();
}

class DocumentWindow : public Form {
 public:
  explicit DocumentWindow(const windows::ViewArguments& arguments)
      : Form({.name = "wPDFAnzeige",
              .caption = "PDF Anzeige: " + shownName(arguments),
              .headline = shownName(arguments),
              .size = {1080, 700}}),
        file_(arguments.file) {
    setFontsizing(false);
  }

 protected:
  bool Init() override {
    // Without a file the test stops before load(), which dereferences file_.
    return file_ && guarded([this] { load(); });
  }

 private:
  void load() {
    const Folder::Entry& document = *file_;
    const Kind kind = kindOf(document.name);
    std::vector<BarButton> buttons;
    if (kind == Kind::Pdf || kind == Kind::Picture) {
      auto* view = new PageView;
      setContent(ui::named("web", view), 0);
      (kind == Kind::Pdf ? showPdf : showPicture)(*view, document);
      // The view's own controls come first in the bar, followed by the buttons for opening and
      // closing.
      buttons = view->addControlsTo(contsteuerbutton());
    } else {
      auto* browser = new FolderBrowser;
      setContent(ui::named("web", browser), 0);
      if (kind == Kind::WebPage)
        browser->showPage(document.folder, document.name);
      else
        browser->setPlainText(fromWindowsText(document.folder.read(document.name)));
    }
    buttons.push_back({Cmd::Lts03, "öffnen", "im zugehörigen Programm öffnen, auch zum Drucken",
                       [this] { openFile(file_->folder.pathOf(file_->name)); }, "box-arrow-up-right"});
    buttons.push_back({Cmd::Close, "schließen"});
    setbuttons(buttons);
    contsteuerbutton().hideHelp();
  }

  // A member and not a local of load(), because the button "öffnen" reads it long after load() has
  // returned.
  std::optional<Folder::Entry> file_;
};

// Writes a small letter into the temporary folder, so that the registered window has a real file
// to show.
windows::ViewArguments sampleDocument() {
  layOut({}, "{{>letter}}<h1>Ihre Brille ist fertig</h1><p>Wir freuen uns auf Ihren Besuch.</p>")
      .savePdf(tempFolder(), "Brief.pdf");
  return {Folder::Entry{tempFolder(), "Brief.pdf"}};
}

}  // namespace

REGISTER_WINDOW(DocumentWindow, windows::tsviewform, sampleDocument);

bool showDocument(const Folder::Entry& file) {
  if (!file.folder.hasFile(file.name)) {
    warn(FILENOTEXIST_LOC + (' ' + QDir::toNativeSeparators(file.folder.pathOf(file.name))));
    return false;
  }
  // Such files must not reach the window, whose load() would display them as plain text.
  if (kindOf(file.name) == Kind::Other) return guarded([&] { openFile(file.folder.pathOf(file.name)); });
  return DoForm(windows::tsviewform, {file}) != nullptr;
}

bool showStoredDocument(const QString& storedPath) {
  const std::optional<Folder::Entry> document = chosenFile(resolvePath(storedPath));
  if (!document || !document->folder.hasFile(document->name)) {
    // Names the path as it was stored, since there may be no resolved document to name.
    warn(FILENOTEXIST_LOC + (' ' + storedPath));
    return false;
  }
  return showDocument(*document);
}
