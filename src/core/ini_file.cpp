/*
 * Reads, checks and changes INI files while keeping the lines it does not touch. IniText splits
 * text into sections of lines, each line with its original text and the key found in it, so
 * toString can put the file together again. IniFile reads through its folder entry at each call;
 * plain reads turn an unopenable file into an empty text, while the strict ones throw. The write
 * overloads go through update, which holds a lock file from before the read until after the write.
 */
#include "core/ini_file.h"

#include "core/error.h"
#include "core/file_lock.h"
#include "core/files.h"
#include "core/numbers.h"
#include "core/paths.h"
#include "core/shop_folders.h"
#include "core/text.h"

namespace {

constexpr std::chrono::seconds lockTimeout{15};
// Shorter than lockTimeout, so a lock that was left behind can become stale while an update is
// still waiting for it.
constexpr std::chrono::seconds staleLockAge{10};

// The minimum of two characters keeps a lone quote from counting as both the opening and the
// closing one.
bool isQuoted(const QString& value) {
  return value.size() >= 2 && value.front() == value.back() && (value.front() == '"' || value.front() == '\'');
}

bool isControl(QChar c) { return c.category() == QChar::Other_Control && c != '\t'; }

/// A scanner's group separator in a value is no part of it.
QString valueOf(const QString& line) {
  // Everything after the first equals sign belongs to the value: "a=b=c" gives "b=c". Trimming
  // comes before the quotes are taken off, so blanks inside the quotes survive.
  QString value = line.section('=', 1);
  value.removeIf(isControl);
  value = value.trimmed();
  return isQuoted(value) ? value.mid(1, value.size() - 2) : value;
}

QString checkedName(const QString& name) {
  // These characters would make the written line read back differently: a leading semicolon turns
  // it into a comment, an equals sign ends the key early, a bracket disturbs a heading. An empty
  // name fails too, as one character is required.
  static const QRegularExpression allowed(R"(\A[^;=\[\]\r\n][^=\[\]\r\n]*\z)");
  if (!allowed.match(name.trimmed()).hasMatch()) {
    throw Error(QString("\"%1\" ist als Name in einer INI-Datei nicht zulässig.").arg(name));
  }
  return name.trimmed();
}

/// Settings are read again at nearly every action, and their files seldom change.
IniText parsed(const QByteArray& content) {
  constexpr qsizetype mostFiles = 8;
  // The key is the whole content, so a changed file can never meet an outdated entry. Each thread
  // has its own cache and needs no lock; a ninth content empties it before going in.
  thread_local QHash<QByteArray, IniText> known;
  if (const auto found = known.constFind(content); found != known.cend()) return *found;
  if (known.size() >= mostFiles) known.clear();
  return *known.insert(content, IniText(fromWindowsText(content)));
}

/// What a line holds besides a comment or the value of a key.
QStringView frameOf(const QString& line) {
  // The result is a view into `line`, which therefore has to outlive it. For "Name=x" it covers
  // "Name"; a heading is covered whole, even with an equals sign in it.
  const QString content = line.trimmed();
  if (content.startsWith(';')) return {};
  const bool isKey = content.contains('=') && !content.startsWith('[');
  return isKey ? QStringView(line).left(line.indexOf('=')) : QStringView(line);
}

/// Text with at least one key under a heading. A zero byte, or a control character in a heading or a name, is what a
/// broken disk or a wrong copy leaves; one inside a value is what a scanner typed into it.
bool isProfileText(const QByteArray& content, const IniText& text, IniFile::Keys keys) {
  const QStringList lines = withUnixLineBreaks(fromWindowsText(content)).split('\n');
  const bool isGarbled = content.contains('\0') || std::ranges::any_of(lines, [](const QString& line) {
                           return std::ranges::any_of(frameOf(line), isControl);
                         });
  const QStringList sections = text.sections();
  if (keys == IniFile::Keys::MayBeNone) return !isGarbled && !sections.isEmpty();
  return !isGarbled &&
         std::ranges::any_of(sections, [&](const QString& name) { return !text.entries(name).isEmpty(); });
}

}  // namespace

// The list starts with the nameless section at index 0, so sections_.last() is valid even before
// the first heading.
IniText::IniText(const QString& text) : sections_(1) {
  QStringList lines = withUnixLineBreaks(text).split('\n');
  // A final line break leaves an empty piece after the split. Dropping it keeps toString, which
  // ends each line with a break, from adding a blank line at every round trip.
  if (lines.last().isEmpty()) lines.removeLast();
  for (const QString& line : lines) {
    const QString content = line.trimmed();
    QString key;
    if (content.startsWith('[')) {
      // The name ends at the first closing bracket: "[ Druck ] alt" is named "Druck". The rest
      // stays in the line's text.
      sections_.append({content.mid(1).section(']', 0, 0).trimmed(), {}});
    } else if (content.contains('=') && !content.startsWith(';')) {
      key = content.section('=', 0, 0).trimmed();
    }
    sections_.last().lines.append({line, key});
  }
}

// Starts at 1, so no name, not even an empty one, finds the nameless section. Returns -1 when
// there is no match.
qsizetype IniText::indexOf(const QString& section) const {
  for (qsizetype index = 1; index < sections_.size(); ++index) {
    if (sameText(sections_[index].name, section)) return index;
  }
  return -1;
}

const IniText::Line* IniText::find(const QString& section, const QString& key) const {
  const qsizetype index = indexOf(section);
  const QString name = key.trimmed();
  // Comments and headings are stored with an empty key, so an empty name would otherwise find one
  // of them. The pointer returned further down leads into sections_ and may not be kept across a
  // change.
  if (index < 0 || name.isEmpty()) return nullptr;
  for (const Line& line : sections_[index].lines) {
    if (line.key.size() == name.size() && line.key.compare(name, Qt::CaseInsensitive) == 0) return &line;
  }
  return nullptr;
}

QString IniText::value(const QString& section, const QString& key, const QString& fallback) const {
  const Line* line = find(section, key);
  const QString value = line ? valueOf(line->text) : QString();
  return value.isEmpty() ? fallback : value;
}

bool IniText::contains(const QString& section, const QString& key) const { return find(section, key) != nullptr; }

QStringList IniText::sections() const {
  QStringList names;
  for (const Section& section : sections_.mid(1)) names << section.name;
  return names;
}

IniEntries IniText::entries(const QString& section) const {
  IniEntries entries;
  // For a missing section the index is -1, and value() answers with an empty section instead of
  // failing. Unlike find, this lists repeated keys as often as they occur.
  for (const Line& line : sections_.value(indexOf(section)).lines) {
    if (!line.key.isEmpty()) entries.append({line.key, valueOf(line.text)});
  }
  return entries;
}

void IniText::remove(const QString& section, const QString& key) {
  const qsizetype index = indexOf(section);
  if (index < 0) return;
  // Removes repeated lines of the key as well; otherwise the next one would come into force.
  sections_[index].lines.removeIf([&](const Line& line) { return sameText(line.key, key.trimmed()); });
}

void IniText::set(const QString& section, const QString& key, const QString& value) {
  const QString name = checkedName(key);
  QString stored = withUnixLineBreaks(value).replace('\n', ' ');
  stored.removeIf(isControl);
  // valueOf takes off one pair of quotes, so a value that has its own gets a second pair: "x" with
  // its quotes reads back with them.
  if (isQuoted(stored.trimmed())) stored = '"' + stored + '"';

  // The name is checked before the section is appended, so a refused name leaves the text
  // unchanged.
  if (indexOf(section) < 0) sections_.append({checkedName(section), {{'[' + checkedName(section) + ']', {}}}});
  QList<Line>& lines = sections_[indexOf(section)].lines;
  // Index 0 is the heading. A new key goes behind the last existing one: after a heading, "A=1"
  // and a blank line it is inserted at 2, before the blank line.
  qsizetype afterLastKey = 1;
  for (qsizetype index = 0; index < lines.size(); ++index) {
    Line& line = lines[index];
    if (sameText(line.key, name)) {
      // The key keeps the spelling it has in the file, and later duplicates stay untouched.
      line.text = line.key + '=' + stored;
      return;
    }
    if (!line.key.isEmpty()) afterLastKey = index + 1;
  }
  lines.insert(afterLastKey, {name + '=' + stored, name});
}

QString IniText::toString() const {
  QString text;
  for (const Section& section : sections_) {
    for (const Line& line : section.lines) text += line.text + '\n';
  }
  return text;
}

bool IniFile::exists() const { return entry_.folder.has(entry_.name); }

IniText IniFile::read() const {
  QFile file;
  return entry_.folder.openToRead(file, entry_.name) ? parsed(readOpenedFile(file, path(), FileBound::settings))
                                                     : IniText();
}

namespace {

const QString programEnds = " Das Programm wird beendet.";

QString settingsFileName(const QString& path) { return "Die Einstellungsdatei " + QDir::toNativeSeparators(path); }

}  // namespace

QByteArray IniFile::wholeContent() const {
  const QString path = this->path();
  if (const QString problem = entry_.folder.notAFile(entry_.name); !problem.isEmpty())
    throw Error(settingsFileName(path) + ' ' + problem + '.' + programEnds);
  QFile file;
  if (!entry_.folder.openToRead(file, entry_.name))
    throw Error(settingsFileName(path) + " kann nicht gelesen werden." + programEnds);
  return readOpenedFile(file, path, FileBound::settings);
}

IniText IniFile::profileOf(const QByteArray& content, Keys keys) const {
  const IniText text = parsed(content);
  if (!isProfileText(content, text, keys)) throw Error(settingsFileName(path()) + " ist beschädigt." + programEnds);
  return text;
}

IniText IniFile::readWhole(Keys keys) const { return profileOf(wholeContent(), keys); }

// The profile check comes first, so a damaged file is reported as such and not as cut off. A file
// ending in "Port=12" is reported with the entry "Port"; a last line that is no entry is quoted up
// to 40 characters.
IniText IniFile::readComplete() const {
  const QByteArray content = wholeContent();
  const IniText text = profileOf(content, Keys::Required);
  if (!content.endsWith('\n')) {
    // Only the key: the value may be a password typed in by hand.
    const QString last = fromWindowsText(content).section('\n', -1).trimmed();
    const QString where = last.contains('=') && !last.startsWith('[')
                              ? QString("im Eintrag %1").arg(last.section('=', 0, 0).trimmed())
                              : QString("in der Zeile \"%1\"").arg(last.left(40));
    throw Error(settingsFileName(path()) + " ist abgeschnitten: Sie endet mitten " + where + '.' + programEnds);
  }
  return text;
}

QString IniFile::value(const QString& section, const QString& key, const QString& fallback) const {
  return read().value(section, key, fallback);
}

int IniFile::number(const QString& section, const QString& key, int fallback) const {
  const QString text = value(section, key);
  // The fallback stands for an empty text only, not for a value that begins with something other
  // than a number.
  return text.isEmpty() ? fallback : int(leadingNumber(text).toInt());
}

void IniFile::write(const QString& section, const QString& key, const QString& value) const {
  update([&](IniText& text) { text.set(section, key, value); });
}

void IniFile::write(const QString& section, const QString& key, qint64 value) const {
  write(section, key, QString::number(value));
}

// One update covers the whole list, so a refused name throws before anything is written.
void IniFile::write(const QString& section, const IniEntries& entries) const {
  update([&](IniText& text) {
    for (const auto& [key, value] : entries) text.set(section, key, value);
  });
}

void IniFile::update(const std::function<void(IniText&)>& change) const {
  const auto& [folder, name] = entry_;
  const QString path = this->path();
  // The lock is taken before the file is read; reading first could overwrite what another writer
  // saved in between.
  const std::unique_ptr<FileLock> lock = folder.lock(name + ".lock", path);
  lock->setStaleAfter(staleLockAge);
  if (!lock->tryLock(lockTimeout)) {
    // The lock file holds a few bytes: where they do not fit, it cannot be made.
    if (lock->failure() == FileLock::Failure::NotMade && !folder.hasRoomFor(4096))
      throw Error(folder.diskFullMessage(name));
    throw Error(QString("Die Datei %1 ist gesperrt oder schreibgeschützt.").arg(QDir::toNativeSeparators(path)));
  }
  // Unlike `read`, this must fail on an unreadable file: it would be replaced by a nearly empty one.
  IniText text(folder.has(name) ? fromWindowsText(folder.read(name, FileBound::settings)) : QString());
  // Both sides of the comparison come from toString, so a mere difference in line breaks causes no
  // write.
  const QString before = text.toString();
  change(text);
  if (text.toString() != before) folder.write(name, toWindowsText(text.toString()));
}

IniFile mainIni() { return IniFile(programFolder(), INIFILE); }
IniFile startIni() { return IniFile(programFolder(), INISTART); }
IniFile localIni() { return IniFile(workstationFolder(), INILOCAL); }
