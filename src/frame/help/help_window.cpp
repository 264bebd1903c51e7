/*
 * Lets the user pick an area and then a topic from the help table, and shows that record's text,
 * web button and notes. Control runs one way: Init fills the areas, showTopics loads the topics of
 * the chosen area, and showTopic moves the cursor to which the memos are bound. A list's row
 * number is used as index into the matching rows, so both must be filled together and in the same
 * order.
 */
#include "core/settings.h"
#include "core/text.h"
#include "data/tables/frame/helpdata.h"
#include "frame/contracts/frame.h"
#include "frame/controls/list_box.h"
#include "frame/edited_in_place.h"
#include "frame/form.h"
#include "frame/help/help_context.h"
#include "platform/opener.h"

namespace {

/// Fills a list with the rows' names. It chooses the row with the wanted key, else the last one whose key begins with
/// it, else the first.
void offer(ListBox& list, const Rows<Helpdata>& rows, const FieldOf<QString>& name, const FieldOf<QString>& key,
           const QString& wanted) {
  QStringList names;
  qsizetype chosen = 0;
  std::optional<qsizetype> exact;
  for (const Record& row : rows) {
    // The size is read before the name is added, so it is this row's index. With "linsenauftrag"
    // wanted and the keys "linse", "linsenauftrag", "linsenauftrag2", chosen ends at 2 and exact
    // at 1; 1 wins.
    if (beginsWith(row[key], wanted)) chosen = names.size();
    if (sameText(row[key], wanted)) exact = names.size();
    names << row[name];
  }
  list.setEntries(names, exact.value_or(chosen));
}

/// Help on the calling window, with the shop's own notes on each topic.
class HelpWindow : public Form {
 public:
  // Without a calling window caller_ becomes "wHelp", as the base has set the object name by then.
  explicit HelpWindow(const windows::HelpArguments& arguments)
      : Form({.name = "wHelp", .caption = "Hilfefenster", .size = {900, 580}, .modal = true}),
        caller_(arguments.window.isEmpty() ? objectName() : arguments.window),
        helpdata_(session().fileselect<Helpdata>()),
        areaList_((new ListBox("comboHbez"))->onChange([this] { showTopics(); })),
        topicList_((new ListBox("comboTbez"))->onChange([this] { showTopic(); })) {
    QWidget* context = ui::label(caller_ + "  ·  " + gcLastObjekt, Label::Look::Note);
    setContent(ui::row(
        {ui::grow(ui::column(
             {ui::grow(ui::group("Bereich", areaList_), 2), ui::grow(ui::group("Thema", topicList_)), context})),
         ui::grow(ui::column({description(),
                              ui::grow(ui::group("eigene Informationen", ui::memo(helpdata_, Helpdata::eiginfo)))}),
                  2)}));
    setbuttons({{Cmd::Close, "zurück", "zurück", {}, "arrow-left"}});
    contsteuerbutton().hideHelp();
  }

 private:
  /// The web page is the help proper; the delivered text stands in for it where a topic has none.
  QWidget* description() {
    const auto hasPage = [this] { return !isBlank(helpdata_[Helpdata::kontext]); };
    const auto isMaker = [] { return oSettings.yolproject == 1; };
    auto* text = ui::memo(helpdata_, Helpdata::info)->lines(12)->editableWhen(isMaker);
    auto* web = ui::button("cmdWebHilfe", "Online-Hilfe öffnen",
                           [this] { openAddress(helpdata_[Helpdata::kontext].trimmed()); });
    web->withIcon("info-circle")->visibleWhen(hasPage);
    // A topic with a page still shows its text where yolproject is 1, the one case in which it can
    // be edited.
    text->visibleWhen([=] { return !hasPage() || isMaker(); });
    return ui::group("Hilfe", ui::column({text, ui::row({web})}));
  }

  bool Init() override {
    QSet<QString> seen;
    for (const auto& row : session().rows<Helpdata>().orderBy({Helpdata::headerbez, Helpdata::header}).all()) {
      // The line break keeps pairs such as "ab", "c" and "a", "bc" apart.
      const QString area = row[Helpdata::headerbez] + '\n' + row[Helpdata::header];
      if (!seen.contains(area)) areas_.push_back(row);
      seen << area;
    }
    offer(*areaList_, areas_, Helpdata::headerbez, Helpdata::header, caller_);
    showTopics();
    return true;
  }

  void showTopics() {
    // An empty help table leaves no area to look up; at() would throw.
    if (areas_.empty()) return;
    topics_ = session().rows<Helpdata>(Helpdata::header.is(areas_.at(areaList_->currentRow())[Helpdata::header])).all();
    offer(*topicList_, topics_, Helpdata::titlebez, Helpdata::title, gcLastObjekt);
    showTopic();
  }

  // The topics are a separate read, so the record number leads the cursor to the same row.
  void showTopic() { helpdata_.go(topics_.at(topicList_->currentRow()).recno()); }

  /// The notes are kept without a question.
  Answer AskToSave() override {
    // Closing gets here through settleChanges when the session has changes; Cancel after a failed
    // store keeps the window open.
    return guarded([this] { storeEditedInPlace(session()); }) ? Answer::Yes : Answer::Cancel;
  }
  // Release runs this however the window closes; until then showTopics needs the old value at each
  // change of area.
  void Destroy() override { gcLastObjekt = "main"; }

  QString caller_;
  Cursor<Helpdata> helpdata_;
  Rows<Helpdata> areas_;
  Rows<Helpdata> topics_;
  ListBox* areaList_;
  ListBox* topicList_;
};

}  // namespace

REGISTER_WINDOW(HelpWindow, windows::help, [] { return windows::HelpArguments{"wHauptForm"}; });
