#include "frame/printing/document_window.h"

#include <QBuffer>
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
  QByteArray bytes;
  QBuffer device;
  QPdfDocument pdf;
};

/// The document that a row stores or the user chose, by its path: its folder and its name there.
Folder::Entry documentAt(const QString& file) {
  std::optional<Folder::Entry> document = chosenFile(file);
  if (!document) throw Refusal(FILENOTEXIST_LOC + (' ' + file));
  return *document;
}

void showPdf(PageView& view, const QString& file) {
  const Folder::Entry document = documentAt(file);
  const auto opened = std::make_shared<OpenedPdf>(document.folder.read(document.name));
  const QPdfDocument& pdf = opened->pdf;
  if (pdf.status() != QPdfDocument::Status::Ready || pdf.pageCount() == 0) throw unreadable(file);
  std::vector<QSizeF> sizes;
  for (int page = 0; page < pdf.pageCount(); ++page) sizes.push_back(pdf.pagePointSize(page) * 25.4 / 72);
  view.setPages(sizes, [opened](int page, QSize pixels) { return opened->pdf.render(page, pixels); });
}

void showPicture(PageView& view, const QString& file) {
  PictureReader reader(chosenFile(file));
  reader.setAutoTransform(true);
  const QImage picture = reader.read();
  if (picture.isNull()) throw unreadable(file);
  view.setPages({QSizeF(picture.size()) * 25.4 / 96}, [picture](int, QSize pixels) {
    return picture.scaled(pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  });
}

class DocumentWindow : public Form {
 public:
  explicit DocumentWindow(const windows::ViewArguments& arguments)
      : Form({.name = "wPDFAnzeige",
              .caption = "PDF Anzeige: " + lastNameOf(arguments.file),
              .headline = lastNameOf(arguments.file),
              .size = {1080, 700}}),
        file_(arguments.file) {
    setFontsizing(false);
  }

 protected:
  bool Init() override {
    return !file_.isEmpty() && guarded([this] { load(); });
  }

 private:
  void load() {
    const Kind kind = kindOf(file_);
    std::vector<BarButton> buttons;
    if (kind == Kind::Pdf || kind == Kind::Picture) {
      auto* view = new PageView;
      setContent(ui::named("web", view), 0);
      (kind == Kind::Pdf ? showPdf : showPicture)(*view, file_);
      buttons = view->addControlsTo(contsteuerbutton());
    } else {
      auto* browser = new FolderBrowser;
      setContent(ui::named("web", browser), 0);
      const Folder::Entry document = documentAt(file_);
      if (kind == Kind::WebPage)
        browser->showPage(document.folder, document.name);
      else
        browser->setPlainText(fromWindowsText(document.folder.read(document.name)));
    }
    buttons.push_back({Cmd::Lts03, "öffnen", "im zugehörigen Programm öffnen, auch zum Drucken",
                       [this] { openFile(file_); }, "box-arrow-up-right"});
    buttons.push_back({Cmd::Close, "schließen"});
    setbuttons(buttons);
    contsteuerbutton().hideHelp();
  }

  QString file_;
};

windows::ViewArguments sampleDocument() {
  layOut({}, "{{>letter}}<h1>Ihre Brille ist fertig</h1><p>Wir freuen uns auf Ihren Besuch.</p>")
      .savePdf(tempFolder(), "Brief.pdf");
  return {tempPath("Brief.pdf")};
}

}  // namespace

REGISTER_WINDOW(DocumentWindow, windows::tsviewform, sampleDocument);

bool showDocument(const QString& storedPath) {
  const QString file = resolvePath(storedPath);
  if (const std::optional<Folder::Entry> document = chosenFile(file);
      !document || !document->folder.hasFile(document->name)) {
    warn(FILENOTEXIST_LOC + (' ' + storedPath));
    return false;
  }
  if (kindOf(file) == Kind::Other) return guarded([&] { openFile(file); });
  return DoForm(windows::tsviewform, {file}) != nullptr;
}
