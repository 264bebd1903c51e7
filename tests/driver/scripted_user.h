#pragma once

#include <deque>
#include <functional>

#include "driver/screen.h"
#include "frame/user.h"
#include "printing/printed.h"

/// Takes the user's place for as long as it lives. A test says beforehand how questions, menus, file choices and
/// dialogs are dealt with; one that comes unannounced, or is announced and never comes, fails the test. Messages with a
/// single button are acknowledged and kept.
class ScriptedUser : public User {
 public:
  ScriptedUser();
  ~ScriptedUser() override;

  /// The next question is answered with the button of this caption: "Ja".
  void willAnswer(const QString& button) { answers_.push_back(button); }
  /// The next question is answered with its default button, as by Enter.
  void willPressEnter() { answers_.push_back({}); }
  /// The next menu: the captions, or their beginnings, from the top level down. Without any it is closed unused.
  void willChoose(const QStringList& path) { menuPaths_.push_back(path); }
  void willChooseFile(const QString& path) { files_.push_back(path); }
  void willChooseColour(const QColor& colour) { colours_.push_back(colour); }
  /// With no printer installed, the next printout is shown on the screen and saved from there as this PDF file, whose
  /// folder is made now; `pdfText` reads it back.
  void willSaveFromTheScreen(const QString& file);
  /// The next modal window must have this name, be it the registered or its own one; `work` must close it.
  void inDialog(const QString& name, std::function<void(Screen)> work) { dialogs_.push_back({name, std::move(work)}); }
  /// From now on whatever comes unannounced is cancelled, after `look` has seen a dialog.
  void cancelsTheRest(std::function<void(Screen)> look = [](Screen) {}) { look_ = std::move(look); }

  /// The texts of all messages, questions and wait windows since the last call, one to a line.
  QString told() { return std::exchange(told_, {}).join('\n'); }
  /// Whether the last message or question informed, asked, warned or stopped.
  Mood lastMood() const { return lastMood_; }
  /// The captions of the last menu; those of a sub-menu as "Drucken/Liste".
  const QStringList& lastMenu() const { return lastMenu_; }
  /// Those of them that could be chosen.
  const QStringList& lastMenuEnabled() const { return lastMenuEnabled_; }

  /// Receives the print jobs, and the previews too, which need no announcing.
  TestPrinters printers;

  int answer(const Question& question) override;
  void notice(const QString& text, bool wait) override;
  void attend(QWidget& window) override;
  void choose(QMenu& menu, const QPoint& position) override;
  QString chooseFile(const FileQuestion& question) override;
  std::optional<QColor> chooseColour(const QColor& start) override;

 private:
  template <class T>
  std::optional<T> take(std::deque<T>& script, const QString& what);

  std::deque<QString> answers_;
  std::deque<QStringList> menuPaths_;
  std::deque<QString> files_;
  std::deque<QColor> colours_;
  std::deque<std::pair<QString, std::function<void(Screen)>>> dialogs_;
  std::function<void(Screen)> look_;
  QStringList told_;
  Mood lastMood_ = Mood::Information;
  QStringList lastMenu_;
  QStringList lastMenuEnabled_;
};
