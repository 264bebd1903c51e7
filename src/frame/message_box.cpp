/*
 * Puts messages, questions and choosers to the user through user(), and runs actions so that their
 * exceptions end as messages. The asking functions translate the index of the pressed button into
 * their own answers, where a negative index means that the box was closed. guarded, guardedStep
 * and afterStored differ in what a failure shows and in where it is reported. They build on warn,
 * refuse and inform from the top of the file.
 */
#include "frame/message_box.h"

#include <QApplication>

#include "core/files.h"
#include "core/paths.h"
#include "core/unwritten_texts.h"
#include "data/database_words.h"
#include "frame/controls/bad_input.h"
#include "frame/controls/input.h"
#include "frame/error_handler.h"
#include "frame/refresh.h"
#include "frame/user.h"

namespace {
using Mood = User::Mood;
using FileKind = User::FileQuestion::Kind;
}  // namespace

void inform(const QString& text, const QString& title) { user().answer({title, text, Mood::Information}); }
void warn(const QString& text, const QString& title) { user().answer({title, text, Mood::Warning}); }
void refuse(const QString& text, const QString& title) { user().answer({title, text, Mood::Stop}); }

void informBriefly(const QString& text, int milliseconds, const QString& title) {
  user().answer({.title = title, .text = text, .timeoutMs = milliseconds});
}

bool confirm(const QString& question, const QString& title, Answer preset) {
  // Only "&Ja", index 0, confirms; "&Nein" at 1 and a closed box with its negative index both
  // answer false. The preset is an index as well, so Answer::No becomes 1.
  return user().answer({title, question, Mood::Question, {"&Ja", "&Nein"}, preset == Answer::Yes ? 0 : 1}) == 0;
}

bool confirmOk(const QString& question, const QString& title) {
  return user().answer({title, question, Mood::Question, {"OK", "Abbrechen"}}) == 0;
}

Answer askYesNoCancel(const QString& question, const QString& title) {
  const int pressed = user().answer({title, question, Mood::Question, {"&Ja", "&Nein", "Abbrechen"}});
  // The cast relies on the buttons standing in the order of Answer: "&Nein" is index 1 and
  // Answer::No is 1. A closed box has no button and counts as Cancel.
  return pressed < 0 ? Answer::Cancel : Answer(pressed);
}

int paraclass(const QString& question, const QStringList& buttons) {
  // Shifts the index to a number from 1: the second button has index 1 and answers 2, a closed box
  // has -1 and answers 0.
  return user().answer({YOL_LOC, question, Mood::Question, buttons}) + 1;
}

void waitwindow(const QString& text, Wait wait) { user().notice(text, wait == Wait::ForKey); }

QString chooseFile(const QString& title, const QString& filter, const QString& start, const QString& buttonCaption) {
  return user().chooseFile({FileKind::Open, title, start, filter, buttonCaption});
}

QString chooseFileToSave(const QString& title, const QString& filter, const QString& start) {
  const QString file = user().chooseFile({FileKind::Save, title, start, filter});
  // An export or a copy keeps the name that was chosen, or none: a name that Windows would change or show otherwise
  // than it is, or a device's, is refused with it shown.
  if (const QString refusal = fileNameRefusal(lastNameOf(file)); !file.isEmpty() && !refusal.isEmpty()) {
    // A refused name answers the same empty text as a cancelled chooser, so callers stop in both
    // cases and the user has to start the choice again.
    warn(refusal + " Bitte wählen Sie einen anderen Namen.");
    return {};
  }
  return file;
}

QString chooseFolder(const QString& title, const QString& start) {
  return user().chooseFile({FileKind::Folder, title, start});
}

std::optional<QColor> chooseColour(const QColor& start) { return user().chooseColour(start); }

namespace {
/// A conflict names the fields that another workstation changed by the captions of the boxes that show them, in the
/// window in front; a field that no box shows is left out, for the user knows no other name of it.
QString conflictText(const ConflictError& conflict) {
  QWidget* window = QApplication::activeWindow();
  // Without named fields or a window in front there are no captions to look up, and the plain
  // message has to do.
  if (conflict.fields().isEmpty() || !window) return conflict.message();
  QStringList captions;
  for (Input* input : inputsIn(*window)) {
    const AnyCursor& cursor = input->boundCursor();
    // isOpen has to be asked first, for a box without an open cursor has no table to compare.
    // Table and field must both match, since other tables may have a field of the same name.
    if (!cursor.isOpen() || cursor.table().name != conflict.table() || !conflict.fields().contains(input->field().name))
      continue;
    const auto* widget = dynamic_cast<QWidget*>(input);
    if (const QString caption = widget ? captionOf(*widget, {}) : QString(); !caption.isEmpty()) captions << caption;
  }
  // Several boxes may carry the same caption; it is named once.
  captions.removeDuplicates();
  return captions.isEmpty() ? conflict.message() : conflict.message() + "\nGeändert wurde dort: " + captions.join(", ");
}
}  // namespace

bool guarded(const std::function<void()>& action) {
  bool ranThrough = false;
  // Stands before the action so that it spans all of it. Its texts are read only after the action
  // ran through, so a failed action shows just its error.
  const UnwrittenTexts unwritten;
  try {
    action();
    ranThrough = true;
    if (!unwritten.texts().isEmpty()) inform(unwritten.message());
  } catch (const ConflictError& conflict) {
    warn(conflictText(conflict));
  } catch (const Refusal& refusal) {
    warn(refusal.message());
  } catch (const std::exception& error) {
    reportUnexpected(error);
  }
  // Reached after success and failure alike, since a failed action may have changed something
  // before it ended.
  refreshSoon();
  return ranThrough;
}

bool guardedStep(const std::function<void()>& step) {
  try {
    step();
    return true;
  } catch (const Refusal& refusal) {
    warn(stepFailureText(refusal));
  } catch (const std::exception& error) {
    logUnexpected(error);
    refuse(stepFailureText(error));
  }
  // Only a failure gets here; a step that ran through has returned above without asking for a
  // refresh.
  refreshSoon();
  return false;
}

// Same course as guardedStep, but the text about what is stored comes first, set off by a blank
// line, so the user reads it before the failure.
bool afterStored(const QString& stored, const std::function<void()>& step) {
  try {
    step();
    return true;
  } catch (const Refusal& refusal) {
    warn(stored + "\n\n" + stepFailureText(refusal));
  } catch (const std::exception& error) {
    logUnexpected(error);
    refuse(stored + "\n\n" + stepFailureText(error));
  }
  refreshSoon();
  return false;
}
