/*
 * Shows the settings pages in one window and stores what they edit: the inherited settings draft,
 * the own branch's row, a separate list of all named branches for their opening texts, and the SMS
 * credit. `Save()` works in stages: the cash register in a transaction of its own, then branch,
 * opening texts and credit together in a second one, and last the reload of the branch settings
 * and the rest of the draft. `DataChanged()` and `storeOpeningTexts()` compare the opening texts
 * with the stored rows, and the test mail goes through `Save()` first.
 */
#include "data/installation/new_branch.h"
#include "data/one_record.h"
#include "data/procedures/branches.h"
#include "data/typed_change.h"
#include "frame/branches/branch_data_panel.h"
#include "frame/contracts/frame.h"
#include "frame/dialogs/receiver_wait.h"
#include "frame/edited_in_place.h"
#include "launcher/settings/windows/master_password.h"
#include "launcher/settings/windows/program_pages.h"
#include "launcher/settings/windows/settings_form.h"
#include "messaging/credit/rules/sms_credit.h"
#include "platform/mail.h"

namespace launcher {
namespace {

/// The own branch's data and the settings that a shop needs to start work. The rarer keys are in `feldvorgaben`.
class ProgramSettingsWindow : public SettingsForm {
 public:
  // Members are initialised in the order of their declaration, not of this list: `branch_` must
  // stay declared before `invoiceNumber_`, which is built from it. `shownCredit_` is declared last
  // but is ready before the body uses it.
  ProgramSettingsWindow()
      : SettingsForm({.name = "wDefaults", .caption = "Firmendaten und Programmeinstellungen", .right = "progeinst"}),
        branch_(session().fileselect<Filialen>()),
        invoiceNumber_(new InvoiceNumberPanel(session(), branch_)),
        openings_(workingList<Filialen>(
            session().rows<Filialen>(Filialen::kurzname.isFilled()).orderBy({Filialen::fil_nr}).all())),
        smsCredit_(ui::numberInput("txtSmsGuthaben", 8, 0)) {
    // The own branch is missing from this list while it has no short name; the page then starts
    // with the first one.
    if (!openings_.locate(Filialen::fil_nr == oSettings.ShopNumber)) openings_.first();
    smsCredit_->setValue(qint64(shownCredit_));
    // An installation whose branch has no row yet starts with a blank one holding default values.
    // It exists only in the cursor until `Save()` stores it.
    if (!branch_.locate(Filialen::fil_nr == oSettings.ShopNumber)) {
      branch_.newappendblank();
      branch_.assign(newBranchValues(oSettings.ShopNumber));
    }
    auto* data = new BranchDataPanel(branch_, *invoiceNumber_);
    // The row is found again by this number after a conflict, so it must not be edited here.
    data->numberBox()->readOnly();
    setContent(ui::pages({{"Firmendaten", data},
                          {"Zeiten und Ziele", openingHoursPage(branch_, openings_)},
                          {"Allgemein", generalPage(settings_)},
                          {"PC-Kassa", registerPage(settings_, branch_)},
                          {"Buchhaltung", accountingPage(settings_)},
                          {"Krankenkassen", insurersPage(settings_, invoiceNumber_)},
                          {"E-Mail und SMS", messagesPage(settings_, smsCredit_, [this] { sendTestMail(); })},
                          {"Drucken", printingPage(settings_)},
                          {"Glasbestellung", lensOrdersPage(settings_)},
                          {"Internet", internetPage(settings_)},
                          {"Zugriff", masterPasswordPage()}}));
  }

 private:
  bool Init() override {
    invoiceNumber_->renumber();
    return true;
  }

  bool Save() override {
    // Comes first, so that a refused register stops the save before the branch is touched.
    storeCashRegister(session(), settings_);
    // Refuses a short name that was cleared here; a branch whose empty name was left alone can
    // still be saved.
    if (branch_.record().isChanged(Filialen::kurzname) && branch_[Filialen::kurzname].isEmpty()) {
      throw Refusal("Bitte einen Kurznamen eingeben. Ohne ihn fehlt die Filiale in allen Auswahllisten.");
    }
    storeOrShowStored(
        [&] {
          tellingConflict(
              [&] {
                Transaction transaction{session()};
                // Asked once, before joining and saving can change the state of the row, so that
                // both steps for a new branch decide alike.
                const bool isNew = branch_.isNew();
                if (isNew) {
                  // The shop's branch has one row: where another workstation made it meanwhile, here or in the
                  // branch window, whose lock of the number this takes too, what is set here joins it.
                  transaction.lock(topicOf<Filialen>(), oSettings.ShopNumber);
                  joinStoredMeanwhile(session(), transaction, branch_);
                }
                // Must precede the next two steps: a new branch needs its row before it is
                // prepared, and the opening texts are compared with the rows as stored.
                session().saveAll();
                if (isNew) prepareBranch(session(), oSettings.ShopNumber);
                storeOpeningTexts();
                messaging::storeTypedSmsCredit(session(), shownCredit_, smsCredit_->value().toInt());
                transaction.commit();
              },
              "Die Daten dieser Filiale wurden inzwischen an einem anderen Arbeitsplatz anders gespeichert. Sie "
              "werden jetzt so gezeigt, wie sie dort gespeichert wurden; hier wurde nichts gespeichert.");
        },
        [&] {
          // After a conflict the typed values are dropped and the cursor returns to the own
          // branch.
          branch_.ftablerevert();
          branch_.locate(Filialen::fil_nr == oSettings.ShopNumber);
        });
    // Read again after the commit, so that the next save compares with the present credit and not
    // with the one from opening the window.
    shownCredit_ = messaging::smsCredit(session());
    smsCredit_->setValue(qint64(shownCredit_));
    loadBranchSettings(session());
    settings_.save();
    // The week rule is a copy of its own, so it is renewed last, from the settings now in force.
    weekRule() = {oSettings.onFirstWeek, oSettings.onFirstDayofWeek};
    return true;
  }

  bool DataChanged() override {
    // The opening texts live in `openings_` and are compared here with the stored rows. A branch
    // deleted meanwhile does not count as a change.
    return SettingsForm::DataChanged() || std::any_of(openingFields.begin(), openingFields.end(), [this](auto field) {
             for (const Record& row : openings_.records()) {
               const auto stored = session().find<Filialen>(Filialen::fil_nr == row.value(Filialen::fil_nr).toInt());
               if (stored && stored->value(field) != row.value(field)) return true;
             }
             return false;
           });
  }

  /// The opening texts of every branch go into its own row; the own branch's other data are the other pages'.
  void storeOpeningTexts() {
    for (const Record& row : openings_.records()) {
      auto stored = session().find<Filialen>(Filialen::fil_nr == row.value(Filialen::fil_nr).toInt());
      if (!stored) continue;
      bool changed = false;
      for (const FieldInfo& field : openingFields) {
        // Untouched fields are skipped, and a row without differences is not written at all.
        if (stored->value(field) == row.value(field)) continue;
        stored->setValue(field, row.value(field));
        changed = true;
      }
      if (changed) session().update(*stored);
      // The own branch is held by two cursors; copying the texts across keeps `branch_` from
      // showing the former ones.
      if (changed && stored->value(Filialen::fil_nr) == Value(oSettings.ShopNumber) && !branch_.eof()) {
        for (const FieldInfo& field : openingFields) branch_.setValue(field, row.value(field));
      }
    }
  }

  // Must list all fields edited through `openings_`, the 14 half days and four texts: one left out
  // would be neither noticed as changed nor stored.
  inline static const std::vector<FieldInfo> openingFields{
      Filialen::movo, Filialen::mona, Filialen::divo,     Filialen::dina,     Filialen::mivo,     Filialen::mina,
      Filialen::dovo, Filialen::dona, Filialen::frvo,     Filialen::frna,     Filialen::savo,     Filialen::sana,
      Filialen::sovo, Filialen::sona, Filialen::offnung1, Filialen::offnung2, Filialen::offnung3, Filialen::offnung4};

  void sendTestMail() {
    // Saving comes first because the address and the mail settings are then taken from
    // `oSettings`. A refusal in there ends the test before anything is sent.
    Save();
    if (oSettings.email.isEmpty()) throw Refusal("Bitte zuerst unter Firmendaten die E-Mail-Adresse eingeben.");
    const SendResult sent = sendShopMail(
        {oSettings.email, "Test-E-Mail", "Der E-Mail-Versand ist richtig eingerichtet."}, &receiverWaitWindow());
    if (!sent) return warn(mailNotSentText(sent.error));
    inform(QString("Die Test-E-Mail wurde an %1 gesendet.").arg(oSettings.email));
  }

  Cursor<Filialen> branch_;
  InvoiceNumberPanel* invoiceNumber_;
  /// A copy of the branches for their opening texts, so that choosing a branch there leaves the own one current.
  Cursor<Filialen> openings_;
  TextBox* smsCredit_;
  /// The credit as the box showed it: other workstations spend it while the window stands open.
  int shownCredit_ = messaging::smsCredit(session());
};

}  // namespace

REGISTER_WINDOW(ProgramSettingsWindow, windows::defaults);

}  // namespace launcher
