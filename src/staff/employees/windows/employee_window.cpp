/*
 * Joins the staff pages, the branch and employee pickers and the reorderable list around one
 * cursor, employee_, whose position they share. Moving in the list or choosing in the picker
 * changes that position, and the listener set up in tools() carries a move on to the picker and
 * the time pages. Edits stay pending in the session until Save() stores them, while tssaveback()
 * first deals with employees who have no code and numbers the list. The constructor builds the
 * controls, and Init() then fills the list and the picker.
 */
#include "core/messages.h"
#include "core/settings.h"
#include "core/text.h"
#include "core/variants.h"
#include "data/one_record.h"
#include "data/procedures/branches.h"
#include "data/procedures/employees.h"
#include "frame/access/access.h"
#include "frame/contracts/calendar.h"
#include "frame/contracts/staff.h"
#include "frame/controls/branch_choice.h"
#include "frame/dialogs/pick_list.h"
#include "frame/field_labels.h"
#include "frame/form.h"
#include "staff/employees/rules/employee_records.h"
#include "staff/employees/windows/employee_list.h"
#include "staff/employees/windows/master_data_page.h"
#include "staff/rights/rules/rights.h"
#include "staff/worktime/rules/time_clock.h"
#include "staff/worktime/windows/accounts_panel.h"
#include "staff/worktime/windows/statement_print.h"
#include "staff/worktime/windows/time_clock_panel.h"

namespace staff {
namespace {

constexpr qint64 allBranches = 0;

/// The shop's staff. Changes to any number of employees stay pending until the window closes, and it never asks
/// whether to save them.
class EmployeeWindow : public Form, public WorkPlanPageHost {
 public:
  EmployeeWindow()
      : Form({.name = "WEMPLOYEE",
              .caption = "Mitarbeiter/Verkäufer",
              .headline = "Mitarbeiter",
              .size = {1240, 690},
              .right = "mitarbeiter"}),
        employee_(session().fileselect<Employ>()),
        page_(new MasterDataPage(employee_)),
        list_(new EmployeeList(employee_)),
        clock_(new TimeClockPanel(session(), TimeClockPanel::Mode::Page)),
        accounts_(new AccountsPanel(session(), employee_, AccountsPanel::Starts::Editable, [this] { Save(); })),
        timework_(session().fileselect<Timework>()) {
    employee_.neworderset(Employ::by_sortnum);
    setMainTable(employee_);
    clock_->addButton(ui::button("cmdAufzPrint", "AZ-Aufzeichnung drucken", [this] {
                        printWorkingTimeStatement(session(), clock_->employee(), clock_->statementDays(),
                                                  plan_ && plan_->workblockaccess());
                      })->withIcon("printer"));
    plan_ = makeWorkPlanPage(session(), *this);
    QWidget* planPage = plan_ ? static_cast<QWidget*>(plan_) : ui::label(NOMODULE_LOC);
    // shownPage() reads pages_, so the pages are built before visibleWhen() and tools() set up
    // conditions that ask for it.
    pages_ = ui::pages({{"Mitarbeiter", page_},
                        {"Dienstplan", planPage},
                        {"Zeiterfassung", clock_},
                        {"Stundenverwaltung - Urlaub", accounts_}})
                 ->named("pgfVerkPass")
                 ->onChange([this] { pageChanged(); });
    ui::visibleWhen(list_, [this] { return shownPage() == Page::MasterData; });
    setContent(ui::column({ui::grow(pages_), tools(), ui::grow(list_)}));
    setbuttons({{Cmd::Delete,
                 "löschen",
                 "aktuellen Mitarbeiter löschen",
                 [this] { tsdelete(); },
                 {},
                 [this] { return !employee_.eof(); }},
                {Cmd::Prior, "", "voriger", [this] { list_->step(-1); }},
                {Cmd::Next, "", "nächster", [this] { list_->step(1); }},
                {Cmd::New, "neu", "neu", {}, {}, [this] { return shownPage() != Page::WorkPlan; }},
                {Cmd::SaveBack, "speichern und zurück", "übernehmen"}});
    hotKey(QKeySequence::Find, [this] { seek(); });
  }

 private:
  bool Init() override {
    rewriteColourTexts(session());
    formlabelset(*this);
    tooltiplabel(*this);
    employee_.requery();
    fillMissingBranches(session());
    // Comes last because the list takes copies of the rows in employee_, and so needs the steps
    // above to be done.
    listview();
    return true;
  }

  void FirstActivate() override { offerFirstRecord(); }

  void Activate() override { accounts_->recompute(); }

  // The order must match the tabs given to ui::pages(), because shownPage() casts the tab index to
  // this type and pageChanged() casts it back. Index 2 is Clock, the tab "Zeiterfassung".
  enum class Page { MasterData, WorkPlan, Clock, Accounts };

  // WorkPlanPageHost
  Cursor<Employ> planEmployees() const override { return employee_; }
  Cursor<Timework> planRecords() const override { return timework_; }
  // branch_ is null until tools() has run, so the plan page may ask for the branch only after the
  // constructor has set the content.
  int planBranch() const override { return int(branch_->value().toInt()); }
  // A choice value holds the first and the last hour: "7-20" gives {7, 20}. While hours_ is not
  // built or has no value, firstHours() stands in. A missing or unreadable part counts as 0.
  std::pair<int, int> planHours() const override {
    const QString chosen = hours_ ? hours_->value().toText() : QString();
    const QStringList range = (chosen.isEmpty() ? firstHours() : chosen).split('-');
    return {range.value(0).toInt(), range.value(1).toInt()};
  }
  Page shownPage() const { return Page(pages_->currentIndex()); }

  static QString firstHours() { return isFirm("VANTERO") ? "7-20" : "6-21"; }

  /// The time pages work on the employee chosen in the picker; the hours need the right "zeiterfass" once.
  void pageChanged() {
    const Page page = shownPage();
    // Only a granted right is remembered, so after a refusal the next visit asks again. The
    // refusal returns before the plan or the accounts are refreshed.
    if ((page == Page::Accounts || page == Page::WorkPlan) && !timeRightGranted_) {
      timeRightGranted_ = granted("zeiterfass");
      if (!timeRightGranted_) return pages_->setCurrentIndex(int(Page::MasterData));
    }
    contsteuerbutton().setHeadline(page == Page::Clock      ? "Zeiterfassung"
                                   : page == Page::Accounts ? "Stundenverwaltung"
                                   : page == Page::WorkPlan ? "Dienstplan"
                                                            : "Mitarbeiter");
    if (page == Page::WorkPlan && plan_) plan_->rebuild();
    if (page == Page::Clock) clock_->setEmployee(pickedEmployee());
    if (page == Page::Accounts) accounts_->recompute();
  }

  /// Surname, first name and title; the code; the weekly hours.
  void fillPicker() {
    const qint64 branch = branch_->value().toInt();
    Choices choices{{QString(), "bitte auswählen"}};
    // savesort() counts from 1 for the employees it lists, so two branches can both have a 1 and a
    // 2. sortnum therefore gives an order within one branch, and all branches together go by
    // surname.
    const auto employees = branch == allBranches
                               ? session().rows<Employ>().orderBy({Employ::em_name}).all()
                               : session().rows<Employ>(Employ::em_main == branch).orderBy({Employ::sortnum}).all();
    for (const Row<Employ>& employee : employees) {
      // The code is the value of the choice and the key that findEmployee() searches by, so an
      // employee without one cannot be picked.
      if (employee[Employ::em_kurz].isEmpty()) continue;
      choices.push_back({employee[Employ::em_kurz],
                         displayName(employee),
                         {employee[Employ::em_kurz], employee[Employ::em_stunden].toString(2)}});
    }
    picker_->setChoices(choices);
    // choices[0] is the prompt, so a size of 1 means that there is no employee, and the picker
    // gets an empty value. Otherwise the first employee is picked, and pickerChanged() may then
    // move the list from its first row to them.
    picker_->setValue(choices.size() > 1 ? choices[1].value : QString());
    pickerChanged();
  }

  static QString displayName(const Row<Employ>& employee) {
    return joinFilled({employee[Employ::em_name].trimmed(), employee[Employ::em_vorname].trimmed(),
                       employee[Employ::em_titel].trimmed()});
  }

  // An empty Clocker stands for no one, both for the prompt and for a code that findEmployee()
  // does not find; pickerChanged() tests the code for this. name carries the title, shownName does
  // not.
  Clocker pickedEmployee() const {
    const QString code = picker_->value().toText().trimmed();
    const auto found = code.isEmpty() ? std::nullopt : findEmployee(session(), code);
    return found
               ? Clocker{.name = displayName(*found),
                         .code = code,
                         .shownName =
                             joinFilled({(*found)[Employ::em_name].trimmed(), (*found)[Employ::em_vorname].trimmed()})}
               : Clocker{};
  }

  /// Makes the picked employee current, and brings the time pages to them.
  void pickerChanged() {
    const Clocker picked = pickedEmployee();
    // Codes are compared without regard to case, and equal ones move nothing. followCurrent()
    // makes the same test, which keeps the two from calling each other in turn.
    if (!picked.code.isEmpty() && !employee_.eof() &&
        employee_[Employ::em_kurz].compare(picked.code, Qt::CaseInsensitive) != 0) {
      const auto found = findEmployee(session(), picked.code);
      // A move in the list takes employee_ along. Someone of another branch is not in the list,
      // and then employee_ is moved directly, after choose() has put the list back.
      if (found && !list_->choose((*found)[Employ::recid])) employee_.locate(Employ::recid == (*found)[Employ::recid]);
    }
    clock_->setEmployee(picked);
    accounts_->recompute();
  }

  /// The picker follows the employee chosen in the list.
  void followCurrent() {
    if (employee_.eof() || !picker_) return;
    const QString code = employee_[Employ::em_kurz];
    if (picker_->value().toText().compare(code, Qt::CaseInsensitive) == 0) return;
    picker_->setValue(code);
    clock_->setEmployee(pickedEmployee());
    accounts_->recompute();
  }

  // The blank record has to be appended first, because addCurrent() copies the current record to
  // the end of the list.
  void tsnew() override {
    employee_.newappendblank();
    list_->addCurrent();
    page_->shortCode()->setFocus();
  }

  void AddNew() override {
    tsnew();
    employee_.set(Employ::em_color, noColour);
  }

  /// An employee's day in the work plan is one record of each kind: where another workstation stored one meanwhile,
  /// the half hours set here join it.
  bool Save() override {
    // Checked before either way of saving writes anything. With a session of its own, the window
    // joins the day records in the same transaction as saveAll(), and commit() is reached only
    // when both have returned.
    refuseLockOut(session(), employee_.rows());
    if (!hasOwnSession()) return Form::Save();
    Transaction transaction{session()};
    joinStoredMeanwhile(session(), transaction, timework_);
    session().saveAll();
    transaction.commit();
    return true;
  }

  // Saves in place of a question. When guarded() reports a failure the answer is Cancel, not Yes.
  Answer AskToSave() override {
    return guarded([this] { Save(); }) ? Answer::Yes : Answer::Cancel;
  }

  // The order matters. A named employee without a code stops everything before anyone is deleted;
  // those with neither code nor name then go, and only the rest get passwords and numbers.
  // Form::tssaveback() comes last, so that these changes are already pending when it runs.
  void tssaveback() override {
    if (sentToAMissingCode()) return;
    dropThoseWithoutCode();
    // An employee without a branch list works in every branch, the home branch with the others.
    giveDefaultPasswords(employee_);
    list_->savesort();
    Form::tssaveback();
  }

  /// One who has been given a name is not dropped for want of a code: the user is sent to the code instead.
  bool sentToAMissingCode() {
    // A record with the surname "Huber" and no code matches, and the user is sent to it. One with
    // neither code nor names does not match and is left for dropThoseWithoutCode().
    const Condition named = Employ::em_kurz.isEmpty() && (Employ::em_name.isFilled() || Employ::em_vorname.isFilled());
    const Rows<Employ> rows = employee_.rows();
    const auto found = std::ranges::find_if(rows, [&](const Record& row) { return named.matches(row); });
    if (found == rows.end()) return false;
    employee_.locate(Employ::recid == (*found)[Employ::recid]);
    list_->choose((*found)[Employ::recid]);
    refuse(QString("Bitte für %1 eine Kurzbezeichnung eingeben.")
               .arg(joinFilled({(*found)[Employ::em_vorname], (*found)[Employ::em_name]})));
    page_->shortCode()->setFocus();
    return true;
  }

  void dropThoseWithoutCode() {
    const Condition withoutCode = Employ::em_kurz.isEmpty();
    const auto count =
        std::ranges::count_if(employee_.rows(), [&](const Record& row) { return withoutCode.matches(row); });
    if (count == 0) return;
    inform(QString("%1 Mitarbeiter hat/haben keine Kurzbezeichnung\nDieser/diese wird/werden gelöscht!").arg(count));
    employee_.newtabledelete(withoutCode);
    list_->dropDeleted();
  }

  void tsdelete() {
    const QString name = joinFilled({employee_[Employ::em_name], employee_[Employ::em_vorname]});
    if (!confirm("Den Mitarbeiter " + name + " löschen ?", YOL_LOC, Answer::No)) return;
    deleteEmployee(session(), employee_);
    listview();
  }

  void seek() {
    const auto name = [](const Record& row) { return joinFilled({row[Employ::em_vorname], row[Employ::em_name]}); };
    // The search works on a copy of the rows, so moving about in the dialog does not move
    // employee_, and leaving it without a choice changes nothing.
    const auto all = workingList(employee_.rows());
    if (!popupedit(all,
                   {{.caption = "Kürzel", .field = Employ::em_kurz}, {.caption = "Name", .value = name, .chars = 30}}))
      return;
    // Someone of another branch is not in the list, so it is switched to all branches. listview()
    // chooses a first employee of its own, which is why the second choose() must follow it.
    if (!list_->choose(all[Employ::recid])) {
      branch_->setValue(allBranches);
      listview();
      list_->choose(all[Employ::recid]);
    }
    page_->shortCode()->setFocus();
  }

  // picker_ is still null when tools() presets the shop's branch, and that change of branch_ can
  // lead here.
  void listview() {
    list_->listview(branch_->value().toInt());
    if (picker_) fillPicker();
  }

  QWidget* tools() {
    branch_ = ui::comboInput("comboFiliale", branchChoices(session(), AllBranches::Offered))
                  ->tip("Filiale")
                  ->onChange([this] { listview(); });
    if (!branchShortName(session(), oSettings.ShopNumber).isEmpty()) branch_->setValue(oSettings.ShopNumber);
    picker_ = ui::comboInput("Combo1", {})->tip("Mitarbeiter")->onChange([this] { pickerChanged(); });
    ui::visibleWhen(picker_, [this] { return shownPage() != Page::MasterData; });
    hours_ = ui::comboInput("combo2", {{"7-20", "von 7.00 bis 20.00"},
                                       {"6-21", "von 6.00 bis 21.00"},
                                       {"4-22", "von 4.00 bis 22.00"},
                                       {"0-24", "von 0.00 bis 24.00"}})
                 ->tip("Angezeigte Stunden")
                 ->onChange([this] {
                   if (plan_) plan_->rebuild();
                 });
    hours_->setValue(firstHours());
    hours_->visibleWhen([this] { return shownPage() == Page::WorkPlan; });
    auto* wholeBranch = ui::checkInput("chkAMF", "AMF")->onChange([this] {
      if (plan_) plan_->rebuild();
    });
    wholeBranch->visibleWhen([this] { return shownPage() == Page::WorkPlan; });
    wholeBranch->enabledWhen([this] { return branch_->value().toInt() != allBranches; });
    ui::track(wholeBranch, [wholeBranch] {
      wholeBranch->setToolTip(wholeBranch->isEnabled() ? "Alle Mitarbeiter einer Filiale darstellen!"
                                                       : "Wählen Sie zuerst eine Filiale aus!");
    });
    employee_.changed().listen(this, [this](AnyCursor::Change change) {
      if (change == AnyCursor::Change::Moved) followCurrent();
    });
    // The overview opens its own cursor on the table, so pending changes are stored first. If
    // Save() throws, the overview does not open.
    const auto overview = [this] {
      Save();
      DoForm(windows::employ_usicht);
    };
    return ui::row({"Stammfiliale", branch_, picker_, hours_, wholeBranch, ui::stretch(),
                    isFirm("KESTRANOVA") ? ui::button("cmdusicht", "Übersicht", overview)->withIcon("table") : nullptr,
                    ui::button("cmdTimeOpen", "Öffnungszeiten", [] { DoForm(windows::timeopen); })->withIcon("shop")});
  }

  // Members are initialised in the order of their declaration, not in that of the constructor's
  // list. employee_ has to stay first, because page_, list_ and accounts_ are built from it.
  Cursor<Employ> employee_;
  MasterDataPage* page_;
  EmployeeList* list_;
  TimeClockPanel* clock_;
  AccountsPanel* accounts_;
  Pages* pages_ = nullptr;
  ComboBox* branch_ = nullptr;
  ComboBox* picker_ = nullptr;
  ComboBox* hours_ = nullptr;
  Cursor<Timework> timework_;
  // Null when makeWorkPlanPage() supplies no page. The tab then shows a label instead, and each
  // use tests the pointer first.
  WorkPlanPage* plan_ = nullptr;
  /// The right "zeiterfass" has been granted in this window.
  bool timeRightGranted_ = false;
};

}  // namespace

REGISTER_WINDOW(EmployeeWindow, windows::employee);

}  // namespace staff
