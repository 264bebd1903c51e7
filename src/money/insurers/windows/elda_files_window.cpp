#include <QDir>
#include <QFontDatabase>
#include <QPlainTextEdit>

#include "core/files.h"
#include "core/paths.h"
#include "core/settings.h"
#include "frame/contracts/insurers.h"
#include "frame/controls/list_box.h"
#include "frame/form.h"

namespace money {
namespace {

/// The billing files in the send folder of the transmission program, the newest first, each shown as it was written.
class EldaFilesWindow : public Form {
 public:
  EldaFilesWindow()
      : Form({.name = "wEldaCheck", .caption = "ELDA Daten ansehen", .size = {1180, 560}, .right = "elbaedit"}),
        folder_(resolveFolder(oSettings.EldaSendPath)) {
    text_->setObjectName("edtElda");
    text_->setReadOnly(true);
    text_->setLineWrapMode(QPlainTextEdit::NoWrap);
    text_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    files_->onChange([this] { showFile(); });
    setContent(ui::row({ui::group("Dateien", files_), ui::grow(text_)}));
    setbuttons({{Cmd::Lts01, "aktualisieren", "Dateien neu einlesen", [this] { list(); }, "arrow-clockwise"},
                {Cmd::Close, "Schließen", "Fenster verlassen"}});
    list();
  }

 private:
  void list() {
    entries_ = oSettings.EldaSendPath.trimmed().isEmpty()
                   ? QFileInfoList()
                   : QDir(folder_).entryInfoList({"*.txt"}, QDir::Files, QDir::Time);
    QStringList names;
    for (const QFileInfo& file : entries_)
      names << file.fileName() + "  " + file.lastModified().toString("dd.MM.yyyy hh:mm");
    files_->setEntries(names);
    showFile();
  }

  void showFile() {
    if (entries_.isEmpty()) {
      text_->setPlainText(oSettings.EldaSendPath.trimmed().isEmpty()
                              ? "Es ist kein Ordner für die ELDA-Dateien eingestellt."
                              : "Im Ordner " + QDir::toNativeSeparators(folder_) + " liegen keine ELDA-Dateien.");
      return;
    }
    const QFileInfo chosen = entries_.value(files_->currentRow(), entries_.front());
    text_->setPlainText(fromWindows1252(readFile(chosen.filePath())));
  }

  QString folder_;
  QFileInfoList entries_;
  ListBox* files_ = new ListBox("lstDateien", 36);
  QPlainTextEdit* text_ = new QPlainTextEdit;
};

}  // namespace

REGISTER_WINDOW(EldaFilesWindow, windows::eldacheck);
REGISTER_WINDOW(EldaFilesWindow, windows::eldashow);

}  // namespace money
