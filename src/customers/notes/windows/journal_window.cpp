/*
 * Lists a customer's notes and edits the current one, with the grid, the boxes below it and the
 * printout all working on the cursor journal_. New lines and edits stay pending there until Save()
 * passes them on with newtableupdate(). Printing and removing call Save() themselves, so after
 * either of them "Zurück" no longer discards what was pending.
 */
#include "core/settings.h"
#include "core/text.h"
#include "data/tables/customers/memges.h"
#include "data/tables/customers/stamm.h"
#include "frame/contracts/customers.h"
#include "frame/controls/grid.h"
#include "frame/form.h"
#include "frame/printing/print.h"
#include "frame/zizo_session.h"

namespace customers {
namespace {

constexpr int lineWrittenHere = 999999;
constexpr int usualLines = 3;
constexpr int openedLines = 9;

// The kinds count from 1 and the list from 0: contact lenses are 2 and give "CL Protokoll". A kind
// outside the list gives an empty caption.
QString protocolCaption(OrderKind kind) {
  return QStringList{"Brillen Protokoll", "CL Protokoll", "Hörgeräte  Protokoll"}.value(int(kind) - 1);
}

/// A customer's running log of dated notes.
class JournalWindow : public Form {
 public:
  explicit JournalWindow(const windows::CustomerOrder& about)
      : Form({.name = "wZizoJour", .caption = "Journalübersicht", .size = {860, 600}}),
        kind_(about.order.kind),
        customer_(session().find<Stamm>(Stamm::kd_nr == about.kd_nr)),
        journal_(session().fileselect<Memges>()) {
    // Date and time are sorted in the same direction, so that the notes of one day also run in the
    // chosen order.
    const bool descending = oSettings.ShowJournalDescending == 1;
    journal_.sortBy({{Memges::j_datum, descending}, {Memges::j_zeit, descending}});
    journal_.setFilter(Memges::kd_nr == about.kd_nr);
    // The customer may not have been found. The constructor still has to finish, because Init() is
    // what reports this, so the name is then left empty.
    const QString name = customer_ ? joinFilled({(*customer_)[Stamm::name], (*customer_)[Stamm::vorname]}) : QString();
    setWindowTitle("Journalübersicht - " + name);

    grid_ = new Grid("grdMemges", journal_,
                     {{.caption = "Datum", .field = Memges::j_datum},
                      {.caption = "Zeit", .field = Memges::j_zeit},
                      {.caption = "Verfasser", .field = Memges::j_user, .chars = 14},
                      {.caption = "  Übersicht", .field = Memges::j_memo, .stretch = true}});
    // The menu is put together at each right click, so "remove" is enabled by the state of the
    // journal at that moment.
    grid_->setLinesPerRow(usualLines)->onRightClick([this](int) {
      popup({{.caption = ADDITEM_LOC, .action = [this] { add(); }, .icon = "plus-lg"},
             {.caption = REMOVEITEM_LOC, .action = [this] { remove(); }, .enabled = !journal_.eof(), .icon = "trash"}});
    });
    setContent(
        ui::column({ui::row({ui::label(name, Label::Look::Heading),
                             ui::label(protocolCaption(kind_), Label::Look::Note)->named("lblZizo"), ui::stretch(),
                             ui::button("cmdOpen", "open", [this] { switchRowHeight(); })->keep(opener_)}),
                    ui::grow(grid_), currentLine()}));
    setbuttons({{Cmd::Lts01, "Journal hinzufügen", "Journal hinzufügen", [this] { add(); }, "plus-lg"},
                {Cmd::Lts02, "Journal entfernen", "Journal entfernen", [this] { remove(); }, "trash",
                 [this] { return !journal_.eof(); }},
                {Cmd::Save, "Übernehmen", "Änderungen übernehmen"},
                {Cmd::SaveBack, "Speichern", "Speichern und zurück"},
                {Cmd::Print, " ", "Speichern und Drucken", [this] { print(); }},
                {Cmd::Close, "Zurück", "Änderungen verwerfen und zurück"}});
  }

 private:
  // Refuses the window without a customer; add() relies on this when it reads customer_ unchecked.
  bool Init() override {
    if (!customer_) warn(NODATAFOUND_LOC);
    return customer_.has_value();
  }

  bool Save() override {
    // A line that another workstation has changed since it was shown is a conflict: its text is not written over.
    journal_.newtableupdate();
    return true;
  }

  // The callbacks in zizoInfo() are optional, so each is tested before it is called.
  void Destroy() override {
    if (const auto check = zizoInfo().exit) check();
  }

  // Passes on the frame's new geometry after each move, for a listener that has asked to follow
  // the window.
  void moveEvent(QMoveEvent* event) override {
    Form::moveEvent(event);
    if (zizoInfo().follow) zizoInfo().follow(frameGeometry());
  }

  QWidget* currentLine() {
    return ui::group(
        "", ui::column({ui::row({"Verfasser", ui::edit(journal_, Memges::j_user), "am",
                                 ui::display(journal_, Memges::j_datum), "um", ui::display(journal_, Memges::j_zeit)}),
                        ui::memo(journal_, Memges::j_memo)->lines(6)->keep(text_)}));
  }

  // The line is filled in and pending, but not stored. It takes its shop from the settings and its
  // kind from the order the window was opened for, then the focus goes to the text, the part still
  // to be written.
  void add() {
    journal_.append(Row<Memges>{Memges::kd_nr.to((*customer_)[Stamm::kd_nr]), Memges::j_fil.to(oSettings.ShopNumber),
                                Memges::j_datum.to(today()), Memges::j_zeit.to(timeText()),
                                Memges::modul.to(int(kind_)), Memges::zeile.to(lineWrittenHere)});
    text_->setFocus();
  }

  // The deletion is saved at once and cannot be dropped with "Zurück". Afterwards the cursor is
  // moved to the first line, since the one it stood on is gone.
  void remove() {
    if (!confirm(DELETEREC_LOC, DELETEWARN_LOC)) return;
    journal_.newtabledelete();
    Save();
    journal_.first();
  }

  // The caption of the button is also its state: "open" means rows of three lines. A click then
  // sets nine lines and "close", and the next click goes back, so a changed caption must be
  // changed here as well.
  void switchRowHeight() {
    const bool opens = opener_->text() == "open";
    grid_->setLinesPerRow(opens ? openedLines : usualLines);
    opener_->setText(opens ? "close" : "open");
  }

  // Saving first brings the stored journal up to date with the printout, which takes the cursor's
  // lines and not just the current one. The call needs its leading "::" because this method hides
  // the global function of the same name.
  void print() {
    Save();
    ::print(
        [&] {
          return reportOf(ReportKey{"MEMO", "4", "MEMJ"},
                          ReportData().set("stamm", customer_).set("rows", journal_.records()));
        },
        Destination::asked("die Liste"));
  }

  OrderKind kind_;
  std::optional<Row<Stamm>> customer_;
  Cursor<Memges> journal_;
  Grid* grid_;
  // This pointer and opener_ are filled by keep() while the constructor builds the content.
  MemoBox* text_ = nullptr;
  Button* opener_ = nullptr;
};

}  // namespace

REGISTER_WINDOW(JournalWindow, windows::zizojour, [] {
  return windows::CustomerOrder{100001, {OrderKind::Spectacles, 100009}};
});

}  // namespace customers
