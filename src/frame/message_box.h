#pragma once

#include <QColor>
#include <QStringList>
#include <functional>
#include <optional>

#include "core/error.h"
#include "core/messages.h"

// Telling and asking the user. Line breaks in the texts may be CR, LF or both.

void inform(const QString& text, const QString& title = YOL_LOC);
/// With the exclamation icon.
void warn(const QString& text, const QString& title = YOL_LOC);
/// With the stop icon.
void refuse(const QString& text, const QString& title = YOL_LOC);
/// A message box that closes itself.
void informBriefly(const QString& text, int milliseconds, const QString& title = YOL_LOC);

enum class Answer { Yes, No, Cancel };
/// "Ja" or "Nein".
bool confirm(const QString& question, const QString& title = YOL_LOC, Answer preset = Answer::Yes);
/// "OK" or "Abbrechen".
bool confirmOk(const QString& question, const QString& title = YOL_LOC);
Answer askYesNoCancel(const QString& question, const QString& title = YOL_LOC);
/// A question with buttons of its own. Answers the number of the pressed one, from 1; 0 when the box was closed.
int paraclass(const QString& question, const QStringList& buttons);

enum class Wait { ForKey, Nowait };
/// A short text in the small wait window.
void waitwindow(const QString& text, Wait wait = Wait::ForKey);

// Each of these answers an empty text or nothing when cancelled. A filter reads "Bilder (*.jpg *.png)".
QString chooseFile(const QString& title, const QString& filter = {}, const QString& start = {},
                   const QString& buttonCaption = {});
QString chooseFileToSave(const QString& title, const QString& filter, const QString& start);
QString chooseFolder(const QString& title, const QString& start = {});
std::optional<QColor> chooseColour(const QColor& start);

/// Runs one action of the user. An exception ends the action and is shown; unless it is a Refusal it also reaches
/// ErrorHandler. Answers whether the action ran through. The frame's controls call their handlers this way; a handler
/// that is connected to a Qt signal directly must do so itself.
bool guarded(const std::function<void()>& action);
/// Runs a step that follows an action already stored: a printout, a hand-over, a file or a program of the outside.
/// A failure ends only the step and is shown after `stored`, which says what is stored and how to finish it (reprint,
/// hand over, send), so that nobody enters the action again. Answers whether the step ran through.
bool afterStored(const QString& stored, const std::function<void()>& step);
/// The same for a step whose caller says afterwards what is stored and how to finish it (`repeatable`): a failure is
/// shown as the step's own, without what is stored.
bool guardedStep(const std::function<void()>& step);
