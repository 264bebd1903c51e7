#pragma once

#include <QColor>
#include <QPointer>
#include <QStringList>
#include <optional>

class QMenu;
class QPoint;
class QWidget;

/// The person at the screen, as the program waits for them. Every question, menu, file choice and modal window goes
/// through this one interface, so that tests can answer in their place. Windows use the functions of message_box.h.
class User {
 public:
  enum class Mood { Information, Question, Warning, Stop };
  struct Question {
    QString title;
    QString text;
    Mood mood = Mood::Information;
    QStringList buttons = {"OK"};
    int defaultButton = 0;
    /// The box closes itself with the default button after this time; 0: never.
    int timeoutMs = 0;
  };
  struct FileQuestion {
    enum class Kind { Open, Save, Folder };
    Kind kind = Kind::Open;
    QString title;
    QString start;
    /// "Bilder (*.jpg *.png)".
    QString filter;
    QString buttonCaption;
  };

  virtual ~User() = default;
  /// The position of the pressed button, or -1 when the box was closed.
  virtual int answer(const Question& question);
  /// Shows a short text that fades by itself or, with `wait`, stays until a key or click.
  virtual void notice(const QString& text, bool wait);
  /// Returns when the modal window, which is already shown, has closed.
  virtual void attend(QWidget& window);
  /// Shows the menu and triggers the chosen entry.
  virtual void choose(QMenu& menu, const QPoint& position);
  /// Empty when cancelled.
  virtual QString chooseFile(const FileQuestion& question);
  virtual std::optional<QColor> chooseColour(const QColor& start);
};

/// While it lives, messages and questions are about this control: when one closes, the focus is back in it. Without
/// one they are about the control that has the focus when they open.
class MessagesAbout {
 public:
  explicit MessagesAbout(QWidget* control);
  ~MessagesAbout();
  MessagesAbout(const MessagesAbout&) = delete;
  MessagesAbout& operator=(const MessagesAbout&) = delete;

  static QWidget* control();

 private:
  QPointer<QWidget> outer_;
};

/// While it lives, `user` may be asked inside a transaction: its COMMIT has gone to a server that does not answer, and
/// only the user can say whether to wait on for it.
class AskingDuringCommit {
 public:
  AskingDuringCommit();
  ~AskingDuringCommit();
  AskingDuringCommit(const AskingDuringCommit&) = delete;
  AskingDuringCommit& operator=(const AskingDuringCommit&) = delete;
};

/// Throws when a transaction is open: nobody may be kept waiting while other workstations cannot write.
User& user();
/// Null brings the real one back.
void replaceUser(User* standIn);
