#include "stock/counts/windows/failure_sound.h"

#include <QApplication>
#include <QAudioDevice>
#include <QMediaDevices>
#include <QSoundEffect>
#include <QUrl>

#include "core/files.h"
#include "core/paths.h"

namespace stock {

QString failureSoundPath() { return programPath("Sounds\\beep_fail.wav"); }

void playFailureSound() {
  const QString path = failureSoundPath();
  if (QMediaDevices::audioOutputs().isEmpty() || !hasFileAt(path)) {
    QApplication::beep();
    return;
  }
  static QSoundEffect* effect = nullptr;
  if (!effect) effect = new QSoundEffect(qApp);
  const QUrl source = QUrl::fromLocalFile(path);
  if (effect->source() != source) effect->setSource(source);
  if (effect->status() == QSoundEffect::Error) {
    QApplication::beep();
    return;
  }
  effect->play();
}

}  // namespace stock
