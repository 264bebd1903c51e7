#pragma once

#include "data/session.h"
#include "data/tables/frame/popdat.h"
#include "frame/ui.h"

namespace money {

/// Shows, edits and prints the booking texts with their accounts. Closed, it gives its place to another control.
class PresetEditor : public QWidget {
 public:
  PresetEditor(Session& session, QWidget* whileClosed);

 private:
  void showpopdat_for_buch();
  void editOrSave();
  void print() const;

  Session& session_;
  /// All rows of the lists' table, since a new preset is typed into a blank one.
  Cursor<Popdat> curforbuch_;
  bool shown_ = false;
  bool editing_ = false;
};

}  // namespace money
