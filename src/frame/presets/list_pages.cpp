/*
 * Builds the pages on which entries of the shop's lists are edited, coloured and sorted. ListPage
 * carries the common course: the chooser calls showList, which opens an EditedList and derives the
 * grid's columns from it, and each typed cell goes through store. The two derived pages pass their
 * extra controls to arrange and then tell the chooser which lists to offer. The calendar page adds
 * an editing switch and a text per kind of appointment. The insurer page stands apart and sorts a
 * plain list of names.
 */
#include "core/colours.h"
#include "core/text.h"
#include "data/procedures/selection_lists.h"
#include "data/tables/frame/popdat.h"
#include "frame/controls/grid.h"
#include "frame/message_box.h"
#include "frame/presets/preset_chooser.h"
#include "frame/presets/preset_lists.h"
#include "frame/presets/preset_pages.h"
#include "frame/presets/sortable_view.h"
#include "frame/theme.h"

namespace {

// Divides the lists between the two pages: the selection page leaves these out and the calendar
// page offers only these.
Condition isCalendarList() { return Feldvorgaben::gruppe.beginsWith("Kalender"); }

/// What the two list pages share: choosing a list, typing into its cells and sorting it.
class ListPage : public QWidget {
 protected:
  explicit ListPage(Session& session)
      : session_(session),
        chooser_(new PresetChooser(session, "Liste", 32, [this] { showList(); })),
        grdEingabe_(new Grid("grdEingabe")) {}

  /// `above` stands over the lists, `tools` beside the sort button and `below` under it; each may be null.
  void arrange(QWidget* above, QWidget* tools, QWidget* below) {
    // view_ is null until this point, so a derived page has to call arrange before it uses the
    // view. Without a chosen list there are no entries, and so nothing that could be moved.
    view_ = new SortableView(grdEingabe_,
                             {.entries = [this] { return list_ ? list_->entries() : QStringList(); },
                              .move = [this](int from, int to) { list_->move(from, to); },
                              .ended = [this] { showList(); }},
                             tools);
    QWidget* choice = ui::column({above, chooser_});
    // Choosing another list while sorting would pull the entries away from under the view, so both
    // areas are locked until it ends.
    for (QWidget* widget : {choice, below}) {
      if (widget) ui::enabledWhen(widget, [this] { return !view_->isSorting(); });
    }
    ui::fill(this,
             ui::row({ui::grow(choice, 2), ui::grow(ui::group("Einträge", ui::column({ui::grow(view_), below})), 3)}));
  }

  void store(const FieldInfo& field, const Value& value) {
    // The answer is the record number to return to, which need not be the one passed in: typing
    // into an empty line may create the entry elsewhere. Requerying loses the position, hence the
    // jump afterwards.
    const qint64 recno = list_->store(cells().recno(), field, value);
    cells().requery();
    cells().go(recno);
  }
  const AnyCursor& cells() const { return grdEingabe_->source(); }

  Session& session_;
  PresetChooser* chooser_;
  Grid* grdEingabe_;
  SortableView* view_ = nullptr;
  // Stays true on a page without an editing switch; the colour column asks it because its click
  // does not pass through the grid's read-only state.
  bool editing_ = true;

 private:
  GridColumn colourColumn(const QString& caption) {
    const auto colourOf = [](const Record& row) { return parseColour(row[Popdat::t_color]); };
    const auto choose = [this, colourOf] {
      // A row without a t_ort is not a filled entry and gets no colour.
      if (!editing_ || isBlank(cells().record()[Popdat::t_ort])) return;
      // The chooser starts with the stored colour, or white if none can be read. Cancelling it
      // stores nothing.
      if (const auto colour = chooseColour(colourOf(cells().record()).value_or(Qt::white)))
        store(Popdat::t_color, colourNumber(*colour));
    };
    const auto swatch = [colourOf](const Record& row) {
      return colourOf(row) ? icon("square-fill", *colourOf(row)) : QIcon();
    };
    return {.caption = caption, .chars = 8, .clicked = choose, .icon = swatch};
  }

  void showList() {
    // List and grid are both emptied first, so that with no list chosen the page does not go on
    // showing the previous one.
    list_.reset();
    grdEingabe_->setSource({}, {});
    const auto definition = chooser_->chosen();
    if (!definition) return;
    list_.emplace(session_, *definition);
    std::vector<GridColumn> columns;
    for (const EditedList::Column& column : list_->columns()) {
      const FieldInfo field = column.field;
      // Long texts do not fit a cell and get no column; the calendar page edits its own in a
      // separate box.
      if (field.type == FieldType::Memo) continue;
      // The colour is picked by a click and shown as a square instead of being typed as a number.
      if (field.hash == Popdat::t_color.hash) {
        columns.push_back(colourColumn(column.caption));
        continue;
      }
      // At most 18 characters wide, but always one more than the caption: a field of 40 under a
      // caption of 3 gets 18, a field of 1 under a caption of 6 gets 7. A field of 30 or more, or
      // the only column, also takes up the spare room.
      columns.push_back({.caption = column.caption,
                         .field = field,
                         .chars = std::max(std::min(field.width, 18), int(column.caption.size()) + 1),
                         .stretch = field.width >= 30 || list_->columns().size() == 1,
                         .blankZero = true,
                         .editable = true,
                         .store = [this, field](const Value& value) { store(field, value); }});
    }
    grdEingabe_->setSource(session_.newCursor(list_->table()), columns);
  }

  // Empty while no list is chosen. store relies on it being set, which holds as long as cells are
  // edited only after showList has filled the grid.
  std::optional<EditedList> list_;
};

class SelectionListsPage : public ListPage {
 public:
  explicit SelectionListsPage(Session& session) : ListPage(session) {
    setObjectName("contfeldpopdat1");
    auto* table = ui::optionInput("opgAuswahl", {{"popdat", "Standard"}, {"clpopdat", "Kontaktlinsen"}});
    // Offers the lists of the chosen table; it runs at each change of the option and once at the
    // end of the constructor for the preset one.
    const auto vorbereitung = [this, table] {
      chooser_->offer(Feldvorgaben::poptabelle.is(table->value().toText()) && !isCalendarList());
    };
    arrange(table->onChange(vorbereitung),
            ui::label("Neuer Eintrag: in die erste leere Zeile schreiben.", Label::Look::Note), nullptr);
    vorbereitung();
  }
};

class CalendarListsPage : public ListPage {
 public:
  explicit CalendarListsPage(Session& session) : ListPage(session) {
    setObjectName("contfeldkalender1");
    cmdEdit_ = ui::button("cmdEdit", "bearbeiten", [this] { setEditing(!editing_); })->withIcon("pencil");
    arrange(nullptr, ui::row({cmdEdit_}), smsPanel());
    // The SMS text belongs to the row on which its editing began.
    for (QWidget* widget : std::vector<QWidget*>{chooser_, view_}) {
      ui::enabledWhen(widget, [this] { return !editingSms_; });
    }
    grdEingabe_->onRightClick([this](int) { offerGroups(); });
    setEditing(false);
    chooser_->offer(Feldvorgaben::poptabelle.is("popdat") && isCalendarList());
  }

 private:
  QWidget* smsPanel() {
    edtSms_ = ui::memoInput("edtSms")->lines(3)->editableWhen([this] { return editingSms_; });
    // The box follows the current row until editing begins. From then on it is left alone, or the
    // typed text would be replaced by the stored one.
    ui::track(edtSms_, [this] {
      if (!editingSms_) edtSms_->setValue(ofKind(Popdat::t_ermem));
    });
    cmdSms_ = ui::button("cmdSms", "SMS Text für Terminart ändern", [this] { toggleSms(); })->enabledWhen([this] {
      return !ofKind(Popdat::t_art).isEmpty();
    });
    auto* kind = ui::textInput("txtTerminart")->wide()->showing([this] { return ofKind(Popdat::t_art); });
    QWidget* panel = ui::fields({{"Terminart", ui::row({kind, cmdSms_})}, {"SMS-Text", edtSms_}});
    ui::visibleWhen(panel, [this] { return showsKinds(); });
    return panel;
  }

  // True only for an open list whose prescript begins with TERMINART; other calendar lists have no
  // kinds, and the panel is hidden for them.
  bool showsKinds() const {
    const auto list = chooser_->chosen();
    return list && cells().isOpen() && beginsWith((*list)[Feldvorgaben::prescript], u"TERMINART");
  }
  // Empty for lists without kinds, so that callers can test the text alone and never read a row
  // that is not there.
  QString ofKind(const FieldOf<QString>& field) const { return showsKinds() ? cells().record()[field] : QString(); }

  void setEditing(bool editing) {
    editing_ = editing;
    grdEingabe_->setReadOnly(!editing);
    cmdEdit_->setText(editing ? "fertig" : "bearbeiten");
  }

  void toggleSms() {
    // Stored before the state flips: if storing throws, editing goes on, and both the typed text
    // and the button for saving remain.
    if (editingSms_) store(Popdat::t_ermem, edtSms_->value());
    editingSms_ = !editingSms_;
    cmdSms_->setText(editingSms_ ? "SMS Text Terminart speichern" : "SMS Text Terminart ändern");
    if (editingSms_) edtSms_->setFocus();
  }

  void offerGroups() {
    // Without a kind in the current row there is nothing to assign a group to, and no menu
    // appears.
    if (ofKind(Popdat::t_art).isEmpty()) return;
    QStringList groups = selectionList(session_, Popdat::t_gruppe);
    // Several kinds can share a group, which is to appear in the menu once.
    groups.removeDuplicates();
    Menu entries;
    for (const QString& group : groups) {
      entries.push_back({.caption = group,
                         .action = [this, group] { store(Popdat::t_artgrupp, group); },
                         .checked = group == ofKind(Popdat::t_artgrupp)});
    }
    popup({submenu("Gruppe für diese Terminart wählen", entries)});
  }

  Button* cmdEdit_;
  Button* cmdSms_;
  MemoBox* edtSms_;
  bool editingSms_ = false;
};

}  // namespace

QWidget* selectionListsPage(Session& session) { return new SelectionListsPage(session); }
QWidget* calendarListsPage(Session& session) { return new CalendarListsPage(session); }

QWidget* insurerOrderPage(Session& session) {
  auto* kinds = new ListBox("lstkasse");
  // Read again at each call, so the view and the refilled list show what is stored. Like move, it
  // refers to the session, which must outlive the page.
  const auto entries = [&session] { return insurerKinds(session); };
  const auto move = [&session](int from, int to) {
    QStringList order = insurerKinds(session);
    // Stores the whole order anew, and only if moveElement reports that something was moved.
    if (moveElement(order, from, to)) storeInsurerKinds(session, order);
  };
  kinds->setEntries(entries());
  return ui::group("Krankenkassen Sortierung",
                   new SortableView(kinds, {entries, move, [=] { kinds->setEntries(entries()); }},
                                    ui::label("Die Kassenarten stammen aus den Kassenadressen.", Label::Look::Note)));
}
