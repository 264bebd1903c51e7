
/*
 * Edits a bound table of past mailings and adds new ones from a data source picked on disk. The
 * caller hands in a first source; choose replaces it and reads its row count, and registerSource
 * passes its path to registerMailing and then reloads the list. The grid, the success buttons and
 * Save share the cursor mailings_, whose edits are stored row by row. Hence Save has only the
 * current row left to write, and going back reverts only that one.
 */
#include "core/files.h"
#include "core/paths.h"
#include "data/tables/messaging/mailinfo.h"
#include "frame/contracts/messaging.h"
#include "frame/controls/grid.h"
#include "frame/form.h"
#include "frame/message_box.h"
#include "messaging/mailmerge/rules/data_source.h"
#include "messaging/mailmerge/rules/mailing_register.h"
#include "messaging/mailmerge/windows/data_source_files.h"

namespace messaging {
namespace {

/// Lists the mailings that the shop has sent, registers a data source as a new one and counts their success.
class MailingRegisterWindow : public Form {
 public:
  // The caller's source can be registered at once, while its fields stay hidden until the user
  // opens one here, since only choose sets shown_.
  explicit MailingRegisterWindow(const windows::DataSourceChoice& caller)
      : Form({.name = "wMailinfo", .caption = "Mailing Info", .modal = true}),
        mailings_(session().fileselect<Mailinfo>()),
        source_(caller) {
    mailings_.last();
    setMainTable(mailings_);
    auto* grid =
        new Grid("grdMailinfo", mailings_,
                 {{.caption = "Mailingbeschreibung", .field = Mailinfo::mailtext, .stretch = true, .editable = true},
                  {.caption = "Datum", .field = Mailinfo::maildatum, .editable = true},
                  {.caption = "Mail", .field = Mailinfo::mail},
                  {.caption = "Stück", .field = Mailinfo::mailstk, .editable = true},
                  {.caption = "Erfolg", .field = Mailinfo::mailerfolg, .editable = true},
                  {.caption = "Datei", .field = Mailinfo::maildatei, .editable = true},
                  {.caption = "Pfad", .field = Mailinfo::mailquelle}});
    // Each row is stored as it is left, so that "Abbrechen" drops only the row at hand.
    grid->onLeavingRow([this] { return WriteBuffer() && guarded([this] { storeCurrent(); }); });
    auto* source =
        ui::fields({{"Datenquelle:", ui::label()->showing([this] { return lastNameOf(source_.path); })},
                    {"Pfad:", ui::label()->showing([this] { return source_.path.toLower(); })},
                    {"Anzahl Sätze:", ui::label()->showing([this] { return QString::number(source_.count); })}});
    ui::visibleWhen(source, [this] { return shown_; });
    setContent(ui::column(
        {ui::row({ui::button("cmdDatenquelle", "öffnen", [this] { choose(); })->withIcon("folder2-open"),
                  ui::button("cmdRegister", "speichern", [this] { registerSource(); })->withIcon("envelope-check"),
                  ui::stretch(), ui::button("cmdPlus", "Erfolg +", [this] { countSuccess(1); })->enabledWhen([this] {
                    return !mailings_.eof();
                  }),
                  ui::button("cmdMinus", "Erfolg -", [this] { countSuccess(-1); })->enabledWhen([this] {
                    return !mailings_.eof();
                  })}),
         source, ui::grow(grid)}));
    setbuttons({{Cmd::Save, "Übernehmen", "Änderungen übernehmen"},
                {Cmd::SaveBack, "Speichern", "Speichern und zurück"},
                {Cmd::Back, "Abbrechen", "Änderungen verwerfen und zurück"},
                {Cmd::Lts01, "", "Datenquelle öffnen", [this] { choose(); }, "folder2-open"}});
  }

 private:
  void choose() {
    const QString path = chooseDataSource("Datenquelle", "Öffnen");
    if (path.isEmpty()) return;
    source_ = {path, rowCount(path)};
    shown_ = true;
  }

  void registerSource() {
    // Tests the count stored with the source and does not read the file again; a count of 0 ends
    // here with nothing registered.
    if (source_.count <= 0 || source_.path.isEmpty()) return waitwindow("no data");
    // Edits in the list must be settled before the mailing is registered and requery reloads the
    // rows; a false answer ends the call with nothing registered.
    if (!settleChanges()) return;
    RegisteredMailing mailing;
    try {
      mailing = registerMailing(session(), source_.path);
    } catch (const Refusal& refusal) {
      return waitwindow(refusal.message());
    }
    // The number is padded on the left to ten characters, so 42 shows after eight spaces.
    waitwindow(QString("%1").arg(mailing.marked, 10) + " Data marked");
    // The list is read again to take in the new mailing, and the cursor is put on the last row as
    // at opening.
    mailings_.requery();
    mailings_.last();
  }

  void storeCurrent() {
    if (!mailings_.eof()) mailings_.ftableupdate();
  }

  bool Save() override {
    storeCurrent();
    return true;
  }

  void tsback() override {
    if (!mailings_.eof()) mailings_.revertCurrent();
    Release();
  }

  // Needs a current row, which the buttons ensure by being disabled at eof. A step that would take
  // the count below zero is ignored: from 3 a step of -1 gives 2, from 0 it changes nothing.
  void countSuccess(int step) {
    const qint64 success = mailings_[Mailinfo::mailerfolg];
    if (success + step >= 0) mailings_.setValue(Mailinfo::mailerfolg, success + step);
  }

  Cursor<Mailinfo> mailings_;
  windows::DataSourceChoice source_;
  bool shown_ = false;
};

}  // namespace

REGISTER_WINDOW(MailingRegisterWindow, windows::mailinfo);

}  // namespace messaging
