#include "core/settings.h"
#include "core/text.h"
#include "core/variants.h"
#include "data/procedures/branches.h"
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

namespace staff {
namespace {

constexpr qint64 allBranches = 0;

/// The shop's staff. Changes to any number of employees stay pending until the window closes, and it never asks
/// whether to save them.
class EmployeeWindow : public Form {
 public:
  EmployeeWindow()
      : Form({.name = "WEMPLOYEE", .caption = "Mitarbeiter/Verkäufer", .headline = "Mitarbeiter", .size = {1240, 690}}),
        employee_(session().fileselect<Employ>()),
        page_(new MasterDataPage(employee_)),
        list_(new EmployeeList(employee_)) {
    employee_.neworderset(Employ::by_sortnum);
    setMainTable(employee_);
    setContent(ui::column({ui::pages({{"Mitarbeiter", page_}})->named("pgfVerkPass"), tools(), ui::grow(list_)}));
    setbuttons({{Cmd::Delete,
                 "löschen",
                 "aktuellen Mitarbeiter löschen",
                 [this] { tsdelete(); },
                 {},
                 [this] { return !employee_.eof(); }},
                {Cmd::Prior, "", "voriger", [this] { list_->step(-1); }},
                {Cmd::Next, "", "nächster", [this] { list_->step(1); }},
                {Cmd::New, "neu", "neu"},
                {Cmd::SaveBack, "speichern und zurück", "übernehmen"}});
    hotKey(QKeySequence::Find, [this] { seek(); });
  }

 private:
  bool Init() override {
    if (!granted("mitarbeiter")) return false;
    rewriteColourTexts(session());
    formlabelset(*this);
    tooltiplabel(*this);
    employee_.requery();
    listview();
    return true;
  }

  void FirstActivate() override { offerFirstRecord(); }

  void tsnew() override {
    employee_.newappendblank();
    list_->addCurrent();
    page_->shortCode()->setFocus();
  }

  void AddNew() override {
    tsnew();
    employee_.set(Employ::em_color, noColour);
  }

  bool Save() override {
    refuseLockOut(session(), employee_.rows());
    return Form::Save();
  }

  Answer AskToSave() override {
    return guarded([this] { Save(); }) ? Answer::Yes : Answer::Cancel;
  }

  void tssaveback() override {
    if (sentToAMissingCode()) return;
    dropThoseWithoutCode();
    if (!employee_.eof() && isBlank(employee_[Employ::em_cfil])) {
      refuse("Sie müssen mindenstens eine Filiale angeben, um speichern zu können.");
      page_->branchList()->setFocus();
      return;
    }
    giveDefaultPasswords(employee_);
    list_->savesort();
    Form::tssaveback();
  }

  /// One who has been given a name is not dropped for want of a code: the user is sent to the code instead.
  bool sentToAMissingCode() {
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
    const auto all = workingList(employee_.rows());
    if (!popupedit(all,
                   {{.caption = "Kürzel", .field = Employ::em_kurz}, {.caption = "Name", .value = name, .chars = 30}}))
      return;
    if (!list_->choose(all[Employ::recid])) {
      branch_->setValue(allBranches);
      listview();
      list_->choose(all[Employ::recid]);
    }
    page_->shortCode()->setFocus();
  }

  void listview() { list_->listview(branch_->value().toInt()); }

  QWidget* tools() {
    branch_ = ui::comboInput("comboFiliale", branchChoices(session(), AllBranches::Offered))
                  ->tip("Filiale")
                  ->onChange([this] { listview(); });
    if (!branchShortName(session(), oSettings.ShopNumber).isEmpty()) branch_->setValue(oSettings.ShopNumber);
    const auto overview = [this] {
      Save();
      DoForm(windows::employ_usicht);
    };
    return ui::row({"Stammfiliale", branch_, ui::stretch(),
                    isFirm("KESTRANOVA") ? ui::button("cmdusicht", "Übersicht", overview)->withIcon("table") : nullptr,
                    ui::button("cmdTimeOpen", "Öffnungszeiten", [] { DoForm(windows::timeopen); })->withIcon("shop")});
  }

  Cursor<Employ> employee_;
  MasterDataPage* page_;
  EmployeeList* list_;
  ComboBox* branch_ = nullptr;
};

}  // namespace

REGISTER_WINDOW(EmployeeWindow, windows::employee);

}  // namespace staff
