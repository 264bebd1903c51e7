/*
 * Exchanges keys with a companion program through one section of an INI file, by polling.
 * request() remembers its code, and awaitAnswer() waits until the status is neither empty nor that
 * code, so the request has to come first. Every read looks the file up again, so a file that
 * appears later is found.
 */
#include "platform/handshake.h"

#include <QStringDecoder>

#include "core/files.h"
#include "core/paths.h"
#include "core/shop_folders.h"
#include "platform/waiting.h"

namespace {

constexpr std::chrono::milliseconds pollInterval{100};

}  // namespace

Handshake::Handshake(const QString& folder, QString section, const QString& fileName)
    : path_(resolvePath(fileName, folder.trimmed().isEmpty() ? folders().gcCurDir : resolveFolder(folder))),
      section_(std::move(section)) {}

std::optional<IniFile> Handshake::file(bool make) const {
  const std::optional<Folder::Entry> entry = chosenFile(path_, make);
  return entry ? std::optional(IniFile(*entry)) : std::nullopt;
}

bool Handshake::fileExists() const {
  const std::optional<IniFile> file = this->file();
  return file && file->exists();
}

void Handshake::request(const IniEntries& values, const QString& code) {
  code_ = code;
  // One write, so that the companion never sees the status without the values.
  file(true)->write(section_, values + IniEntries{{"ToDoStatus", code}});
}

Handshake::Outcome Handshake::awaitAnswer(std::chrono::milliseconds timeout) const {
  QString seen;
  // While the companion rewrites the file the status is missing for a moment; that is not its answer.
  const auto answered = [&] {
    seen = status();
    return !seen.isEmpty() && seen != code_;
  };
  waitUntil(answered, timeout, pollInterval);
  // `seen` holds the last status polled. Another status than "-1" ends the wait early but still
  // counts as TimedOut: after code "1", a "2" does so at once.
  if (seen != "-1") return Outcome::TimedOut;
  return value("ResultCode").startsWith("OK") ? Outcome::Ok : Outcome::Failed;
}

bool Handshake::awaitValue(const QString& key, const QString& expected, std::chrono::milliseconds timeout) const {
  return waitUntil([&] { return value(key) == expected; }, timeout, pollInterval);
}

void Handshake::watch(const QString& key, const QString& expected, std::chrono::milliseconds interval,
                      std::function<void()> then) {
  // Without this an earlier watch would stay connected to the same timer and fire too.
  stopWatching();
  timer_.callOnTimeout([=, this] {
    if (value(key) != expected) return;
    // Stopped before the call, so that no further tick can call `then` again.
    timer_.stop();
    then();
  });
  timer_.start(interval);
}

void Handshake::stopWatching() {
  timer_.stop();
  timer_.disconnect();
}

QString Handshake::value(const QString& key) const {
  const std::optional<IniFile> file = this->file();
  const QString text = file ? file->value(section_, key) : QString();
  // Umlauts in Windows-1252 are never valid UTF-8, so the test is safe.
  const QByteArray bytes = toWindows1252(text);
  QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  const QString decoded = utf8(bytes);
  // The decoded text is taken only if the bytes are valid UTF-8 and both conversions lose nothing.
  // "Ã¼" has the bytes C3 BC and becomes "ü"; a plain "ü" is the single byte FC, which is not
  // UTF-8, and stays.
  return utf8.hasError() || decoded.toUtf8() != bytes || fromWindows1252(bytes) != text ? text : decoded;
}
