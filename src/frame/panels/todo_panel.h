#pragma once

#include "data/session.h"
#include "data/tables/money/todo.h"
#include "frame/ui.h"

/// The shop's to-do entries by their date. What the filter lists mean, and how entries are edited, is up to the window
/// that carries it.
class TodoPanel : public QWidget {
 public:
  enum class Shown { AllUntilToday = 1, Done, Open };
  enum class Command { New = 251, Edit, Finish, Delete };
  struct Host {
    /// The group is a short title, or empty for all.
    std::function<Condition(Shown, const QString& group)> filtersetzen;
    /// With the entry's record number; 0 for none.
    std::function<void(Command, qint64 recno)> custpop;
  };

  TodoPanel(Session& session, Host host);

 private:
  void applyFilter();
  void run(Command command, qint64 recno);
  void offerCommands();

  Host host_;
  Cursor<Todo> todo_;
  ComboBox *shown_, *group_;
};
