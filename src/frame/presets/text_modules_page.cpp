/*
 * Edits the text modules of a chosen kind: the chooser picks the kind, the grid lists its modules,
 * and the memo changes the text of the current one. Grid and memo share the cursor memdat_, so
 * moving it changes what the memo writes to. Text is therefore stored before the cursor is
 * filtered anew. Changes to the list go through the session, after which showKind() reloads the
 * cursor.
 */
#include <QApplication>

#include "core/text.h"
#include "frame/controls/grid.h"
#include "frame/dialogs/prompts.h"
#include "frame/edited_in_place.h"
#include "frame/presets/preset_chooser.h"
#include "frame/presets/preset_lists.h"
#include "frame/presets/preset_pages.h"
#include "frame/presets/sortable_view.h"

namespace {

class TextModulesPage : public QWidget {
 public:
  explicit TextModulesPage(Session& session)
      : session_(session),
        memdat_(session.fileselect<Memdat>()),
        chooser_(new PresetChooser(session, "Art", 14, [this] { showKind(); })),
        grdEingabe_(new Grid("grdEingabe", memdat_)),
        txtNeu_(ui::textInput("txtNeu", Memdat::membez.width)->wide()->hint("Name des neuen Textbausteins")) {
    setObjectName("contfeldmemodat1");
    memdat_.sortBy({Memdat::sortnum});
    grdEingabe_->onRightClick([this](int) { showMenu(); });
    auto* text =
        ui::memo(memdat_, Memdat::memtext)->named("edtMemoText")->enabledWhen([this] { return !memdat_.eof(); });
    ui::onFocusMove(this, [this, text](QWidget* left, QWidget*) {
      // Leaving the memo stores its text at once; if the page is no longer visible, this handler
      // leaves the text alone.
      if (left == text && isVisible()) guarded([this] { storeText(); });
    });
    auto* add =
        ui::button("cmdNeu", "<- neu", [this] { addTyped(); })->enabledWhen([this] { return !kind().isEmpty(); });
    auto* view = new SortableView(grdEingabe_,
                                  {.entries = [this] { return names(); },
                                   .move = [this](int from, int to) { moveModule(from, to); },
                                   .ended = [this] { showKind(); }},
                                  ui::row({txtNeu_, add}));
    // moveModule() goes by the kind chosen now, so the kind must not change while the sort list
    // shows the entries of another.
    ui::enabledWhen(chooser_, [view] { return !view->isSorting(); });
    ui::fill(this, ui::row({ui::grow(chooser_, 2),
                            ui::grow(ui::column({ui::group("Textbausteine", view), ui::group("Text", text)}), 3)}));
    // Comes last because showKind() needs the grid, which is created after the chooser.
    chooser_->offer(Feldvorgaben::poptabelle.is("memdat"));
  }

 private:
  QString kind() const {
    const auto row = chooser_->chosen();
    return row ? (*row)[Feldvorgaben::prescript].trimmed() : QString();
  }

  void storeText() { storeEditedInPlace(memdat_); }

  void showKind() {
    // Must run before the filter moves the cursor, or the typed text would lose its record.
    storeText();
    grdEingabe_->setColumns({{.caption = kind(), .field = Memdat::membez}});
    // Without a kind nothing may match; a comparison with an empty text could bring up records
    // whose memart is blank.
    memdat_.setFilter(kind().isEmpty() ? Condition::never() : Memdat::memart == kind());
  }

  QStringList names() const {
    QStringList names;
    for (const auto& module : textModules(session_, kind())) names << module[Memdat::membez];
    return names;
  }

  void moveModule(int from, int to) {
    Rows<Memdat> modules = textModules(session_, kind());
    // The order is written back when moveElement() reports a change, and covers the modules of
    // this kind.
    if (moveElement(modules, from, to)) storeOrder(session_, modules, Memdat::sortnum);
  }

  void add(const QString& name, int position) {
    const qint64 recno = addTextModule(session_, kind(), name, position);
    showKind();
    // Follows showKind(), whose new filter resets the position; the memo then edits the new
    // module.
    memdat_.go(recno);
  }

  void addTyped() {
    if (isBlank(txtNeu_->text())) return inform("Bitte zuerst einen Text eingeben!", "Info");
    // -1 appends the module behind those of its kind.
    add(txtNeu_->text(), -1);
    txtNeu_->setValue("");
  }

  void insertAtCurrent() {
    const QString name = getkabu("Name des neuen Textbausteins");
    const Rows<Memdat> modules = textModules(session_, kind());
    // The new module takes the place of the current one: with records 7, 4, 9 and the cursor on 4
    // the position is 1. A record that is not in the list gives the list's length, hence the end.
    if (!name.isEmpty()) add(name, int(std::ranges::find(modules, memdat_.recno(), &Record::recno) - modules.begin()));
  }

  void removeCurrent() {
    if (!confirm(QString("Den Textbaustein \"%1\" löschen?").arg(memdat_[Memdat::membez]), YOL_LOC, Answer::No)) return;
    // Settles a pending edit while its record still holds the module, since showKind() stores
    // again after the removal.
    storeText();
    removeTextModule(session_, memdat_.row());
    showKind();
  }

  void showMenu() {
    popup({{"Neue Textzeile einfügen", [this] { insertAtCurrent(); }, !kind().isEmpty()},
           {"Diese Textzeile löschen!", [this] { removeCurrent(); }, !memdat_.eof()}});
  }

  Session& session_;
  Cursor<Memdat> memdat_;
  PresetChooser* chooser_;
  Grid* grdEingabe_;
  TextBox* txtNeu_;
};

}  // namespace

QWidget* textModulesPage(Session& session) { return new TextModulesPage(session); }
