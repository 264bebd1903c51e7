#pragma once

#include <QTimer>
#include <random>

#include "frame/user.h"

class Form;

/// Someone who clicks and types at random, with a taste for awkward input, and answers whatever comes. The same seed
/// gives the same actions. Takes the place of the user before it for as long as it lives.
class RandomUser : public User {
 public:
  explicit RandomUser(unsigned seed);
  ~RandomUser() override;

  /// One action in the window that is in front.
  void act();
  /// The last actions, for the report of a failure. With ZELTO_TRACE each is also printed before it is done.
  QString recentActions() const { return actions_.mid(std::max<qsizetype>(0, actions_.size() - 12)).join('\n'); }

  int answer(const Question& question) override;
  void notice(const QString&, bool) override {}
  void attend(QWidget& window) override;
  void choose(QMenu& menu, const QPoint& position) override;
  QString chooseFile(const FileQuestion&) override { return {}; }
  std::optional<QColor> chooseColour(const QColor&) override { return QColor(below(256), below(256), below(256)); }

 private:
  int below(qsizetype count) { return int(random_() % unsigned(count)); }
  void note(const QString& action);
  void work(QWidget* widget);
  void typeInto(QWidget* box);
  void pointAt(QWidget* widget);
  QString awkwardText();

  User& before_;
  std::mt19937 random_;
  QStringList actions_;
  int openDialogs_ = 0;
  /// Qt's own menus would wait for a real person.
  QTimer popupCloser_;
};
