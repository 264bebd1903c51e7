/*
 * Lets the user phone one of a customer's numbers, or another one, over the workstation's
 * telephone line. Grid rows and typing both fill one text box; its text, run through
 * dialledNumber, is what the label previews and what dial passes to the line. The line is opened
 * at the end of construction, used by dial and hangUp, and dropped and closed by the destructor.
 */
#include "messaging/compose/windows/call_page.h"

#include "core/messages.h"
#include "core/phone_numbers.h"
#include "core/settings.h"
#include "data/procedures/histories.h"
#include "frame/controls/button.h"
#include "frame/controls/grid.h"
#include "frame/controls/layout.h"
#include "frame/controls/text_box.h"
#include "frame/message_box.h"
#include "frame/ui.h"
#include "platform/telephony.h"

namespace messaging {
namespace {

// A row of the grid's in-memory list. The 35 characters of the number match the limit of the text
// box it is copied into.
struct CallNumber {
  FIELDS(CallNumber);
  TEXT_FIELD(number, 35);
  TEXT_FIELD(kind, 20);
};

// Swaps a leading "43" for the national "0": "436641234567" becomes "06641234567". A number with
// another beginning comes back unchanged.
QString withoutAustrianCode(QString number) { return number.startsWith("43") ? "0" + number.mid(2) : number; }

}  // namespace

QString dialledNumber(const QString& typed) {
  return withoutAustrianCode(withoutAustrianCode(checkmobilnumber(typed)));
}

CallPage::CallPage(Session& session, const std::optional<Row<Stamm>>& customer, const QString& otherNumber,
                   std::function<void()> close)
    : session_(session), kd_nr_(customer ? (*customer)[Stamm::kd_nr] : 0), line_(workstationLine()) {
  std::vector<Record> numbers;
  const auto add = [&](const QString& number, const QString& kind) {
    // Blank customer fields get no row, so an empty list means that there is nothing to preselect.
    if (!number.trimmed().isEmpty())
      numbers.push_back(Row<CallNumber>({CallNumber::number.to(number.trimmed()), CallNumber::kind.to(kind)}));
  };
  if (customer) {
    add((*customer)[Stamm::telefon], "Privat Telefon");
    add((*customer)[Stamm::telefon1], "Mobil Telefon");
    add((*customer)[Stamm::telefon2], "Geschäft. Tel.");
  }
  add(otherNumber, "");
  const Cursor<CallNumber> list = workingList<CallNumber>({});
  list.setRecords(numbers);
  list.first();
  auto* grid = new Grid("grdTelefon", list,
                        {{.caption = "Telefonnummer", .field = CallNumber::number, .chars = 18, .stretch = true},
                         {.caption = "Art", .field = CallNumber::kind, .chars = 14}});
  grid->setVisibleRows(4)->setEmptyText("Keine Telefonnummer");
  grid->onRowChanged([this, list] {
    if (!list.eof()) choose(list[CallNumber::number], list[CallNumber::kind]);
  });
  // Typing by hand cuts the link to the chosen row, so its kind no longer applies.
  number_ = ui::textInput("txtTelefon", 35)->onType([this] { kind_ = "-"; });
  auto* prepared = ui::label()->named("lblNummer")->showing([this] {
    const QString number = dialledNumber(number_->text());
    return number.size() > 2 ? number : QString("TelefonFormat");
  });
  auto* kind = ui::label()->named("lblArt")->showing([this] { return kind_; });
  auto* dial = ui::button("cmdWaehlen", "    Wählen...", [this] { this->dial(); })->withIcon("telephone-outbound");
  auto* drop = ui::button("cmdAuflegen", "Auflegen...", [this] { hangUp(); })->withIcon("telephone-x");
  auto* cancel = ui::button("cmdAbbrechen", "Abbrechen", std::move(close))->discarding();
  ui::fill(this, ui::column({grid, ui::fields({{"Telefonnummer", number_}, {"Nummer", prepared}, {"Art", kind}}),
                             ui::row({cancel, ui::stretch(), drop, dial->primary()})}));
  // Shows the first number at once; without rows there is no current record to read.
  if (!numbers.empty()) choose(list[CallNumber::number], list[CallNumber::kind]);
  guarded([this] { line_->open(oSettings.TelAnlageId); });
}

CallPage::~CallPage() {
  try {
    line_->drop();
    line_->close();
  } catch (const Error&) {
    // The window is going; a line that no longer answers is no reason to keep it.
  }
}

void CallPage::choose(const QString& number, const QString& kind) {
  number_->setText(number);
  // Stored after the text, so that the typing handler's "-" cannot replace it.
  kind_ = kind.isEmpty() ? QString("-") : kind;
}

void CallPage::dial() {
  if (number_->text().trimmed().isEmpty()) {
    number_->setFocus();
    return warn(QString(SMSNOTEXT_LOC).section('\n', 0, 0) + " eingeben!");
  }
  const QString number = dialledNumber(number_->text());
  // A call that could not be started returns here and leaves no entry in the history.
  if (!guarded([&] { line_->dial(number); })) return;
  // The history gets the number as entered, not the dialled form; without a customer kd_nr_ is 0.
  AddToKHistorie(session_, kd_nr_, 0, CustomerEvent::PhoneCall, number_->text().trimmed());
}

void CallPage::hangUp() {
  if (line_->endsOnPhone()) return inform("Das Gespräch wird am Telefon beendet.");
  guarded([this] { line_->drop(); });
}

}  // namespace messaging
