#include <QComboBox>
#include <QLabel>

#include "calendar/appointments/rules/appointment_records.h"
#include "calendar/appointments/rules/online_push.h"
#include "calendar/appointments/windows/owed_pushes.h"
#include "calendar/appointments/windows/time_picker.h"
#include "calendar/planner/rules/shown_rows.h"
#include "core/clock.h"
#include "core/colours.h"
#include "core/messages.h"
#include "core/settings.h"
#include "data/database.h"
#include "data/tables/calendar/teiltermin.h"
#include "data/tables/customers/stamm.h"
#include "data/tables/desktop/letztdat.h"
#include "data/tables/frame/memdat.h"
#include "data/tables/frame/popdat.h"
#include "frame/contracts/calendar.h"
#include "frame/contracts/customers.h"
#include "frame/contracts/desktop.h"
#include "frame/controls/choices.h"
#include "frame/controls/menu.h"
#include "frame/form.h"
#include "frame/message_box.h"
#include "frame/ui.h"

namespace calendar {
namespace {

const QStringList frequencies{"", "DAILY", "WEEKLY", "MONTHLY", "YEARLY"};

Value checkedTime(const Value& typed) { return correctedTime(typed.toText()); }

/// Makes or changes one appointment (`termin`); the extended editor (`terminics`) also keeps its participants, its
/// series and its reminder. Saving never refuses: absences and collisions are told after the row is stored.
class AppointmentEditor : public Form {
 public:
  AppointmentEditor(const windows::AppointmentArguments& arguments, bool extended)
      : Form({.name = "wTermin", .caption = "Termin", .modal = true}),
        arguments_(arguments),
        extended_(extended),
        termin_(session().fileselect<Termin>()) {
    termin_.neworderset(Termin::by_termin_nr);
    if (!arguments.termin_nr.isEmpty()) {
      found_ = termin_.newseek(Termin::by_termin_nr, arguments.termin_nr);
    }
    const qint64 order = found_ ? termin_[Termin::lf_nr] : arguments.lf_nr;
    order_ = orderKindOf(order);
    kinds_ = appointmentKinds(session(), order);
    setMainTable(termin_);
    QWidget* main = ui::column({head(), times(), customer(), remark()});
    setContent(extended_ ? ui::row({ui::grow(main), more()}) : main);
    moveOnAfterPicks();
    setbuttons({{Cmd::SaveBack, "Termin speichern", "Termin speichern"},
                {Cmd::Back, "abbrechen", "Termineingabe ohne speichern verlassen"}});
  }

 private:
  /// A pick from an open list moves the input on, as counter staff expect: kind to employee, employee to the begin
  /// date, group to place, place to status.
  void moveOnAfterPicks() {
    const std::vector<std::pair<const char*, const char*>> steps{{"comboTart", "comboTkurz"},
                                                                 {"comboTkurz", "oleBeginDat"},
                                                                 {"comboTgruppe", "comboTort"},
                                                                 {"comboTort", "comboTstatus"}};
    for (const auto& [from, to] : steps) {
      auto* list = findChild<QComboBox*>(from);
      QWidget* next = findChild<QWidget*>(to);
      if (!list || !next) continue;
      QObject::connect(list, &QComboBox::activated, next, [next] { next->setFocus(Qt::TabFocusReason); });
    }
  }

  bool Init() override {
    if (arguments_.kd_nr > 0 && !session().find<Stamm>(Stamm::kd_nr == arguments_.kd_nr)) return false;
    if (!arguments_.termin_nr.isEmpty() && !found_) {
      inform("Dieser Termin ist nicht mehr vorhanden. Eine andere Arbeitsstation hat ihn gelöscht.");
      return false;
    }
    if (arguments_.termin_nr.isEmpty()) addnew();
    // A stored title that is the customer's name was proposed by this editor, and a new customer's may replace it.
    if (!termin_.eof() && termin_[Termin::kd_nr] > 0) proposed_ = termin_[Termin::name].trimmed();
    showEmployee();
    renewCaption();
    return true;
  }

  QString customerName(qint64 number) const {
    const auto customer = session().find<Stamm>(Stamm::kd_nr == number);
    return customer ? ((*customer)[Stamm::name].trimmed() + ' ' + (*customer)[Stamm::vorname].trimmed()).trimmed()
                    : QString();
  }

  void addnew() {
    const QString begin = arguments_.minutes >= 0 ? timeText(arguments_.minutes) : halfHourBelow(now().time());
    const QDate day = arguments_.day.isValid() ? arguments_.day : today();
    termin_.newappendblank();
    termin_.set(Termin::kd_nr, arguments_.kd_nr)
        .set(Termin::lf_nr, arguments_.lf_nr)
        .set(Termin::filiale, oSettings.ShopNumber)
        .set(Termin::begindat, day)
        .set(Termin::enddat, day)
        .set(Termin::tkurz, arguments_.employee)
        .set(Termin::wart, QString("1"))
        .set(Termin::woption, 1)
        .set(Termin::wausdat, day)
        .set(Termin::begintim, begin)
        .set(Termin::endtim, nexttime(begin))
        .set(Termin::tgruppe, QString("-"))
        .set(Termin::tort, arguments_.rooms && !arguments_.room.isEmpty() ? arguments_.room : QString("-"))
        .set(Termin::tstatus, QString("-"));
    if (arguments_.kd_nr <= 0) return;
    const QString name = customerName(arguments_.kd_nr);
    termin_.set(Termin::name, name).set(Termin::tart, kinds_.value(0));
    proposeTitle(name);
    if (arguments_.lf_nr > 0) {
      termin_.set(Termin::fullday, true).set(Termin::begintim, QString("00:00")).set(Termin::endtim, QString("00:00"));
      // The groups follow "-" in the order of the order kinds: spectacles, contact lenses, hearing aids.
      const QStringList groups = dashAndList(session(), Popdat::t_gruppe);
      const int kind = int(orderKindOf(arguments_.lf_nr));
      if (groups.size() > 2 && kind < groups.size()) termin_.set(Termin::tgruppe, groups[kind]);
    } else {
      termin_.set(Termin::begintim, QString("08:00")).set(Termin::endtim, QString("09:00"));
    }
  }

  QWidget* head() {
    auto* employees = ui::combo(termin_, Termin::tkurz, employeeChoices())->named("comboTkurz");
    employees->fetching([this] { return employeeChoices(); })->onChange([this] { showEmployee(); });
    swatch_ = new QLabel;
    swatch_->setObjectName("sphEm_Color");
    swatch_->setFixedSize(18, 18);
    return ui::fields(
        {{"Titel", ui::edit(termin_, Termin::ttitel)->named("txtTtitel")},
         {"Terminart", ui::combo(termin_, Termin::tart, textChoices(kinds_))->typable()->named("comboTart")},
         {"Mitarbeiter",
          ui::row({employees, swatch_, ui::grow(ui::display(termin_, Termin::temploy)->named("txtTemploy"))})},
         {"Gruppe", ui::combo(termin_, Termin::tgruppe, textChoices(dashAndList(session(), Popdat::t_gruppe)))
                        ->typable()
                        ->named("comboTgruppe")},
         {"Ort / Raum", ui::combo(termin_, Termin::tort, textChoices(dashAndList(session(), Popdat::t_ort)))
                            ->typable()
                            ->named("comboTort")},
         {"Status", ui::combo(termin_, Termin::tstatus, textChoices(dashAndList(session(), Popdat::t_status)))
                        ->typable()
                        ->named("comboTstatus")}});
  }

  Choices employeeChoices() const {
    Choices choices{{QString(), "-"}};
    for (const CalendarEmployee& employee : calendarEmployees(session(), int(oSettings.ShopNumber)))
      choices.push_back({employee.code, employee.code + "  " + employee.name});
    return choices;
  }

  /// The chosen employee's colour and name; an unknown code leaves both empty.
  void showEmployee() {
    const QString code = termin_.eof() ? QString() : termin_[Termin::tkurz].trimmed();
    const auto employee = code.isEmpty() ? std::nullopt : session().find<Employ>(Employ::em_kurz == code);
    QString name;
    QColor colour(236, 233, 216);
    QColor border(128, 128, 128);
    if (employee) {
      name = fullName(*employee);
      if ((*employee)[Employ::em_color] >= 0) colour = border = colourOfNumber((*employee)[Employ::em_color]);
    }
    if (!termin_.eof() && termin_[Termin::temploy] != name) termin_.set(Termin::temploy, name);
    swatch_->setStyleSheet(QString("background:%1; border:1px solid %2;").arg(colour.name(), border.name()));
    swatch_->setToolTip(name.isEmpty() ? "Unbekannter Verkäufer" : name);
  }

  QWidget* times() {
    auto* begin = ui::edit(termin_, Termin::begindat)->named("oleBeginDat");
    begin->onChange([this] {
      if (termin_[Termin::begindat].isValid() && termin_[Termin::enddat] < termin_[Termin::begindat])
        termin_.set(Termin::enddat, termin_[Termin::begindat]);
    });
    auto* beginTime = ui::edit(termin_, Termin::begintim)->named("comboBegintim")->validate(checkedTime);
    beginTime->onChange([this] {
      if (endsBeforeBegin()) termin_.set(Termin::endtim, endAfter(termin_[Termin::begintim], 29));
    });
    auto* endTime = ui::edit(termin_, Termin::endtim)->named("comboEndTim")->validate(checkedTime);
    picker_ = new TimePicker(this);
    beginTime->withPicker("Uhrzeit wählen", [this, beginTime] {
      picker_->open(beginTime, [this](const QString& time) { termin_.set(Termin::begintim, time); });
    });
    endTime->withPicker("Uhrzeit wählen", [this, endTime] {
      picker_->open(
          endTime, [this](const QString& time) { termin_.set(Termin::endtim, time); }, 1);
    });
    const auto open = [this] { return !termin_.eof() && !termin_[Termin::fullday]; };
    beginTime->editableWhen(open);
    endTime->editableWhen(open);
    std::vector<ui::Item> quick;
    for (int minutes : {15, 30, 45, 60}) {
      auto* button = ui::button(QString("cmd%1").arg(minutes), QString("%1 +").arg(minutes), [this, minutes] {
        // A duration from the begin: the end comes back to the begin's day.
        termin_.set(Termin::enddat, termin_[Termin::begindat])
            .set(Termin::endtim, endAfter(termin_[Termin::begintim], minutes - 1));
      });
      button->setFocusPolicy(Qt::NoFocus);
      button->enabledWhen(open);
      quick.push_back(button);
    }
    quick.push_back(ui::stretch());
    auto* fullDay = ui::check(termin_, Termin::fullday, "Termin ganztägig")->named("chkFullDay");
    fullDay->onChange([this] {
      if (termin_[Termin::fullday])
        termin_.set(Termin::begintim, QString("00:00")).set(Termin::endtim, QString("24:00"));
    });
    auto* error = ui::label(DATETIMRANGEERR_LOC, Label::Look::Alert);
    error->setObjectName("lblStartError");
    error->visibleWhen([this] { return !termin_.eof() && endsBeforeBegin(); });
    return ui::group(
        "Zeit", ui::table({{"Beginn", begin, beginTime, fullDay},
                           {"Ende", ui::edit(termin_, Termin::enddat)->named("oleEndDat"), endTime, ui::row(quick)},
                           {ui::spanning(4, error)}}));
  }

  /// `datevalidate`: the end lies before the begin.
  bool endsBeforeBegin() const {
    return calendar::endsBeforeBegin(termin_[Termin::begindat], termin_[Termin::begintim], termin_[Termin::enddat],
                                     termin_[Termin::endtim]);
  }

  QWidget* customer() {
    auto* link = ui::button("cmdKunde", "Kunde", [this] { chooseCustomer(); })->tip("Termin an Kunden");
    link->withIcon("person-plus");
    link->visibleWhen([this] { return !termin_.eof() && termin_[Termin::kd_nr] <= 0; });
    auto* last = ui::button("cmdzuletzt", "Letzte", [this] { chooseLastCustomer(); })->tip("Termin an Kunden");
    last->visibleWhen([this] { return !termin_.eof() && termin_[Termin::kd_nr] <= 0; });
    auto* unlink = ui::checkInput("chkCustDel", "Kundenzuweisung löschen")->tip("Kundenzuweisung löschen");
    unlink->visibleWhen([this] { return !termin_.eof() && termin_[Termin::kd_nr] > 0; });
    unlink->onChange([this, unlink] {
      if (!unlink->value().toBool()) return;
      termin_.set(Termin::kd_nr, 0).set(Termin::lf_nr, 0).set(Termin::name, QString());
      order_ = OrderKind::None;
      unlink->setValue(false);
      renewCaption();
      if (auto* title = findChild<QWidget*>("txtTtitel")) title->setFocus();
    });
    auto* name = ui::display(termin_, Termin::name)->named("txtName");
    return ui::row({"Kunde", ui::grow(name), link, last, unlink});
  }

  void assignCustomer(qint64 number) {
    const QString name = customerName(number);
    if (name.isEmpty()) return;
    termin_.set(Termin::kd_nr, number).set(Termin::name, name);
    proposeTitle(name);
    renewCaption();
  }

  /// The customer's name is proposed as the title only where nobody has typed one: into an empty title, or one that
  /// still holds the name proposed before.
  void proposeTitle(const QString& name) {
    const QString title = termin_[Termin::ttitel].trimmed();
    if (!title.isEmpty() && title != proposed_) return;
    termin_.set(Termin::ttitel, name);
    proposed_ = name;
  }

  void chooseCustomer() {
    CustomerDesktop* desktop = oDesktop();
    const qint64 shown = desktop ? desktop->shownCustomer() : 0;
    const QString shownName = shown > 0 ? customerName(shown) : QString();
    popup({{' ' + (shownName.isEmpty() ? QString("-") : shownName),
            [this, shown] {
              if (!oDesktop()) return;
              assignCustomer(shown);
              order_ = orderKindOf(oDesktop()->shownOrder().lf_nr);
            },
            !shownName.isEmpty()},
           {" Suchen", [this] {
              const auto found = DoFormRetVal(windows::findcustomer, {.caller = windows::SearchCaller::Appointment});
              if (found && found->kd_nr > 0) assignCustomer(found->kd_nr);
            }}});
  }

  void chooseLastCustomer() {
    std::map<QString, qint64> entries;
    int taken = 0;
    // Each branch keeps its rows of the list, and a row that holds no customer yet is no entry.
    for (const Row<Letztdat>& row : session().rows<Letztdat>(Letztdat::kd_nr > 0).all()) {
      if (++taken > 9) break;
      const QStringList parts{row[Letztdat::name].trimmed(), row[Letztdat::vorname].trimmed(),
                              row[Letztdat::strasse].trimmed(), row[Letztdat::ort].trimmed()};
      entries[parts.join(' ') + " :" + QString::number(row[Letztdat::kd_nr])] = row[Letztdat::kd_nr];
    }
    Menu menu;
    for (const auto& [caption, number] : entries) menu.push_back({caption, [this, number] { assignCustomer(number); }});
    if (menu.empty()) {
      warn(NODATAFOUND_LOC);
      return;
    }
    popup(menu);
  }

  QWidget* remark() {
    auto* modules = ui::button("cmdBemerkung", "Bemerkung", [this] { chooseTextModule(); });
    return ui::column(
        {ui::row({"Bemerkung", ui::stretch(), modules}), ui::grow(ui::memo(termin_, Termin::tbem)->named("edtTBem"))});
  }

  void chooseTextModule() {
    Menu menu;
    int position = 0;
    for (const Row<Memdat>& row : session().rows<Memdat>().all()) {
      ++position;
      if (row[Memdat::memart].trimmed().toUpper() != "ABO") continue;
      const QString text = row[Memdat::memtext];
      const QString name = row[Memdat::membez].trimmed();
      menu.push_back({name.isEmpty() ? "Memo " + QString::number(position) : name,
                      [this, text] { termin_.set(Termin::tbem, text); }});
    }
    if (menu.empty()) {
      warn(NODATAFOUND_LOC);
      return;
    }
    popup(menu);
  }

  /// Participants, the series and the reminder: what only the extended editor writes.
  QWidget* more() {
    if (session().database().hasTable("teiltermin") && !termin_.eof()) {
      for (const Row<Teiltermin>& row :
           session().rows<Teiltermin>(Teiltermin::termin_nr == termin_[Termin::termin_nr].toLongLong()).all())
        participants_ << row[Teiltermin::tt_em_kurz].trimmed();
    }
    participantsBox_ = ui::textInput("txtTeilnehmer", 200)->withValue(participants_.join(' '));
    participantsBox_->tip("Kürzel der weiteren Teilnehmer, durch Leerzeichen getrennt");
    return ui::group(
        "Teilnehmer, Serie und Erinnerung",
        ui::fields({{"Teilnehmer", participantsBox_},
                    {"Wiederholung", ui::combo(termin_, Termin::freq,
                                               {{"", "keine"},
                                                {"DAILY", "täglich"},
                                                {"WEEKLY", "wöchentlich"},
                                                {"MONTHLY", "monatlich"},
                                                {"YEARLY", "jährlich"}})
                                         ->named("comboFreq")},
                    {"alle", ui::edit(termin_, Termin::intervall)->named("txtIntervall")},
                    {"an Wochentagen (MO,TU ...)", ui::edit(termin_, Termin::byday)->named("txtByday")},
                    {"an Monatstagen", ui::edit(termin_, Termin::bymonthday)->named("txtBymonthday")},
                    {"", ui::row({ui::check(termin_, Termin::wholen, "Wiederholen jeden")->named("chkWholen"),
                                  ui::edit(termin_, Termin::wjeden)->named("txtWjeden")->chars(3),
                                  ui::combo(termin_, Termin::wart, repeatUnits())->named("comboWart")})},
                    {"Text", ui::edit(termin_, Termin::ttext)->named("txtTtext")},
                    {"Online-Kalender", ui::edit(termin_, Termin::calkurz)->named("txtCalkurz")},
                    {"SMS-Erinnerung", ui::row({ui::check(termin_, Termin::llerinner, "erinnern")->named("chkErinner"),
                                                ui::edit(termin_, Termin::senddate)->named("txtSenddate"),
                                                ui::grow(ui::edit(termin_, Termin::erinner)->named("txtErinner"))})}}));
  }

  /// The units of the older repeat rule, stored by their position in the list.
  Choices repeatUnits() const {
    Choices units;
    for (const Row<Popdat>& row : session().rows<Popdat>(Popdat::w_art.isFilled()).all())
      units.push_back({QString::number(units.size() + 1), row[Popdat::w_art].trimmed()});
    return units;
  }

  void renewCaption() {
    const QString name = termin_.eof() ? QString() : termin_[Termin::name].trimmed();
    const QString caption =
        termin_.eof() || termin_[Termin::kd_nr] <= 0 || name.isEmpty() ? "Termin" : "Termin - " + name;
    setWindowTitle(caption);
    contsteuerbutton().setHeadline(caption);
  }

  /// "abbrechen" first only closes an open time picker.
  void tsback() override {
    if (picker_->isVisible()) return picker_->hide();
    Form::tsback();
  }

  bool Save() override {
    picker_->hide();
    if (termin_.eof()) return true;
    if (termin_[Termin::tkurz].trimmed().isEmpty() && oSettingSeek(&Settings::onlinekalender) == 1) {
      inform(
          "Sie haben keinen gültigen Mitarbeiter ausgewählt.Darum wird dieser Termin in den Googlekalender 'ALL' "
          "engetragen.");
      termin_.set(Termin::tkurz, QString("ALL"));
    }
    if (extended_) {
      if (termin_[Termin::llerinner] && termin_[Termin::sendeart] <= 0) termin_.set(Termin::sendeart, 1);
      storeSeriesInRecordForm();
      storeWithParticipants();
    } else {
      storeAppointment(session(), termin_, order_);
    }
    if (!eventIdOf(termin_.row()).isEmpty() && oSettingSeek(&Settings::onlinekalender) == 1)
      informBriefly("UPDATE", 1000);
    pushOwed(session());
    for (const QString& warning : appointmentWarnings(session(), termin_.row())) waitwindow(warning);
    return true;
  }

  /// The series rule is typed bare ("3MO", "2") and stored as the record has it: "BYDAY=3MO", "INTERVAL=2".
  void storeSeriesInRecordForm() {
    const std::vector<std::pair<const Field<Termin, QString>*, QString>> forms{
        {&Termin::intervall, "INTERVAL="}, {&Termin::byday, "BYDAY="}, {&Termin::bymonthday, "BYMONTHDAY="}};
    for (const auto& [field, prefix] : forms) {
      QString rule = termin_[*field].toUpper().remove(' ');
      if (!rule.isEmpty() && !rule.startsWith(prefix)) rule.prepend(prefix);
      if (rule != termin_[*field]) termin_.set(*field, rule);
    }
  }

  /// The row, the linked order and the participants in one transaction.
  void storeWithParticipants() {
    Transaction transaction{session()};
    // The participants of an appointment saved on two workstations at once are stored once; a new one is nobody
    // else's yet.
    if (const qint64 known = termin_[Termin::termin_nr].toLongLong()) transaction.lock(topicOf<Teiltermin>(), known);
    storeAppointment(session(), termin_, order_);
    if (session().database().hasTable("teiltermin")) {
      const qint64 number = termin_[Termin::termin_nr].toLongLong();
      for (const Row<Teiltermin>& row : session().rows<Teiltermin>(Teiltermin::termin_nr == number).all())
        session().remove(row);
      QStringList codes = participantsBox_->value().toText().simplified().toUpper().split(' ', Qt::SkipEmptyParts);
      codes.removeDuplicates();
      for (const QString& code : codes) {
        if (code != termin_[Termin::tkurz].trimmed().toUpper())
          session().insert(Row<Teiltermin>({Teiltermin::termin_nr.to(number), Teiltermin::tt_em_kurz.to(code)}));
      }
    }
    transaction.commit();
  }

  windows::AppointmentArguments arguments_;
  bool extended_;
  Cursor<Termin> termin_;
  bool found_ = false;
  OrderKind order_ = OrderKind::None;
  QString proposed_;  // the title that this editor proposed
  QStringList kinds_;
  QLabel* swatch_ = nullptr;
  TimePicker* picker_ = nullptr;
  QStringList participants_;
  TextBox* participantsBox_ = nullptr;
};

class PlainEditor : public AppointmentEditor {
 public:
  explicit PlainEditor(const windows::AppointmentArguments& arguments) : AppointmentEditor(arguments, false) {}
};

class ExtendedEditor : public AppointmentEditor {
 public:
  explicit ExtendedEditor(const windows::AppointmentArguments& arguments) : AppointmentEditor(arguments, true) {}
};

}  // namespace
}  // namespace calendar

REGISTER_WINDOW(calendar::PlainEditor, windows::termin,
                [] { return windows::AppointmentArguments{.termin_nr = "900004"}; });
REGISTER_WINDOW(calendar::ExtendedEditor, windows::terminics,
                [] { return windows::AppointmentArguments{.termin_nr = "900004"}; });
