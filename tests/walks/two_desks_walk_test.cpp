// Two workstations open one window on one thing, both change a field and both store, in either order: the table
// keeps one record where one belongs, and neither desk's change is lost without a word.

#include <QScopeGuard>
#include <QToolButton>

#include "core/settings.h"
#include "data/database.h"
#include "data/installation/open_shop.h"
#include "data/tables/calendar/raumdata.h"
#include "data/tables/calendar/raumzuteilung.h"
#include "data/tables/customers/stamm.h"
#include "data/tables/hearing/anpasd.h"
#include "data/tables/staff/woprokto.h"
#include "driver/window_test.h"
#include "frame/application.h"
#include "frame/contracts/hearing.h"
#include "frame/contracts/staff.h"
#include "frame/controls/choices.h"
#include "frame/controls/text_box.h"
#include "walks/workstation_processes.h"

namespace {

/// A window that stores a record, as two desks use it. Each desk sets a field of its own, or both the same one.
struct StoringWindow {
  const char* name;
  /// Readies the shop: no record yet, where the window makes one.
  std::function<void(Session&)> prepare;
  std::function<Screen(const std::function<Screen(const std::function<Form*()>&)>& open)> open;
  /// Desk 0 or 1 changes its own field, or with `same` the field that both change, to its own value.
  std::function<void(const Screen&, int desk, bool same)> change;
  QString store;
  /// The records of the thing, as stored.
  std::function<std::vector<Record>(Session&)> records;
  /// Whether the record holds what the desk set.
  std::function<bool(const Record&, int desk, bool same)> holds;
};

constexpr qint64 unsheeted = 100001;
const QString room = "Anpassraum 2";
constexpr qint64 reportedOrder = 10004;

const std::vector<StoringWindow>& storingWindows() {
  static const std::vector<StoringWindow> windows{
      {.name = "provision",
       .prepare = [](Session& session) { session.rows<Woprokto>(Woprokto::lf_nr == unsheeted).remove(); },
       .open =
           [](const auto& open) {
             return open([] { return DoForm(windows::provision, {100001, {OrderKind::Spectacles, unsheeted}}); });
           },
       .change =
           [](const Screen& window, int desk, bool same) {
             window.choose(same || desk == 0 ? "comboFsg" : "comboBrg", desk == 0 ? "100%" : "50%");
           },
       .store = "speichern und zurück",
       .records = [](Session& session) { return session.rows<Woprokto>(Woprokto::lf_nr == unsheeted).records(); },
       .holds =
           [](const Record& sheet, int desk, bool same) {
             const qint64 share = desk == 0 ? 2 : 5;
             return (same || desk == 0 ? sheet[Woprokto::bfsg1] : sheet[Woprokto::bbrg1]) == share;
           }},
      {.name = "raumzuteilung",
       .prepare =
           [](Session& session) {
             if (!session.database().hasTable(tableOf<Raumdata>()->name)) {
               session.database().createTable(tableOf<Raumdata>());
               session.insert(Row<Raumdata>{Raumdata::raum.to(room)});
             }
             session.rows<Raumzuteilung>(Raumzuteilung::raum == room).remove();
           },
       .open =
           [](const auto& open) {
             const Screen window = open([] { return DoForm(windows::raumzuteilung); });
             window.grid("grdRaum").choose(room);
             return window;
           },
       .change = [](const Screen& window, int desk,
                    bool same) { window.type(same || desk == 0 ? "monvon" : "tuevon", desk == 0 ? "08:00" : "09:30"); },
       .store = "speichern und zurück",
       .records = [](Session& session) { return session.rows<Raumzuteilung>(Raumzuteilung::raum == room).records(); },
       .holds =
           [](const Record& hours, int desk, bool same) {
             return (same || desk == 0 ? hours[Raumzuteilung::monvon] : hours[Raumzuteilung::tuevon]) ==
                    (desk == 0 ? "08:00" : "09:30");
           }},
      {.name = "anpashgd",
       .prepare = [](Session& session) { session.rows<Anpasd>(Anpasd::lf_nr == reportedOrder).remove(); },
       .open =
           [](const auto& open) {
             return open([] { return DoForm(windows::anpashgd, {.kd_nr = 100016, .lf_nr = reportedOrder}); });
           },
       .change = [](const Screen& window, int desk,
                    bool same) { window.type(same || desk == 0 ? "anster" : "anstel", desk == 0 ? "3" : "4"); },
       .store = "Speichern",
       .records = [](Session& session) { return session.rows<Anpasd>(Anpasd::lf_nr == reportedOrder).records(); },
       .holds =
           [](const Record& report, int desk, bool same) {
             return (same || desk == 0 ? report[Anpasd::anster] : report[Anpasd::anstel]) == (desk == 0 ? "3" : "4");
           }},
  };
  return windows;
}

// Windows that make "one where none is stored" and are not walked here, each with why:
// - the lens presets' reference to an earlier order (`reorder`, in `glaservorgab`) and a lens order's prisms of a
//   pair (`prismendata`, in `prisma`): modal windows, which their areas' tests hold on two desks.
// - the employee window's work plan (`timework`): its planner cells are pressed by the work plan's walk, which holds
//   a day that another desk planned meanwhile.
// - the programme settings' branch record (`filialen` of the own branch): the installer makes it, so the window
//   finds it in every shop, and a change of it is compared as the cursor's save compares.
// The windows that store over a record that exists, and the customer's addresses and first topometry, which are made
// where none is stored, are walked below.

/// Two workstations on the same shop, each with a connection of its own: a window opened while a desk is at work gets
/// its session there. A desk's work may open the other's, as a modal window's does.
class Desks {
 public:
  Desks() : other_(openShopDatabase()) {}
  template <class Work>
  auto at(int desk, const Work& work) {
    if (desk == current_) return work();
    const int was = std::exchange(current_, desk);
    other_ = Database::exchangeCurrent(std::move(other_));
    const auto back = qScopeGuard([&] {
      other_ = Database::exchangeCurrent(std::move(other_));
      current_ = was;
    });
    return work();
  }

 private:
  std::unique_ptr<Database> other_;
  int current_ = 0;
};

class TwoDesksWalk : public WindowTest {
 protected:
  /// What went wrong on one run, in words, empty for none.
  QStringList run(const StoringWindow& window, bool secondFirst, bool same) {
    window.prepare(session);
    Desks desks;
    const auto shown = [&](const std::function<Form*()>& opening) {
      Form* form = opening();
      settle();
      return Screen(form);
    };
    const Screen first = window.open(shown);
    const Screen second = desks.at(1, [&] { return window.open(shown); });
    window.change(first, 0, same);
    desks.at(1, [&] { window.change(second, 1, same); });
    QStringList told{{}, {}};
    const auto store = [&](int desk) {
      desks.at(desk, [&] { (desk == 0 ? first : second).click(window.store); });
      told[desk] = user.told();
    };
    store(secondFirst ? 1 : 0);
    store(secondFirst ? 0 : 1);
    const QString errors = takeErrorLog();
    oApp.closeWindows();

    QStringList faults;
    const std::vector<Record> records = window.records(session);
    if (records.size() != 1) faults << QString("%1 records where the table has one").arg(records.size());
    for (int desk : {0, 1}) {
      const bool held = !records.empty() && window.holds(records.front(), desk, same);
      if (!held && told[desk].isEmpty()) faults << QString("desk %1's change lost without a word").arg(desk + 1);
      if (held && !told[desk].isEmpty()) faults << QString("desk %1 told %2, yet stored").arg(desk + 1).arg(told[desk]);
    }
    if (!errors.isEmpty()) faults << "a store failed: " + errors;
    return faults;
  }
};

TEST_F(TwoDesksWalk, EachStoringWindowKeepsOneRecordAndLosesNoChangeUnsaid) {
  for (const StoringWindow& window : storingWindows()) {
    for (const bool same : {false, true}) {
      for (const bool secondFirst : {false, true}) {
        const QStringList faults = run(window, secondFirst, same);
        EXPECT_TRUE(faults.isEmpty()) << window.name << (same ? ", one field" : ", two fields")
                                      << (secondFirst ? ", the second desk first: " : ", the first desk first: ")
                                      << faults.join("; ").toStdString();
      }
    }
  }
}

// Every registered window that stores a record that it shows. A generic desk finds the window's storing command (its
// save, else its save and back) and the boxes, lists and ticks bound to the stored record it shows, or to the new one
// it opens on; the first desk changes one of them, the second another one, or the same one, and both store, in either
// order. The windows that make a record where none is stored and need preparing are walked above; those that store
// and that this desk cannot walk are named below, each with why.

/// Brings the notebook pages that hold the widget to the front, as a person turns to it; false where one is disabled.
bool turnTo(QWidget* widget) {
  for (QWidget* page = widget; page->parentWidget(); page = page->parentWidget()) {
    auto* pages = qobject_cast<QTabWidget*>(page->parentWidget()->parentWidget());
    const int index = pages ? pages->indexOf(page) : -1;
    if (index < 0) continue;
    if (!pages->isTabEnabled(index) || !pages->isTabVisible(index)) return false;
    pages->setCurrentIndex(index);
  }
  return true;
}

/// A box of a stored record, or of a new one, that takes a text or a number of two digits, or a list or a tick of
/// it, on whatever page of the window.
bool walkable(const Input& input, bool onNew) {
  auto* widget = dynamic_cast<QWidget*>(const_cast<Input*>(&input));
  if (widget && !widget->isVisible() && widget->window()->isVisible() && turnTo(widget)) settle();
  const AnyCursor& cursor = input.boundCursor();
  if (!widget || !widget->isVisible() || !widget->isEnabled() || input.isLocked() || !cursor.isOpen() ||
      cursor.isWorkingList() || cursor.table().name.isEmpty() || cursor.eof() || cursor.isNew() != onNew)
    return false;
  const FieldInfo& field = input.field();
  if (const auto* box = dynamic_cast<const TextBox*>(&input); box && !box->isReadOnly()) {
    if (field.type == FieldType::Text) return field.width >= 3;
    const int digits = field.width - (field.decimals > 0 ? field.decimals + 1 : 0);
    return (field.type == FieldType::Integer || field.type == FieldType::Decimal) && digits >= 2;
  }
  if (const auto* memo = dynamic_cast<const MemoBox*>(&input))
    return !memo->isReadOnly() && (field.type == FieldType::Memo || field.width >= 3);
  if (const auto* list = dynamic_cast<const ComboBox*>(&input)) return list->count() >= 2;
  return dynamic_cast<const CheckBox*>(&input) != nullptr;
}

/// A list's or a tick's value, as the user chooses it; false where none is left that is neither shown nor `unlike`.
bool choose(Input& input, const QString& shown, const std::optional<QString>& unlike) {
  if (auto* tick = dynamic_cast<CheckBox*>(&input)) {
    if (unlike && *unlike == Value(!tick->isChecked()).toText()) return false;
    tick->click();
    return true;
  }
  auto* list = static_cast<ComboBox*>(&input);
  for (int index = 0; index < list->count(); ++index) {
    if (index == list->currentIndex()) continue;
    list->setCurrentIndex(index);
    Q_EMIT list->activated(index);
    settle();
    const QString chosen = input.value().toText();
    if (chosen != shown && (!unlike || chosen != *unlike)) return true;
  }
  return false;
}

/// The command that stores, by its name; empty for none.
QString storingCommand(const Form& form) {
  for (const Cmd command : {Cmd::Save, Cmd::SaveBack}) {
    const QToolButton* button = form.contsteuerbutton().button(command);
    if (button && button->isVisible() && button->isEnabled()) return button->objectName();
  }
  return {};
}

/// Where a desk typed: the field of a stored record and the value that its box accepted.
struct Typed {
  QString table;
  qint64 recno = 0;
  QString field;
  QString value;
  /// What the box showed before.
  QString shown;
  /// Where the record is, once it is stored.
  AnyCursor cursor;
};

/// Types what this desk types on this round into the first walkable box that takes it as a change, of the given
/// record (or table, for a new record) and field where they are named, and not of the field to avoid.
/// Boxes come first, then lists and ticks; a tick where the other desk's value is to be contested, never.
std::optional<Typed> typeInto(Form& form, int desk, int round, bool onNew, const Typed* within,
                              const QString& avoid = {}, bool contested = false) {
  std::vector<Input*> inputs = inputsIn(form);
  const auto isChoice = [](const Input* input) {
    return dynamic_cast<const QComboBox*>(input) || dynamic_cast<const QCheckBox*>(input);
  };
  std::ranges::stable_partition(inputs, [&](const Input* input) { return !isChoice(input); });
  for (Input* input : inputs) {
    if (!walkable(*input, onNew) || input->field().name == avoid) continue;
    if (contested && dynamic_cast<const CheckBox*>(input)) continue;
    const AnyCursor& cursor = input->boundCursor();
    if (within && (cursor.table().name != within->table || (!onNew && cursor.recno() != within->recno))) continue;
    if (within && !within->field.isEmpty() && input->field().name != within->field) continue;
    const FieldType type = input->field().type;
    const Value value = type == FieldType::Integer   ? Value(20 + 2 * round + desk)
                        : type == FieldType::Decimal ? Value(Decimal(20 + 2 * round + desk))
                                                     : Value(QString("Z%1%2").arg(round).arg(desk == 0 ? 'a' : 'b'));
    const QString before = input->value().toText();
    const bool sameField = within && !within->field.isEmpty();
    if (isChoice(input)) {
      if (!choose(*input, before, sameField ? std::optional(within->value) : std::nullopt)) continue;
    } else if (auto* memo = dynamic_cast<MemoBox*>(input)) {
      memo->setPlainText(value.toText());
    } else if (!static_cast<TextBox*>(input)->enter(value)) {
      continue;
    }
    settle();
    if (!form.isOpen()) return std::nullopt;
    const QString accepted = input->value().toText();
    if (!accepted.isEmpty() && accepted != before)
      return Typed{cursor.table().name, cursor.recno(), input->field().name, accepted, before, cursor};
  }
  return std::nullopt;
}

/// A registered window that stores, as the generic desk takes it.
struct StoringEntry {
  /// Empty where the desk walks it; else why it is left out.
  const char* leftOut = "";
  /// A command that each desk gives before it types, and the one that stores in place of the bar's save.
  const char* begin = "";
  const char* store = "";
  /// For a window that opens on a new record where none is stored: how many records two desks' stores make, one
  /// where the record is the thing's only one, else two.
  int makes = 0;
};

// Why windows are left out, in the words shared by several.
constexpr const char* oneWhereNone = "makes its one record where none is stored: walked above";
constexpr const char* ownBoxes = "its boxes are its own, not a stored record's: what it stores goes through a rule";
constexpr const char* listRows = "stores rows of a list or a grid, not the boxes of one record";
constexpr const char* noRecordShown = "shows no stored record on the sample shop";

/// Every registered window that stores, from the look at every window on the sample shop: a window with a storing
/// command that is missing here fails the walk.
const std::map<QString, StoringEntry>& registryWindows() {
  static const std::map<QString, StoringEntry> windows{
      {"abogoodsql", {}},
      {"adress", {.makes = 1}},
      {"aktivclientnew", {ownBoxes}},
      {"analysenew", {ownBoxes}},
      {"anpashgd", {oneWhereNone}},
      {"bezfromall", {"a payment is handed to its rule, which adds it to the invoice held: the same step's test"}},
      {"category", {listRows}},
      {"clerweitert", {}},
      {"containershow", {}},
      {"custadd", {}},
      {"custhist", {"the customer's dates of visits are locked here; its list and grid are its own"}},
      {"custhistadd", {.makes = 2}},
      {"custkk", {.makes = 2}},
      {"custkk_d", {.makes = 2}},
      {"custterm", {listRows}},
      {"defaults", {}},
      {"deskmail", {ownBoxes}},
      {"desktop", {.begin = "cmdstedit", .store = "cmdstedit"}},
      {"doctor", {}},
      {"dokuslfs", {}},
      {"dsgv", {}},
      {"editmail", {listRows}},
      {"employee", {}},
      {"filialen",
       {"its one box, the start of the invoice numbers, takes digits alone; the settings' branch pages "
        "(defaults) store the branch's record and are walked"}},
      {"finale", {}},
      {"firmen", {}},
      {"firmenneu", {"a new supplier from a list in memory; the same step's test holds suppliers added at once"}},
      {"formapproach", {listRows}},
      {"formenerfassen", {}},
      {"formwahl", {ownBoxes}},
      {"glaeser", {}},
      {"hoer", {}},
      {"indikation", {}},
      {"kassen", {}},
      {"kassform", {noRecordShown}},
      {"konto", {"an account's lines are a list in memory, stored by the account's rules"}},
      {"kontrolle", {}},
      {"mahnung", {"a dunning letter is recorded by its rule on the invoice held: the same step's test"}},
      {"mailinfo", {listRows}},
      {"memos", {ownBoxes}},
      {"messages", {listRows}},
      {"otoplastik", {}},
      {"passwortneu", {listRows}},
      {"portaldata", {ownBoxes}},
      {"prisma",
       {"a lens order's prisms of a pair are a list in memory, made where none is stored: the order's tests"}},
      {"protokollezorkin", {noRecordShown}},
      {"provision", {oneWhereNone}},
      {"prtanam", {listRows}},
      {"prtanamnew", {listRows}},
      {"prtanpas", {"the sample shop's fitting shows no box, list or tick of a stored record that is open to change"}},
      {"prtkontrl", {}},
      {"prtlinse", {}},
      {"prtnachknew", {.makes = 2}},
      {"prtpflege", {noRecordShown}},
      {"prtrefraktion", {}},
      {"raumzuteilung", {oneWhereNone}},
      {"schemata", {ownBoxes}},
      {"sehprofil", {.makes = 2}},
      {"setdefault", {ownBoxes}},
      {"sortself", {"a sort order chosen for a list, which no record holds"}},
      {"stmem", {}},
      {"tagsicht", {ownBoxes}},
      {"tasks", {.makes = 2}},
      {"termin", {}},
      {"termindelete", {ownBoxes}},
      {"terminics", {}},
      {"timeopen", {ownBoxes}},
      {"topo2metrie", {.makes = 1}},
      {"vertreter", {}},
      {"wFaktor", {}},
      {"wLagerArtikel", {"a new article from a list in memory, its number drawn by the table's key"}},
      {"wgruppen", {listRows}},
      {"zaehlliste", {"pieces counted are added to the count row held by its rule: the counts' tests"}},
      {"zentrierdaten", {.makes = 1}},
      {"zizojour", {}},
      {"zugang", {"a stock receipt from a list in memory, its number drawn by the table's key"}},
  };
  return windows;
}

class TwoDesksOverStored : public WindowTest, public testing::WithParamInterface<int> {
 protected:
  /// Walks one window over two fields and over one, in both orders, or in `bothWays` one order each.
  void walk(const QString& window, const StoringEntry& how, bool bothWays) {
    window_ = window;
    how_ = how;
    showsStoring_ = showsWalkable_ = false;
    int round = 0, walked = 0;
    for (const bool same : {false, true}) {
      for (const bool secondFirst : {false, true}) {
        if (!bothWays && secondFirst != same) continue;
        const auto faults = run(round++, secondFirst, same);
        if (!faults && round == 1 && !showsWalkable_) break;
        if (!faults) continue;
        ++walked;
        EXPECT_TRUE(faults->isEmpty()) << window.toStdString() << (same ? ", one field" : ", two fields")
                                       << (secondFirst ? ", the second desk first: " : ", the first desk first: ")
                                       << faults->join("; ").toStdString();
      }
    }
    if (!showsStoring_) return;
    EXPECT_TRUE(registryWindows().contains(window)) << window.toStdString() << " stores: walk it, or say why not";
    EXPECT_GT(walked, 0) << window.toStdString() << " stores, yet shows no box of a stored record to walk";
  }

  /// Opens the window on both desks with its sample arguments and, once both are open, hands them to the work. False
  /// when they did not both open.
  bool withBoth(Desks& desks, const std::function<void(Form&, Form&)>& work) {
    const WindowEntry& entry = *std::ranges::find(registeredWindows(), window_, &WindowEntry::name);
    const std::any arguments = entry.sample ? entry.sample() : std::any();
    Form* first = nullptr;
    bool worked = false;
    std::function<void(Form*)> arrive = [&](Form* form) {
      if (!form || worked) return;
      if (!first) {
        first = form;
        if (*how_.store || !storingCommand(*form).isEmpty()) showsStoring_ = true;
        if (*how_.begin) Screen(form).click(how_.begin);
        if (!showsStoring_ ||
            std::ranges::none_of(inputsIn(*form), [&](const Input* input) { return walkable(*input, how_.makes > 0); }))
          return;
        showsWalkable_ = true;
        desks.at(1, [&] { arrive(openWindow(entry.name, arguments).form); });
      } else if (form != first) {
        worked = true;
        work(*first, *form);
      }
    };
    user.cancelsTheRest([&](const Screen& screen) {
      auto* form = dynamic_cast<Form*>(screen.widget());
      if (form && form->property("openedAs").toString() == entry.name) arrive(form);
    });
    desks.at(0, [&] { arrive(openWindow(entry.name, arguments).form); });
    oApp.closeWindows();
    return worked;
  }

  /// What went wrong on one run, in words, empty for none; nullopt where the window shows nothing to walk, or no second
  /// field for a run over two.
  std::optional<QStringList> run(int round, bool secondFirst, bool same) {
    Desks desks;
    std::optional<QStringList> faults;
    const bool opened = withBoth(desks, [&](Form& first, Form& second) {
      const QString store = *how_.store ? how_.store : storingCommand(first);
      const auto begin = [&](Form& form) {
        if (*how_.begin && form.isOpen()) Screen(&form).click(how_.begin);
      };
      const bool onNew = how_.makes > 0;
      const auto typedFirst =
          desks.at(0, [&] { return begin(first), typeInto(first, 0, round, onNew, nullptr, {}, same); });
      if (!typedFirst) return;
      faults.emplace();
      const TablePtr table = declaredTable(typedFirst->table);
      const qint64 rowsBefore = session.newCursor(table).count();
      Typed where = *typedFirst;
      if (!same) where.field.clear();
      const auto typedSecond = desks.at(1, [&] {
        return begin(second), typeInto(second, 1, round, onNew, &where, same ? QString() : typedFirst->field);
      });
      if (!typedSecond) {
        if (same)
          *faults << "the second desk cannot type into " + typedFirst->field;
        else
          faults.reset();  // it shows one field of the record
        return;
      }
      QStringList told{{}, {}};
      user.told();
      const int firstStore = secondFirst ? 1 : 0;
      for (const int desk : {firstStore, 1 - firstStore}) {
        desks.at(desk, [&] { Screen(desk == 0 ? &first : &second).click(store); });
        told[desk] = user.told();
      }
      // What a store tells where no other desk had stored (a clash of appointments, say) is told to the second too.
      for (const QString& line : told[firstStore].split('\n')) told[1 - firstStore].remove(line);
      told[1 - firstStore] = told[1 - firstStore].trimmed();
      // Fewer records than the desks meant to make are a desk's change lost, which is counted below unless it was told.
      const qint64 added = session.newCursor(table).count() - rowsBefore;
      if (added > how_.makes || (added < how_.makes && told[0].isEmpty() && told[1].isEmpty()))
        *faults << QString("%1 records more in %2 where %3 belong").arg(added).arg(table->name).arg(how_.makes);
      const Typed* typed[] = {&*typedFirst, &*typedSecond};
      std::optional<Record> records[2];
      for (const int desk : {0, 1})
        records[desk] = session.findRecno(table, onNew ? typed[desk]->cursor.recno() : typedFirst->recno);
      if (how_.makes == 2 && records[0] && records[1]) {
        for (const TableDef::KeyDef& key : table->keys) {
          if (records[0]->value(key.field) == records[1]->value(key.field))
            *faults
                << QString("both new records have %1 %2").arg(key.field.name, records[0]->value(key.field).toText());
        }
      }
      for (const int desk : {0, 1}) {
        const std::optional<Record>& record = records[desk];
        const bool held = record && record->value(typed[desk]->field).toText() == typed[desk]->value;
        const QString field = table->name + '.' + typed[desk]->field;
        // A window that takes a lock shows the other desk's change before it lets this one type over it.
        const bool seen = typed[1 - desk]->field == typed[desk]->field && typed[1 - desk]->shown == typed[desk]->value;
        if (!held && !seen && told[desk].isEmpty())
          *faults << QString("desk %1's change of %2 lost without a word").arg(desk + 1).arg(field);
        if (held && desk != firstStore && !told[desk].isEmpty())
          *faults << QString("desk %1 told \"%2\", yet stored %3").arg(desk + 1).arg(told[desk], field);
      }
      // The next run begins where none is stored again.
      for (const int desk : {0, 1}) {
        if (onNew && records[desk] && (desk == 0 || !records[0] || records[1]->recno() != records[0]->recno()))
          session.remove(*records[desk]);
      }
    });
    if (const QString errors = takeErrorLog(); !errors.isEmpty()) {
      if (!faults) faults.emplace();
      *faults << "a store failed: " + errors;
    }
    return opened ? faults : std::nullopt;
  }

  QString window_;
  StoringEntry how_;
  /// Whether the window showed a command that stores, and a box of a stored record beside it.
  bool showsStoring_ = false;
  bool showsWalkable_ = false;
};

/// Whether the window, as made, may have a command that saves: it has one, or its commands come only when it opens.
/// Making a window costs a small part of opening it.
bool mayOfferSaving(const WindowEntry& entry) {
  const std::unique_ptr<Form> form(entry.create(entry.sample ? entry.sample() : std::any()));
  const CommandBar& bar = form->contsteuerbutton();
  if (bar.button(Cmd::Save) || bar.button(Cmd::SaveBack)) return true;
  for (int command = 0; command <= int(Cmd::Lts05); ++command) {
    if (bar.button(Cmd(command))) return false;
  }
  return true;
}

// The windows in groups, which the test program's shards share; a shop for each window cost more than its walk.
constexpr int windowGroups = 8;

// On the server the windows that are walked; on the container every registered window is looked at, so that one that
// stores and is missing from the table is found.
TEST_P(TwoDesksOverStored, KeepsEachDesksChangeOrTellsTheSecond) {
  // The container looks at every window and walks each both ways round on two fields and on one; the server, which
  // costs more, walks each window once on two fields and once on one, in the other order.
  const bool everyWindow = TestShop::usualStorage() == TestShop::Container;
  const std::vector<WindowEntry>& windows = registeredWindows();
  for (std::size_t index = GetParam(); index < windows.size(); index += windowGroups) {
    const QString& name = windows[index].name;
    const auto entry = registryWindows().find(name);
    const bool known = entry != registryWindows().end();
    if (known ? *entry->second.leftOut == 0 : everyWindow && mayOfferSaving(windows[index]))
      walk(name, known ? entry->second : StoringEntry{}, everyWindow);
  }
}

INSTANTIATE_TEST_SUITE_P(, TwoDesksOverStored, testing::Range(0, windowGroups));

// A window that locks what it edits locks it against the other workstations, not against the other windows of its
// own: two workstations walk it as processes of their own. The customer's desktop holds the customer while his record
// is edited; a second desk that begins meanwhile is refused, and one that begins after the first stored types over
// what it is shown.
class TwoLockingDesks : public testing::TestWithParam<TestShop::Storage> {
 protected:
  TwoLockingDesks() { closeShop(); }

  TestShop shop{TestShop::Sample, GetParam()};
};

INSTANTIATE_TEST_SUITE_P(, TwoLockingDesks, testing::Values(TestShop::Container, TestShop::Server),
                         [](const auto& info) { return info.param == TestShop::Server ? "Server" : "Container"; });

TEST_P(TwoLockingDesks, TheCustomersDesktopRefusesTheSecondWhileTheFirstEditsAndShowsItWhatItStored) {
  const WindowEntry& desktop = *std::ranges::find(registeredWindows(), "desktop", &WindowEntry::name);
  QTemporaryDir told;
  for (const bool meanwhile : {true, false}) {
    const walks::Signal typed, second;
    const QString values[] = {meanwhile ? "Erster" : "Vorn", meanwhile ? "Zweiter" : "Hinten"};
    std::vector<walks::Workstation> desks;
    for (int number = 1; number <= 2; ++number) {
      desks.emplace_back(shop, number, [&](Session&) {
        prepareUserInterface();
        ScriptedUser user;
        user.cancelsTheRest();
        const bool first = walks::thisWorkstation == 1;
        if (!first) typed.await();
        const Screen desk(openWindow(desktop.name, desktop.sample()).form);
        settle();
        desk.click("cmdstedit");
        const QString field = first ? "name" : "vorname";
        if (desk.isEditable(field)) desk.type(field, values[first ? 0 : 1]);
        if (first) {
          typed.give();
          if (!meanwhile) desk.click("cmdstedit");
          second.await();
          if (meanwhile) desk.click("cmdstedit");
        } else {
          desk.click("cmdstedit");
          second.give();
        }
        QFile words(told.filePath(QString::number(walks::thisWorkstation)));
        if (!words.open(QIODevice::WriteOnly) || words.write(user.told().toUtf8()) < 0) throw Error("no words");
        oApp.closeWindows();
      });
    }
    for (const walks::Workstation& workstation : desks) EXPECT_TRUE(workstation.endsWell());
    QStringList words;
    for (const int number : {1, 2}) {
      QFile file(told.filePath(QString::number(number)));
      words << (file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString());
    }
    openShop(Installer::programFolder(shop.path()), "PC1");
    {
      const Session session;
      const auto customer = session.find<Stamm>(Stamm::kd_nr == 100001).value();
      EXPECT_EQ(customer[Stamm::name], values[0]) << "the first desk's change";
      if (meanwhile) {
        EXPECT_NE(customer[Stamm::vorname], values[1]) << "the second desk typed over a customer held elsewhere";
        EXPECT_THAT(words[1].toStdString(), testing::HasSubstr("PC1")) << "the second desk is told who holds him";
      } else {
        EXPECT_EQ(customer[Stamm::vorname], values[1]) << "the second desk's change after the first stored";
        EXPECT_EQ(words[1], "");
      }
    }
    closeShop();
  }
}

}  // namespace
