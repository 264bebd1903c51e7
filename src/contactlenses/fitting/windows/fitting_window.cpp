/*
 * Runs the protocol window of one customer. The constructor seeks the order and builds the screen,
 * and Init() then fills the lists, the refractions and the fitter. From there on a command usually
 * writes its record, takes the record's number and has FittingLists read the tables again on that
 * number, so the lists show what is stored. hasOrder_ decides which exchanges with the order are
 * possible, and context_ hands the fitter to the functions that create records. Changes to the
 * order stay in order_ until Save() writes them or Restore() drops them.
 */
#include "contactlenses/fitting/rules/fitting_records.h"
#include "contactlenses/fitting/rules/order_transfer.h"
#include "contactlenses/fitting/rules/refraction_marks.h"
#include "contactlenses/fitting/windows/fitting_lists.h"
#include "contactlenses/fitting/windows/lens_source.h"
#include "contactlenses/fitting/windows/session_sheet.h"
#include "core/clock.h"
#include "core/ini_file.h"
#include "core/settings.h"
#include "core/text.h"
#include "core/variants.h"
#include "data/procedures/employees.h"
#include "data/procedures/selection_lists.h"
#include "data/procedures/workstations.h"
#include "data/tables/customers/stamm.h"
#include "data/tables/frame/popdat.h"
#include "data/tables/optics/screening.h"
#include "data/tables/orders/cauftrag.h"
#include "frame/contracts/calendar.h"
#include "frame/contracts/contactlenses.h"
#include "frame/contracts/optics.h"
#include "frame/controls/grid.h"
#include "frame/dialogs/pick_list.h"
#include "frame/dialogs/prompts.h"
#include "frame/fitting_refractions.h"
#include "frame/form.h"
#include "frame/message_box.h"

namespace contactlenses {
namespace {

constexpr char choosePrompt[] = "bitte auswählen";
/// For a row of a list that another workstation has deleted since the list was read.
constexpr char deletedMeanwhile[] = "Der Eintrag wurde inzwischen an anderer Stelle gelöscht.";

/// The fitting protocol of a customer: fittings, their sessions with trial lenses, and the controls. Every list action
/// is stored at once; only the contact-lens order waits for "speichern u. schließen".
class FittingWindow : public Form {
 public:
  explicit FittingWindow(const windows::FittingArguments& arguments)
      : Form({.name = "wPrtAnpas", .caption = "Anpassung", .size = {1300, 700}, .modal = true}),
        arguments_(arguments),
        kd_nr_(arguments.kd_nr),
        order_(session().fileselect<Cauftrag>()),
        lists_(session(), arguments.kd_nr),
        refractions_(makeFittingRefractions(session())) {
    // An order number of 0 skips the search. A number that is not found also leaves hasOrder_
    // false, and the window then works as if it had been opened without an order.
    hasOrder_ = arguments.lf_nr > 0 && order_.newseek(Cauftrag::by_lf_nr, arguments.lf_nr);
    // Built here and not in the initializer list, because it needs the result of the search above.
    // An order that was not found is passed on as 0.
    context_ = fittingContext(session(), kd_nr_, hasOrder_ ? arguments.lf_nr : 0);
    setMainTable(lists_.fittings());
    buildListHandlers();
    setContent(ui::column(
        {header(), ui::grow(ui::row({ui::grow(ui::column({ui::grow(lists()), refractionPlace()}, 4)), sidePanel()}))}));
    setbuttons({{Cmd::SaveBack, "speichern u. schließen", "speichern und schließen"},
                {Cmd::Back, "zurück", "ohne speichern zurück"}});
    hotKey(QKeySequence::New, [this] { tsnew(); });
  }

 private:
  bool Init() override {
    const auto customer = session().find<Stamm>(Stamm::kd_nr == kd_nr_);
    if (customer) {
      const QString name = joinFilled({(*customer)[Stamm::name], (*customer)[Stamm::vorname]});
      const QString born = "  Geb.Dat.: " + (*customer)[Stamm::gebdat].toString("dd.MM.yyyy");
      contsteuerbutton().setHeadline(name + born);
      customerLine_->setValue(name + born + "  Ersatz am: " + (*customer)[Stamm::ersatzdat].toString("dd.MM.yyyy"));
    }
    // Only fills the context for records made later; no stored row changes here. Without an order
    // the code is empty, unless the firm goes by the user of the access gate.
    takeFitter(isFirm("DORVANT") ? oSettings.SuperUserName : hasOrder_ ? order_[Cauftrag::anpa] : QString());
    hasScreening_ = session().rows<Screening>(Screening::kd_nr == kd_nr_).count() > 0;
    if (refractions_) {
      refractions_->onChosen([this] { takeRefraction(); });
      hasRefractions_ = refractions_->showList(kd_nr_) > 0;
      // Called once by hand so that the marks are already right before anyone picks another
      // refraction. hasRefractions_ has to be set before this, since takeRefraction() tests it.
      takeRefraction();
    }
    lists_.rebuildFittings(arguments_.anpas_nr);
    // For this firm, controls that belong to no fitting yet are attached through the order, but
    // only if the customer has no fitting at all. The lists are read a second time only when
    // something was attached.
    if (lists_.fittings().isEmpty() && isFirm("KESTRANOVA") && hasOrder_ &&
        attachLooseControls(session(), arguments_.lf_nr)) {
      lists_.rebuildFittings();
    }
    // Decided after the possible second reading, so that a fitting found by then counts and the
    // grid and its buttons are available at once.
    virgin_ = lists_.fittings().isEmpty();
    // A window opened for a certain fitting first shows the whole list of fittings for browsing.
    if (!arguments_.anpas_nr.isEmpty() && !virgin_) {
      showbrowser(lists_.fittings(), "Anpassungen");
    }
    return true;
  }

  // The screen

  QWidget* header() {
    customerLine_ = ui::textInput("Tstextbox1")->wide()->readOnly();
    auto* started = ui::dateInput("txtDatum")->showing([this] {
      return lists_.fittings().eof() ? today() : lists_.fittings()[Prtanpass::wann];
    });
    return ui::row({ui::grow(customerLine_, 3), "1, Anpassung begonnen, am", started, ui::stretch()});
  }

  QWidget* lists() {
    const auto shows = [](Grid* grid, std::function<bool()> condition) {
      grid->visibleWhen(std::move(condition));
      return grid;
    };
    // The fitting grid goes by virgin_, which no command sets back to true, so it stays on screen
    // after its last row is deleted. The other two grids disappear whenever their list is empty.
    return ui::column({shows(lists_.fittingGrid(), [this] { return !virgin_; }),
                       ui::grow(shows(lists_.sessionGrid(), [this] { return !lists_.sessions().isEmpty(); })),
                       shows(lists_.controlGrid(), [this] { return !lists_.controls().isEmpty(); })});
  }

  QWidget* sidePanel() {
    auto* fittingButton = ui::button("cmdAnpass", "<- neuer Eintrag", [this] {
                            offerFittingMenu(false);
                          })->tip("Neue Anpassung anlegen (mit allen Daten)");
    auto* fromOrder = ui::button("Tscommandbutton1", "Neue Session und Kontaktlinseneintrag aus Kartei", [this] {
                        newSessionFromOrder();
                      })->tip("Neue Anpassung anlegen (mit allen Daten)");
    auto* sessionButton = ui::button("cmdProbelinse", "<- neuer Eintrag", [this] {
                            offerSessionButtonMenu();
                          })->enabledWhen([this] { return !virgin_; });
    auto* lensButton = ui::button("cmdCl", "Lager/Katalog", [this] { offerLensSources(); })->enabledWhen([this] {
      return !lists_.sessions().isEmpty();
    });
    auto* controlButton = ui::button("cmdnewKontrolle", "<-  neuer Eintrag", [this] {
                            offerControlButtonMenu();
                          })->enabledWhen([this] { return !virgin_ && !refractionOn_; });
    auto* allControls = ui::checkInput("chkAlleKontrollen", "Alle Kontrollen")->onChange([this] { showAllControls(); });
    allControls_ = allControls;
    auto* nextAppointment = ui::button("cmdNextTermin", "nächster Termin", [this] {
      // The cast drops the result of DoForm, so that this branch returns void like the rest of the
      // handler.
      if (isFirm("DORVANT")) return (void)DoForm(QString("nexttermin"));
      DoForm(windows::custterm, {kd_nr_, {}});
    });
    return ui::column({"<-  Anpassungen",
                       fittingButton,
                       fromOrder,
                       fitterChoice("Combo1", Target::Fitting),
                       ui::space(12),
                       "<-  Verlauf Anp.",
                       "<-  Sitzungen",
                       sessionButton,
                       lensButton,
                       fitterChoice("Combo5", Target::Session),
                       "Art der Linse",
                       kindChoice("Combo3", Popdat::linsenart),
                       ui::space(12),
                       "<-  Kontrollen",
                       controlButton,
                       fitterChoice("Combo4", Target::Control),
                       "Art der Kontrolle",
                       kindChoice("Combo2", Popdat::clkontrbem),
                       allControls,
                       ui::stretch(),
                       measurementButtons(),
                       nextAppointment},
                      4);
  }

  // The refractions and their measurement pages

  /// The refraction list and the measurement pages under the lists, both hidden until "Refraktion" shows them.
  QWidget* refractionPlace() {
    // An empty widget takes the place in the layout when there is no refraction part, so the
    // constructor need not treat that case.
    if (!refractions_) return new QWidget;
    return ui::column({refractions_->list(), refractions_->pages()}, 4);
  }

  /// "Refraktion" and the five measurement buttons, each marked when its data exist.
  QWidget* measurementButtons() {
    auto* toggle = ui::button("chkRefraktion", "Refraktion", [this] { switchRefraction(); });
    toggle->setCheckable(true);
    // hasRefractions_ can only become true when refractions_ exists. As the page buttons need
    // refractionOn_, and only this button switches it, showPage() can use refractions_ without
    // testing it.
    toggle->enabledWhen([this] { return hasRefractions_; });
    refractionToggle_ = toggle;
    using Page = FittingRefractions::Page;
    const auto measurement = [this](const QString& name, const QString& caption, std::function<void()> action,
                                    std::function<bool()> filled) {
      auto* button = ui::button(name, caption, std::move(action))->enabledWhen([this] { return refractionOn_; });
      // filled() is asked inside the tracked function and not once here, so the icon can follow
      // marks_ after another refraction is chosen.
      ui::track(button, [button, filled] { button->withIcon(filled() ? "check-circle-fill" : "circle"); });
      return button;
    };
    return ui::column(
        {toggle,
         ui::row({measurement(
                      "cmdWinkelsehen", "Winkelsehen", [this] { showPage(Page::Prisms); },
                      [this] { return marks_.angleVision; }),
                  measurement(
                      "cmdAugendruck", "Augendruck", [this] { showPage(Page::Pressure); },
                      [this] { return marks_.pressure; })},
                 4),
         ui::row(
             {measurement(
                  "cmdInspektion", "Befund", [this] { showPage(Page::Findings); }, [this] { return marks_.findings; }),
              measurement(
                  "cmdTopo", "Topometrie",
                  [this] {
                    DoForm(windows::topo2metrie, {kd_nr_, {}});
                  },
                  [this] { return hasTopometry(); })},
             4),
         measurement(
             "cmdPrevention", "Prävention", [this] { offerPrevention(); }, [this] { return hasScreening_; })},
        4);
  }

  void switchRefraction() {
    refractionOn_ = !refractionOn_;
    // The flag leads and the button follows: the checked state is set from refractionOn_, so the
    // two cannot drift apart.
    refractionToggle_->setChecked(refractionOn_);
    if (!refractions_) return;
    // Any open page is closed in both directions. Switching on therefore starts with the list, and
    // switching off leaves neither list nor page on screen.
    refractions_->showPage(FittingRefractions::Page::None);
    refractions_->list()->setVisible(refractionOn_);
    if (!refractionOn_) return;
    // Read again at each switching on, and the marks after it, because the chosen refraction may
    // be another one after the reading.
    refractions_->showList(kd_nr_);
    takeRefraction();
    refractions_->list()->setFocus();
  }

  void showPage(FittingRefractions::Page page) {
    // List and page share the same place, so the list gives way. It returns when "Refraktion" is
    // switched off and on again.
    refractions_->list()->hide();
    refractions_->showPage(page);
  }

  void takeRefraction() {
    const QString chosen = refractions_->chosen();
    // The message appears only if refractions were found at the start but none is chosen, and the
    // marks then keep their last state. A customer without refractions gets no message; the marks
    // are worked out for an empty number.
    if (hasRefractions_ && chosen.isEmpty()) return inform("Keine Refraktionen vorhnaden!", "Info");
    marks_ = refractionMarks(session(), chosen);
  }

  enum class Target { Fitting, Session, Control };

  ComboBox* fitterChoice(const QString& name, Target target) {
    Choices choices{{QString(), choosePrompt}};
    for (const auto& employee : fittersAt(session(), oSettings.ShopNumber)) {
      choices.push_back({employee[Employ::em_kurz].trimmed(), listedName(employee)});
    }
    auto* combo = ui::comboInput(name, choices);
    combo->onChange([this, combo, target] {
      // The box works as a command and not as a field: the code is read first and the box then
      // emptied for the next choice. The test for an empty code also ends the call if emptying the
      // box reports a change itself.
      const QString code = combo->value().as<QString>();
      combo->setValue(QString());
      if (!code.isEmpty()) chooseFitter(code, target);
    });
    combo->enabledWhen([this, target] {
      switch (target) {
        case Target::Fitting: return !virgin_;
        case Target::Session: return !lists_.sessions().isEmpty();
        case Target::Control: return !lists_.controls().isEmpty() && !refractionOn_;
      }
      return false;
    });
    return combo;
  }

  ComboBox* kindChoice(const QString& name, const FieldOf<QString>& list) {
    // The name of the control decides which table is written: "Combo3" sets the kind of lens in
    // the session, any other name the kind of control. Renaming the box in sidePanel() would
    // change where its choice goes.
    const bool ofSession = name == "Combo3";
    auto* combo = ui::comboInput(name, textChoices(QStringList{choosePrompt} + selectionList(session(), list)));
    combo->onChange([this, combo, ofSession] {
      const QString kind = combo->value().as<QString>();
      combo->setValue(QString(choosePrompt));
      // The prompt is itself an entry of the list, so it has to be kept from being stored as a
      // kind.
      if (kind == choosePrompt || kind.isEmpty()) return;
      if (ofSession) {
        // One choice sets both eyes; this box cannot give the two sides different kinds.
        updateSession({Prtanpday::clart_r.to(kind), Prtanpday::clart_l.to(kind)});
      } else {
        updateControl({Prtkontrl::kobem.to(kind)});
      }
    });
    combo->enabledWhen([this, ofSession] {
      return ofSession ? !lists_.sessions().isEmpty() : !lists_.controls().isEmpty() && !refractionOn_;
    });
    return combo;
  }

  void buildListHandlers() {
    lists_.fittingGrid()->onRightClick([this](int) { offerFittingMenu(true); });
    lists_.sessionGrid()->onRightClick([this](int) { offerSessionMenu(); });
    lists_.sessionGrid()->onActivated([this] { editLensData(); });
    lists_.controlGrid()->onRightClick([this](int) { offerControlMenu(); });
    lists_.controlGrid()->onActivated([this] { openControl(); });
  }

  // Menus

  void offerFittingMenu(bool ofList) {
    // The same menu serves the button and the list. On the list deleting is always offered; from
    // the button only once there has been a fitting. Changing the date is offered on the list
    // alone, where the row concerned is the one clicked.
    Menu menu{{"Neue Anpassung", [this] { newFitting(FittingKind::Fitting); }},
              {"Neue Folgeanpassung", [this] { newFitting(FittingKind::FollowUp); }},
              {"Neue Sitzung", [this] { newFitting(FittingKind::Single); }},
              {},
              {"Gewählte Anpassung löschen!", [this] { deleteFitting(); }, ofList || !virgin_}};
    if (ofList) menu.push_back({"Datum ändern", [this] { redateFitting(); }});
    popup(menu);
  }

  void offerSessionButtonMenu() {
    if (lists_.fittings().isEmpty()) return inform("Bitte zuerst eine Anpassung/Sitzung anlegen!", "Info");
    const bool listed = !lists_.sessions().isEmpty();
    popup({{"Neue Probelinsendaten anlegen", [this] { newSessionHere(); }},
           {},
           {"Kontaktlinsen Daten bearbeiten", [this] { editLensData(); }, listed},
           {},
           {"Gewählte Linsendaten löschen!", [this] { deleteSession(); }, listed}});
  }

  void offerSessionMenu() {
    // A lens can go into the order only if the order was found and the caller has asked for it
    // with intoOrder. Fetching values from the order needs the order alone.
    const bool handsOver = hasOrder_ && arguments_.intoOrder;
    popup({{"Neue Probelinse anlegen", [this] { newSessionHere(); }},
           {"Neue Probelinse mit Daten anlegen", [this] { copyCurrentSession(SessionCopy::Plain); }},
           {"Neue Probelinse mit Daten u. Überrefraktion anlegen",
            [this] { copyCurrentSession(SessionCopy::WithOverRefraction); }},
           {"Neue Probelinsen mit Definitivlinsen anlegen", [this] { fromDefinitive(); }},
           {"Daten der beiden Linsen in Auftrag übergeben", [this] { intoOrder(true, true); }, handsOver},
           {"Daten der rechten Linse in Auftrag übergeben", [this] { intoOrder(true, false); }, handsOver},
           {"Daten der linken Linse in Auftrag übergeben", [this] { intoOrder(false, true); }, handsOver},
           {},
           {"Gewählte Linsendaten löschen!", [this] { deleteSession(); }},
           {},
           {"Refraktionswerte 1 aus Auftrag holen!", [this] { refractionFromOrder(Pair::First); }, hasOrder_},
           {"Refraktionswerte 2 aus Auftrag holen!", [this] { refractionFromOrder(Pair::Second); }, hasOrder_},
           {},
           {"Kontaktlinsendaten aus Auftrag holen!", [this] { lensesFromOrder(); }, hasOrder_},
           {"Datum ändern", [this] { redateSession(); }},
           {},
           {"Auftragsblatt drucken", [this] { printSheet(); }}});
  }

  void offerControlButtonMenu() {
    // A control refers to a session, so a missing one is created before the menu opens. It is
    // stored at once and stays even if the menu is then closed without a choice.
    if (lists_.sessions().isEmpty()) newSessionHere();
    const bool listed = !lists_.controls().isEmpty();
    popup({{"Neue Kontrolle anlegen /ohne Daten", [this] { newControl(false); }},
           {"Neue Kontrolle anlegen /mit Daten", [this] { newControl(true); }},
           {"Gewählte Kontrolle bearbeiten!", [this] { openControl(); }, listed},
           {},
           {"Gewählte Kontrolle löschen!", [this] { deleteControl(); }, listed}});
  }

  void offerControlMenu() {
    popup({{"Neue leere Kontrolle anlegen", [this] { newControl(false); }},
           {"Neue Kontrolle mit Daten anlegen", [this] { newControl(true); }},
           {"Gewählte Kontrolle bearbeiten!", [this] { openControl(); }},
           {},
           {"Gewählte Kontrolle löschen!", [this] { deleteControl(); }},
           {"Datum der gewählten Kontrolle ändern!", [this] { redateControl(); }}});
  }

  /// Whether the order holds radii of the corneas.
  bool hasTopometry() const {
    // One radius is enough: 7.80 in re_h and 0 in the other three give the sum 7.80, which counts
    // as measured. Without an order there is nothing to add up.
    return hasOrder_ &&
           !(order_[Cauftrag::re_h] + order_[Cauftrag::re_v] + order_[Cauftrag::li_h] + order_[Cauftrag::li_v])
                .isZero();
  }

  /// The customer's prevention tests, by their dates.
  void offerPrevention() {
    // Read again here, since hasScreening_ is set once in Init() and may be out of date by now.
    const auto tests = session().rows<Screening>(Screening::kd_nr == kd_nr_).all();
    if (tests.empty()) return inform("Keine kundenspezifischen Screeningdaten vorhanden!", "Info");
    Menu menu;
    for (const auto& test : tests) {
      menu.push_back({test[Screening::datum].toString("dd.MM.yyyy"), [] { DoForm(QString("motilitaet")); }});
    }
    popup(menu);
  }

  void offerLensSources() {
    const auto& sessions = lists_.sessions();
    // Noted before any dialog opens, so that the lenses go to this session and the list returns to
    // it, wherever the cursor stands by then.
    const QString number = lists_.currentSession();
    const auto portal = [&](const Field<ProtocolLenses, QString>& company,
                            const Field<ProtocolLenses, QString>& article) {
      return !isBlank(sessions[company]) && !isBlank(sessions[article]);
    };
    const auto afterwards = [this, number](std::function<void()> take) {
      // Everything is captured by value, because a menu entry may run after this method has
      // returned. The helpers that capture by reference are called only while it is running.
      return [this, number, take] {
        take();
        lists_.rebuildSessions(number);
      };
    };
    const auto lensData = [&](bool preselect) {
      return afterwards([this, number, preselect] { takeDialogLenses(session(), number, preselect); });
    };
    // If either eye names both a company and an article, the menu is skipped and the lens dialog
    // opens at once, without preselection. A company without an article is not enough.
    if (portal(Prtanpday::compid_r, Prtanpday::artid_r) || portal(Prtanpday::compid_l, Prtanpday::artid_l)) {
      return lensData(false)();
    }
    popup({{"Lagerlinsen", afterwards([this, number] { takeStockLenses(session(), number); })},
           {"Firmenkatalog", afterwards([this, number] { takeCatalogueLenses(session(), number); })},
           {"Katalog/Cl-Portal mit Vorauswahl", lensData(true)},
           {"Katalog/CL-Portal", lensData(false)},
           {"Linsenauswahl", afterwards([number] {
              DoForm(windows::prtlinse, {number.toLongLong(), 1});
            })}});
  }

  // The actions

  void deleteFitting() {
    // No number is passed on, since the row is gone; the newest fitting becomes current.
    deleteCurrent(lists_.fittings(), [this] { lists_.rebuildFittings(); });
  }

  void redateFitting() {
    // The key is taken before the date changes. The list sorts by date, so the record may move to
    // another place and has to be found again by its number.
    redate(lists_.fittings(), Prtanpass::wann, [this, key = lists_.fitting()] { lists_.rebuildFittings(key); });
  }

  void deleteSession() {
    deleteCurrent(lists_.sessions(), [this] { lists_.rebuildSessions(); });
  }

  void redateSession() {
    redate(lists_.sessions(), Prtanpday::wann, [this, key = lists_.currentSession()] { lists_.rebuildSessions(key); });
  }

  void printSheet() { printSessionSheet(session(), lists_.sessions(), customerLine_->value().as<QString>()); }

  void deleteControl() {
    deleteCurrent(lists_.controls(), [this] { lists_.rebuildControls(); });
  }

  void redateControl() {
    // Starts from the fitting, so all three lists are read again and the newest session becomes
    // current.
    redate(lists_.controls(), Prtkontrl::kontrodat, [this] { lists_.rebuildFittings(lists_.fitting()); });
  }

  /// The new-record command (Ctrl+N).
  void AddNew() override {
    const QString number = addNewFitting(session(), context_);
    virgin_ = false;
    lists_.rebuildFittings(number);
  }

  void newFitting(FittingKind kind) {
    // The namespace has to be written out, because the member function of the same name hides the
    // free one. newControl() needs it for the same reason.
    const QString number = contactlenses::newFitting(session(), context_, kind);
    virgin_ = false;
    lists_.rebuildFittings(number);
    // This firm stamps new fittings with whoever has last passed the access gate.
    if (isFirm("DORVANT")) chooseFitter(oSettings.SuperUserName, Target::Fitting);
  }

  void newSessionHere() {
    if (lists_.fittings().eof()) return inform("Bitte zuerst eine Anpassung/Sitzung anlegen!", "Info");
    // The session is created first, and its number then tells the list which row to make current.
    lists_.rebuildSessions(newSession(session(), context_, lists_.fitting()));
  }

  void newSessionFromOrder() {
    // The three steps depend on one another: the new fitting becomes current, the session is then
    // attached to the current fitting, and the lenses are then written into the current session.
    // Without an order the session stays as newSessionHere() made it.
    newFitting(FittingKind::Single);
    newSessionHere();
    if (hasOrder_) lensesFromOrder();
  }

  void copyCurrentSession(SessionCopy copy) {
    lists_.rebuildSessions(copySession(session(), lists_.currentSession(), copy));
  }

  void fromDefinitive() {
    const auto number = sessionFromDefinitive(session(), lists_.fitting());
    // No number comes back unless a definitive lens is set for both eyes; the message explains
    // this and the list stays as it is.
    if (!number) {
      return inform(
          "Diese Funktion kann nur ausgeführt werden,\n"
          "wenn für die rechte und linke Seite eine definitive Linse bestimmt wurde",
          "Info");
    }
    lists_.rebuildSessions(*number);
  }

  void editLensData() {
    if (lists_.sessions().eof()) return;
    const QString number = lists_.currentSession();
    DoForm(windows::clerweitert, {.lf_nr = 0, .anpday_nr = number});
    lists_.rebuildSessions(number);
  }

  void newControl(bool withData) {
    if (lists_.fittings().eof()) return inform("Bitte zuerst eine Anpassung anlegen!", "Info");
    // The current control serves as the template only when data are wanted; an empty number stands
    // for a blank control. The current session is passed in both cases.
    const QString templateControl = withData ? lists_.currentControl() : QString();
    const QString number =
        contactlenses::newControl(session(), context_, lists_.fitting(), templateControl, lists_.currentSession());
    lists_.rebuildControls(number);
    if (isFirm("DORVANT")) chooseFitter(oSettings.SuperUserName, Target::Control);
  }

  void openControl() {
    if (lists_.controls().eof()) return;
    const QString number = lists_.currentControl();
    DoForm(windows::prtkontrl, {.kd_nr = kd_nr_, .lf_nr = lists_.controls()[Prtkontrl::lf_nr], .cont_nr = number});
    lists_.rebuildControls(number);
  }

  template <class T>
  void deleteCurrent(const Cursor<T>& list, const std::function<void()>& rebuild) {
    if (list.eof()) return;
    if (!confirm(DELETEREC_LOC, DELETEWARN_LOC, Answer::No)) return;
    // The row is looked up again after the question, because another workstation may have deleted
    // it in the meantime. The list is read again in both cases, so a row that has vanished also
    // leaves the screen.
    const auto record = session().findRecno<T>(list.recno());
    if (!record) {
      waitwindow(deletedMeanwhile, Wait::Nowait);
    } else {
      deleteRecord(session(), *record);
    }
    rebuild();
  }

  template <class T>
  void redate(const Cursor<T>& list, const Field<T, QDate>& date, const std::function<void()>& rebuild) {
    if (list.eof()) return;
    auto record = session().findRecno<T>(list.recno());
    if (!record) return;
    // Offers the date as it is stored now, not as the list last read it. If the prompt is
    // cancelled, neither the row nor the list is touched.
    const auto entered = datumhol("Neues Datum eingeben!", (*record)[date]);
    if (!entered) return;
    session().update(record->set(date, *entered));
    rebuild();
  }

  /// Stores the values into the list's current row and reads the list again on it. A row that another workstation
  /// has deleted meanwhile is named and left alone; the list is read again without it.
  template <class T>
  void updateCurrent(const Cursor<T>& list, const std::vector<Assignment>& values, const QString& current,
                     void (FittingLists::*rebuild)(const QString&)) {
    // The member pointer says which list to read again, so fittings, sessions and controls share
    // one path for storing.
    if (list.eof()) return;
    auto record = session().findRecno<T>(list.recno());
    if (!record) {
      (lists_.*rebuild)(QString());
      return refuse(deletedMeanwhile);
    }
    record->assign(values);
    session().update(*record);
    (lists_.*rebuild)(current);
  }

  void updateSession(const std::vector<Assignment>& values) {
    // The number is passed as a copy that lives until the call ends, so the rebuild can still
    // search for it after the cursor has moved.
    updateCurrent(lists_.sessions(), values, lists_.currentSession(), &FittingLists::rebuildSessions);
  }

  void updateControl(const std::vector<Assignment>& values) {
    updateCurrent(lists_.controls(), values, lists_.currentControl(), &FittingLists::rebuildControls);
  }

  void updateFitting(const std::vector<Assignment>& values) {
    updateCurrent(lists_.fittings(), values, lists_.fitting(), &FittingLists::rebuildFittings);
  }

  void takeFitter(const QString& code) {
    const auto employee = findEmployee(session(), code);
    // An unknown code clears the fitter here, whereas chooseFitter() leaves the context and the
    // row alone in that case.
    context_.fitter = employee ? fitterName(*employee) : QString();
  }

  void chooseFitter(const QString& code, Target target) {
    const auto employee = findEmployee(session(), code);
    if (!employee) return;
    // The choice has two effects: it is stored in the current row and also becomes the fitter for
    // records made afterwards.
    context_.fitter = fitterName(*employee);
    // The field comes from the head that the protocol tables share, so one assignment fits all
    // three of them.
    const auto name = ProtocolHead::zugriffnam.to(context_.fitter);
    switch (target) {
      case Target::Fitting: return updateFitting({name});
      case Target::Session: return updateSession({name});
      case Target::Control: return updateControl({name});
    }
  }

  void showAllControls() {
    // The flag is set before the test for fittings, so it holds for the next reading of the
    // controls even if the message ends this call.
    lists_.allControls = allControls_->isChecked();
    if (lists_.fittings().isEmpty()) return inform("Bitte zuerst eine Anpassung anlegen!", "Info");
    lists_.rebuildControls();
  }

  // Between the session and the order

  void intoOrder(bool right, bool left) {
    if (!hasOrder_) return;
    // The lock is tested before the first question, so nobody answers questions about an order
    // that cannot be changed now.
    if (const LockResult lock = testLock(session(), Lock::Order, order_[Cauftrag::lf_nr]); !lock) {
      return refuse(lock.refusal);
    }
    // The session is read from its table and not from the list, so changes stored elsewhere since
    // then are included.
    const auto source = session().find<Prtanpday>(Prtanpday::anpday_nr == lists_.currentSession());
    if (!source) return waitwindow("nicht gefunden!", Wait::Nowait);
    const auto take = [&](Side side, bool wanted, const QString& question) {
      if (!wanted) return false;
      const auto& description = side == Side::Right ? Cauftrag::re_bez : Cauftrag::li_bez;
      // Asks only if this side of the order already has a lens description; an empty side is
      // filled without a question. A "no" for one eye does not affect the other.
      if (!isBlank(order_[description]) && !confirm(question)) return false;
      lensIntoOrder(session(), order_, *source, side);
      return true;
    };
    // Two separate statements keep the questions in order, right before left.
    const bool rightTaken = take(Side::Right, right, SAVELINSERIGHT_LOC);
    const bool leftTaken = take(Side::Left, left, SAVELINSELEFT_LOC);
    // The message is only for the command that handles both lenses. If the right one is taken and
    // the left one declined, it is built from true and false; if both are declined, there is none.
    if (right && left && (rightTaken || leftTaken)) inform(lensesStoredMessage(rightTaken, leftTaken), "Info");
  }

  void refractionFromOrder(Pair pair) {
    const auto source = session().find<Prtanpday>(Prtanpday::anpday_nr == lists_.currentSession());
    if (!source || !hasOrder_) return;
    // Powers already in the session are overwritten only after a confirmation.
    if (sessionHasPowers(*source) && !confirm(PUTDIOPTRIEN_LOC)) return;
    refractionIntoSession(session(), order_.record(), pair, lists_.currentSession());
    lists_.rebuildSessions(lists_.currentSession());
  }

  void lensesFromOrder() {
    const QString number = lists_.currentSession();
    const auto source = session().find<Prtanpday>(Prtanpday::anpday_nr == number);
    if (!source || !hasOrder_) return;
    for (const Side side : bothSides) {
      const QString question =
          side == Side::Right ? "Rechte Kontaklinsendaten übernehmen?" : "Linke Kontaklinsendaten übernehmen?";
      // The question is asked only if asksBeforeTakingLens() calls for it; otherwise take is true
      // straight away. After a "no" lensIntoSession() is still called, with take false, so the
      // effect of declining is settled there.
      const bool take = !asksBeforeTakingLens(order_.record(), *source, side) || confirm(question);
      lensIntoSession(session(), order_.record(), side, number, take);
    }
    // Read again once, after both sides are written, and on the number noted at the start.
    lists_.rebuildSessions(number);
  }

  // Saving

  /// The order and what was typed on the refraction pages are stored together, or neither.
  bool Save() override {
    Transaction transaction{session()};
    // The order is written only if one was found, and the refractions only if something was typed.
    // The commit has to stay last, as it closes both writes together.
    if (hasOrder_) order_.newtableupdate();
    if (refractions_ && refractions_->hasChanges()) refractions_->save();
    transaction.commit();
    return true;
  }

  // Only the order is taken back. Fittings, sessions and controls were stored when their commands
  // ran, so leaving without saving does not undo them.
  void Restore() override { order_.ftablerevert(); }

  void tsback() override {
    Restore();
    Release();
  }

  windows::FittingArguments arguments_;
  qint64 kd_nr_;
  Cursor<Cauftrag> order_;
  FittingLists lists_;
  FittingContext context_;
  bool hasOrder_ = false;
  std::unique_ptr<FittingRefractions> refractions_;
  Button* refractionToggle_ = nullptr;
  // Set once in Init() from the number of refractions listed; showing the list again later does
  // not change it.
  bool hasRefractions_ = false;
  bool refractionOn_ = false;
  RefractionMarks marks_;
  bool hasScreening_ = false;
  /// The customer had no fitting when the window opened, and none has been made since.
  bool virgin_ = false;
  TextBox* customerLine_ = nullptr;
  CheckBox* allControls_ = nullptr;
};

}  // namespace
}  // namespace contactlenses

// These arguments name a customer and an order but no fitting, so a window opened with them starts
// on the newest one.
REGISTER_WINDOW(contactlenses::FittingWindow, windows::prtanpas,
                [] { return windows::FittingArguments{.kd_nr = 100001, .lf_nr = 1000001}; });
