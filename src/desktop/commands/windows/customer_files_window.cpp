/*
 * Lists the files attached to one customer, with a preview, and lets the user add, view, annotate
 * and remove them. Adding copies the chosen file into the shop's keeping and inserts a row in
 * Linkfiles that points to the copy. The grid, the buttons and the preview all work on the cursor
 * files_, so its current row decides what is shown, opened or removed. The customer is looked up
 * on construction, and Init refuses to open without one.
 */
#include <QRegularExpression>

#include "core/pictures.h"
#include "core/shop_folders.h"
#include "core/text.h"
#include "customers/record/rules/customer_record.h"
#include "data/assignments.h"
#include "data/current_branch.h"
#include "data/procedures/linked_files.h"
#include "data/tables/customers/stamm.h"
#include "data/tables/suppliers/linkfiles.h"
#include "frame/contracts/customers.h"
#include "frame/controls/grid.h"
#include "frame/form.h"
#include "frame/printing/document_window.h"

namespace desktop {
namespace {

using File = Linkfiles;

// Serves as the button's caption and also as the mark in kurzname that makes a row the photo. With
// another text, photos already stored would no longer count as such.
const QString photo = "Kundenbild";
constexpr QSize previewSize{280, 280};

/// The documents and pictures that are attached to a customer, his photo among them. Changes are stored at once.
class CustomerFilesWindow : public Form {
 public:
  explicit CustomerFilesWindow(const windows::CustomerFormArguments& arguments)
      : Form({.name = "wCustFiles", .caption = "angefügte Dokumente", .size = {1040, 480}, .modal = true}),
        customer_(session().find<Stamm>(Stamm::kd_nr == arguments.kd_nr)),
        files_(session().fileselect<File>()) {
    files_.sortBy({File::datum.descending(), File::zeit.descending()});
    files_.setFilter(File::kd_nr == arguments.kd_nr);
    preview_->setFixedSize(previewSize);
    setContent(ui::row({ui::grow(list()), ui::column({ui::group("Vorschau", preview_), ui::stretch()})}));
    // Viewing and removing need a current row, so their buttons depend on the cursor standing on
    // one.
    const auto hasFile = [this] { return !files_.eof(); };
    setbuttons({{Cmd::New, "hinzufügen", "Datei anfügen", [this] { addDocument(); }},
                {Cmd::Lts01, photo, "Bild des Kunden zuteilen", [this] { addPhoto(); }, "person-bounding-box"},
                {Cmd::Lts02, "öffnen", "Dokument ansehen", [this] { view(); }, "box-arrow-up-right", hasFile},
                {Cmd::Delete, "löschen", "Dokument entfernen", [this] { remove(); }, {}, hasFile},
                {Cmd::Close, "schließen", "schließen und zurück"}});
  }

 private:
  bool Init() override {
    // The only check for a missing customer. The headline and attach() read customer_ without
    // asking again, so they rely on this refusal.
    if (!customer_) {
      inform("Bitte zuerst einen Kunden wählen.");
      return false;
    }
    contsteuerbutton().setHeadline("Dokumente - " +
                                   joinFilled({(*customer_)[Stamm::name], (*customer_)[Stamm::vorname]}));
    showPreview();
    return true;
  }

  Grid* list() {
    const auto name = [](const Record& file) {
      // Takes what follows the last slash or backslash, so that paths written either way show the
      // bare name: "a\b\foto.png" gives "foto.png".
      return file[File::linkfile].section(QRegularExpression(R"([/\\])"), -1);
    };
    auto* grid = new Grid(
        "grdDateien", files_,
        {{.caption = "Datum", .field = File::datum},
         {.caption = "Datei", .value = name, .chars = 24},
         {.caption = "Art", .field = File::kurzname, .chars = 11},
         {.caption = "Bemerkung", .field = File::bem, .chars = 24, .stretch = true, .editable = true, .edited = [this] {
            Save();
          }}});
    grid->onActivated([this] { view(); })->onRowChanged([this] { showPreview(); });
    return grid->setEmptyText("Dem Kunden sind keine Dokumente angefügt.");
  }

  void showPreview() {
    // Stays null for an empty list, a PDF or a file that cannot be read, and all three lead to the
    // same text below.
    QImage image;
    if (!files_.eof()) {
      PictureReader reader(chosenFile(customers::attachedFile(files_.record())));
      reader.setAutoTransform(true);
      if (reader.format() != "pdf") image = reader.read();
    }
    if (image.isNull()) return preview_->setText("keine Vorschau");
    // Scales to fit the square without distortion: a picture of 60 by 80 becomes 210 by 280.
    preview_->setPixmap(QPixmap::fromImage(image.scaled(previewSize, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
  }

  void addDocument() {
    const QString source = chooseFile("Datei anfügen", "Alle Dateien (*)");
    if (!source.isEmpty()) attach(source, {});
  }

  void addPhoto() {
    const QString source = chooseFile("Kundenbild auswählen", "Bilder (*.jpg *.jpeg *.png *.bmp *.gif)");
    if (source.isEmpty()) return;
    // The filter of the file dialog goes by the ending, so the file itself is tested here. The
    // refusal comes before attach(), which means that no copy and no row are made.
    if (!PictureReader(chosenFile(source)).canRead()) throw Refusal("Die gewählte Datei ist kein Bild.");
    attach(source, photo);
  }

  /// An earlier photo stays as an ordinary picture.
  void attach(const QString& source, const QString& kurzname) {
    const qint64 kd_nr = (*customer_)[Stamm::kd_nr];
    // The file is copied while the row is being built, before the transaction begins, so the photo
    // lock is not held during a long copy.
    Row<File> file{File::kd_nr.to(kd_nr),
                   File::kurzname.to(kurzname),
                   File::filiale.to(currentBranch()),
                   File::zeit.to(timeText()),
                   File::filetype.to(int(linkedFileType(source))),
                   File::pathfile.to(properCase(source)),
                   File::linkfile.to(keepLinkedCopy(source))};
    file.assign(changeStamp());
    Transaction transaction{session()};
    if (kurzname == photo) {
      // A customer has one photo, also when two workstations attach one at once.
      transaction.lock(LockTopics::customerPhoto, kd_nr);
      // The old mark is cleared before the insert. The other way round, the update would take the
      // mark from the new row as well.
      session().rows<File>(File::kd_nr == kd_nr && File::kurzname.is(photo)).update({File::kurzname.to("")});
    }
    const qint64 recno = session().insert(file).recno();
    transaction.commit();
    // The cursor must read the rows again before it can go to the new one, which then becomes the
    // current file.
    files_.requery();
    files_.go(recno);
  }

  void view() {
    // An empty path means that there is no file to show, and the message then names the stored
    // path.
    const QString path = customers::attachedFile(files_.record());
    if (path.isEmpty()) throw Refusal(QString(FILENOTEXIST_LOC) + ' ' + files_[File::linkfile]);
    showStoredDocument(path);
  }

  /// The kept copy stays, like the row, which is only marked.
  void remove() {
    // "No" is the preset answer, so a hasty key press removes nothing.
    if (!confirm("Soll das Dokument wirklich entfernt werden?", YOL_LOC, Answer::No)) return;
    files_.newtabledelete();
    Save();
  }

  // Empty if the number matches no customer.
  std::optional<Row<Stamm>> customer_;
  Cursor<File> files_;
  Label* preview_ = ui::label({}, Label::Look::Note)->named("imgvorschau")->aligned(Qt::AlignCenter);
};

}  // namespace

REGISTER_WINDOW(CustomerFilesWindow, windows::custfiles, [] { return windows::CustomerFormArguments{100001}; });

}  // namespace desktop
