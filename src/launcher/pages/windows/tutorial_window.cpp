/*
 * Shows a list of guides beside a text area. The constructor reads the folder once; after that the
 * row chosen in topics_ serves as index into files_, and showTopic() and the open button work from
 * that file. A missing folder is treated like an empty one, with a message in place of a guide.
 */
#include "core/files.h"
#include "core/folder.h"
#include "core/paths.h"
#include "core/shop_folders.h"
#include "core/text.h"
#include "frame/contracts/settings.h"
#include "frame/controls/folder_browser.h"
#include "frame/controls/list_box.h"
#include "frame/form.h"
#include "frame/printing/document_window.h"

namespace launcher {
namespace {

/// The guides in the folder "Tutorials", each named after its topic. Markdown is read here; a film or a PDF file opens
/// in its own window.
class TutorialWindow : public Form {
 public:
  explicit TutorialWindow(const windows::TutorialArguments& arguments)
      : Form({.name = "wShowTutorial", .caption = "Tutorials", .size = {820, 440}}),
        folder_(programFolder().folder("Tutorials")) {
    if (folder_) files_ = folder_->files();
    QStringList topics;
    for (const QString& file : files_) topics << stemOf(file);
    // Entries stand in the order of files_ and must stay so, because chosen() looks up the file by
    // row. A caller's topic has to equal the file name without its extension: "Ved Adaz" selects
    // "Ved Adaz.md". An unknown topic gives -1.
    topics_->setEntries(topics, topics.indexOf(arguments.topic));
    topics_->onChange([this] { showTopic(); });
    text_->setObjectName("edtTutorial");
    text_->document()->setDocumentMargin(14);
    Button* open = ui::button("cmdOeffnen", "Tutorial öffnen", [this] { showDocument({*folder_, chosen()}); });
    open->withIcon("play-circle")->visibleWhen([this] { return !files_.isEmpty() && !isText(); });
    setContent(ui::row({ui::group("Themen", topics_), ui::grow(ui::column({ui::grow(text_), open}))}));
    setbuttons({{Cmd::Close, "schließen"}});
    // The first entry was set before the handler was attached, so it is shown here explicitly.
    showTopic();
  }

 private:
  QString chosen() const { return files_.value(topics_->currentRow()); }
  bool isText() const { return !files_.isEmpty() && sameText(extensionOf(chosen()), u"md"); }

  void showTopic() {
    // folder_ may be read without a check, since isText() is true only if there are files, and
    // those come from the folder.
    if (isText()) return text_->setMarkdown(QString::fromUtf8(folder_->read(chosen())));
    text_->setPlainText(files_.isEmpty() ? "Es sind keine Tutorials installiert." : chosen());
  }

  // Must stay declared before text_, whose initialiser uses it.
  std::optional<Folder> folder_;
  QStringList files_;
  ListBox* topics_ = new ListBox("lstThemen");
  FolderBrowser* text_ = new FolderBrowser(folder_);
};

}  // namespace

REGISTER_WINDOW(TutorialWindow, windows::showtutorial);

}  // namespace launcher
