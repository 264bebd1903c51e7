/*
 * Plays the user from scripts that a test queues beforehand. When the program asks a question with
 * a choice, opens a menu or dialog, or wants a file or colour, the matching method takes the front
 * entry of its own queue through `take`. Entries of one kind are therefore used in the order they
 * were announced, while the order between kinds is not checked. An empty queue fails the test
 * unless `look_` is set.
 */
#include "driver/scripted_user.h"

#include <QtWidgets>

#include "core/text.h"
#include "frame/form.h"
#include "frame/printing/preview_window.h"
#include "support/test.h"

namespace {

QString captionOf(const QAction* action) { return action->text().replace("&&", "&").trimmed(); }

// A sub-menu is listed itself and then its entries, as "Drucken", "Drucken/Liste". With
// `enabledOnly`, a disabled sub-menu drops out together with everything below it.
QStringList captionsOf(const QMenu& menu, const QString& prefix = {}, bool enabledOnly = false) {
  QStringList captions;
  for (const QAction* action : menu.actions()) {
    if (enabledOnly && !action->isEnabled()) continue;
    if (!action->isSeparator()) captions << prefix + captionOf(action);
    if (action->menu()) captions << captionsOf(*action->menu(), prefix + captionOf(action) + '/', enabledOnly);
  }
  return captions;
}

// A full match wins over an earlier beginning: with "Liste drucken" ahead of "Liste", the caption
// "Liste" finds the second. A null menu, reached when a path goes on below a plain entry, finds
// nothing.
QAction* entryOf(const QMenu* menu, const QString& caption) {
  QAction* beginning = nullptr;
  for (QAction* action : menu ? menu->actions() : QList<QAction*>()) {
    if (captionOf(action) == caption) return action;
    if (!beginning && captionOf(action).startsWith(caption)) beginning = action;
  }
  return beginning;
}

}  // namespace

ScriptedUser::ScriptedUser() { replaceUser(this); }

ScriptedUser::~ScriptedUser() {
  replaceUser(nullptr);
  for (const QString& button : answers_) ADD_FAILURE() << "no question came for the answer " << button;
  for (const QStringList& path : menuPaths_) ADD_FAILURE() << "no menu came for " << path.join('/');
  for (const QString& file : files_) ADD_FAILURE() << "no file choice came for " << file;
  for (const auto& dialog : dialogs_) ADD_FAILURE() << "the dialog " << dialog.first << " did not come";
  if (testing::Test::HasFailure() && !told_.isEmpty()) std::cout << "The user was told:\n" << told() << '\n';
}

template <class T>
std::optional<T> ScriptedUser::take(std::deque<T>& script, const QString& what) {
  if (script.empty()) {
    if (!look_) ADD_FAILURE() << "unannounced: " << what;
    return std::nullopt;
  }
  T next = std::move(script.front());
  script.pop_front();
  return next;
}

void ScriptedUser::willSaveFromTheScreen(const QString& file) {
  QDir().mkpath(QFileInfo(file).path());
  willAnswer("Ja");  // show it on the screen
  willChooseFile(file);
  inDialog("wVorschau", [](Screen preview) {
    preview.click("als PDF");
    // The preview has to be closed here, because `attend` fails the test when a dialog's work
    // leaves its window open.
    preview.close();
  });
}

// Answers the index of the button, or -1 for none. A single button needs no script, and an empty
// answer stands for the default button.
int ScriptedUser::answer(const Question& question) {
  told_ << withUnixLineBreaks(question.text);
  lastMood_ = question.mood;
  if (question.buttons.size() == 1) return 0;
  const auto button = take(answers_, "the question " + question.text);
  if (!button) return -1;
  if (button->isEmpty()) return question.defaultButton;
  // The copy loses its "&" marks before the search, so with "&Ja" and "&Nein" the answer "Nein"
  // gives 1.
  const int index = int(QStringList(question.buttons).replaceInStrings("&", "").indexOf(*button));
  EXPECT_GE(index, 0) << "there is no button " << *button << " in the question " << question.text;
  return index;
}

void ScriptedUser::notice(const QString& text, bool) { told_ << withUnixLineBreaks(text); }

void ScriptedUser::attend(QWidget& window) {
  if (const auto* preview = dynamic_cast<PreviewWindow*>(&window)) {
    printers.jobs.emplace_back(readBack(preview->document())).previewed = true;
    // A preview is recorded in any case, but goes on as a dialog only if it is the next one
    // announced; otherwise it would use up another dialog's entry.
    if (dialogs_.empty() || dialogs_.front().first != window.objectName()) return;
  }
  const Screen screen(&window);
  const auto dialog = take(dialogs_, "the dialog " + window.objectName());
  settle();
  try {
    if (!dialog) {
      if (look_) look_(screen);
    } else if (!sameText(dialog->first, window.objectName()) &&
               !sameText(dialog->first, window.property("openedAs").toString())) {
      ADD_FAILURE() << "the dialog " << window.objectName() << " came in place of " << dialog->first;
    } else {
      dialog->second(screen);
      EXPECT_FALSE(screen.isOpen()) << "the dialog " << dialog->first << " is still open";
    }
  } catch (const std::exception& error) {
    // A `Screen` call that throws ends as a test failure here and does not unwind through the
    // program code that opened the window.
    ADD_FAILURE() << "in the dialog " << window.objectName() << ": " << error.what();
  }
}

void ScriptedUser::choose(QMenu& menu, const QPoint&) {
  lastMenu_ = captionsOf(menu);
  lastMenuEnabled_ = captionsOf(menu, {}, true);
  const QMenu* level = &menu;
  // Without a path the loop does not run and nothing is triggered. For "Drucken", "Liste" the
  // first step only descends, and the second, having no sub-menu, is triggered.
  for (const QString& caption : take(menuPaths_, "the menu " + lastMenu_.join(" | ")).value_or(QStringList())) {
    QAction* entry = entryOf(level, caption);
    ASSERT_TRUE(entry && entry->isEnabled()) << caption << " cannot be chosen from " << lastMenu_.join(" | ");
    level = entry->menu();
    if (!level) entry->trigger();
  }
}

QString ScriptedUser::chooseFile(const FileQuestion& question) {
  return take(files_, "the file choice " + question.title).value_or(QString());
}

std::optional<QColor> ScriptedUser::chooseColour(const QColor&) { return take(colours_, "a colour choice"); }
