/*
 * Builds the head of the package window and carries out its commands. Most controls are bound to
 * the cursor view_.abo; their change handlers call the PackageView, which derives the dates,
 * debits and care fields, and the tracked lambdas bring captions, colours and enabled states back
 * in line with the package on a refresh. The options panel takes the same path through run,
 * without a click. What concerns the whole window, such as saving, rebuilding the pages or
 * closing, goes through the hooks.
 */
#include "contactlenses/subscriptions/windows/main_panel.h"

#include "contactlenses/subscriptions/rules/debit_schedule.h"
#include "contactlenses/subscriptions/rules/packages.h"
#include "contactlenses/subscriptions/windows/package_controls.h"
#include "core/clock.h"
#include "data/tables/frame/clpopdat.h"
#include "frame/field_labels.h"
#include "frame/ui.h"

namespace contactlenses {

namespace {

const QColor activeColour(210, 255, 210);

// Trimmed and in upper case, so that "x " and "X" count as the same state in the comparisons
// below.
QString upperState(const PackageView& view) { return view.abo[Abo::agreed].trimmed().toUpper(); }

}  // namespace

MainPanel::MainPanel(PackageView& view, PackageHooks hooks) : view_(view), hooks_(std::move(hooks)) {
  setObjectName("contabomain1");
  // The three parts create the child controls, and ContainerInit runs after them, when the panel
  // has its content.
  ui::fill(this, ui::group("Service-Paket", ui::column({datesAndTerm(), choices(), stateAndCommands()}, 6)));
  ContainerInit(*this);
}

QWidget* MainPanel::datesAndTerm() {
  const Cursor<Abo>& abo = view_.abo;
  auto* first = ui::edit(abo, Abo::erstdat)->named("txtErstDat")->onLeave([this] { view_.firstDateChanged(); });
  auto* term = ui::combo(abo, Abo::anzjahr, positionChoices(termChoices))->named("comboAnzJahr")->onChange([this] {
    termChanged();
  });
  auto* wear = wearMonthList(abo)->onChange([this] { view_.tragmonberech(); });
  // This list is not bound to a field of the package: the chosen month lives in view_.beginning,
  // and seterstdatum reads it from the view. It must therefore be stored before that call, here as
  // in run.
  beginning_ = ui::comboInput("comboBeginnMonat", positionChoices(beginningEntries()))->onChange([this] {
    view_.beginning = int(beginning_->value().toInt());
    view_.seterstdatum();
  });
  // Below 1 means that no month has been chosen yet; the list then shows the entry belonging to
  // today's date.
  ui::track(beginning_, [this] {
    if (view_.beginning < 1) beginning_->setValue(QString::number(beginningOf(today())));
  });
  auto* names = ui::combopop(abo, Abo::abonam, Clpopdat::aboname)->named("comboAboName")->wide();
  // Applied to the entry controls of this part: they are disabled while there is no package and
  // hidden for a concept.
  const auto entry = [this](QWidget* widget) {
    ui::enabledWhen(widget, [this] { return offersEntry(); });
    ui::visibleWhen(widget, [this] { return !view_.konzept(); });
    return widget;
  };
  entry(first), entry(term), entry(wear), entry(beginning_);
  return ui::table({{"Abo-Nummer", ui::display(abo, Abo::abo_nr)->named("txtabonum")->chars(8), "Datum",
                     ui::edit(abo, Abo::datum)->named("txtDatum"), "Erst-Datum", first},
                    {"Beginn", beginning_, "Laufzeit", term, "Tragezeit-Monate", wear},
                    {"Paketname", ui::spanning(5, names)}});
}

QWidget* MainPanel::choices() {
  const Cursor<Abo>& abo = view_.abo;
  auto* voucher = ui::check(abo, Abo::gut, "Mit Gutschein")->named("chkGutschein")->onChange([this] {
    view_.applyVoucherChoice();
  });
  ui::track(voucher, [this, voucher] { voucher->setText(view_.abo[Abo::gut] ? "Mit Gutschein" : "Ohne Gutschein"); });
  auto* care = ui::check(abo, Abo::betreuung, "Betreuung")->named("chkBetreuung");
  auto* fitting = ui::check(abo, Abo::anpassung, "Anpassung")->named("chkAnpass");
  noCare_ = ui::checkInput("chkAnpassung", "keine Betr. od. Anp.");
  // The three care boxes report to chooseCare under their control names, the same names that run
  // passes on, so a renamed control has to be changed in both places.
  care->onChange([this, care] { view_.chooseCare("chkBetreuung", care->value().toBool()); });
  fitting->onChange([this, fitting] { view_.chooseCare("chkAnpass", fitting->value().toBool()); });
  // Passes true whatever the box shows, so a click on the ticked box does not take the choice
  // back. The box has no field of its own; the tracker below sets it from view_.noCare().
  noCare_->onChange([this] { view_.chooseCare("chkAnpassung", true); });
  ui::track(noCare_, [this] { noCare_->setValue(view_.noCare()); });
  auto* loop = ui::check(abo, Abo::loop, "wiederholt sich")->named("chkloop");
  auto* compare = ui::check(abo, Abo::printvergl, "Vergleich drucken")->named("chkComparePrint");
  for (QWidget* box : {static_cast<QWidget*>(voucher), static_cast<QWidget*>(care), static_cast<QWidget*>(fitting),
                       static_cast<QWidget*>(noCare_), static_cast<QWidget*>(compare)}) {
    ui::enabledWhen(box, [this] { return offersEntry(); });
    ui::visibleWhen(box, [this] { return !view_.konzept(); });
  }
  // Handled apart from the boxes above because it stays visible for a concept as well; it only
  // needs a package to be enabled.
  ui::enabledWhen(loop, [this] { return offersEntry(); });
  auto* remark = ui::memo(abo, Abo::abobem)->named("edtAboBem")->lines(2);
  auto* texts = ui::iconButton("cmdBemerkung", "chat-left-text", "Bemerkung", [this] { remarkMenu(); });
  ui::enabledWhen(texts, [this] { return offersEntry(); });
  ui::visibleWhen(texts, [this] { return !view_.konzept(); });
  ui::visibleWhen(remark, [this] { return !view_.konzept(); });
  return ui::column(
      {ui::row({voucher, care, fitting, noCare_, loop, compare, ui::stretch()}), ui::row({texts, ui::grow(remark)}, 4)},
      4);
}

QWidget* MainPanel::stateAndCommands() {
  status_ = ui::label({}, Label::Look::Strong)->named("txtStatus")->showing([this] {
    if (view_.abonochleer()) return QString();
    return transientStatus_.isEmpty() ? stateOf(view_.abo.row()).text : transientStatus_;
  });
  // Only an existing package in state "X" gets the green background; an invalid QColor stands for
  // no special colour. The transient text is cleared here, so "BEENDET" gives way to the text of
  // stateOf.
  ui::track(status_, [this] {
    status_->setAutoFillBackground(true);
    status_->setMargin(6);
    setColours(status_, !view_.abonochleer() && upperState(view_) == "X" ? activeColour : QColor());
    transientStatus_.clear();
  });
  auto* send = ui::button("cmdSenden", "LSP-aktivieren", [this] { activateOrEnd(); })->tip("Speichern + Drucken");
  // The caption joins "CRM-" for a concept or "LSP-" for a package with the word for its state. A
  // cancelled ("S") or finished package cannot be sent.
  ui::track(send, [this, send] {
    if (view_.abonochleer()) return send->setEnabled(false);
    send->setText((view_.konzept() ? "CRM-" : "LSP-") + stateWord(view_.abo.row()));
    send->setEnabled(upperState(view_) != "S" && !view_.abo[Abo::fertig]);
  });
  auto* remove = ui::button("cmdDelete", "Paket stornieren", [this] { cancelOrDelete(); });
  // No package and the states "B" and "Y" lock the button and show "---". Otherwise the caption
  // names the step that cancelOrDelete takes next for a cancelled or an active package: a first
  // use cancels, a second one deletes.
  ui::track(remove, [this, remove] {
    const QString state = upperState(view_);
    const bool closed = view_.abonochleer() || state == "B" || state == "Y";
    remove->setText(closed                                            ? "---"
                    : view_.supplystatus() == SupplyStatus::Cancelled ? "Paket löschen"
                                                                      : "Paket stornieren");
    remove->setEnabled(!closed);
  });
  const QString unfinished = "check2-circle";
  // Works in both directions: a second click takes the mark back, which enables cmdSenden again
  // unless the state is "S".
  auto* finish = ui::iconButton("cmdFinish", unfinished, "Abo abschließen",
                                [this] { view_.abo.set(Abo::fertig, !view_.abo[Abo::fertig]); });
  // Only a change sets the icon: a new one lays the whole window out and paints it again, after every click and key.
  ui::track(finish, [this, finish, unfinished, shown = unfinished]() mutable {
    const QString icon = !view_.abonochleer() && view_.abo[Abo::fertig] ? "tools" : unfinished;
    // std::exchange stores the new name and returns the one shown before, so withIcon runs once
    // per change. shown starts with the icon the button was made with, which is why an unfinished
    // package needs no call at the first refresh.
    if (icon != std::exchange(shown, icon)) finish->withIcon(icon);
    finish->setEnabled(!view_.abonochleer());
  });
  auto* copy =
      ui::button("cmdCopy", "KSP-copy", [this] { copyToNew(); })->enabledWhen([this] { return offersEntry(); });
  auto* assistant = ui::button("cmdEingabe", "Assistent", [this] { this->assistant(); })->enabledWhen([this] {
    return offersEntry();
  });
  auto* raw = ui::display(view_.abo, Abo::agreed)->named("Tstextbox1")->chars(2);
  auto* picture = ui::picture("qavo", 40)->named("imgqavo");
  return ui::row({picture, status_, raw, pictures(), ui::stretch(), assistant, copy, finish, remove, send}, 6);
}

/// The pictures of the care products; those of the lens and the first care product are kept, not shown.
QWidget* MainPanel::pictures() {
  std::vector<ui::Item> shown;
  const std::pair<const char*, Field<Abo, QByteArray>> images[] = {
      {"Image3", Abo::pfmedia1}, {"Image4", Abo::pfmedia2}, {"Image5", Abo::pfmedia3}};
  for (const auto& [name, field] : images) {
    auto* image = ui::label()->named(name);
    // Without a package, or with bytes that are no readable picture, the pixmap stays null and the
    // label is hidden. A picture is fitted into 40 by 40 with its proportions kept: 80 by 40
    // becomes 40 by 20.
    ui::track(image, [this, image, field] {
      QPixmap pixmap;
      if (!view_.abonochleer()) pixmap.loadFromData(view_.abo[field]);
      image->setPixmap(pixmap.isNull() ? QPixmap()
                                       : pixmap.scaled(40, 40, Qt::KeepAspectRatio, Qt::SmoothTransformation));
      image->setVisible(!pixmap.isNull());
    });
    shown.push_back(image);
  }
  return ui::row(shown, 4);
}

// For controls bound to a field, the value is written to the package first and the handler called
// afterwards, because the handler works from the package and not from the control. Names that are
// not listed are ignored. The names must match those given with named() above.
void MainPanel::run(const QString& control, const Value& value) {
  const Cursor<Abo>& abo = view_.abo;
  if (control == "comboBeginnMonat") {
    view_.beginning = int(value.toInt());
    beginning_->setValue(QString::number(view_.beginning));
    view_.seterstdatum();
  } else if (control == "comboAnzJahr") {
    abo.set(Abo::anzjahr, value.toText());
    termChanged();
  } else if (control == "comboTrageMon") {
    abo.set(Abo::tragmon, value.toText());
    view_.tragmonberech();
  } else if (control == "chkGutschein") {
    abo.set(Abo::gut, value.toBool());
    view_.applyVoucherChoice();
  } else if (control == "chkBetreuung" || control == "chkAnpass" || control == "chkAnpassung") {
    view_.chooseCare(control, value.toBool());
  } else if (control == "chkloop") {
    abo.set(Abo::loop, value.toBool());
  } else if (control == "chkComparePrint") {
    abo.set(Abo::printvergl, value.toBool());
  } else if (control == "txtErstDat") {
    view_.firstDateChanged();
  } else if (control == "cmdSenden") {
    activateOrEnd();
  }
}

/// A longer or shorter term moves the due dates and spreads the open debits anew.
void MainPanel::termChanged() {
  view_.bezugedit();
  view_.abobzhlgeintrag(false);
}

// Moves the state on by one step: empty, "B" or "Y" becomes "X", and "X" becomes "Y" after a
// confirmed question. Ending also sets fertig, and a finished package is turned away in the first
// line, so an ended one can be activated again only after cmdFinish has taken that mark back.
// Nothing is saved here; the change stays pending in the cursor.
void MainPanel::activateOrEnd() {
  if (view_.abonochleer() || view_.abo[Abo::fertig]) return;
  const QString state = upperState(view_);
  if (state.isEmpty() || state == "B" || state == "Y") {
    view_.abo.set(Abo::agreed, "X");
  } else if (state == "X") {
    if (!confirm("Wollen Sie das Service-Paket wirklich beenden und stillegen?", "Abfrage", Answer::No)) return;
    view_.abo.set(Abo::agreed, "Y").set(Abo::fertig, true);
    transientStatus_ = "BEENDET";
  }
}

void MainPanel::cancelOrDelete() {
  if (view_.abonochleer()) return;
  // Taken before anything changes, because the number is still needed after the save or once the
  // pending edits have been dropped.
  const qint64 number = view_.abo[Abo::abo_nr];
  // An active package is only set to "S" and kept; the pages are rebuilt if the save succeeds. The
  // other two states differ in their question alone and go on to the deletion below the switch.
  switch (view_.supplystatus()) {
    case SupplyStatus::Active:
      if (!confirm("Soll dieses SUPPLY PACKAGE storniert werden?", DELETEWARN_LOC, Answer::No)) return;
      view_.abo.set(Abo::agreed, "S");
      if (hooks_.save()) hooks_.rebuildPages(number);
      return;
    case SupplyStatus::Cancelled:
      if (!confirm("Soll dieses SUPPLY PACKAGE endgültig gelöscht werden?", DELETEWARN_LOC, Answer::No)) return;
      break;
    case SupplyStatus::NotActive:
      if (!confirm("Soll[en] diese[r] Datensatz[e] tatsächlich gelöscht werden?", DELETEWARN_LOC, Answer::No)) return;
  }
  // Pending edits are dropped before the deletion, so that none of them remains to be stored for a
  // package that is gone. The window closes because its package no longer exists.
  view_.session.revertAll();
  deletePackage(view_.session, number);
  hooks_.close();
}

void MainPanel::remarkMenu() { offerRemarkTexts(view_.session, view_.abo); }

void MainPanel::assistant() {
  // The pictures are set before the options panel opens, from the package and its current
  // positions.
  picturenewset(view_.session, view_.abo, view_.positions.records());
  hooks_.openPanel(1);
}

void MainPanel::copyToNew() {
  // The copy is made by number from the session, so pending edits are saved first; if that fails,
  // no copy is made. The pages then open on the number that copyPackage returns.
  if (!hooks_.save()) return;
  hooks_.rebuildPages(copyPackage(view_.session, view_.abo[Abo::abo_nr]));
}

}  // namespace contactlenses
