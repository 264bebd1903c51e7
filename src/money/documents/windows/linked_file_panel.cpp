/*
 * Links a file to a document and shows it. Choosing a file keeps a copy under the shop's linked
 * files and assigns its origin, the name of the copy and its type to the document's row; the
 * preview and the captions then follow from those fields. Saving the row is left to the window
 * that holds the panel. The preview can also stand without the panel, as it does next to the
 * document list.
 */
#include "money/documents/windows/linked_file_panel.h"

#include <QDir>
#include <QStandardPaths>

#include "core/folder.h"
#include "core/pictures.h"
#include "core/settings.h"
#include "core/shop_folders.h"
#include "data/procedures/linked_files.h"
#include "frame/ui.h"
#include "platform/opener.h"

namespace money {
namespace {

// The name has to be checked as well as the type, because removing a link empties the name but
// leaves filetype as it was.
bool linksPicture(const Cursor<LinkedFile>& document) {
  return !document[LinkedFile::linkfile].isEmpty() &&
         LinkedFileType(document[LinkedFile::filetype]) == LinkedFileType::Picture;
}

}  // namespace

QWidget* linkedPicture(const Cursor<LinkedFile>& document) {
  constexpr QSize room{260, 200};
  Label* preview =
      ui::label()->named("imgvorschau")->aligned(Qt::AlignCenter)->visibleWhen([=] { return linksPicture(document); });
  preview->setMinimumSize(room);
  // The function runs again and again as the window is updated, so the name of the picture last
  // loaded is kept on the label. As long as it has not changed, the file is not read and scaled
  // anew.
  ui::track(preview, [=] {
    // A document without a picture counts as an empty name, which clears the preview of the
    // previous row.
    const QString linkfile = linksPicture(document) ? document[LinkedFile::linkfile] : QString();
    if (preview->property("linkfile").toString() == linkfile) return;
    preview->setProperty("linkfile", linkfile);
    const QPixmap picture =
        QPixmap::fromImage(linkfile.isEmpty() ? QImage() : readPicture(chosenFile(linkedFilePath(linkfile))));
    // An empty picture is passed on as it is and blanks the label. Others are fitted into the room
    // with their proportions kept: 1300 by 500 becomes 260 by 100.
    preview->setPixmap(picture.isNull() ? picture
                                        : picture.scaled(room, Qt::KeepAspectRatio, Qt::SmoothTransformation));
  });
  return preview;
}

LinkedFilePanel::LinkedFilePanel(Cursor<LinkedFile> document) : document_(std::move(document)) {
  const auto path = [this](const FieldInfo& field) {
    // The two paths can be typed only under this setting; otherwise they change through the
    // buttons alone.
    return ui::edit(document_, field)->wide()->editableWhen([] { return oSettings.yolproject == 1; });
  };
  const auto hasFile = [this] { return !document_[LinkedFile::linkfile].isEmpty(); };
  // Empties the two fields of the row and does not touch the file itself.
  const auto unlink = [this] { document_.assign({LinkedFile::pathfile.to(""), LinkedFile::linkfile.to("")}); };
  Button* choose = ui::button("cmdDatei", {}, [this] { link(); });
  ui::track(choose, [this, choose] { choose->setText(linkCaption()); });
  ui::fill(
      this,
      ui::group("Datei",
                ui::column(
                    {ui::fields({{"File-Pfad", path(LinkedFile::pathfile)}, {"Link-File", path(LinkedFile::linkfile)}}),
                     ui::row({choose->withIcon("paperclip"),
                              ui::button("cmdDateiWeg", "Datei löschen", unlink)->enabledWhen(hasFile),
                              ui::button("cmdView", "view File", [this] { viewfile(); })->enabledWhen(hasFile)}),
                     linkedPicture(document_)})));
}

QString LinkedFilePanel::linkCaption() const {
  return linksPicture(document_) ? "anderes Bild zuteilen" : "Datei zuweisen >";
}

// The dialog starts on the desktop if that folder can be used, else in the folder of the linked
// files. Cancelling returns an empty source and leaves the present link alone.
void LinkedFilePanel::link() {
  const QString desktop = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
  const QString source =
      chooseFile(linkCaption(), {}, chosenFolder(desktop) ? desktop : linkedFilePath({}), SELECTBUTTON_LOC);
  if (source.isEmpty()) return;
  // The copy is made before the row is changed, because the row has to hold the name the copy was
  // given, which may differ from that of the source.
  const QString linkfile = keepLinkedCopy(source);
  document_.assign({LinkedFile::pathfile.to(properCase(source)), LinkedFile::linkfile.to(linkfile),
                    LinkedFile::filetype.to(int(linkedFileType(source)))});
  inform(QDir::toNativeSeparators(source) + "\nwurde abgelegt als\n" +
         QDir::toNativeSeparators(linkedFilePath(linkfile)));
}

void LinkedFilePanel::viewfile() const {
  const QString path = linkedFilePath(document_[LinkedFile::linkfile]);
  // The message must not wait for the user, or the file would open only after it was dismissed.
  waitwindow(QDir::toNativeSeparators(path), Wait::Nowait);
  openFile(path);
}

}  // namespace money
