/*
 * Builds and runs the window for one control record, which the panels edit in common through the
 * cursor control_. Init seeks the record or appends a new one, fills in diameters and draws it; a
 * step to a neighbouring control goes through the same drawing function. Edits gather in control_
 * and, for a repurchase, in repurchase_. Save writes both together with the over-refraction of the
 * fitting session in one transaction, and Restore drops what is pending in both. Deleting does not
 * wait for saving: it is committed at once.
 */
#include <QPlainTextEdit>
#include <QTextCursor>

#include "contactlenses/control/rules/control_records.h"
#include "contactlenses/control/rules/eye_geometry.h"
#include "contactlenses/control/windows/findings_panel.h"
#include "contactlenses/control/windows/geometry_panel.h"
#include "contactlenses/control/windows/picture_panel.h"
#include "contactlenses/fitting/rules/fitting_records.h"
#include "core/clock.h"
#include "core/numbers.h"
#include "core/settings.h"
#include "core/text.h"
#include "data/tables/contactlenses/prtanpday.h"
#include "data/tables/orders/cauftrag.h"
#include "frame/app_toolbars.h"
#include "frame/contracts/contactlenses.h"
#include "frame/contracts/devices.h"
#include "frame/form.h"
#include "frame/message_box.h"
#include "frame/panels/rating_bar.h"
#include "frame/printing/print.h"

namespace contactlenses {
namespace {

using K = Prtkontrl;

/// One control examination of a contact-lens wearer: the lenses of the session, the drawn eyes, the findings, the
/// acuity and the over-refraction. All stays pending until "speichern".
class ControlWindow : public Form {
 public:
  // Only builds the controls and ties them to the cursor. Which record they show is settled in
  // Init, so nothing here may rely on the values of a control.
  explicit ControlWindow(const windows::ControlArguments& arguments)
      : Form({.name = "wPrtKontrl_akt", .caption = "Kontrolle", .size = {1340, 700}, .modal = true}),
        arguments_(arguments),
        control_(session().fileselect<Prtkontrl>()),
        repurchase_(session().fileselect<Prtnachk>()),
        ratings_(new RatingBar(this)),
        geometry_(new GeometryPanel(control_, storedCalibration(), {})) {
    // The pictures and the camera follow what was set since the program started.
    oSettings.DefaultsProtokol();
    // move() steps with the form's own Prior and Next and then reads control_, so control_ has to
    // be the form's main table.
    setMainTable(control_);
    memo_ = ui::memo(control_, K::kontrolle)->named("edtgrafmemo");
    auto* stamp = ui::iconButton("cmdDatum", "calendar-plus", "Datum und Zeit in das Memo", [this] { stampMemo(); });
    for (const Side side : bothSides) {
      // The panels are indexed by the value of the side: 0 stands under "Rechts", 1 under "Links".
      // The graphic lays its overlay on the panel's own picture, so the panel must exist first.
      cameras_[int(side)] = new PicturePanel(session(), control_, side);
      geometry_->graphic()->overlayPicture(side, cameras_[int(side)]->picture());
    }
    auto* right = ui::column(
        {ui::grow(cameras_[0]), ui::row({"Kalibrierwert", calibrationBox(*geometry_->graphic()), ui::stretch()}, 4)});
    auto* measure = ui::iconButton("cmdLinePrint", "rulers", "Messlinie ein/aus", [this] {
      measuring_ = !measuring_;
      for (const Side side : bothSides) {
        // The panel gets the scale as it stands at this click. Afterwards the overlay page is
        // raised, which puts it on top of its sibling widgets again.
        cameras_[int(side)]->setMeasuring(measuring_, geometry_->graphic()->scale());
        geometry_->graphic()->page(side, EyePage::Picture)->raise();
      }
    });
    // Switched on and off in turn; a new drawing of the control only resets the turn, so that the circles stay shown.
    auto* circles = ui::iconButton("cmdKreis", "circle", "Kreise auf den Bildern ein/aus", [this] {
      circlesOn_ = !circlesOn_;
      geometry_->graphic()->setPictureCirclesShown(circlesOn_);
    });
    auto* photos = ui::row({ui::grow(ui::group("Rechts", right)), ui::grow(ui::group("Links", cameras_[1]))});
    auto* pictures =
        ui::pages({{"Grafik", geometry_}, {"Bilder, Kamera", photos}, {"Memo", memo_}})->named("pgfgrafmemo");
    // Runs on each change of page, whichever page is chosen, and reloads both eyes so that the
    // panels show the pictures stored by now.
    pictures->onChange([this, pictures, stamp] {
      stamp->setVisible(pictures->currentIndex() == memoPage);
      for (PicturePanel* camera : cameras_) camera->reload();
    });
    // The order decides when both settings apply: with GraphOrVideo 2 and ProtokollMemoFirst 1 the
    // window opens on the memo, not on the pictures.
    if (oSettings.GraphOrVideo == 2) pictures->setCurrentIndex(1);
    if (oSettings.ProtokollMemoFirst == 1) pictures->setCurrentIndex(memoPage);
    // Needed besides the handler above: if the first page stays current, no change is reported and
    // the stamp button would show beside the drawing.
    stamp->setVisible(pictures->currentIndex() == memoPage);
    // The tools stand beside the page tabs, so that the pictures keep their height in a window of 700 pixels.
    pictures->setCornerWidget(ui::row({geometry_->crossButton(), circles, measure, stamp}, 2), Qt::TopRightCorner);
    setContent(
        ui::column({lenses(), ui::row({pictures, ui::grow(ui::column({geometry_->sizes(), values(), ui::stretch()}))}),
                    ui::grow(new FindingsPanel(session(), control_, *ratings_))},
                   2));
    // The entries without a function are left to Form, whose Save, Restore and tsback are
    // overridden below.
    setbuttons({{Cmd::SaveBack, "speichern", "speichern und verlassen"},
                {Cmd::Back, "zurück", "Fenster verlassen"},
                {Cmd::Prior, " ", "vorherige Kontrolle", [this] { move(&Form::Prior); }},
                {Cmd::Next, " ", "nächste Kontrolle", [this] { move(&Form::Next); }},
                {Cmd::Delete, "löschen", "diese Kontrolle löschen", [this] { deleteControl(); }},
                {Cmd::Print, "Kontrolle drucken", "diese Kontrolle drucken", [this] { printControl(); }}});
  }

 private:
  bool Init() override {
    AppToolBars& toolbars = AppToolBars::of(*this);
    toolbars.setAppToolBars("12,2");
    toolbars.switchOn(toolbarSets());
    // Resets the stored places of the memo labels, but only once the label LBLEMPFRMEM has a place
    // other than 0; until then it changes nothing.
    repairFindingLabels(session());
    // A control number, even with blanks around it, opens that control; a blank one asks for a new
    // control of the order in the arguments.
    if (!arguments_.cont_nr.trimmed().isEmpty()) {
      if (!control_.newseek(K::by_cont_nr, arguments_.cont_nr.trimmed())) {
        warn("Diese Kontrolle ist nicht mehr vorhanden.");
        return false;
      }
    } else if (!addNewControl()) {
      return false;
    }
    // Must come before the drawing, which takes its sizes from the record. A lens diameter of 9.60
    // gives a drawn lens of 9.6 mm; without one it is 9.8 mm.
    control_.assign(lensDiametersOfSession(control_.record()));
    showShownControl();
    return true;
  }

  /// Drawing, pictures and headline of the control now shown, also after a move to another control.
  void showShownControl() {
    // Fills gaps only, so that there is something to draw: a missing right corneal size becomes
    // 12, while a stored 11 stays.
    control_.assign(drawingDefaults(control_.record()));
    geometry_->showControl();
    circlesOn_ = false;
    for (PicturePanel* camera : cameras_) camera->reload();
    contsteuerbutton().setHeadline("Kontrolle: " + control_[K::name]);
    // Comes last, so that the fields show the defaults assigned above.
    RefreshForm();
  }

  /// Through all controls, not only the customer's, as the list of controls is stored.
  void move(FileResult (Form::*step)()) {
    // The member pointer lets one function serve both directions. With a result other than FILE_OK
    // the drawing, pictures and headline stay as they are.
    if ((this->*step)() == FileResult::FILE_OK) showShownControl();
  }

  void deleteControl() {
    if (!confirm(DELETEREC_LOC, DELETEWARN_LOC, Answer::No)) return;
    // Drops the pending edits of both cursors first, so that none is left waiting for a row that
    // is about to go. Release() then closes without the question that tsback() asks.
    Restore();
    Transaction transaction{session()};
    session().remove(control_.row());
    transaction.commit();
    Release();
  }

  /// False when the order is not the customer's.
  bool addNewControl() {
    const auto kind = ControlKind(int(arguments_.conach));
    const auto order = session().find<Cauftrag>(Cauftrag::lf_nr == arguments_.lf_nr);
    // Only an order that is found and belongs to another customer stops the work; a number without
    // an order passes. The test stands before the first newappendblank(), so a refusal leaves no
    // blank record pending.
    if (order && (*order)[Cauftrag::kd_nr] != arguments_.kd_nr) {
      waitwindow("Beziehung von Stammdaten stimmt nicht mit dem Auftrag überein! in cauftrag");
      return false;
    }
    Row<Prtkontrl> values = newControlOfKind(session(), arguments_.kd_nr, arguments_.lf_nr, kind, {});
    control_.newappendblank();
    control_.copyFrom(values);
    if (kind == ControlKind::WithRepurchase) {
      repurchase_.newappendblank();
      // Built from the control, so the control's values must already be in the cursor. The link
      // then goes the other way: a new control starts with kauf_nr 0 and takes the number of the
      // repurchase here.
      repurchase_.copyFrom(repurchaseFor(control_.record()));
      control_.setValue(K::kauf_nr, repurchase_[Prtnachk::kauf_nr]);
    }
    return true;
  }

  // The screen

  /// The application toolbars that a control shows while it has the focus; other controls keep those shown.
  static std::map<QString, QString> toolbarSets() {
    std::map<QString, QString> sets;
    for (const char* name :
         {"txtUhrzeit",  "txtKontrodat",   "txtTagtrag",    "txtAmauge", "txtU_restab",   "txtU_listab",
          "edtEmpfrmem", "edtEmpflmem",    "edtAlmem",      "edtAlmeml", "edtComem",      "edtComeml",
          "edtBimem",    "edtBimeml",      "edtFrumem",     "edtFlumem", "edtBegrundung", "edtgrafmemo",
          "cmdPrint",    "cmdKeratograph", "cmdLetztKontrl"})
      sets[name] = "10,9";
    for (const char* name : {"txtUt_resph", "txtUt_recyl", "txtUt_reax", "txtUt_readd", "txtUt_lisph", "txtUt_licyl",
                             "txtUt_liax", "txtUt_liadd"})
      sets[name] = "11,9";
    for (const char* name : {"spiHornredm", "spiHornlidm", "spiPuredm", "spiPulidm", "spiClredm", "spiCllidm",
                             "spiRidspalte", "spiLidspalte"})
      sets[name] = "12,9";
    sets["txtVisli"] = "13,9";
    return sets;
  }

  QWidget* lenses() {
    struct Column {
      const char* caption;
      FieldInfo right, left;
      const char* names[2];
    };
    // One entry describes a whole column: caption, the field of each eye and the names of the two
    // controls. The loop adds one cell to each of the three rows per entry, which keeps header, R
    // and L aligned.
    const Column columns[] = {{"Gruppe", K::gruppe_r, K::gruppe_l, {"txtretyp", "txtlityp"}},
                              {"Einheit", K::ein_r, K::ein_l, {"txtreeinheit", "txtlieinheit"}},
                              {"Linse", K::bez_r, K::bez_l, {"txtrebez", "txtlibez"}},
                              {"bas 1", K::rbas1, K::lbas1, {"txtrebas", "txtlibas"}},
                              {"bas 2", K::rbas2, K::lbas2, {"txtrebas2", "txtlibas2"}},
                              {"sph", K::refsph_r, K::refsph_l, {"txtresta", "txtlista"}},
                              {"cyl", K::refcyl_r, K::refcyl_l, {"txtrecyl", "txtlicyl"}},
                              {"ax", K::refax_r, K::refax_l, {"txtreax2", "txtliax2"}},
                              {"add", K::refadd_r, K::refadd_l, {"txtreadd", "txtliadd"}},
                              {"visus", K::refvi_r, K::refvi_l, {"txtrevis", "txtlivis"}},
                              {"exc.", K::exc_r, K::exc_l, {"txtreexc", "txtliexc"}},
                              {"Material", K::mat_r, K::mat_l, {"txtremat", "txtlimat"}},
                              {"dm", K::rdm, K::ldm, {"txtredm", "txtlidm"}}};
    std::vector<std::vector<ui::Item>> rows{{""}, {"R"}, {"L"}};
    for (const Column& column : columns) {
      // The width hangs on the caption's text: a renamed "Linse" or "Gruppe" would shrink from 18
      // to 6 characters.
      const bool wide = QString(column.caption) == "Linse" || QString(column.caption) == "Gruppe";
      rows[0].push_back(column.caption);
      auto* right = ui::edit(control_, column.right)->named(column.names[0])->chars(wide ? 18 : 6);
      // On the right only the lens name can be typed over; the other lens data come from the
      // session. The comparison is by field name.
      if (column.right.name != QString("bez_r")) right->readOnly();
      rows[1].push_back(right);
      rows[2].push_back(ui::display(control_, column.left)->named(column.names[1])->chars(wide ? 18 : 6));
    }
    auto* assign =
        ui::button("cmdLinsen", "Linsen", [this] { takeSessionLenses(); })->tip("Kontaktlinsendaten zuweisen");
    auto* keratograph = ui::iconButton("cmdKeratograph", "eye", "Keratograph", [this] { startKeratograph(); });
    auto* lastControl = ui::button("cmdLetztKontrl", "letzter Kontrolle", [] {});
    ui::enabledWhen(lastControl, [] { return false; });
    return ui::row({ui::table(rows), ui::stretch(),
                    ui::column({ui::row({"Daten aus", lastControl, "übernehmen"}, 4),
                                ui::row({ui::stretch(), keratograph, assign}, 4)},
                               4)});
  }

  /// The lenses of another session of the customer, pending like every change of the control.
  void takeSessionLenses() {
    const auto chosen = DoFormRetVal(windows::prtcldata, {control_[K::kd_nr]});
    // Leaving the selection without a choice, or choosing a session that is no longer found,
    // changes nothing in the control.
    if (!chosen) return;
    const auto fitted = session().find<Prtanpday>(Prtanpday::anpday_nr == chosen->trimmed());
    if (!fitted) return;
    Record lenses = control_.record();
    // The session's lens data are set in a separate record, and copyFrom() then brings them into
    // the cursor in one step.
    setclwerte(lenses, *fitted);
    control_.copyFrom(lenses);
  }

  QWidget* values() {
    const auto text = [this](const FieldInfo& field, const char* name, int chars) {
      return ui::edit(control_, field)->named(name)->chars(chars);
    };
    // The first value of each pair is what ueref holds: empty for no decision yet, "1" for giving
    // the over-refraction, "2" for not giving it.
    auto* decision =
        ui::combo(control_, K::ueref,
                  {{QString(), "Überrefraktion"}, {"1", "Überrefraktion geben"}, {"2", "Überrefraktion nicht geben"}})
            ->named("comboueref");
    auto* when = ui::row(
        {ui::edit(control_, K::kontrodat)->named("txtKontrodat"), text(K::uhrzeit, "txtUhrzeit", 8), "empf. Tragedauer",
         text(K::tagtrag, "txtTagtrag", 12), "am Auge seit", text(K::amauge, "txtAmauge", 12)},
        4);
    auto* refraction = ui::table(
        {{"", "vis", "sph", "cyl", "ax", "add"},
         {"R", text(K::visre, "txtVisre", 6), text(K::ut_resph, "txtUt_resph", 6), text(K::ut_recyl, "txtUt_recyl", 6),
          text(K::ut_reax, "txtUt_reax", 4), text(K::ut_readd, "txtUt_readd", 5)},
         {"L", text(K::visli, "txtVisli", 6), text(K::ut_lisph, "txtUt_lisph", 6), text(K::ut_licyl, "txtUt_licyl", 6),
          text(K::ut_liax, "txtUt_liax", 4), text(K::ut_liadd, "txtUt_liadd", 5)}});
    return ui::group(
        "Kontrolle",
        ui::column(
            {when,
             ui::row({refraction, ui::column({decision, ui::row({"bin", text(K::visbi, "txtVisBin", 6), ui::stretch()}),
                                              ui::stretch()})})}));
  }

  /// Hands the customer to the keratograph that the workstation has for measurements.
  void startKeratograph() {
    // All three settings must agree: a named system, mode 2 or 3, and a "1" as fifth character of
    // KeratometerInForm. "00001" passes; a text of four characters has no fifth one and counts as
    // not configured.
    const bool configured = !isBlank(oSettings.KeratometerSystem) &&
                            (oSettings.KeratometerImpExp == 2 || oSettings.KeratometerImpExp == 3) &&
                            oSettings.KeratometerInForm.mid(4, 1) == "1";
    if (!configured) return inform("Es ist kein Keratometer bzw. Keratograph für Messungen konfiguriert.");
    if (sameText(oSettings.KeratometerSystem.trimmed(), u"KERATRON")) {
      DoForm(QString("keratron"));
    } else {
      DoForm(windows::kergraphstart, {arguments_.kd_nr, {OrderKind::ContactLenses, arguments_.lf_nr}});
    }
  }

  void stampMemo() {
    const StampedMemo memo = stampedMemo(control_[K::kontrolle], oSettings.MemoDirection, now());
    // The text goes in before the cursor is moved, because replacing the text of a Qt edit box
    // would put the cursor back. With direction 0 the memo "alt" becomes the stamp, an empty line
    // and then "alt"; with 3 the stamp follows it.
    control_.setValue(K::kontrolle, memo.text);
    memo_->setFocus();
    memo_->moveCursor(memo.cursorAtEnd ? QTextCursor::End : QTextCursor::Start);
  }

  void printControl() {
    const auto mode = paraclass("Wollen Sie das Refraktionsprotokoll auf dem Bild-\nschirm anzeigen oder ausdrucken?",
                                {"Drucken", "Anzeigen", "Abbrechen"});
    // The answers are numbered from 1 in the order of the buttons, so 3, "Abbrechen", and any
    // other value end here.
    if (mode != 1 && mode != 2) return;
    print(
        [&] {
          // The report gets a list with a single row: the record as it stands in the window, plus
          // the memo as "bemerkung". A memo that holds nothing but date stamps prints as an empty
          // remark.
          return reportOf(
              ReportKey{"KONT", "2", "REFR"},
              ReportData().set(
                  "rows", std::vector<ReportData>{
                              ReportData(control_.record()).set("bemerkung", printedRemark(control_[K::kontrolle]))}));
        },
        Destination::answered(mode));
  }

  // Saving

  bool Save() override {
    // Has to precede newtableupdate(), so that the places of the drawn eyes are saved with this
    // record and do not stay pending.
    geometry_->storePositions();
    // Control, session and repurchase are saved together or not at all: an exception in one step
    // leaves before commit(). The result of overRefractionIntoSession() is not tested, so a
    // control whose session is not found is saved all the same.
    Transaction transaction{session()};
    control_.newtableupdate();
    overRefractionIntoSession(session(), control_.record());
    repurchase_.newtableupdate();
    transaction.commit();
    return true;
  }

  // Both cursors must be reverted together; otherwise a repurchase could stay pending for a
  // control that was dropped.
  void Restore() override {
    control_.ftablerevert();
    repurchase_.ftablerevert();
  }

  void tsback() override {
    // Asks each time, whether or not anything was changed. "Yes" closes only after Save() has
    // returned true, and "No" needs a second confirmation; refusing it leaves the window open with
    // the edits still pending.
    switch (askYesNoCancel(SAVECHANGES_LOC)) {
      case Answer::Cancel: return;
      case Answer::Yes:
        if (Save()) Release();
        return;
      case Answer::No:
        if (!confirmOk("ACHTUNG Eventuell durchgeführte Änderungen gehen verloren!")) return;
        Restore();
        Release();
    }
  }

  windows::ControlArguments arguments_;
  // Must stay declared before geometry_: members are initialised in this order, and the geometry
  // panel is constructed with this cursor.
  Cursor<Prtkontrl> control_;
  Cursor<Prtnachk> repurchase_;
  RatingBar* ratings_;
  GeometryPanel* geometry_;
  MemoBox* memo_ = nullptr;
  // Position of "Memo" in the list given to ui::pages, counted from 0. It has to follow a change
  // of the page order, as does the 1 for the pictures page in the constructor.
  static constexpr int memoPage = 2;
  PicturePanel* cameras_[2] = {};
  bool circlesOn_ = false;
  bool measuring_ = false;
};

}  // namespace
}  // namespace contactlenses

// Ties the class to the contract prtkontrl. The function supplies complete arguments with control
// number "1", so a window made from them opens an existing control and does not append one.
REGISTER_WINDOW(contactlenses::ControlWindow, windows::prtkontrl,
                [] { return windows::ControlArguments{.kd_nr = 100001, .lf_nr = 1000001, .cont_nr = "1"}; });
