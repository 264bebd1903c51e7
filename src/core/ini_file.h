#pragma once

#include <QStringList>

#include "core/folder.h"

inline constexpr const char* INIFILE = "YolMain.ini";
inline constexpr const char* INILOCAL = "YolLocal.ini";
inline constexpr const char* INISTART = "zeltoinit.ini";

/// Keys with their values, in the order of the file.
using IniEntries = QList<std::pair<QString, QString>>;

/// The content of a Windows profile file in memory. Names are blind to case, the first of two equal names counts, and
/// a change leaves all other lines as they are.
class IniText {
 public:
  explicit IniText(const QString& text = {});

  /// Trimmed, without enclosing quotes and control characters; `fallback` when the key is missing or empty.
  QString value(const QString& section, const QString& key, const QString& fallback = {}) const;
  /// Whether the key has a line, be it empty.
  bool contains(const QString& section, const QString& key) const;
  QStringList sections() const;
  IniEntries entries(const QString& section) const;

  /// Adds what is missing. Line breaks in the value become blanks; a name that a file cannot hold is an Error.
  void set(const QString& section, const QString& key, const QString& value);
  /// The key's line goes; the section stays.
  void remove(const QString& section, const QString& key);
  /// With LF as line break.
  QString toString() const;

 private:
  struct Line {
    QString text;
    /// Empty for a comment, a blank or a garbled line.
    QString key;
  };
  struct Section {
    QString name;
    /// The heading comes first, except in the nameless section of the lines before the first heading.
    QList<Line> lines;
  };

  qsizetype indexOf(const QString& section) const;
  const Line* find(const QString& section, const QString& key) const;

  QList<Section> sections_;
};

/// A profile file on disk, in Windows-1252 with CR LF. Every read sees the file as it is now; one that is missing or
/// unreadable is empty. A write keeps what a second writer does at the same time, and throws Error when it fails.
/// A file of the installation is named in the folder that holds it; one that a setting names is the entry that
/// `chosenFile` answers for its path.
class IniFile {
 public:
  IniFile(const Folder& folder, const QString& name) : entry_{folder, name} {}
  explicit IniFile(const Folder::Entry& entry) : entry_(entry) {}

  /// For messages.
  QString path() const { return entry_.folder.pathOf(entry_.name); }
  bool exists() const;
  /// For many keys at once.
  IniText read() const;
  /// Like `read`, but a file that is missing, unreadable or no profile file at all is an Error that names it and what
  /// stands in its place. With `Keys::MayBeNone` a file of sections without keys yet is sound, but an empty one is not.
  enum class Keys { Required, MayBeNone };
  IniText readWhole(Keys keys = Keys::Required) const;
  /// The same for a file that this program writes, whose every line ends with a line break: one that ends inside a
  /// line has been cut, and the Error says where.
  IniText readComplete() const;
  QString value(const QString& section, const QString& key, const QString& fallback = {}) const;
  /// The whole number that the value begins with; `fallback` when the key is missing or empty.
  int number(const QString& section, const QString& key, int fallback = 0) const;

  void write(const QString& section, const QString& key, const QString& value) const;
  void write(const QString& section, const QString& key, qint64 value) const;
  void write(const QString& section, const IniEntries& entries) const;
  /// Reads, changes and writes in one step.
  void update(const std::function<void(IniText&)>& change) const;

 private:
  QByteArray wholeContent() const;
  IniText profileOf(const QByteArray& content, Keys keys) const;

  Folder::Entry entry_;
};

/// YolMain.ini and zeltoinit.ini of the program folder, and the workstation's YolLocal.ini.
IniFile mainIni();
IniFile startIni();
IniFile localIni();
