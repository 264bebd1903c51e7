#pragma once

#include <QFrame>
#include <functional>

class Form;
class Headline;
class QHBoxLayout;
class QToolButton;

/// The buttons that a command bar can show. Each has its name ("cmdSaveBack"), its icon and perhaps a hot key.
enum class Cmd {
  Save,
  SaveBack,
  Back,
  Close,
  New,
  NewCustomer,
  Delete,
  Prior,
  Next,
  Seek,
  Revert,
  Remove,
  Print,
  Menu,
  Okay,
  Info,
  Comunic,
  FullScreen,
  Lts01,
  Lts02,
  Lts03,
  Lts04,
  Lts05
};

struct BarButton {
  Cmd button;
  /// Blank for a button that shows only its icon.
  QString caption;
  QString toolTip = {};
  /// Needed for all but Save, SaveBack, Back, Close, New, Prior, Next and Revert, which run the form's own actions.
  std::function<void()> action = {};
  /// In place of the button's usual icon; the free buttons Lts01 to Lts05 should name one.
  QString icon = {};
  std::function<bool()> enabledWhen = {};
};

/// The band across the top of a window: its headline, its commands and the help button. What has been typed in the
/// window is committed before a command runs, except before Back and Revert.
class CommandBar : public QFrame {
 public:
  explicit CommandBar(Form& form);

  /// Shows exactly these buttons, in this order.
  void setbuttons(const std::vector<BarButton>& buttons);
  /// Null when it is not shown.
  QToolButton* button(Cmd button) const;
  void setHeadline(const QString& text);
  void hideHelp();
  /// A control of the window's own, at the right end.
  void addWidget(QWidget* widget);

 private:
  QToolButton* makeButton(const QString& name, const QString& icon, std::function<void()> action);
  std::function<void()> standardAction(Cmd button) const;

  Form& form_;
  Headline* headline_;
  QHBoxLayout* commands_;
  QHBoxLayout* extras_;
  QToolButton* help_;
  std::map<Cmd, QToolButton*> buttons_;
};
