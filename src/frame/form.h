#pragma once

#include <QWidget>
#include <any>

#include "data/session.h"
#include "frame/command_bar.h"
#include "frame/ui.h"
#include "frame/windows.h"

/// How a step through the records ended.
enum class FileResult { FILE_OK, FILE_CANCEL, FILE_BOF, FILE_EOF };

/// The base of every window: its session, its command bar, and how it saves, steps through its main table and closes.
/// The constructor of a window builds its controls, `Init` may then still refuse to open.
class Form : public QWidget {
 public:
  struct Setup {
    /// The window's established name: "wFilialen".
    QString name;
    QString caption;
    /// In the command bar; the caption by default.
    QString headline = {};
    /// At most 1340 × 700. By default, and at least, what the content needs.
    QSize size = {};
    /// Opening it returns only when it has closed.
    bool modal = false;
    /// The caller's session, to work on the caller's records; by default the window has one of its own.
    Session* joins = nullptr;
    /// The access right that guards the window: opening asks it before `Init`, whichever way leads here.
    QString right = {};
  };

  explicit Form(const Setup& setup);
  ~Form() override;

  /// The window in front, and all open ones in the order in which they were last in front.
  static Form* active();
  static std::vector<Form*> openForms();

  /// Shows the window unless its right or `Init` refuses, and waits for a modal one. Windows are opened through
  /// frame/windows.h.
  bool open();
  void bringToFront();
  bool isOpen() const { return open_; }
  /// Closes without asking or saving.
  void Release();

  Session& session() const { return *session_; }
  /// The short code of whoever signed in for the window's right (that of the window that holds it, where another
  /// one does), or "GENERAL" for the master password; empty where nobody was asked.
  const QString& signedIn() const { return signedIn_; }
  bool hasOwnSession() const { return ownSession_ != nullptr; }
  CommandBar& contsteuerbutton() const { return *bar_; }
  const AnyCursor& mainTable() const { return mainTable_; }

  // The edit hooks. They work on all cursors of the window's own session; in a joined session the changes belong to
  // the caller, and they leave them alone.

  /// Commits what has been typed; false when it is refused.
  bool WriteBuffer();
  virtual bool DataChanged();
  /// Stores the pending changes in one transaction. False when the window does not accept them and has said so; a
  /// failed write throws. Either way they stay pending.
  virtual bool Save();
  virtual void Restore();
  /// Appends a record to the main table.
  virtual void AddNew();
  /// Asks whether to save, and saves or restores. A save that fails counts as Cancel.
  virtual Answer AskToSave();
  /// The question that AskToSave puts.
  virtual QString saveQuestion() const;
  /// Before leaving a record or the window: drops an empty new record, asks about changes, and answers whether to go
  /// on.
  bool settleChanges();
  /// Asks `ENTERADDMODE_LOC` when the main table is empty.
  void offerFirstRecord();

  FileResult First();
  FileResult Prior();
  FileResult Next();
  FileResult Last();

  // What the command bar's standard buttons do. Esc presses Back or Close, the title bar's cross runs `tsclose`.

  virtual void tssave();
  virtual void tssaveback();
  virtual void tsback();
  virtual void tsclose();
  virtual void tsnew();
  virtual void tsrevert();

  /// Brings everything up to date that was declared with `ui::track`. The frame does so after every action.
  void RefreshForm();

 protected:
  void setContent(ui::Item content, int margin = 10);
  void setbuttons(const std::vector<BarButton>& buttons);
  /// The cursor that the navigation and `AddNew` work on.
  void setMainTable(const AnyCursor& cursor) { mainTable_ = cursor; }
  /// Fonts grow and shrink with the window unless this is switched off.
  void setFontsizing(bool on) { fontsizing_ = on; }
  /// Runs the action on this key anywhere in the window, once what has been typed is committed.
  void hotKey(const QKeySequence& key, std::function<void()> action);

  /// False: the window does not open, for example after a refused right.
  virtual bool Init() { return true; }
  /// The window has just appeared.
  virtual void FirstActivate() {}
  /// The user comes back from, or goes to, another modeless window. Dialogs do not count as leaving.
  virtual void Activate() {}
  virtual void Deactivate() {}
  /// False keeps the window open.
  virtual bool QueryUnload() { return settleChanges(); }
  /// The window closes, in whichever way.
  virtual void Destroy() {}
  virtual void pressEscape();

  bool event(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  /// Asks the window's right, unless it has none or another open window holds it.
  bool mayOpen();
  FileResult step(bool (AnyCursor::*move)() const, FileResult atEnd);
  FileResult jump(bool (AnyCursor::*move)() const, FileResult arrived);
  void takeStartSize();
  void becomeActive();
  void scaleFont();

  std::unique_ptr<Session> ownSession_;
  Session* session_;
  CommandBar* bar_;
  AnyCursor mainTable_;
  QString right_;
  QString signedIn_;
  QSize designSize_;
  bool modal_;
  bool open_ = false;
  bool fontsizing_ = true;
};

/// A modal window that hands a result back to `DoFormRetVal`. Closed in any other way than by `finish`, it has none.
template <class R>
class Dialog : public Form {
 public:
  using Result = R;

  explicit Dialog(Setup setup) : Form((setup.modal = true, setup)) {}
  std::optional<R> uRetVal;

 protected:
  void finish(R result) {
    uRetVal = std::move(result);
    Release();
  }
};

/// Commits what has been typed in the boxes and grids of a window or panel; false when something is refused.
bool commitTyping(QWidget& container);
