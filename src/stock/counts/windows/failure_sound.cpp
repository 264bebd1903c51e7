#include "stock/counts/windows/failure_sound.h"

#include <QApplication>
#include <QAudioDevice>
#include <QAudioOutput>
#include <QBuffer>
#include <QMediaDevices>
#include <QMediaPlayer>

#include "core/files.h"
#include "core/paths.h"
#include "core/shop_folders.h"

namespace stock {

namespace {

/// Plays the bytes that the program folder gave: the player opens no path, so no link or FIFO that a member of the
/// shop's group puts in the sound's place reaches it.
class FailureSound {
 public:
  FailureSound() {
    player_.setAudioOutput(new QAudioOutput(&player_));
    device_.setBuffer(&sound_);
  }

  bool play(const QByteArray& sound) {
    if (sound != sound_ || !device_.isOpen()) {
      player_.stop();
      device_.close();
      sound_ = sound;
      if (!device_.open(QIODevice::ReadOnly)) return false;
      player_.setSourceDevice(&device_, QUrl("beep_fail.wav"));
    }
    if (player_.error() != QMediaPlayer::NoError) return false;
    player_.setPosition(0);
    player_.play();
    return true;
  }

 private:
  QByteArray sound_;
  QBuffer device_;
  QMediaPlayer player_;
};

}  // namespace

void playFailureSound() {
  std::optional<QByteArray> sound;
  try {
    if (!QMediaDevices::audioOutputs().isEmpty())
      sound = programFolder().readIfThere(failureSoundName, FileBound::layout);
  } catch (const Error&) {
    // A scan that failed is told all the same, by the system's beep.
  }
  static FailureSound* player = nullptr;
  if (sound && !player) player = new FailureSound;
  if (!sound || !player->play(*sound)) QApplication::beep();
}

}  // namespace stock
