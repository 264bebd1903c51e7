/*
 * Shows the rows of a cursor in a modal grid, either to pick one or just to look. The free
 * functions pack cursor, columns and options into a `Listing` and open the window by its
 * `WindowName`. The pick list answers only whether a row was taken; which one it was is told by
 * the place of the cursor, which dialog and caller share. Plain text rows take the same path,
 * wrapped in a cursor of their own.
 */
#include "frame/dialogs/pick_list.h"

#include "core/settings.h"
#include "core/text.h"
#include "data/tables/frame/yolplz.h"
#include "frame/controls/grid.h"
#include "frame/controls/text_rows.h"
#include "frame/form.h"

namespace {

struct Listing {
  AnyCursor cursor = textList({});
  std::vector<GridColumn> columns;
  PickOptions options;
};

constexpr WindowName<Listing, bool> pickList{"popupedit"};
constexpr WindowName<Listing> browser{"showbrowser"};

/// Letters typed within this time of each other make one word.
constexpr int typingPauseMs = 1200;

class PickListDialog : public Dialog<bool> {
 public:
  explicit PickListDialog(const Listing& listing)
      : Dialog({.name = "wPopupEdit", .caption = listing.options.title}), cursor_(listing.cursor) {
    const PickOptions& options = listing.options;
    // A seek column past the last one is passed over rather than read out of bounds.
    if (options.seekColumn < std::ssize(listing.columns)) seekColumn_ = listing.columns[options.seekColumn];
    // A blank seek text counts as a miss, so the list then starts on its first row.
    if (!seek(options.seek)) cursor_.first();

    auto* list = new Grid("lstPopup", cursor_, listing.columns);
    list->setVisibleRows(14)->onActivated([this] { finish(true); });
    // On an empty list the cursor stands at its end, which keeps OK disabled.
    setbuttons({{.button = Cmd::Okay,
                 .caption = "OK",
                 .toolTip = "OK",
                 .action = [this] { finish(true); },
                 .enabledWhen = [this] { return !cursor_.eof(); }},
                {Cmd::Back, "Abbrechen", "Abbrechen und zurück"}});
    setContent(ui::column({list, options.llarbmat ? labourOptions(*options.llarbmat) : nullptr}));
  }

 private:
  // The caller's flag is overwritten with the stored setting as soon as the dialog is built. The
  // handler keeps a reference to it, so the flag must outlive the dialog.
  static QWidget* labourOptions(bool& llarbmat) {
    llarbmat = oSettingSeek(&Settings::arbmathg);
    CheckBox* take = ui::checkInput("chkArbMat", "Zugehörige Arbeit / Material übernehmen", llarbmat);
    CheckBox* fixed = ui::checkInput("chkFix", "Einstellungen fixieren", oSettingSeek(&Settings::arbmathgfix));
    take->onChange([take, fixed, &llarbmat] {
      llarbmat = take->isChecked();
      // With "fixieren" ticked, the choice counts for this pick alone and the stored default
      // stays.
      if (!fixed->isChecked()) oSettings.store(&Settings::arbmathg, llarbmat);
    });
    fixed->onChange([fixed] { oSettings.store(&Settings::arbmathgfix, fixed->isChecked()); });
    return ui::row({take, fixed}, 16);
  }

  /// A miss leaves the cursor where it was.
  bool seek(const QString& text) {
    if (isBlank(text)) return false;
    // A working list is searched row by row by the text its cells show; other cursors go through
    // `locate` on the column's field.
    if (cursor_.isWorkingList()) {
      for (const Record& row : cursor_.records()) {
        if (beginsWith(cellOf(seekColumn_, row).text, text)) return cursor_.go(row.recno());
      }
      return false;
    }
    if (!seekColumn_.field) return false;
    const FieldInfo field = *seekColumn_.field;
    // Kept so that a miss can put the cursor back.
    const qint64 start = cursor_.recno();
    // Text matches by its beginning, other types only as a whole value: typing 12 in a number
    // column finds 12, not 120.
    const auto test = field.type == FieldType::Text ? Condition::Test::BeginsWith : Condition::Test::Equal;
    if (cursor_.locate({field, test, {text.trimmed()}})) return true;
    cursor_.go(start);
    return false;
  }

  // Keys without printable text go on to the dialog. "M" and then "a" within the pause seek "Ma";
  // after a longer pause "a" starts a new word. The timer begins as expired, so the first letter
  // starts one too.
  void keyPressEvent(QKeyEvent* event) override {
    if (event->text().isEmpty() || !event->text()[0].isPrint()) return Dialog::keyPressEvent(event);
    typed_ = (pause_.hasExpired() ? QString() : typed_) + event->text();
    pause_.setRemainingTime(typingPauseMs);
    guarded([this] { seek(typed_); });
  }

  AnyCursor cursor_;
  GridColumn seekColumn_;
  QString typed_;
  QDeadlineTimer pause_;
};

class BrowserWindow : public Form {
 public:
  explicit BrowserWindow(const Listing& listing)
      : Form({.name = "showbrowser", .caption = listing.options.title, .size = {900, 520}, .modal = true}) {
    setbuttons({{Cmd::Close, "fertig", "Fenster verlassen"}});
    setContent((new Grid("grdBrowse", listing.cursor, listing.columns))->onActivated([this] { Release(); }));
  }
};

// Sample rows for the registered windows. The seek column is the default 0, the Plz, so the pick
// list opens on the first one that begins with 50.
Listing samplePlaces(const QString& title) {
  const auto places = Session().newCursor<Yolplz>();
  places.neworderset(Yolplz::by_number);
  return {places,
          {{.caption = "Plz", .field = Yolplz::pstlz}, {.caption = "Ort", .field = Yolplz::ort}},
          {.seek = "50", .title = title}};
}

}  // namespace

bool popupedit(const AnyCursor& cursor, std::vector<GridColumn> columns, const PickOptions& options) {
  const qint64 start = cursor.recno();
  if (DoFormRetVal(pickList, {cursor, std::move(columns), options})) return true;
  // Moving in the list moves the caller's cursor as well, so cancelling has to put it back.
  cursor.go(start);
  return false;
}

std::optional<int> popupedit(const QStringList& captions, const std::vector<QStringList>& rows,
                             const PickOptions& options) {
  const AnyCursor list = textRows(rows, int(captions.size()));
  // Record numbers of the text rows count from 1: the third row has number 3 and is answered as 2.
  return popupedit(list, textColumns(captions, rows), options) ? std::optional(int(list.recno()) - 1) : std::nullopt;
}

void showbrowser(const AnyCursor& cursor, std::vector<GridColumn> columns, const QString& title) {
  DoForm(browser, {cursor, std::move(columns), {.title = title}});
}

void showbrowser(const AnyCursor& cursor, const QString& title) {
  std::vector<GridColumn> columns;
  for (const FieldInfo& field : cursor.table().fields()) {
    // Blob fields are left out of the columns.
    if (field.type != FieldType::Blob) columns.push_back({.caption = field.name, .field = field});
  }
  showbrowser(cursor, std::move(columns), title.isEmpty() ? joinFilled({"Datenansicht", cursor.table().name}) : title);
}

REGISTER_WINDOW(PickListDialog, pickList, [] { return samplePlaces(PickOptions().title); });
REGISTER_WINDOW(BrowserWindow, browser, [] { return samplePlaces("Postleitzahlen"); });
