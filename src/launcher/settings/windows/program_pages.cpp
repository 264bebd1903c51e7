/*
 * Builds the pages of the program settings as trees of widgets: a page function lays out cards of
 * captioned inputs and binds them to settings through the `SettingsDraft` it is given, or to
 * fields of a branch through a cursor. Entries wait in the draft, where `pending()` reads them and
 * `propose()` replaces them, until the caller saves. Rules that span several inputs hang on change
 * handlers: the country offers its rates, the register box checks branch and number, the time
 * boxes compose the opening texts. What the register page merely offers is enforced by
 * `storeCashRegister()`, which repeats the checks under a lock.
 */
#include "launcher/settings/windows/program_pages.h"

#include <QRegularExpression>

#include "launcher/settings/rules/opening_texts.h"

#include "core/dates.h"
#include "core/files.h"
#include "core/installation_branch.h"
#include "core/numbers.h"
#include "core/paths.h"
#include "core/pictures.h"
#include "core/shop_folders.h"
#include "core/variants.h"
#include "data/procedures/branches.h"
#include "data/procedures/workstations.h"
#include "data/tables/frame/terminal.h"
#include "money/exports/rules/closing_export.h"

namespace launcher {
namespace {

using S = Settings;

/// Two columns of cards.
QWidget* page(std::vector<ui::Item> left, std::vector<ui::Item> right) {
  // The stretch has to come after the last card, so that spare height gathers at the foot of a
  // column and the cards stay at the top. Both vectors are taken by value, so the caller's lists
  // are not changed.
  left.push_back(ui::stretch());
  right.push_back(ui::stretch());
  return ui::row({ui::grow(ui::column(left)), ui::grow(ui::column(right))});
}

// A line with an empty caption holds something that carries its own text, such as a check box, a
// note or a button.
QWidget* card(const QString& title, const std::vector<ui::Captioned>& lines) {
  return ui::group(title, ui::fields(lines));
}

// Hands the same widget back, so that a condition can be attached in the middle of a page's list.
// The condition is passed on as a function and not evaluated here; whatever it captures by
// reference must live as long as it can be asked.
QWidget* shownWhen(QWidget* widget, std::function<bool()> condition) {
  ui::visibleWhen(widget, std::move(condition));
  return widget;
}

QWidget* note(const QString& text) { return ui::label(text, Label::Look::Note)->wrapped(); }

// Takes a pointer to a QString member of `Settings`, so one helper serves many address settings,
// and a number or a flag passed by mistake does not compile.
QWidget* address(SettingsDraft& s, QString S::*setting) { return s.text(setting)->wide()->hint("https://..."); }

// The two buttons and the first display share `showLogo`, which reads the picture from the
// templates folder again each time. The preview therefore shows what is stored there, not what was
// just picked.
QWidget* logoCard() {
  Label* preview = ui::label({}, Label::Look::Note);
  // The same 70 pixels that the logo is scaled to, so the card keeps its height when a logo gives
  // way to the line of text.
  preview->setMinimumHeight(70);
  // Holds the label by pointer, copied into the lambda, because the buttons call it long after
  // `logoCard()` has returned.
  const auto showLogo = [preview] {
    const QImage logo = readPicture(templatesFolder(), "logo.png");
    if (logo.isNull()) return preview->setText("Kein Logo hinterlegt");
    // Fits the logo into 240 x 70 without distorting it; the tighter side decides. A picture of
    // 1200 x 700 is scaled by 0.1 to 120 x 70, one of 480 x 70 by 0.5 to 240 x 35. Smaller
    // pictures are enlarged.
    preview->setPixmap(QPixmap::fromImage(logo.scaled(240, 70, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
  };
  const auto choose = [showLogo] {
    const QString file = chooseFile("Logo wählen", "Bilder (*.png *.jpg *.jpeg *.bmp)");
    // No file chosen means that the dialog was cancelled; the stored logo stays as it is.
    if (file.isEmpty()) return;
    // Written as PNG whatever format was chosen, so that the content fits the fixed name
    // `logo.png` that is read back above. After a refusal the preview is left alone.
    if (!writePicture(templatesFolder(), "logo.png", readPicture(chosenFile(file)), "PNG"))
      throw Refusal("Diese Datei ist kein lesbares Bild.");
    showLogo();
  };
  const auto remove = [showLogo] {
    const Folder layouts = templatesFolder();
    // The file is looked for first, so that nobody is asked to confirm the removal of a logo that
    // is not there.
    if (!layouts.hasFile("logo.png") || !confirm("Das Logo von allen Ausdrucken entfernen?")) return;
    if (!layouts.remove("logo.png")) throw Error("Das Logo konnte nicht entfernt werden.");
    showLogo();
  };
  // Fills the preview once while the page is built; after that the buttons refresh it.
  showLogo();
  return ui::group("Logo im Briefkopf",
                   ui::row({ui::grow(preview), ui::column({ui::button("cmdLogo", "Logo wählen...", choose),
                                                           ui::button("cmdLogoWeg", "Logo entfernen", remove)})}));
}

/// The firm that sends to ELDA through its portal, in place of the program.
bool usesEldaPortal() { return isFirm("VANTERO"); }

/// For what only a shop in Germany uses; it follows the country as chosen in the window.
std::function<bool()> inGermany(SettingsDraft& s) {
  // Reads the pending country at each call, so a card on one page can follow a choice made on
  // another before anything is saved. The draft is captured by reference and must outlive the
  // widgets that use the condition.
  return [&s] { return countryOf(s.pending(&S::CountryCode).toText()) == Country::Germany; };
}

/// A shop that changes its country is offered that country's rates and dialling codes; they are stored on saving.
/// What is booked keeps the rates it was booked with.
void offerCountryDefaults(SettingsDraft& s, const QString& code) {
  // A country without defaults ends here without a question, and the rates stay as they are.
  const auto defaults = countryDefaults(countryOf(code));
  if (!defaults) return;
  // `arg()` with several strings fills the four places in one pass, so a percent sign inside an
  // inserted text is not mistaken for a place. The single percent signs after the rates have no
  // digit behind them and stay as text.
  const QString question = QString(
                               "Für %1 die Steuersätze %2 % und %3 % und die Landesvorwahlen %4 übernehmen?\n"
                               "Bereits Gebuchtes behält seine Steuersätze.")
                               .arg(defaults->name, formatNumber(defaults->normalRate),
                                    formatNumber(defaults->reducedRate), defaults->diallingCodes);
  // Declining keeps the rates and dialling codes but not the old country: the new choice stands in
  // the draft either way.
  if (!confirm(question)) return;
  // The names do not tell the two rates apart: `Mwst2` is the normal rate and `mwst1` the reduced
  // one, as on the accounting page. Swapping them here would exchange the shop's taxes.
  s.propose(&S::Mwst2, defaults->normalRate);
  s.propose(&S::mwst1, defaults->reducedRate);
  s.propose(&S::LandVorwahl, defaults->diallingCodes);
}

/// The register number that the page holds, beside those of the branch's other registers.
struct CashNumberCheck {
  // The number as entered and not yet saved; zero or less counts as no number.
  int number;
  /// The register that has it already.
  std::optional<QString> holder;
  // Determined in any case, even when `number` is good, so that the callers can propose it without
  // asking again.
  int free;

  // Two things must hold: there is a number, and no other register has it. With other registers 1
  // and 2, an entry of 3 is own, 2 is not because it has a holder, and 0 is not although it has
  // none.
  bool isOwn() const { return number > 0 && !holder; }
};

// Compares the draft with the registers as the session finds them at this moment. The answer can
// be outdated as soon as another desk saves, so a caller that stores the number has to hold the
// lock of `storeCashRegister()` first.
CashNumberCheck checkedCashNumber(const Session& session, const SettingsDraft& s) {
  const std::map<int, QString> registers = otherCashRegisters(session);
  const int number = s.pending(&S::CashNumber).toInt();
  const auto holder = registers.find(number);
  // The holder's name is copied out of the map, which ends with this function; a reference or an
  // iterator to it would dangle.
  return {number, holder != registers.end() ? std::optional(holder->second) : std::nullopt, freeCashNumber(registers)};
}

// Corrects the entry and refuses all the same, so that the user sees the new number before it is
// stored. The next save then passes without further typing, unless that number has been taken in
// between.
void refuseTakenCashNumber(const Session& session, SettingsDraft& s) {
  // A workstation that is not to be a register needs no number, so a missing or taken one does not
  // hinder saving.
  if (!s.pending(&S::PcKassaStatus).toBool()) return;
  const CashNumberCheck number = checkedCashNumber(session, s);
  if (number.isOwn()) return;
  // Must come before the throw, because the message says that the free number is already entered.
  s.propose(&S::CashNumber, number.free);
  // `isOwn()` fails for two reasons, and the holder tells them apart: with a holder the number is
  // taken, without one it is missing.
  const QString taken = number.holder ? QString("Die Kassennummer %1 hat schon die PC-Kassa %2 dieser Filiale.")
                                            .arg(number.number)
                                            .arg(*number.holder)
                                      : QString("Eine PC-Kassa braucht eine Kassennummer.");
  throw Refusal(
      taken +
      QString(" Eingetragen ist nun die nächste freie Nummer %1; bitte speichern Sie noch einmal.").arg(number.free));
}

/// A register books for the branch of its installation, which the next start returns to: made a register while it
/// works for another branch, it would book that branch's sales into its own.
std::optional<QString> otherBranchRefusal(const Session& session) {
  // `own` is the branch that the installation belongs to, `oSettings.ShopNumber` the one being
  // worked for now. They differ while the workstation works for another branch, and a register is
  // accepted where they are equal.
  const int own = installationBranch();
  if (oSettings.ShopNumber == own) return std::nullopt;
  // Branch 3 with the short name "Nord" becomes "Filiale 3 (Nord)", without a short name just
  // "Filiale 3", so no empty brackets appear in the message.
  const auto named = [&](int branch) {
    const QString name = branchShortName(session, branch);
    return name.isEmpty() ? QString("Filiale %1").arg(branch) : QString("Filiale %1 (%2)").arg(branch).arg(name);
  };
  // The text is returned and not thrown, because the callers use it differently: the page shows it
  // as a notice, while saving refuses with it. Both places occur more than once in the text, and
  // `arg()` fills all their occurrences.
  return QString(
             "Dieser Arbeitsplatz gehört zur Installation der %1 und arbeitet zurzeit für die %2. Eine PC-Kassa "
             "bucht immer für die Filiale ihrer Installation: nach dem nächsten Start wäre sie eine Kassa der %1.\n"
             "Eine Kassa der %2 richten Sie in einer eigenen Installation dieser Filiale ein, die "
             "\"yolinstall branch\" neben der ersten anlegt; ihr Arbeitsplatz startet dann dort.")
      .arg(named(own), named(oSettings.ShopNumber));
}

// Turning the register off is allowed whichever branch the workstation works for; the branch
// matters when the register is to be on.
void refuseRegisterOfAnotherBranch(const Session& session, const SettingsDraft& s) {
  if (!s.pending(&S::PcKassaStatus).toBool()) return;
  if (const auto refusal = otherBranchRefusal(session)) throw Refusal(*refusal);
}

}  // namespace

void storeCashRegister(Session& session, SettingsDraft& s) {
  // Needs no lock, since it depends on this installation and not on what other desks store. It
  // therefore comes before the transaction, and a refusal keeps nobody waiting.
  refuseRegisterOfAnotherBranch(session, s);
  Transaction transaction{session};
  // Two desks that make themselves registers at once take turns, and the second sees the number of the first.
  transaction.lock(topicOf(Terminal::pckassa), 0);
  // Has to follow the lock: checked earlier, two desks could both find the same number free. The
  // check made when the box was ticked does not replace this one, as time has passed since. A
  // refusal leaves before anything is saved.
  refuseTakenCashNumber(session, s);
  // Names just the two settings that were checked and saves them before the commit, so the number
  // stored is the number tested. The rest of the draft is left for the window to save.
  s.save({&S::PcKassaStatus, &S::CashNumber});
  transaction.commit();
}

// The two cursors have different tasks. `openings` moves with the branch chosen on the page and
// carries hours and texts, while `branch` feeds the target card and is not moved here. A half day
// can be edited in two ways, as free text or by its two time boxes, and both write the same field
// of `openings`.
QWidget* openingHoursPage(const Cursor<Filialen>& branch, const Cursor<Filialen>& openings) {
  using F = Filialen;
  // One half of a weekday: the field that holds its hours as a single text, and the two boxes that
  // show this text as times.
  struct Half {
    const char* code;  // "movo"
    FieldInfo field;
    // Both boxes are null until the loop below creates them; the lambdas that use them must not
    // run earlier.
    TextBox* from = nullptr;
    TextBox* to = nullptr;
  };
  // Shared, because the handlers outlive this function and must see the boxes entered into the
  // list later; a copy taken now would keep null pointers. The order is fixed: morning before
  // afternoon, Monday to Sunday. The loop below derives weekday and column from the position.
  auto halves = std::make_shared<std::vector<Half>>(std::vector<Half>{{"movo", F::movo},
                                                                      {"mona", F::mona},
                                                                      {"divo", F::divo},
                                                                      {"dina", F::dina},
                                                                      {"mivo", F::mivo},
                                                                      {"mina", F::mina},
                                                                      {"dovo", F::dovo},
                                                                      {"dona", F::dona},
                                                                      {"frvo", F::frvo},
                                                                      {"frna", F::frna},
                                                                      {"savo", F::savo},
                                                                      {"sana", F::sana},
                                                                      {"sovo", F::sovo},
                                                                      {"sona", F::sona}});
  // `settimetodefault`: the time boxes of the branch that is now current.
  const auto settimetodefault = [halves, openings] {
    for (Half& half : *halves) {
      // Without a current branch an empty text is split, so the boxes do not keep the times of a
      // branch shown before.
      const auto [from, to] = halfDayTimes(openings.eof() ? QString() : openings.value(half.field).toText());
      half.from->setValue(from);
      half.to->setValue(to);
    }
  };
  // `zeitaufbau`: a time box that is left writes its half's text.
  const auto zeitaufbau = [openings](const Half& half) {
    // With no branch in the list there is no row to write to, and what is typed into the boxes
    // goes nowhere.
    if (openings.eof()) return;
    // Both boxes go in although one was left, since the field holds the whole half day in one
    // text. It changes the cursor's row; storing is up to the window.
    openings.setValue(half.field, halfDayText(half.from->value().toText(), half.to->value().toText()));
  };
  const auto timeBox = [](const QString& name) {
    return ui::textInput(name, 5)->chars(5)->validate([](const Value& typed) {
      // Accepts two digits, a full stop and two digits, or nothing at all for a half day without
      // times: "08.00" passes, "8.00" and "08:00" are refused. Static, so the expression is
      // compiled once and shared by all the time boxes.
      static const QRegularExpression form(R"(^(\d\d\.\d\d)?$)");
      if (!form.match(typed.toText().trimmed()).hasMatch()) throw Refusal("Bitte die Zeit als 08.00 eingeben.");
      return Value(typed.toText().trimmed());
    });
  };
  // Seven cells, matching the rows built below: the day, then text, from and to for the morning
  // and again for the afternoon. The first cell is empty, as it stands above the days.
  std::vector<std::vector<ui::Item>> rows{{{}, "Vormittag", "von", "bis", "Nachmittag", "von", "bis"}};
  const QStringList days{"Montag", "Dienstag", "Mittwoch", "Donnerstag", "Freitag", "Samstag", "Sonntag"};
  for (std::size_t index = 0; index < halves->size(); ++index) {
    // Must be a reference, so that the boxes created next are entered into the shared list and not
    // into a copy.
    Half& half = (*halves)[index];
    // The code makes the names unique: "movo" gives "txtdmovovon" and "txtdmovobis" for the times
    // and "txtmovo" for the text.
    half.from = timeBox(QString("txtd%1von").arg(half.code));
    half.to = timeBox(QString("txtd%1bis").arg(half.code));
    // The handler keeps the shared list and a position instead of a reference to `half`, which
    // alone would not keep the list alive after this function returns.
    for (TextBox* box : {half.from, half.to})
      box->onChange([zeitaufbau, halves, index] { zeitaufbau((*halves)[index]); });
    // An even position is a morning and opens a new row; the afternoon after it is appended to the
    // same row. Position 4, "mivo", opens the row of days[2], "Mittwoch", and position 5, "mina",
    // completes it.
    if (index % 2 == 0) rows.push_back({days[int(index / 2)]});
    rows.back().push_back(ui::edit(openings, half.field)->named(QString("txt%1").arg(half.code))->chars(16));
    rows.back().push_back(half.from);
    rows.back().push_back(half.to);
  }
  Choices branches;
  for (const Record& row : openings.records())
    branches.push_back({row.value(F::fil_nr), row.value(F::kurzname).toText()});
  auto* choice = ui::comboInput("comboFiliale", branches)->tip("Filiale");
  // Set before the handler is attached, so that showing the current branch does not count as
  // choosing one.
  if (!openings.eof()) choice->setValue(openings[F::fil_nr]);
  // The cursor has to move first, because `settimetodefault` reads the row that is current. Text
  // boxes and time boxes then belong to the same branch.
  choice->onChange([openings, choice, settimetodefault] {
    openings.locate(F::fil_nr == choice->value().toInt());
    settimetodefault();
  });
  // The first filling, possible only now that the loop has created all the boxes.
  settimetodefault();
  // Captures by reference, which is fine because it is called only while this page is being built
  // and is not kept.
  const auto line = [&](const FieldInfo& field, int number) {
    return ui::edit(openings, field)->named(QString("txtoffnung%1").arg(number))->wide();
  };
  return page({ui::group("Öffnungszeiten", ui::column({ui::row({"Filiale", choice, ui::stretch()}), ui::table(rows)}))},
              {ui::group("Als Text für Ausdrucke und Nachrichten", ui::fields({{"Text 1", line(F::offnung1, 1)},
                                                                               {"Text 2", line(F::offnung2, 2)},
                                                                               {"Text 3", line(F::offnung3, 3)},
                                                                               {"Text 4", line(F::offnung4, 4)}})),
               card("Ziel der Tagessicht",
                    {{"Gemessen an", ui::combo(branch, F::zielart, {{"WERT", "Betrag"}, {"PROZ", "Prozent"}})},
                     {"Betrag", ui::edit(branch, F::zielwert)},
                     {"Prozent", ui::edit(branch, F::zielproz)}})});
}

QWidget* generalPage(SettingsDraft& s) {
  ComboBox* country =
      s.choice(&S::CountryCode, {{"A", "Österreich"}, {"D", "Deutschland"}, {"C", "Schweiz"}, {"I", "Italien"}});
  // Runs on the user's choice of a country. What is accepted goes into the draft, to the settings
  // that the accounting page and the telephone card also edit.
  country->onChange([&s, country] { offerCountryDefaults(s, country->value().toText()); });
  // A choice pairs the stored value with the text shown; captions can be reworded, while a changed
  // value would no longer match what shops have stored. For the dioptre steps the value is the
  // number of steps in one dioptre: 4 gives 0.25, 8 gives 0.125 and 10 gives 0.1, with 0 for no
  // rounding.
  return page(
      {card("Land und Schreibweise",
            {{"Land", country},
             {"Dezimalzeichen", s.choice(&S::PointToChar, {{",", "Komma"}, {".", "Punkt"}})},
             {"Die Woche beginnt am", s.choice(&S::onFirstDayofWeek, {{"2", "Montag"}, {"1", "Sonntag"}})},
             {"Erste Kalenderwoche", s.choice(&S::onFirstWeek, {{"2", "erste Woche mit vier Tagen"},
                                                                {"1", "Woche des 1. " + shopMonthName(1)},
                                                                {"3", "erste ganze Woche"}})}}),
       ui::group("Kunden", ui::column({s.check(&S::StartSeek, "Die Kartei beginnt mit der Kundensuche"),
                                       s.check(&S::werbjaset, "Neue Kunden stimmen der Werbung zu"),
                                       s.check(&S::WarningOnMailingFalse, "Hinweis, wenn ein Kunde Werbung ablehnt"),
                                       s.check(&S::Kundenkarte, "Kundenkarten verwenden", "3"),
                                       s.check(&S::Strassen, "Straßen aus einer Liste wählen", "17"),
                                       s.check(&S::kundeinfo4, "Sichtschutz in der Kartei", "1799"),
                                       s.check(&S::ShowJournalDescending, "Im Journal das Neueste zuerst")},
                                      4))},
      {card("Aufträge",
            {{"Zylinder", s.choice(&S::Cylinder, {{"2", "Minuszylinder"}, {"1", "Pluszylinder"}})},
             {"Dioptrienschritte",
              s.choice(&S::DptGenau, {{"4", "0,25"}, {"8", "0,125"}, {"10", "0,1"}, {"0", "nicht runden"}})},
             {"Eigene Fassung heißt", s.text(&S::EigFass, 22)},
             {"Auftragsreiter zeigen", s.choice(&S::OrdReiter, {{"1", "Datum"},
                                                                {"2", "Datum und Filiale"},
                                                                {"3", "Filiale und Datum"},
                                                                {"4", "Optiker und Einlesedatum"}})},
             {"Anzahl der Reiter", ui::row({s.number(&S::zeigauftr, 3), "0 zeigt alle"})},
             {"", s.check(&S::filverkauf, "Fassungen aller Filialen verkaufen")},
             {"", s.check(&S::showOrderMemo, "Bemerkung zum Auftrag gleich zeigen")},
             {"", s.check(&S::hgausbeizs, "Hörgeräte beim Abschluss immer ausbuchen")},
             {"", s.check(&S::arztsort, "Ärzte nach dem Zunamen reihen")}}),
       card("Glaskataloge", {{"Ordner", s.folder(&S::DeliverGlassPath)}})});
}

QWidget* registerPage(SettingsDraft& s, const Cursor<Filialen>& branch) {
  CheckBox* status = s.check(&S::PcKassaStatus, "Hier läuft eine PC-Kassa", "ON", "OFF");
  // Tells the user early what saving would refuse. It takes no lock and stores nothing, so
  // `storeCashRegister()` still has the last word.
  status->onChange([&s, status] {
    if (!status->value().toBool()) return;
    // The page is given no session, so the handler opens one for the length of this check.
    const Session session;
    if (const auto refusal = otherBranchRefusal(session)) {
      // The box is switched off again before the notice appears. If this change is reported to the
      // handler as well, the test for an unticked box ends that call at once.
      s.propose(&S::PcKassaStatus, false);
      return inform(*refusal);
    }
    // Comes after the branch check, as a number is of no use where the register is turned down. An
    // entry that is already good is kept; otherwise the free number replaces it without a
    // question.
    if (const CashNumberCheck number = checkedCashNumber(session, s); !number.isOwn())
      s.propose(&S::CashNumber, number.free);
  });
  // The cards differ in reach: the first belongs to this workstation, the second edits the
  // branch's own row through the cursor and is stored with it, the third holds for all registers.
  // The card for Germany follows the country pending on the general page.
  return page(
      {card("Dieser Arbeitsplatz", {{"", status},
                                    {"Kassanummer", s.number(&S::CashNumber, 3)},
                                    {"Anschluss der Lade", s.text(&S::PrinterPort, 14)},
                                    {"", s.check(&S::LadeAuf, "Lade bei Ein- und Ausgaben öffnen")},
                                    {"Kundenanzeige", s.folder(&S::cashdisplay)},
                                    {"Fiskalexport", s.folder(&S::FiskalExportPath)},
                                    {"PIN der Signaturkarte", s.secret(&S::CardPin, 14)}}),
       card("Diese Filiale", {{"Wechselgeld", ui::edit(branch, Filialen::wechslgeld)},
                              {"Text einer Differenz", ui::edit(branch, Filialen::cwechsltxt)->wide()},
                              {"Konto einer Differenz", ui::edit(branch, Filialen::wechslktnr)}})},
      {card("Alle Kassen", {{"Tagesabschluss", s.choice(&S::geldzaehlen, {{"0", "ohne Geldzählen"},
                                                                          {"1", "Geld zählen"},
                                                                          {"2", "Geld zählen und Differenz buchen"}})},
                            {"", s.check(&S::Mischzahlung, "Mischzahlung aus Karte und Bargeld")},
                            {"", s.check(&S::UseOnlyECash, "Alle Karten als E-Cash buchen")}}),
       shownWhen(card("DSFinV-K (Deutschland)", {{"", s.check(&S::DsFinVkActive, "verwenden")},
                                                 {"", s.check(&S::DsFinVk, "bei jedem Tagesabschluss ausführen")},
                                                 {"Ordner", s.folder(&S::DsFinVkPath)},
                                                 {"Programm", s.text(&S::DsFinVkProg)}}),
                 inGermany(s))});
}

// The tax rates here are the same two settings that `offerCountryDefaults()` proposes, so an
// accepted offer is stored from the same draft as a rate typed by hand. The export at the daily
// closing is shown where `money::exportsClosings` allows it, whatever program is chosen above it.
QWidget* accountingPage(SettingsDraft& s) {
  return page(
      {card("Schnittstelle zur Buchhaltung",
            {{"Programm", s.choice(&S::BuchhaltungSchnittstelle, {{"", "keines"},
                                                                  {"RZL", "RZL"},
                                                                  {"BMD", "BMD"},
                                                                  {"BMDNTCS", "BMD NTCS"},
                                                                  {"EMAIL", "BMD für E-Mail"}})},
             {"Beim Tagesabschluss",
              s.choice(&S::FibuExportType, {{"", "kein Export"}, {"RZL", "Export zu RZL"}, {"BMD", "Export zu BMD"}})
                  ->visibleWhen(&money::exportsClosings)},
             {"Exportordner", s.folder(&S::FibuExportSavepfad)},
             {"Zahlungsziel", ui::row({s.number(&S::FibuZahlungsziel, 3), "Tage"})},
             {"Datenbesitzer", s.text(&S::FibuDatenbesitzerFuerAnsehen)},
             {"Text des Zahlungspartners", s.text(&S::FibuPartnerText)}})},
      {card("Kassabuch und Steuer",
            {{"Normalsteuersatz", ui::row({s.number(&S::Mwst2, 5, 2), "%"})},
             {"Ermäßigter Steuersatz", ui::row({s.number(&S::mwst1, 5, 2), "%"})},
             {"Das Kassabuch zeigt", s.choice(&S::AnzMonthYear, {{"1", "den Monat"}, {"2", "das Jahr"}})}}),
       card("Excel", {{"Ordner für Listen", s.folder(&S::ExcelExportPath)},
                      {"Ordner für Serienbriefe", s.folder(&S::ExcelPfad)}})});
}

// `invoiceNumber` comes ready made from the window, which also hands the same panel to the branch
// data; creating another one here would give two states of one number. A firm that uses the portal
// does not see the program file, but keeps the folder.
QWidget* insurersPage(SettingsDraft& s, QWidget* invoiceNumber) {
  return ui::column(
      {invoiceNumber,
       ui::grow(page({card("ELDA", {{"Programm", s.file(&S::EldaProg)->visibleWhen([] { return !usesEldaPortal(); })},
                                    {"Sendeordner", s.folder(&S::EldaSendPath)}})},
                     {card("Abrechnung", {{"", s.check(&S::aufzahl, "Aufzahlungen mitmelden")}})}))});
}

QWidget* messagesPage(SettingsDraft& s, QWidget* smsCredit, std::function<void()> sendTestMail) {
  // The page itself neither saves nor sends. The callback has to do both, as the caption promises,
  // so that the test runs with the data just entered.
  Button* test = ui::button("cmdTestmail", "speichern und Test-E-Mail senden", std::move(sendTestMail));
  return page(
      {card("E-Mail",
            {{"Postausgangsserver", s.text(&S::Pop3Server)},
             {"Port", s.number(&S::SmtpPort, 5)->blankZero()},
             {"Verschlüsselung", ui::row({s.check(&S::SmtpStartTLS, "STARTTLS"), s.check(&S::SmtpUseSsl, "SSL/TLS")})},
             {"", s.check(&S::LoginReq, "Der Server verlangt eine Anmeldung")},
             {"Benutzer", s.text(&S::SmtpUser)},
             {"Kennwort", s.secret(&S::SmtpPasswort)},
             {"", note("Absender ist die E-Mail-Adresse der Firmendaten.")},
             {"Mailprogramm", s.text(&S::MailProgram)->tip("Nimmt eine Nachricht als .eml-Datei; leer: keines")},
             {"", s.check(&S::useOutlookForMail, "E-Mails an Kunden über das Mailprogramm senden")},
             {"", test->withIcon("envelope")}}),
       card("Telefon", {{"Eigene Landesvorwahlen", s.text(&S::LandVorwahl, 12)},
                        {"Eigene Ortsvorwahl", s.text(&S::OrtKennzahl, 12)},
                        {"Amtsziffer", s.text(&S::AmtZiffer, 3)}})},
      {card("SMS", {{"Versand über",
                     s.choice(&S::SendXmlSms, {{"0", "Mail-Gateway"}, {"1", "Webdienst"}, {"2", "SOAP-Dienst"}})},
                    {"Mail-Gateway", s.text(&S::SmsMailGateway)},
                    {"Webdienst", s.text(&S::SmsServiceHost)},
                    {"SOAP-Dienst", s.text(&S::SmsSoapHost)},
                    {"Konto", ui::row({s.text(&S::nUserId, 8), "-1: keines"})},
                    {"SMS-Guthaben", ui::row({smsCredit, "Einheiten zu 160 Zeichen"})},
                    {"API-Kennung", s.text(&S::api_id)},
                    {"API-Benutzer", s.text(&S::api_user)},
                    {"API-Kennwort", s.secret(&S::api_pwd)}})});
}

// The logo card takes no draft: its buttons change the stored picture at once, and closing the
// window without saving does not bring the old one back. The other inputs of this page wait in the
// draft.
QWidget* printingPage(SettingsDraft& s) {
  return page(
      {logoCard(), card("Ausdrucke", {{"PDF-Programm", s.file(&S::PdfExeFile)},
                                      {"PDF-Drucker", s.text(&S::PdfPrinterName)},
                                      {"", s.check(&S::repedit, "\"Abbrechen\" öffnet die Druckvorlage")}})},
      {ui::group("Etiketten je Zeile des Bogens",
                 ui::table({{"Fassungen", s.number(&S::EtiZeileGew, 2), "Handelsware", s.number(&S::EtiZeileH, 2)},
                            {"Kontaktlinsen", s.number(&S::EtiZeileC, 2), "Hörgeräte", s.number(&S::EtiZeileHG, 2)},
                            {"Schmuck und Uhren", s.number(&S::EtiZeileSU, 2)}})),
       card("Etikettendrucker an diesem Arbeitsplatz", {{"Modell (2 bis 9)", s.text(&S::TouchPrinterName, 3)},
                                                        {"Anschluss", s.text(&S::TouchPrinterPort, 14)},
                                                        {"Ordner des Dienstes", s.folder(&S::PTouchEti)},
                                                        {"Linker Rand", s.number(&S::leftmargin, 4)},
                                                        {"Verwenden für", s.check(&S::PTouchFS, "Fassungen")},
                                                        {"", s.check(&S::PTouchHC, "Handelsware")},
                                                        {"", s.check(&S::PTouchSU, "Sonnenbrillen")}})});
}

// Files and servers are separate routes with separate settings, even for a maker that appears in
// both cards, as Rupp and Essilor do. Changing the folder leaves the server address untouched, and
// the other way round.
QWidget* lensOrdersPage(SettingsDraft& s) {
  return page({card("Bestelldateien der Hersteller", {{"WinFit", s.folder(&S::WinFitPath)},
                                                      {"Rupp+Hubrach", s.folder(&S::RuppFilePath)},
                                                      {"Hoya", s.folder(&S::HoyaPath)},
                                                      {"Opsys", s.folder(&S::OpsysPath)},
                                                      {"Essilor DX3", s.folder(&S::EssilorDx3Path)},
                                                      {"Essilor Österreich", s.folder(&S::EssiAustria)},
                                                      {"Katalogimporte", s.folder(&S::sf6ImportPath)}}),
               card("Bestellserver", {{"Preislisten-Update", address(s, &S::PriceListUpdateAddress)},
                                      {"Zeiss", address(s, &S::B2BAddressZeiss)},
                                      {"Synchrony", address(s, &S::B2BAddressSynchrony)},
                                      {"AO", address(s, &S::B2BAddressAO)},
                                      {"Rupp", address(s, &S::B2BAddressRupp)},
                                      {"MPO", address(s, &S::B2BAddressMPO)},
                                      {"Essilor", address(s, &S::B2BAddressEssilor)}})},
              {card("Hoya EDIFACT", {{"Absender", s.text(&S::HoyaEdiSenderId, 17)},
                                     {"Empfänger", s.text(&S::HoyaEdiRecipientId, 6)},
                                     {"Übertragungsnummer", s.text(&S::HoyaEdiInterchangeRef, 5)},
                                     {"Kennwort des Empfängers", s.secret(&S::HoyaEdiRecipientRef, 14)},
                                     {"Zugriffsnummer", s.text(&S::HoyaEdiAccessRef, 6)},
                                     {"Kundennummer", s.text(&S::HoyaEdiBuyerId, 6)}}),
               card("Absender in Opsys", {{"Kürzel", s.text(&S::OpsysSenderCode, 3)},
                                          {"Firma", s.text(&S::OpsysSenderName)},
                                          {"Straße", s.text(&S::OpsysSenderStreet)},
                                          {"Ort", s.text(&S::OpsysSenderTown)},
                                          {"Telefon", s.text(&S::OpsysSenderPhone, 15)},
                                          {"", s.check(&S::dfuclientinfo, "Den Namen des Kunden mitsenden")}})});
}

// The portal address is shown under the condition that hides the ELDA program on the insurers'
// page, so one of the two is offered at a time. The calendar card asks the settings in force, not
// the draft, so a pending change does not make it appear.
QWidget* internetPage(SettingsDraft& s) {
  return page({card("Adressen", {{"Online-Hilfe", address(s, &S::WikiUrl)},
                                 {"Versions-Info", address(s, &S::ChangeLogHost)},
                                 {"Downloads", address(s, &S::DownloadHost)},
                                 {"Kassen und Tarife", address(s, &S::UpdateDataHost)},
                                 {"ELDA-Portal", shownWhen(address(s, &S::EldaPortalHost), &usesEldaPortal)},
                                 {"", s.check(&S::HgkatWebupdate, "Hörgerätekataloge online aktualisieren")}}),
               card("Warten auf Dienste",
                    {{"Höchstens", ui::row({s.number(&S::ReceiverTimeout, 4)->hint("60"), "Sekunden"})},
                     {"", note("Für jeden Webdienst, Mailserver, jedes Mailprogramm und das Fiskalprogramm, an allen "
                               "Arbeitsplätzen; leer: 60 Sekunden.")}})},
              {portalCard(s),
               shownWhen(card("Online-Kalender", {{"Brücke", address(s, &S::CalendarBridgeHost)},
                                                  {"Benutzer", s.text(&S::CalendarBridgeUser)},
                                                  {"Kennwort", s.secret(&S::CalendarBridgePassword)},
                                                  {"Kalender-Feeds", address(s, &S::CalendarFeedHost)}}),
                         [] { return oSettings.onlinekalender > 0; }),
               card("Internetverbindung an diesem Arbeitsplatz",
                    {{"Verbindung", s.choice(&S::DialMode, {{"0", "nie wählen"},
                                                            {"1", "wählen, wenn keine Verbindung besteht"},
                                                            {"2", "immer wählen"}})},
                     {"Befehl zum Wählen", s.text(&S::DialCommand)},
                     {"Befehl zum Auflegen", s.text(&S::HangUpCommand)}})});
}

// Returns a single card and not a page, so that it fits into either window. Whoever shows it has
// to save the draft it was given.
QWidget* portalCard(SettingsDraft& s) {
  return card("Katalogportal", {{"Anmeldedienst", address(s, &S::PortalLoginHost)},
                                {"Katalogdienst", address(s, &S::PortalCatalogHost)},
                                {"Benutzer", s.text(&S::clportaluserid)},
                                {"Kennwort", s.secret(&S::clportalpassword)},
                                {"", s.check(&S::UseClPortalOrder, "Kontaktlinsen über das Portal bestellen")}});
}

}  // namespace launcher
