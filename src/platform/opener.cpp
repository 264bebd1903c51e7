/*
 * Hands files and web, mail or phone addresses to the program that the desktop has registered for
 * them, and throws a Refusal when that fails. While a `RecordingOpener` lives, it notes the
 * targets instead and nothing is opened.
 */
#include "platform/opener.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>

#include "core/error.h"
#include "core/file_url.h"
#include "core/messages.h"
#include "core/paths.h"

namespace {

// The innermost living recorder, not owned; null means that the desktop really opens things.
RecordingOpener* recorder = nullptr;

bool handOver(const QUrl& url) {
  if (!recorder) return QDesktopServices::openUrl(url);
  recorder->opened << (url.isLocalFile() ? url.toLocalFile() : url.toString());
  return recorder->succeeds;
}

}  // namespace

// Recorders may nest: each keeps its predecessor and restores it at its end, so they must end in
// reverse order.
RecordingOpener::RecordingOpener() : outer_(std::exchange(recorder, this)) {}

RecordingOpener::~RecordingOpener() { recorder = outer_; }

void openFile(const QString& storedPath) {
  const QString path = resolvePath(storedPath);
  if (!QFileInfo::exists(path)) throw Refusal(QString(FILENOTEXIST_LOC) + ' ' + QDir::toNativeSeparators(path));
  if (!handOver(fileUrlOf(path))) throw Refusal(NOAPLIKATION_LOC);
}

void openAddress(const QString& address) {
  // Addresses come from tables, and another scheme could start any program.
  static const QStringList schemes{"http", "https", "mailto", "tel", "callto"};
  const QUrl url = QUrl::fromUserInput(address);
  // `handOver` stands last, so an address with a scheme outside the list never reaches the
  // desktop.
  if (!url.isValid() || !schemes.contains(url.scheme()) || !handOver(url)) {
    throw Refusal(QString("Die Adresse \"%1\" kann nicht geöffnet werden!").arg(address.trimmed()));
  }
}
