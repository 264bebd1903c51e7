/*
 * Shows the text files of one folder in a list and the content of the chosen one beside it,
 * read-only and in a fixed-width font so that columns line up. Reading the folder fills the
 * entries and the list box together, in the same order, so a row number in the list box is also an
 * index into the entries. The text itself is read from disk at the moment a file is shown, not
 * while listing.
 */
#include <QDir>
#include <QFontDatabase>
#include <QPlainTextEdit>

#include "core/files.h"
#include "core/paths.h"
#include "core/settings.h"
#include "core/shop_folders.h"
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
    entries_.clear();
    const std::optional<Folder> folder =
        oSettings.EldaSendPath.trimmed().isEmpty() ? std::nullopt : chosenFolder(folder_);
    // A missing folder counts as an empty one. A file whose change time cannot be read stays in
    // the list with an empty time.
    for (const QString& name : folder ? folder->files({"*.txt"}) : QStringList())
      entries_.push_back({name, folder->changedAt(name).value_or(QDateTime())});
    // The newest first.
    std::stable_sort(entries_.begin(), entries_.end(),
                     [](const auto& a, const auto& b) { return a.second > b.second; });
    QStringList names;
    for (const auto& [name, changed] : entries_) names << name + "  " + changed.toString("dd.MM.yyyy hh:mm");
    files_->setEntries(names);
    // Called here as well, so that an empty folder also replaces the old text with its message.
    showFile();
  }

  void showFile() {
    if (entries_.empty()) {
      text_->setPlainText(oSettings.EldaSendPath.trimmed().isEmpty()
                              ? "Es ist kein Ordner für die ELDA-Dateien eingestellt."
                              : "Im Ordner " + QDir::toNativeSeparators(folder_) + " liegen keine ELDA-Dateien.");
      return;
    }
    const int row = files_->currentRow();
    // With no current row (-1), or a row beyond a list that has become shorter, the newest file at
    // index 0 is shown. The check for empty entries above makes index 0 valid.
    const QString chosen = entries_[row >= 0 && row < int(entries_.size()) ? size_t(row) : 0].first;
    const std::optional<Folder> folder = chosenFolder(folder_);
    // The folder is opened afresh, as it may have gone since the listing; the text is then empty.
    // The bytes are decoded as Windows-1252, so umlauts come out right.
    text_->setPlainText(folder ? fromWindows1252(folder->read(chosen)) : QString());
  }

  QString folder_;
  /// The files with their last change.
  std::vector<std::pair<QString, QDateTime>> entries_;
  ListBox* files_ = new ListBox("lstDateien", 36);
  QPlainTextEdit* text_ = new QPlainTextEdit;
};

}  // namespace

REGISTER_WINDOW(EldaFilesWindow, windows::eldacheck);
REGISTER_WINDOW(EldaFilesWindow, windows::eldashow);

}  // namespace money
