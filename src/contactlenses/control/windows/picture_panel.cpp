/*
 * Lists the pictures of one eye, shows one of them scaled to its label, and adds new ones by
 * drawing or by camera. The list is read by reload(), and show() picks from it, so whatever adds
 * or deletes a record ends in a reload. Pictures come from the camera in three ways: through a
 * window of this program, through a settings file polled until the camera program answers, or
 * through a program that is told its target file in advance. In the last way the record exists
 * before the file and is removed if the file never appears.
 */
#include "contactlenses/control/windows/picture_panel.h"

#include <QEvent>
#include <QImage>
#include <QLabel>
#include <QTimer>

#include "contactlenses/control/rules/control_pictures.h"
#include "contactlenses/control/windows/measuring_line.h"
#include "contactlenses/control/windows/status_bar_prot.h"
#include "core/clock.h"
#include "core/files.h"
#include "core/ini_file.h"
#include "core/numbers.h"
#include "core/paths.h"
#include "core/pictures.h"
#include "core/settings.h"
#include "core/shop_folders.h"
#include "core/text.h"
#include "frame/contracts/contactlenses.h"
#include "frame/controls/text_box.h"
#include "frame/message_box.h"
#include "frame/ui.h"
#include "frame/windows.h"
#include "platform/programs.h"

namespace contactlenses {
namespace {

constexpr int pollMilliseconds = 2000;

QString cameraIniPath() { return resolvePath(oSettings.StartVisionPath + "einstellungen.ini"); }
QString statusIniPath() { return resolvePath(oSettings.StatusIniPath + "STARTVISIONSTATUS.INI"); }
/// The file at the path in the folder that holds it, made where `make`; none where that folder is missing.
std::optional<IniFile> iniAt(const QString& path, bool make = false) {
  // An empty optional stands for a missing folder, so callers that do not pass `make` have to test
  // the result before they read from it.
  const std::optional<Folder::Entry> file = chosenFile(path, make);
  return file ? std::optional(IniFile(*file)) : std::nullopt;
}
bool cameraOnOtherWorkstation() { return !isBlank(oSettings.StatusIniPath); }

}  // namespace

// Builds the controls but reads no pictures: until reload() runs, the list is empty and the
// counter stands at 0.
PicturePanel::PicturePanel(Session& session, const Cursor<Prtkontrl>& control, Side side, PictureOptions options)
    : session_(session),
      control_(control),
      side_(side),
      options_(options),
      picture_(new QLabel),
      placeholder_(new QLabel("kein Bild zugewiesen")),
      camera_(new QTimer(this)) {
  setObjectName(side == Side::Right ? "pageVideoR" : "pageVideoL");
  const QString eye = sideLetter(side);
  picture_->setObjectName("imgCamera" + eye);
  picture_->setAlignment(Qt::AlignCenter);
  picture_->setMinimumSize(200, 120);
  // The picture is scaled to the room it gets and never asks for more, so that it stays above the counter row.
  picture_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
  picture_->installEventFilter(this);
  picture_->setToolTip("linke Maustaste klicken,  Bild vergrössert anzeigen");
  // The check on shown_ comes first because the list is indexed with shown_ - 1, which would be -1
  // while no picture is shown.
  ui::onDoubleClick(picture_, [this] {
    if (shown_ == 0) return;
    if (options_.paintOnDoubleClick) return paint(pictures_[shown_ - 1][Prtpic::bildname]);
    DoForm(windows::PictureFormView, {pictures_[shown_ - 1][Prtpic::bildname]});
  });
  placeholder_->setObjectName("lblBmpFile" + eye);
  placeholder_->setAlignment(Qt::AlignCenter);
  placeholder_->setFrameShape(QFrame::Box);
  factor_ = ui::textInput("txtFaktorAnamnese" + eye)->chars(5);
  factor_->enter(QString("0.00"));
  factor_->setToolTip("Faktor der Anamnese");
  factor_->setReadOnly(true);
  text_ = ui::textInput("txtBildText" + eye)->wide();
  text_->setReadOnly(true);
  auto* length = ui::textInput("txtBox" + eye)->chars(9);
  length->setReadOnly(true);
  length->setToolTip("Länge der Messlinie");
  line_ = new MeasuringLine(picture_, length);
  line_->setObjectName("linePrint" + eye);
  length->setVisible(false);
  measureLength_ = length;
  camera_->setInterval(pollMilliseconds);
  // One timer serves both ways of waiting, and the way is chosen anew at each tick.
  QObject::connect(camera_, &QTimer::timeout, this,
                   [this] { guarded([this] { camerasStartedWithTarget() ? watchCamera() : pollCamera(); }); });
  // With a target file the timer runs from the start, and watchCamera() returns at once while
  // nothing is awaited. In the polled way callCamera() starts the timer and pollCamera() stops it.
  if (camerasStartedWithTarget()) camera_->start();
  auto* counter = ui::textInput("txtBild" + eye)->showing([this] { return QString::number(shown_); })->chars(3);
  auto* count =
      ui::textInput("txtVonBild" + eye)->showing([this] { return QString::number(pictures_.size()); })->chars(3);
  const auto has = [this] { return shown_ > 0; };
  auto* cameraButton = ui::button("cmdCamera" + eye, "Kamera", [this] { callCamera(); })
                           ->tip("neues Bild mit Kamera aufnehmen")
                           ->enabledWhen([] { return !isBlank(oSettings.StartVisionPath); });
  ui::fill(
      this,
      ui::column(
          {ui::grow(picture_), ui::grow(placeholder_), factor_,
           ui::row({ui::iconButton("cmdPrior" + eye, "chevron-left", "Vorheriger", [this] { show(shown_ - 1); }),
                    counter, "von", count,
                    ui::iconButton("cmdNext" + eye, "chevron-right", "Nächster", [this] { show(shown_ + 1); }),
                    ui::stretch()},
                   4),
           ui::row({cameraButton,
                    ui::button("cmdGraphik" + eye, "Bearbeiten", [this] { edit(); })
                        ->tip("aktuelles Bild bearbeiten")
                        ->enabledWhen(has),
                    ui::button("cmdGraphikNeu" + eye, "Bild Neu", [this] { draw(); })->tip("neues Bild erstellen"),
                    ui::button("cmdDelete" + eye, "Löschen", [this] { remove(); })->enabledWhen(has), ui::stretch()},
                   4),
           ui::row({ui::grow(text_), measureLength_}, 4)},
          4));
  picture_->hide();
}

// Defined here because the header only declares StartedProgram, and the unique_ptr needs the
// complete type to delete it.
PicturePanel::~PicturePanel() = default;

bool PicturePanel::eventFilter(QObject* watched, QEvent* event) {
  // The pixmap was scaled for the old size, so the current picture is read and scaled again. The
  // label's ignored size policy keeps the new pixmap from changing the layout and causing a
  // further resize.
  if (watched == picture_ && event->type() == QEvent::Resize && shown_ > 0) show(shown_);
  return QWidget::eventFilter(watched, event);
}

QWidget* PicturePanel::picture() const { return picture_; }

void PicturePanel::setMeasuring(bool shown, double scale) {
  line_->setScale(scale);
  // A line drawn earlier is dropped on each call, so no length measured at a former scale stays in
  // the box.
  line_->clear();
  line_->setVisible(shown);
  line_->raise();
  measureLength_->setVisible(shown);
}

void PicturePanel::reload() {
  // With byCustomer set, the fixed 1 takes the place of the shop's setting PicBezug.
  pictures_ = eyePictures(session_, control_.record(), side_, options_.byCustomer ? 1 : oSettings.PicBezug);
  show(int(pictures_.size()));
}

void PicturePanel::show(int number) {
  // Numbers outside the list stop at its ends: with 3 pictures, 4 becomes 3 and 0 becomes 1, so
  // the arrow buttons need no check of their own. The empty list is handled first because
  // std::clamp is undefined when the upper bound is below the lower one.
  shown_ = pictures_.empty() ? 0 : std::clamp(number, 1, int(pictures_.size()));
  picture_->setVisible(shown_ > 0);
  placeholder_->setVisible(shown_ == 0);
  factor_->setVisible(shown_ == 0);
  if (shown_ == 0) {
    text_->enter(QString());
    return;
  }
  text_->enter(pictures_[shown_ - 1][Prtpic::bildtext].trimmed());
  const QImage image = readPicture(chosenFile(resolvePath(pictures_[shown_ - 1][Prtpic::bildname])));
  // A picture that cannot be read still counts as shown, with its text in its place, so its record
  // can be deleted with the button.
  if (image.isNull()) {
    picture_->setPixmap({});
    picture_->setText(pictures_[shown_ - 1][Prtpic::bildtext]);
    return;
  }
  picture_->setPixmap(
      QPixmap::fromImage(image.scaled(picture_->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation)));
}

/// The shop's paint program, else the one of Windows, with the picture as its one argument; waited for.
void PicturePanel::paint(const QString& path) {
  // Read from the settings at each call, so a changed path takes effect without a restart.
  oSettings.PaintPath = localIni().value("Protokol", "PaintPath");
  const QString program = isBlank(oSettings.PaintPath) ? QString("mspaint.exe") : oSettings.PaintPath;
  runProgram({program, {resolvePath(path)}}, std::chrono::hours(2));
}

void PicturePanel::edit() {
  if (shown_ == 0) return;
  paint(pictures_[shown_ - 1][Prtpic::bildname]);
  // paint() waits for the program, so this reads the file again with the changes made there.
  show(shown_);
}

void PicturePanel::draw() {
  // The record comes first because its bildname gives the path the file is written to.
  const Row<Prtpic> made = newPicture(session_, control_.record(), side_, ".jpg", "Bild um " + timeText());
  const QString target = resolvePath(made[Prtpic::bildname]);
  const std::optional<Folder::Entry> blank =
      chosenFile(resolvePath(QString(pictureFolder) + (side_ == Side::Right ? "leer_rechts.bmp" : "leer_links.bmp")));
  // A stored blank for the eye is copied byte for byte; without one, a white picture of 664 by 498
  // pixels is made.
  if (blank && blank->folder.hasFile(blank->name)) {
    const std::optional<Folder::Entry> drawn = chosenFile(target, true);
    drawn->folder.write(drawn->name, blank->folder.read(blank->name));
  } else {
    QImage white(664, 498, QImage::Format_RGB32);
    white.fill(Qt::white);
    try {
      const std::optional<Folder::Entry> drawn = chosenFile(target, true);
      writePicture(drawn->folder, drawn->name, white, "BMP");
    } catch (const Error&) {
      session_.remove(made);
      throw;
    }
  }
  // A record without its file would list a picture that is not there.
  if (const std::optional<Folder::Entry> drawn = chosenFile(target); !drawn || !drawn->folder.hasFile(drawn->name)) {
    session_.remove(made);
    throw Error("Das Bild " + target + " konnte nicht angelegt werden.");
  }
  paint(made[Prtpic::bildname]);
  reload();
}

void PicturePanel::remove() {
  if (shown_ == 0) return;
  session_.remove(pictures_[shown_ - 1]);
  reload();
}

void PicturePanel::callCamera() {
  reload();
  if (camerasStartedWithTarget()) return startCamera();
  if (oSettings.UseDotNetStartvision == 0) {
    DoForm(windows::startvisionstd, {control_[Prtkontrl::cont_nr], sideLetter(side_)});
    return reload();
  }
  // The settings file carries the exchange: "1" is written here, pollCamera() waits until it reads
  // "2" and then writes "0".
  iniAt(cameraIniPath(), true)->write("Default", "show", QString("1"));
  camera_->start();
}

/// The camera program gets the path of the picture to make, and the picture's record is there beforehand, as for a
/// new drawing. A record whose picture never arrives is dropped again.
void PicturePanel::startCamera() {
  // Only one picture is awaited at a time; a second start would overwrite expected_ and lose track
  // of the record reserved for the first.
  if (awaiting_) return;
  if (cameraOnOtherWorkstation()) {
    // Tested before the record is made, so that leaving here has nothing to undo.
    const std::optional<Folder::Entry> status = chosenFile(statusIniPath());
    if (!status || !status->folder.hasFile(status->name)) return waitwindow("STARTVISIONSTATUS.INI nicht vorhanden");
  }
  expected_ = newPicture(session_, control_.record(), side_, ".jpg", "Bild um " + timeText(), oSettings.PicSavePath);
  try {
    if (cameraOnOtherWorkstation()) {
      iniAt(statusIniPath(), true)->write("Global", "VideoStatus", QString("1"));
    } else {
      started_ = std::make_unique<StartedProgram>(
          Program{oSettings.StartVisionPath + "startvision.exe", {resolvePath(expected_[Prtpic::bildname])}});
    }
  } catch (...) {
    // If the start fails, no picture will come, so the reserved record is removed before the error
    // goes on to the caller.
    session_.remove(expected_);
    throw;
  }
  // Set only once the start has succeeded. The direct call after it can open the status window
  // without waiting up to two seconds for the next tick.
  awaiting_ = true;
  watchCamera();
}

/// On the other workstation the program runs while its status reads 2; here while the started process lives.
bool PicturePanel::cameraRuns() const {
  if (cameraOnOtherWorkstation()) {
    const std::optional<IniFile> status = iniAt(statusIniPath());
    return status && leadingNumber(status->value("Global", "VideoStatus")) == 2;
  }
  return started_ && started_->running();
}

void PicturePanel::watchCamera() {
  if (!awaiting_) return;
  if (cameraRuns()) {
    // The status window also marks that the program has been seen running, so it is opened once
    // per picture and tested again below.
    if (status_ == nullptr) {
      status_ =
          new StatusBarProt(window(), "Das Kamera-Programm ist aktiv.", "Start Vision", cameraOnOtherWorkstation());
      status_->show();
      savePicture_ = true;
    }
    return;
  }
  // Another workstation may not have begun yet; a started process that is gone has ended.
  if (cameraOnOtherWorkstation() && status_ == nullptr) return;
  cameraEnded();
}

void PicturePanel::cameraEnded() {
  // Cleared before the text is asked for, so a timer tick arriving while that prompt is open finds
  // nothing awaited and does not end the same picture twice.
  awaiting_ = false;
  started_.reset();
  delete status_;
  status_ = nullptr;
  // Whether the picture was made is judged by the file alone, not by how the program ended.
  if (const std::optional<Folder::Entry> made = chosenFile(resolvePath(expected_[Prtpic::bildname]));
      !made || !made->folder.hasFile(made->name)) {
    session_.remove(expected_);
    return reload();
  }
  if (savePicture_) {
    savePicture_ = false;
    // A prompt that is cancelled or runs out of time gives an empty text, and the record then
    // keeps its "Bild um ..." with the time.
    const QString text = DoFormRetVal(windows::PictureTextPrompt, {oSettings.PicSek}).value_or(QString());
    if (!text.isEmpty()) session_.update(expected_.set(Prtpic::bildtext, text));
  }
  reload();
}

void PicturePanel::pollCamera() {
  const std::optional<IniFile> ini = iniAt(cameraIniPath());
  // Any other value, or a missing folder, leaves the timer running, and the next tick looks again.
  if (!ini || ini->value("Default", "show").trimmed() != "2") return;
  // Stopped and answered before the import, so that a later tick does not take the same pictures
  // again.
  camera_->stop();
  ini->write("Default", "show", QString("0"));
  const int imported = importCameraPictures(session_, control_.record(), side_, oSettings.StartVisionPath);
  reload();
  informBriefly(QString("Es wurden %1 Bilder importiert").arg(imported), 2000, "Info");
}

}  // namespace contactlenses
