/*
 * Edits a working copy of the stored message queue and writes the differences back on saving. The
 * rows as read are kept beside the copy, and both sides are matched by record number. Edits and
 * removals in the grid therefore reach the file only through Save, and leaving without it keeps
 * the file as it was.
 */
#include "core/files.h"
#include "data/dbase_rows.h"
#include "data/tables/messaging/messages.h"
#include "frame/contracts/launcher.h"
#include "frame/controls/grid.h"
#include "frame/form.h"
#include "launcher/shell/rules/message_queue.h"

namespace launcher {
namespace {

/// Shows the queue of SMS and lets the user change texts and send dates, or take entries out.
class MessageQueueWindow : public Form {
 public:
  MessageQueueWindow()
      : Form({.name = "wMessages", .caption = "SMS-Warteschlange", .size = {1100, 520}, .modal = true}),
        queue_(workingList<Messages>()) {
    // Without a queue file both lists stay empty, and the window opens with an empty grid.
    if (hasMessageQueue()) stored_ = readDbase<Messages>(messageQueue());
    queue_.setRows(stored_);
    queue_.last();
    setContent(
        new Grid("grdMessages", queue_,
                 {{.caption = "Nr.", .field = Messages::mess_nr, .chars = 7},
                  {.caption = "Art", .field = Messages::mess_art, .chars = 5, .editable = true},
                  {.caption = "Kunde", .field = Messages::mess_kd, .chars = 8},
                  {.caption = "Anrede", .field = Messages::anrede, .chars = 7, .editable = true},
                  {.caption = "Titel", .field = Messages::titel, .chars = 6, .editable = true},
                  {.caption = "Name", .field = Messages::name, .chars = 14, .editable = true},
                  {.caption = "Vorname", .field = Messages::vorname, .chars = 11, .editable = true},
                  {.caption = "Auftrag", .field = Messages::mess_lf, .chars = 8},
                  {.caption = "Filiale", .field = Messages::filiale},
                  {.caption = "Rechnung", .field = Messages::datum},
                  {.caption = "Senden am", .field = Messages::senddate, .editable = true},
                  {.caption = "Text", .field = Messages::message, .chars = 20, .stretch = true, .editable = true}}));
    setbuttons({{Cmd::SaveBack, "speichern und weiter", "Änderungen speichern und Fenster verlassen"},
                {Cmd::Delete,
                 "löschen",
                 "Diese Nachricht nicht senden",
                 [this] { remove(); },
                 {},
                 [this] { return !queue_.eof(); }}});
  }

  bool DataChanged() override { return queue_.hasChanges(); }

  bool Save() override {
    if (!DataChanged()) return true;
    // With records 1, 2 and 3 stored, removing 2 and editing 3 leaves 1 and 3 here; 2 is then
    // deleted and 3 updated, while 1 is not written.
    std::map<qint64, Record> kept;
    for (const Record& row : queue_.records()) kept[row.recno()] = row;
    std::vector<Record> changed;
    std::vector<Record> removed;
    // Rows are taken by value, so the stored originals are not altered by the comparison. Copying
    // the edited fields over marks a row as changed where they differ.
    for (Record row : stored_) {
      if (!kept.contains(row.recno())) {
        removed.push_back(row);
      } else if (row.copyFrom(kept[row.recno()]); row.isChanged()) {
        changed.push_back(row);
      }
    }
    updateDbaseRows(messageQueue(), changed);
    deleteDbaseRows(messageQueue(), removed);
    return true;
  }

 private:
  // Takes the row out of the working copy; its record number is then missing in Save, which
  // deletes it from the file.
  void remove() {
    if (confirm(DELETEREC_LOC, DELETEWARN_LOC)) queue_.newtabledelete();
  }

  // The state at opening, against which Save compares; it must keep the record numbers of the
  // file.
  Rows<Messages> stored_;
  Cursor<Messages> queue_;
};

}  // namespace

REGISTER_WINDOW(MessageQueueWindow, windows::messages);

}  // namespace launcher
