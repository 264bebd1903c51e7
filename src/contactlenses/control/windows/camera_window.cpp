/*
 * Builds a modal window that turns camera shots or picture files into picture records of one eye.
 * The constructor lays out the view and starts a camera if there is one; Init then loads the
 * control to which the pictures belong, so nothing can be stored before it has run. Both ways of
 * taking a picture end in store(): a file is read and stored at once, a camera shot comes back
 * later through a signal.
 */
#include <QCamera>
#include <QImage>
#include <QImageCapture>
#include <QLabel>
#include <QMediaCaptureSession>
#include <QMediaDevices>
#include <QVideoWidget>

#include "contactlenses/control/rules/control_pictures.h"
#include "core/clock.h"
#include "core/files.h"
#include "core/messages.h"
#include "core/paths.h"
#include "core/pictures.h"
#include "core/shop_folders.h"
#include "core/text.h"
#include "frame/contracts/contactlenses.h"
#include "frame/controls/text_box.h"
#include "frame/form.h"
#include "frame/message_box.h"
#include "frame/ui.h"

namespace contactlenses {
namespace {

/// Takes pictures of one eye of a control: from the camera where one is connected, else from a picture file. Each
/// picture is stored as the control's at once; the control window shows them once this window has returned.
class CameraWindow : public Form {
 public:
  explicit CameraWindow(const windows::CameraArguments& arguments)
      : Form({.name = "startvisionstd", .caption = "Kamera", .size = {760, 620}, .modal = true}),
        arguments_(arguments),
        side_(arguments.seite.trimmed() == "L" ? Side::Left : Side::Right),
        preview_(new QLabel),
        source_(ui::textInput("txtQuelle")),
        taken_(new QLabel) {
    preview_->setObjectName("imgVorschau");
    preview_->setAlignment(Qt::AlignCenter);
    preview_->setMinimumSize(640, 420);
    taken_->setObjectName("lblAufnahmen");
    const QList<QCameraDevice> cameras = QMediaDevices::videoInputs();
    QWidget* view = preview_;
    preview_->setText("Keine Kamera angeschlossen: bitte ein Bild aus einer Datei wählen.");
    // Of several cameras the first is used; its live video then takes the label's place in the
    // layout.
    if (!cameras.isEmpty()) view = liveCamera(cameras.first());
    source_->onLeave([this] { showSource(); });
    auto* choose = ui::button("cmdDatei", "Datei …", [this] { chooseSource(); })->tip("Bild aus einer Datei nehmen");
    auto* take = ui::button("cmdAufnehmen", "Aufnehmen", [this] { takePicture(); })->tip("Bild aufnehmen");
    setContent(ui::column(
        {ui::grow(view), ui::row({"Quelle", source_->wide(), choose}, 4), ui::row({take, taken_, ui::stretch()}, 4)},
        4));
    setbuttons({{Cmd::Close, "schließen"}});
  }

 private:
  bool Init() override {
    const auto control = session().find<Prtkontrl>(Prtkontrl::cont_nr == arguments_.cont_nr.trimmed());
    if (!control) {
      warn("Diese Kontrolle ist nicht mehr vorhanden.");
      return false;
    }
    control_ = *control;
    contsteuerbutton().setHeadline(QString("Kamera: ") + (side_ == Side::Right ? "rechtes Auge" : "linkes Auge"));
    showCount();
    return true;
  }

  QWidget* liveCamera(const QCameraDevice& device) {
    // Camera, capture and session have the window as parent and are deleted with it.
    camera_ = new QCamera(device, this);
    capture_ = new QImageCapture(this);
    auto* video = new QVideoWidget;
    video->setObjectName("vidKamera");
    recorder_ = new QMediaCaptureSession(this);
    recorder_->setCamera(camera_);
    recorder_->setImageCapture(capture_);
    recorder_->setVideoOutput(video);
    // The shot arrives here some time after capture() has returned. store() can throw, and Qt does
    // not support exceptions that leave a slot, hence the call inside guarded().
    QObject::connect(capture_, &QImageCapture::imageCaptured, this,
                     [this](int, const QImage& image) { guarded([&] { store(image); }); });
    camera_->start();
    return video;
  }

  void chooseSource() {
    const QString file = chooseFile("Bild wählen", "Bilder (*.jpg *.jpeg *.png *.bmp)");
    // An empty choice, or a name that the field does not accept, leaves the preview as it is.
    if (!file.isEmpty() && source_->enter(file)) showSource();
  }

  void showSource() {
    const QImage image = readPicture(chosenFile(resolvePath(source_->text().trimmed())));
    if (image.isNull()) return preview_->setText("kein Bild zugewiesen");
    // Fitted into the label without distortion: 1280 x 960 in a label of 640 x 420 is shown as 560
    // x 420. Only the preview is scaled; takePicture() reads the file again at full size.
    preview_->setPixmap(
        QPixmap::fromImage(image.scaled(preview_->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation)));
  }

  void takePicture() {
    // A named source goes before the camera, so the field must be blank for a live shot.
    if (!isBlank(source_->text())) {
      const QImage image = readPicture(chosenFile(resolvePath(source_->text().trimmed())));
      if (image.isNull()) return warn(QString(FILENOTEXIST_LOC) + " " + source_->text().trimmed());
      return store(image);
    }
    // capture_ stays null when no camera was found at the start, so it has to be tested before it
    // is asked whether it is ready.
    if (capture_ == nullptr || !capture_->isReadyForCapture()) {
      return warn("Keine Kamera bereit. Bitte ein Bild aus einer Datei wählen.");
    }
    capture_->capture();
  }

  /// A picture record first, then its file; a file that cannot be written takes its record back.
  void store(const QImage& image) {
    // The record comes first because the file's name is taken from it.
    const Row<Prtpic> picture = newPicture(session(), control_, side_, ".jpg", "Kamera " + timeText());
    const QString path = resolvePath(picture[Prtpic::bildname]);
    bool written = false;
    try {
      const std::optional<Folder::Entry> file = chosenFile(path, true);
      written = writePicture(file->folder, file->name, image, "JPG");
    } catch (const Error&) {
      // Without this the record would point to a picture that does not exist; the error itself
      // goes on to the caller.
      session().remove(picture);
      throw;
    }
    if (!written) {
      session().remove(picture);
      return warn("Das Bild konnte nicht gespeichert werden: " + path);
    }
    // Reached only when record and file both exist, so a failed picture is not counted. The count
    // starts at 0 with each opening of the window.
    ++count_;
    showCount();
  }

  void showCount() { taken_->setText(QString("%1 Bilder aufgenommen").arg(count_)); }

  windows::CameraArguments arguments_;
  Side side_;
  Row<Prtkontrl> control_;
  QLabel* preview_;
  TextBox* source_;
  QLabel* taken_;
  QCamera* camera_ = nullptr;
  QImageCapture* capture_ = nullptr;
  QMediaCaptureSession* recorder_ = nullptr;
  int count_ = 0;
};

}  // namespace
}  // namespace contactlenses

REGISTER_WINDOW(contactlenses::CameraWindow, windows::startvisionstd,
                [] { return windows::CameraArguments{.cont_nr = "1", .seite = "R"}; });
