/*
 * Edits branch records in a window whose two panels and search share the cursor `branch_`. `Init`
 * admits only a workstation of the head branch with the right granted, and then brings the invoice
 * number up to date; adding a record or choosing another one does so again. Storing the record,
 * the duplicate check and the preparation of the branch run in one transaction.
 */
#include "core/settings.h"
#include "core/text.h"
#include "data/installation/new_branch.h"
#include "frame/access/access.h"
#include "frame/branches/branch_data_panel.h"
#include "frame/contracts/frame.h"
#include "frame/dialogs/pick_list.h"
#include "frame/form.h"

namespace {

constexpr int headBranch = 1;

/// Maintains the firm's branches. The data of the workstation's own branch are only shown: the program settings edit
/// them.
class BranchWindow : public Form {
 public:
  BranchWindow()
      : Form({.name = "wFilialen", .caption = "Daten der Filialen", .headline = "Filialen Verwaltung"}),
        branch_(session().fileselect<Filialen>()),
        invoiceNumber_(new InvoiceNumberPanel(session(), branch_)),
        data_(new BranchDataPanel(branch_, *invoiceNumber_)) {
    branch_.neworderset(Filialen::by_fil_nr);
    branch_.first();
    setMainTable(branch_);

    ui::editableWhen(data_, [this] { return !isOwnBranch(); });
    setContent(ui::column({ownBranchNote(), data_, invoiceNumber_}));
    setbuttons({{Cmd::SaveBack, "speichern", "speichern und zurück"},
                {Cmd::Back, "abbrechen", "Änderungen verwerfen und zurück"},
                {Cmd::New, "neu", "neue Filiale"},
                {Cmd::Seek, "suchen", "Filiale suchen", [this] { seek(); }}});
  }

 private:
  bool Init() override {
    if (oSettings.ShopNumber != headBranch) {
      waitwindow("Programmeinstellungen nur als Filiale 1 möglich!");
      return false;
    }
    if (!granted("verfil")) return false;
    invoiceNumber_->renumber();
    return true;
  }

  void AddNew() override {
    // Taken before the base class adds its record, so the new row cannot count: with 7 as the
    // highest number, the new branch gets 8.
    const qint64 number = session().rows<Filialen>().max(Filialen::fil_nr) + 1;
    Form::AddNew();
    branch_.assign(newBranchValues(number));
    invoiceNumber_->renumber();
    data_->numberBox()->setFocus();
  }

  bool Save() override {
    // A Refusal thrown further down leaves before `commit`, so the stored record and the prepared
    // branch stand or fall together.
    Transaction transaction{session()};
    // A number is checked once stored, one workstation at a time, so that two branches never get the same.
    if (!branch_.eof()) transaction.lock(topicOf<Filialen>(), branch_[Filialen::fil_nr]);
    Form::Save();
    if (!branch_.eof()) {
      const qint64 number = branch_[Filialen::fil_nr];
      if (number < 1) throw Refusal("Bitte eine Filialnummer eingeben.");
      // The record is already stored and counts itself, so one hit is normal and two mean a
      // duplicate.
      if (session().rows<Filialen>(Filialen::fil_nr == number).count() > 1) {
        throw Refusal(QString("Die Filialnummer %1 ist bereits vergeben.").arg(number));
      }
      prepareBranch(session(), number);
    }
    transaction.commit();
    return true;
  }

  bool isOwnBranch() const {
    // The stored number decides, not the typed one, so typing the workstation's number into
    // another branch does not make the fields read-only.
    return !branch_.isNew() && branch_.record().stored()[Filialen::fil_nr] == oSettings.ShopNumber;
  }

  void seek() {
    if (!settleChanges()) return;
    const bool chosen = popupedit(branch_, {{.caption = "Nr.", .field = Filialen::fil_nr},
                                            {.caption = "Titel", .field = Filialen::titel, .chars = 24},
                                            {.caption = "Name", .field = Filialen::name1, .chars = 28},
                                            {.caption = "Kurzname", .field = Filialen::kurzname}});
    if (chosen) invoiceNumber_->renumber();
  }

  QWidget* ownBranchNote() {
    auto* settings = ui::button("cmdFirmendaten", "Firmendaten", [this] {
      DoForm(windows::defaults);
      // The settings window may have changed this very branch, so its data are read again.
      branch_.requery();
    });
    auto* note = ui::lightPanel(ui::row({ui::picture("info-circle", 18),
                                         ui::label("Eigene Filialendaten können unter Firmendaten geändert werden !"),
                                         ui::stretch(), settings->primary()}));
    ui::visibleWhen(note, [this] { return isOwnBranch(); });
    return note;
  }

  // Declaration order is construction order: both panels take `branch_`, and `data_` needs
  // `invoiceNumber_` to exist.
  Cursor<Filialen> branch_;
  InvoiceNumberPanel* invoiceNumber_;
  BranchDataPanel* data_;
};

}  // namespace

REGISTER_WINDOW(BranchWindow, windows::filialen);
