#include "frame/printing/document_window.h"

#include <QPdfDocument>

#include "core/files.h"
#include "core/paths.h"
#include "core/pictures.h"
#include "frame/contracts/printing.h"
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

void showPdf(PageView& view, const QString& file) {
  const auto pdf = std::make_shared<QPdfDocument>();
  if (pdf->load(file) != QPdfDocument::Error::None || pdf->pageCount() == 0) throw unreadable(file);
  std::vector<QSizeF> sizes;
  for (int page = 0; page < pdf->pageCount(); ++page) sizes.push_back(pdf->pagePointSize(page) * 25.4 / 72);
  view.setPages(sizes, [pdf](int page, QSize pixels) { return pdf->render(page, pixels); });
}

void showPicture(PageView& view, const QString& file) {
  PictureReader reader(file);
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
      auto* browser = new QTextBrowser;
      browser->setOpenLinks(false);
      setContent(ui::named("web", browser), 0);
      kind == Kind::WebPage ? browser->setSource(QUrl::fromLocalFile(file_))
                            : browser->setPlainText(fromWindowsText(readFile(file_)));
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
  const QString file = tempPath("Brief.pdf");
  layOut({}, "{{>letter}}<h1>Ihre Brille ist fertig</h1><p>Wir freuen uns auf Ihren Besuch.</p>").savePdf(file);
  return {file};
}

}  // namespace

REGISTER_WINDOW(DocumentWindow, windows::tsviewform, sampleDocument);

bool showDocument(const QString& storedPath) {
  const QString file = resolvePath(storedPath);
  if (!hasFileAt(file)) {
    warn(FILENOTEXIST_LOC + (' ' + storedPath));
    return false;
  }
  if (kindOf(file) == Kind::Other) return guarded([&] { openFile(file); });
  return DoForm(windows::tsviewform, {file}) != nullptr;
}
