/*
 * Shows a concept's letters on one side and the current letter's recipients on the other. The
 * constructor loads the plan and builds the controls; Init() then decides whether the window may
 * open at all. selectAll() reads the conditions once, fills recipients_ for every letter and
 * rebuilds the list of letters from it. A letter's position ties the parts together: position - 1
 * is its index in both the plan and recipients_. Saving and exporting use the lists selected last
 * and don't query again.
 */
#include "core/clock.h"
#include "core/paths.h"
#include "core/shop_folders.h"
#include "data/excel_export.h"
#include "data/tables/customers/stamm.h"
#include "frame/access/access.h"
#include "frame/contracts/messaging.h"
#include "frame/controls/grid.h"
#include "frame/form.h"
#include "frame/message_box.h"
#include "messaging/concepts/rules/concept_recipients.h"
#include "messaging/mailmerge/rules/data_source.h"
#include "messaging/mailmerge/windows/data_source_files.h"

namespace messaging {
namespace {

/// A planned letter as the list of letters shows it, with the number of its recipients once they are selected.
struct MailingLine {
  FIELDS(MailingLine);
  // Leads from a row back to its letter; current() derives the index from it.
  INT_FIELD(position, 2);
  DATE_FIELD(datum);
  TEXT_FIELD(schreiben, 150);
  TEXT_FIELD(report, 60);
  // 0 both before a selection and when nobody was found; the grid leaves it blank, and countText()
  // tells the two apart.
  INT_FIELD(anzahl, 8);
};

// Recipients have no row type here, so their fields are read by name; a misspelt name is not
// caught by the compiler.
Value column(const Record& row, const char* name) { return row.value(name); }

/// Carries out a customer's mailing concept: selects the recipients of each of its letters under the conditions set
/// here, shows them per letter, and hands a letter's recipients on to the mail merge or exports them.
class ConceptRecipientsWindow : public Form {
 public:
  explicit ConceptRecipientsWindow(const windows::ConceptRecipientsArguments& arguments)
      : Form({.name = "wSelectForCrm", .caption = "Empfänger des Mailkonzepts", .size = {1240, 680}}),
        arguments_(arguments),
        plan_(conceptPlan(session(), arguments.abo_nr)) {
    // Must come before lineRecords(), which looks up an entry for every letter. Each entry starts
    // empty, meaning "not selected yet", which differs from a list without rows.
    recipients_.resize(plan_ ? plan_->mailings.size() : 0);
    lines_ = workingList(Rows<MailingLine>{});
    lines_.setRecords(lineRecords());
    // Makes the first letter current before the panels are built on the list.
    lines_.first();
    setContent(ui::column({ui::label(heading(), Label::Look::Heading), conditionsPanel(),
                           ui::grow(ui::row({ui::grow(mailingsPanel(), 5), ui::grow(recipientsPanel(), 6)}, 8))},
                          8));
    setbuttons({{Cmd::Back, "zurück", "Fenster verlassen"}});
  }

 private:
  // The constructor has already run by now, so it and the panels must cope with a missing plan.
  // selectAll() and currentMailing() use plan_ unchecked and rely on the refusal here.
  bool Init() override {
    if (plan_ && !plan_->mailings.empty()) return true;
    warn(plan_ ? "Dieses Konzept enthält keine Schreiben."
               : "Bitte zuerst ein Mailkonzept wählen und speichern, dann die Empfänger wählen.");
    return false;
  }

  /// The letters with their recipients' numbers, as far as they are selected.
  std::vector<Record> lineRecords() const {
    std::vector<Record> lines;
    if (!plan_) return lines;
    for (const ConceptMailing& mailing : plan_->mailings) {
      // Positions count from 1: the letter at position 3 has its recipients in recipients_[2].
      const auto& found = recipients_[size_t(mailing.position - 1)];
      lines.push_back(Row<MailingLine>{MailingLine::position.to(mailing.position), MailingLine::datum.to(mailing.date),
                                       MailingLine::schreiben.to(mailing.letter),
                                       MailingLine::report.to(mailing.report),
                                       MailingLine::anzahl.to(found ? qint64(found->records().size()) : 0)});
    }
    return lines;
  }

  QString heading() const {
    if (!plan_) return {};
    QString text = "Konzept " + QString::number(plan_->abo_nr) + ": " + plan_->description;
    if (const auto customer = session().find<Stamm>(Stamm::kd_nr == arguments_.kd_nr); customer) {
      text += "  (" + ((*customer)[Stamm::vorname] + " " + (*customer)[Stamm::name]).trimmed() + ")";
    }
    return text;
  }

  QWidget* conditionsPanel() {
    // Proposes the concept's own order kind if it is 1 to 3; a concept with 0 starts with contact
    // lenses.
    orderKind_ = ui::optionInput("optAuftragsart", {{1, "Brillen"}, {2, "Kontaktlinsen"}, {3, "Hörgeräte"}})
                     ->withValue(plan_ && plan_->orderKind >= 1 && plan_->orderKind <= 3 ? plan_->orderKind : 2);
    // The proposed period is the year up to today: opened on 15 March 2026, it runs from 15 March
    // 2025.
    from_ = ui::dateInput("txtVonDat", today().addYears(-1));
    to_ = ui::dateInput("txtBisDat", today());
    ageFrom_ = ui::numberInput("txtVonAlter", 3, 0)->withValue(0);
    ageTo_ = ui::numberInput("txtBisAlter", 3, 0)->withValue(120);
    minAmount_ = ui::numberInput("txtMinBetrag", 10, 2);
    kinds_ = ui::textInput("txtArtikelart", 200)->chars(30);
    kinds_->tip("Artikelarten der Brillengläser, durch Komma getrennt, z. B. GLEITSICHT, FERNE");
    // Matches conditionsProblem(), which demands article kinds for spectacles only, and not for a
    // single customer.
    kinds_->enabledWhen([this] { return orderKind_->value().toInt() == 1 && !oneCustomer(); });
    consent_ = ui::checkInput("chkWerbja", "nur Kunden mit Werbeerlaubnis", true);
    channel_ = ui::optionInput("optVersand", {{1, "Brief"}, {2, "SMS"}});
    customer_ = ui::checkInput("chkNurKunde", "nur dieser Kunde mit seinem Auftrag");
    // Offered only when both numbers were handed in, since a customer without an order would be
    // refused by conditionsProblem().
    customer_->visibleWhen([this] { return arguments_.kd_nr != 0 && arguments_.lf_nr != 0; });
    // Disabled inputs keep their values, and conditions() still passes them on; for a single
    // customer conditionsProblem() skips period, ages and amount.
    for (QWidget* input : std::initializer_list<QWidget*>{from_, to_, ageFrom_, ageTo_, minAmount_, consent_})
      ui::enabledWhen(input, [this] { return !oneCustomer(); });
    auto* run = ui::button("cmdAuswahl", "Empfänger auswählen", [this] { selectAll(); })->primary();
    return ui::group("Bedingungen",
                     ui::row({ui::fields({{"Auftragsart", orderKind_},
                                          {"Zeitraum", ui::row({from_, "bis", to_, ui::stretch()})},
                                          {"Alter", ui::row({ageFrom_, "bis", ageTo_, "Jahre", ui::stretch()})}}),
                              ui::fields({{"Mindestbetrag", minAmount_}, {"Artikelarten", kinds_}, {"", consent_}}),
                              ui::fields({{"Versand", channel_}, {"", customer_}, {"", run}}), ui::stretch()},
                             16));
  }

  QWidget* mailingsPanel() {
    mailings_ = new Grid("grdSchreiben", lines_,
                         {{.caption = "Nr.", .field = MailingLine::position, .chars = 3},
                          {.caption = "Datum", .field = MailingLine::datum},
                          {.caption = "Schreiben", .field = MailingLine::schreiben, .stretch = true},
                          {.caption = "Report", .field = MailingLine::report, .chars = 12},
                          {.caption = "Empfänger", .field = MailingLine::anzahl, .chars = 6, .blankZero = true}});
    // Another current letter means another recipient list, so each row change goes through
    // showRecipients().
    mailings_->onRowChanged([this] { showRecipients(); });
    return ui::group("Schreiben des Konzepts", mailings_);
  }

  QWidget* recipientsPanel() {
    recipientsGrid_ = new Grid("grdEmpfaenger", {}, recipientColumns());
    recipientsGrid_->setEmptyText("Noch keine Empfänger ausgewählt");
    // Given as a function, so that the text follows the current letter and its latest selection.
    count_ = ui::label()->named("lblAnzahl")->showing([this] { return countText(); });
    auto* merge = ui::button("cmdSerienbrief", "zum Serienbrief ...", [this] { toMailMerge(); })
                      ->tip("Die Empfänger dieses Schreibens als Datenquelle speichern und den Serienbrief öffnen")
                      ->enabledWhen([this] { return currentCount() > 0; });
    auto* exported = ui::button("cmdExport", "exportieren ...", [this] { exportRecipients(); })
                         ->tip("Die Empfänger dieses Schreibens als Excel-Datei speichern")
                         ->enabledWhen([this] { return currentCount() > 0; });
    return ui::group("Empfänger",
                     ui::column({count_, ui::grow(recipientsGrid_), ui::row({ui::stretch(), exported, merge})}));
  }

  static std::vector<GridColumn> recipientColumns() {
    return {{.caption = "Name", .value = [](const Record& row) { return column(row, "name"); }, .chars = 14},
            {.caption = "Vorname", .value = [](const Record& row) { return column(row, "vorname"); }, .chars = 10},
            {.caption = "Straße", .value = [](const Record& row) { return column(row, "strasse"); }, .stretch = true},
            {.caption = "PLZ", .value = [](const Record& row) { return column(row, "plz"); }, .chars = 5},
            {.caption = "Ort", .value = [](const Record& row) { return column(row, "ort"); }, .chars = 12},
            {.caption = "Auftrag", .value = [](const Record& row) { return column(row, "lf_nr"); }, .chars = 8},
            {.caption = "Datum", .value = [](const Record& row) { return column(row, "datum"); }}};
  }

  bool oneCustomer() const { return customer_->value().toBool(); }

  RecipientConditions conditions() const {
    RecipientConditions conditions{.orderKind = int(orderKind_->value().toInt()),
                                   .from = from_->value().toDate(),
                                   .to = to_->value().toDate(),
                                   .ageFrom = int(ageFrom_->value().toInt()),
                                   .ageTo = int(ageTo_->value().toInt()),
                                   .minAmount = minAmount_->value().toDecimal(),
                                   .articleKinds = kinds_->value().toText(),
                                   .consentOnly = consent_->value().toBool(),
                                   .channel = channel_->value().toInt() == 2 ? "SMS" : "Brief"};
    // Only the ticked box brings the numbers in. Otherwise both stay 0, which stands for all
    // customers, even though the window was opened for one.
    if (oneCustomer()) {
      conditions.kd_nr = arguments_.kd_nr;
      conditions.lf_nr = arguments_.lf_nr;
    }
    return conditions;
  }

  /// The letter whose row is current, from 0; -1 for none.
  int current() const {
    // Without a current row there is no position to read.
    if (lines_.eof()) return -1;
    const int index = int(lines_[MailingLine::position]) - 1;
    // The range check turns a position of 0 or one beyond the list into -1, so callers have a
    // single value to test for.
    return index >= 0 && index < int(recipients_.size()) ? index : -1;
  }
  // Gives 0 for no letter, for a letter not selected yet and for an empty result alike. A count
  // above 0 therefore guarantees that current() is a valid index and its entry is filled.
  qint64 currentCount() const {
    const int index = current();
    return index < 0 || !recipients_[size_t(index)] ? 0 : qint64(recipients_[size_t(index)]->records().size());
  }
  QString countText() const {
    const int index = current();
    // Asks for the entry itself and not for the count, so that a selection without a hit reads "0
    // Empfänger für ...".
    if (index < 0 || !recipients_[size_t(index)]) return "Für dieses Schreiben sind noch keine Empfänger ausgewählt.";
    return QString("%1 Empfänger für „%2“").arg(currentCount()).arg(lines_[MailingLine::schreiben]);
  }

  /// Selects the recipients of every letter under the same conditions; only the lists in this window change.
  void selectAll() {
    const RecipientConditions chosen = conditions();
    // Leaves before anything is changed, so the lists of an earlier selection stay on show.
    if (const QString problem = conditionsProblem(chosen); !problem.isEmpty()) return warn(problem);
    // Collected apart from recipients_ at first: if recipientsOf() throws at the third letter, the
    // window keeps the complete old lists instead of a mixture.
    std::vector<std::optional<AnyCursor>> found;
    for (const ConceptMailing& mailing : plan_->mailings)
      found.emplace_back(recipientsOf(session(), *plan_, mailing, chosen));
    recipients_ = std::move(found);
    // setRecords() replaces the rows, so the row is remembered by number and looked up again; the
    // first letter is the fallback.
    const qint64 shown = lines_.recno();
    lines_.setRecords(lineRecords());
    if (!lines_.go(shown)) lines_.first();
    // Called explicitly, because the current letter can be the same as before while its recipients
    // are new.
    showRecipients();
  }

  void showRecipients() {
    const int index = current();
    // A letter without a selection gets an empty cursor, so that the previous letter's recipients
    // don't stay in the grid.
    recipientsGrid_->setSource(index < 0 || !recipients_[size_t(index)] ? AnyCursor{} : *recipients_[size_t(index)],
                               recipientColumns());
    // Comes last, once the grid has its new source, for the count and the buttons that depend on
    // the current letter.
    RefreshForm();
  }

  // Needs a current letter: -1 would become a huge index. exportRecipients() makes sure of that
  // through currentCount().
  const ConceptMailing& currentMailing() const { return plan_->mailings[size_t(current())]; }

  /// Saves the letter's recipients as a data source and opens the mail merge on it.
  void toMailMerge() {
    // Repeats the button's own condition, as the lines below index recipients_ with current()
    // unchecked.
    if (currentCount() == 0) return;
    const QString path = chooseMailMergeTarget("Datenquellen", "dbf", "Datenquelle");
    if (path.isEmpty()) return;
    const AnyCursor& rows = *recipients_[size_t(current())];
    // Written before the mail merge opens, which is given just the path and the number of rows.
    saveSelection(path, rows);
    const auto kind =
        channel_->value().toInt() == 2 ? windows::MailingArguments::Kind::Sms : windows::MailingArguments::Kind::Prints;
    DoForm(windows::deskmail, {.kind = kind, .source = {path, qint64(rows.records().size())}});
  }

  void exportRecipients() {
    // The right to export is checked here; the button's state depends on the count alone.
    if (currentCount() == 0 || !granted("excelexport")) return;
    // Proposes a name for the current letter: concept 2 and its second letter give
    // "konzept2_02.xls".
    QString path =
        chooseFileToSave("Empfänger exportieren", "Excel-Dateien (*.xls)",
                         mailMergeFolder("Datenquellen") + "/" + dataSourceName(*plan_, currentMailing()) + ".xls");
    if (path.isEmpty()) return;
    // Added only when no extension was typed: "liste" becomes "liste.xls".
    if (extensionOf(path).isEmpty()) path += ".xls";
    writeExcel(*chosenFile(path, true), *recipients_[size_t(current())]);
    informBriefly("Die Empfänger wurden nach " + QDir::toNativeSeparators(path) + " exportiert.", 5000);
  }

  windows::ConceptRecipientsArguments arguments_;
  // Empty when there is no such concept; not changed after the constructor.
  std::optional<ConceptPlan> plan_;
  Cursor<MailingLine> lines_;
  /// The recipients of each letter, once selected.
  std::vector<std::optional<AnyCursor>> recipients_;
  // These pointers are null until the panel functions create the controls during construction.
  OptionGroup *orderKind_ = nullptr, *channel_ = nullptr;
  TextBox *from_ = nullptr, *to_ = nullptr, *ageFrom_ = nullptr, *ageTo_ = nullptr, *minAmount_ = nullptr,
          *kinds_ = nullptr;
  CheckBox *consent_ = nullptr, *customer_ = nullptr;
  Grid *mailings_ = nullptr, *recipientsGrid_ = nullptr;
  Label* count_ = nullptr;
};

}  // namespace
}  // namespace messaging

// The function supplies ready arguments; they are the same concept, customer and order that the
// tests use.
REGISTER_WINDOW(messaging::ConceptRecipientsWindow, windows::SelectForCrm,
                [] { return windows::ConceptRecipientsArguments{.abo_nr = 2, .kd_nr = 100008, .lf_nr = 1000003}; });
