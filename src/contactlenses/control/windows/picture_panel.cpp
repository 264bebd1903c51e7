#include "contactlenses/control/windows/picture_panel.h"

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QTimer>

#include "contactlenses/control/rules/control_pictures.h"
#include "core/clock.h"
#include "core/files.h"
#include "core/ini_file.h"
#include "core/paths.h"
#include "core/settings.h"
#include "core/text.h"
#include "frame/contracts/contactlenses.h"
#include "frame/message_box.h"
#include "frame/ui.h"
#include "frame/windows.h"
#include "platform/programs.h"

namespace contactlenses {
namespace {

constexpr int pollMilliseconds = 2000;

QString cameraIni() { return resolvePath(oSettings.StartVisionPath + "einstellungen.ini"); }

}  // namespace

PicturePanel::PicturePanel(Session& session, const Cursor<Prtkontrl>& control, Side side)
    : session_(session), control_(control), side_(side), picture_(new QLabel), camera_(new QTimer(this)) {
  setObjectName(side == Side::Right ? "pageVideoR" : "pageVideoL");
  const QString eye = side == Side::Right ? "R" : "L";
  picture_->setObjectName("imgCamera" + eye);
  picture_->setAlignment(Qt::AlignCenter);
  picture_->setMinimumSize(240, 200);
  picture_->setToolTip("linke Maustaste klicken,  Bild vergrössert anzeigen");
  ui::onDoubleClick(picture_, [this] {
    if (shown_ > 0) DoForm(windows::PictureFormView, {pictures_[shown_ - 1][Prtpic::bildname]});
  });
  camera_->setInterval(pollMilliseconds);
  QObject::connect(camera_, &QTimer::timeout, this, [this] { guarded([this] { pollCamera(); }); });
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
          {ui::grow(picture_),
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
                   4)},
          4));
}

void PicturePanel::reload() {
  pictures_ = eyePictures(session_, control_.record(), side_, oSettings.PicBezug);
  show(int(pictures_.size()));
}

void PicturePanel::show(int number) {
  shown_ = pictures_.empty() ? 0 : std::clamp(number, 1, int(pictures_.size()));
  if (shown_ == 0) {
    picture_->setPixmap({});
    picture_->setText("kein Bild zugewiesen");
    return;
  }
  const QImage image(resolvePath(pictures_[shown_ - 1][Prtpic::bildname]));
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
  oSettings.PaintPath = localIni().value("Protokol", "PaintPath");
  const QString program = isBlank(oSettings.PaintPath) ? QString("mspaint.exe") : oSettings.PaintPath;
  runProgram({program, {resolvePath(path)}}, std::chrono::hours(2));
}

void PicturePanel::edit() {
  if (shown_ == 0) return;
  paint(pictures_[shown_ - 1][Prtpic::bildname]);
  show(shown_);
}

void PicturePanel::draw() {
  const Row<Prtpic> made = newPicture(session_, control_.record(), side_, ".jpg", "Bild um " + timeText());
  const QString target = resolvePath(made[Prtpic::bildname]);
  const QString blank =
      resolvePath(QString(pictureFolder) + (side_ == Side::Right ? "leer_rechts.bmp" : "leer_links.bmp"));
  if (QFile::exists(blank)) {
    copyFile(blank, target);
  } else {
    QImage white(664, 498, QImage::Format_RGB32);
    white.fill(Qt::white);
    makeFolder(QFileInfo(target).absolutePath());
    white.save(target, "BMP");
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
  if (oSettings.UseDotNetStartvision == 0) {
    DoForm(QString("startvisionstd"));
    return reload();
  }
  IniFile(cameraIni()).write("Default", "show", QString("1"));
  camera_->start();
}

void PicturePanel::pollCamera() {
  const IniFile ini(cameraIni());
  if (ini.value("Default", "show").trimmed() != "2") return;
  camera_->stop();
  ini.write("Default", "show", QString("0"));
  const int imported = importCameraPictures(session_, control_.record(), side_, oSettings.StartVisionPath);
  reload();
  informBriefly(QString("Es wurden %1 Bilder importiert").arg(imported), 2000, "Info");
}

}  // namespace contactlenses
