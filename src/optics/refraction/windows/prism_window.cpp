/*
 * Edits the prisms of both eyes for a refraction entry, a spectacle order or a contact lens order.
 * Init() finds the target record, reads it through the layout that fits it and fills a one-row
 * draft, to which the boxes and diagrams are bound. While typing, entered components update the
 * result and an entered result updates the components, all within the draft. Save() translates the
 * draft back into the target's layout and, depending on the target and on who owns the session,
 * stores it.
 */
#include <QApplication>

#include "core/variants.h"
#include "data/database.h"
#include "data/one_record.h"
#include "data/tables/optics/prismendata.h"
#include "data/tables/orders/auftrag.h"
#include "data/tables/orders/cauftrag.h"
#include "data/typed_change.h"
#include "frame/contracts/optics.h"
#include "frame/controls/pick_jump.h"
#include "frame/edited_in_place.h"
#include "frame/form.h"
#include "optics/refraction/rules/entry_fields.h"
#include "optics/refraction/windows/prism_controls.h"

namespace optics {
namespace {

enum class Target { Entry, Spectacles, ContactLenses };

// Pair 0 is the refraction entry itself, 1 and 2 are spectacle pairs, and from 3 on the pair
// belongs to a contact lens order.
Target targetOf(int pair) { return pair == 0 ? Target::Entry : pair <= 2 ? Target::Spectacles : Target::ContactLenses; }

/// Enters the prisms of both eyes in either form. It works on a draft, which "speichern" writes to the target.
class PrismWindow : public Form {
 public:
  explicit PrismWindow(const windows::PrismArguments& arguments)
      : Form({.name = "wPrisma", .caption = "Prismawerte", .modal = true, .joins = arguments.session}),
        arguments_(arguments),
        target_(targetOf(arguments.pair)) {
    // mode() casts the chosen number straight to PrismMode, so the order of these captions has to
    // match the values of that enum.
    mode_ =
        ui::optionInput("optPrismaDez", numberedChoices({"Prisma", "Dezentration", "Werte löschen"}))->onChange([this] {
          takeMode();
        });
    entersResult_ = ui::checkInput("Check1", {})->enabledWhen([this] { return mode() != PrismMode::Cleared; });
    ui::track(entersResult_, [this] {
      entersResult_->setText(mode() == PrismMode::Decentration ? "Eingabe resultierende Dezentration"
                                                               : "Eingabe resultierendes Prisma");
    });
    setContent(
        ui::column({ui::row({eye(Side::Right), eye(Side::Left)}), ui::row({mode_, ui::stretch(), entersResult_})}));
    setbuttons({{Cmd::SaveBack, "speichern", "speichern u. zurück"}, {Cmd::Back, "Schließen", "Schließen"}});
  }

 private:
  bool Init() override {
    if (target_ == Target::ContactLenses && !session().database().hasTable("prismendata")) {
      inform("Die Tabelle für Prismen ist nicht vorhanden, das Formular kann daher nicht ausgeführt werden!", "Info");
      return false;
    }
    // Has to come before anything reads record_, which stays unset when no record is found.
    if (!findRecord()) return false;
    Prisms prisms = prismLayout().prisms(record_.record());
    PrismMode mode = prismLayout().mode(record_.record());
    const auto eitherEye = [&](auto test) { return test(prisms.right) || test(prisms.left); };

    // True when an eye has a result or an angle but neither a horizontal amount nor a horizontal
    // base, as with a resulting 2.5 at 90 alone. The result boxes are then the ones open for
    // input.
    const bool showsResult =
        isFirm("GROLMAN") && arguments_.pair == 1 && eitherEye([](const EyePrism& eye) {
          return eye.horizontal.isZero() && eye.horizontalBase.isEmpty() && (!eye.resulting.isZero() || eye.angle != 0);
        });
    const bool hasResult = eitherEye([](const EyePrism& eye) { return eye.resulting > 0; });
    // A record marked as cleared that still holds a result counts as a prism, so its values stay
    // editable. An unset mode becomes a prism only for an entry; an order keeps it unset.
    if (showsResult || (mode == PrismMode::Cleared && hasResult) ||
        (mode == PrismMode::Unset && target_ == Target::Entry)) {
      mode = PrismMode::Prism;
    }
    // Comes after the tests above, because those have to see the values as they were stored.
    for (const Side side : bothSides) prisms[side] = completed(prisms[side], side);
    showPrisms(prisms);
    mode_->setValue(int(mode));
    entersResult_->setValue(showsResult);
    return true;
  }

  // An entry is taken as the joined session has it selected, so a window with a session of its own
  // finds none. An order can be opened either way: with its own session the window selects it by
  // number, otherwise it takes the order that the session stands on.
  bool findRecord() {
    if (target_ == Target::Entry) {
      record_ = session().fileselect<Prtrefday>();
      return !hasOwnSession() && !record_.eof();
    }
    const Cursor<OrderHead> order(session().fileselect(
        orderTable(target_ == Target::Spectacles ? OrderKind::Spectacles : OrderKind::ContactLenses)));
    if (hasOwnSession()) order.setFilter(OrderHead::lf_nr == arguments_.lf_nr);
    if (order.eof()) return false;
    record_ = target_ == Target::Spectacles ? AnyCursor(order) : lensPrisms(order);
    return true;
  }

  /// On a cursor of its own, so that a record that is appended here goes away with the window.
  AnyCursor lensPrisms(const Cursor<OrderHead>& order) const {
    using P = Prismendata;
    const Cursor<P> prisms =
        session().newCursor<P>(P::lf_nr == order[OrderHead::lf_nr] && P::brille == arguments_.pair);
    if (prisms.eof()) {
      prisms.append(Row<P>{P::lf_nr.to(order[OrderHead::lf_nr]), P::brille.to(arguments_.pair),
                           P::kd_nr.to(order[OrderHead::kd_nr]), P::name.to(order[OrderHead::name]),
                           P::prisdez.to(int(PrismMode::Prism))});
    }
    return prisms;
  }

  bool Save() override {
    // The draft is in the entry's layout whatever the target, so its values are translated here
    // and not copied column by column.
    record_.assign(prismLayout().values(prisms(), mode()));
    if (target_ != Target::Spectacles && record_.isNew()) {
      // A lens order's pair has one record of prisms: where another workstation stored it meanwhile, what is set
      // here joins it.
      storeOrShowStored(
          [&] {
            tellingConflict(
                [&] { storeJoiningMeanwhile(session(), record_); },
                "Die Prismen dieses Paares wurden inzwischen an einem anderen Arbeitsplatz anders gespeichert. Sie "
                "werden jetzt so gezeigt, wie sie dort gespeichert wurden; hier wurde nichts gespeichert.");
          },
          [&] {
            // Drops the row that could not be stored and moves to the stored one before the draft
            // is filled from it; the other order would show the refused values again.
            record_.ftablerevert();
            record_.first();
            showPrisms(PrismLayout::ofLensOrder().prisms(record_.record()));
          });
    } else if (target_ != Target::Spectacles || hasOwnSession()) {
      // The prisms of a spectacle order in a joined session skip this step: they stay assigned on
      // the shared cursor, and storing them is left to the session's owner.
      record_.ftableupdate();
    }
    return true;
  }

  PrismLayout prismLayout() const {
    if (target_ == Target::Spectacles) return PrismLayout::ofPair(Pair(arguments_.pair));
    return target_ == Target::Entry ? PrismLayout::ofEntry() : PrismLayout::ofLensOrder();
  }
  PrismMode mode() const { return PrismMode(mode_->value().toInt()); }
  // Reads the draft and not the target, so it includes what has been entered since the window
  // opened.
  Prisms prisms() const { return PrismLayout::ofEntry().prisms(draft_.record()); }
  void showPrisms(const Prisms& prisms) { draft_.assign(PrismLayout::ofEntry().values(prisms)); }

  void takeMode() {
    // Empties the draft at once. Switching back to another mode afterwards starts from empty
    // boxes, while the target keeps its values until Save().
    if (mode() == PrismMode::Cleared) showPrisms({});
    RefreshForm();
    findChild<QWidget*>("txtr_pris")->setFocus();
  }

  /// Changes components or bases, and works out the result of each eye that this has touched.
  void changeComponents(Side side, const std::function<void(Prisms&)>& change) {
    const Prisms before = prisms();
    Prisms after = before;
    change(after);
    for (const Side eye : bothSides) {
      // The boxes are bound to the draft, so `before` already holds the value just typed and the
      // comparison alone would miss this side. The other eye is worked out again only if `change`
      // altered it, for example by mirroring a base.
      if (eye == side || after[eye] != before[eye]) after[eye] = resolved(after[eye], eye);
    }
    showPrisms(after);
  }

  void connectComponent(const PrismBoxes& boxes, Side side, Component component, const QString& next) {
    const auto mirror = [=, this] {
      changeComponents(side, [=](Prisms& prisms) { setbasis(prisms, side, component); });
    };
    // Leaving a base mirrors it only after its value was entered: a mere visit changes nothing.
    const auto entered = std::make_shared<bool>();
    boxes.amount(component)->onChange([=, this] {
      *entered = true;
      changeComponents(side, [=](Prisms& prisms) { presetBases(prisms, side, component); });
    });
    ComboBox* base = ui::jumpingTo(next, boxes.base(component))->onChange(mirror);
    ui::onFocusMove(this, [=, this](QWidget* from, QWidget*) {
      // Taking the flag back makes the mirroring happen once per entered value: leaving the base a
      // second time without a new amount does nothing. The flag is shared because both handlers
      // hold copies of the pointer.
      if (from == base && isOpen() && std::exchange(*entered, false)) guarded(mirror);
    });
  }

  QWidget* eye(Side side) {
    const bool isRight = side == Side::Right;
    const PrismBoxes boxes(draft_, side);
    // Together the jumps lead through both eyes: txtr2_pris, txtl_pris, txtl2_pris and finally the
    // save button.
    connectComponent(boxes, side, Component::Horizontal, isRight ? "txtr2_pris" : "txtl2_pris");
    connectComponent(boxes, side, Component::Vertical, isRight ? "txtl_pris" : "cmdSaveBack");
    // The opposite direction to changeComponents(): a result or angle is split up for this eye
    // alone, and the other eye's columns are not written.
    for (TextBox* box : {boxes.resulting, boxes.angle}) {
      box->onChange(
          [this, side] { draft_.assign(prismValues(reszupris(prisms()[side], side), entryPrismColumns(side))); });
    }
    // The two conditions exclude each other, so components and result are never open together; in
    // the cleared mode both groups are closed.
    boxes.enableComponentsWhen([this] { return mode() != PrismMode::Cleared && !entersResult_->isChecked(); });
    boxes.enableResultWhen([this] { return mode() != PrismMode::Cleared && entersResult_->isChecked(); });
    return ui::group(titleOf(side),
                     ui::column({boxes.arranged([this] { return mode(); }), new PrismDiagram(draft_, side)}));
  }

  windows::PrismArguments arguments_;
  Target target_;
  AnyCursor record_;
  // Initialised before the constructor's body runs, which matters because eye() binds its boxes to
  // this cursor there.
  Cursor<Prtrefday> draft_ = workingList<Prtrefday>({Row<Prtrefday>()});
  OptionGroup* mode_;
  CheckBox* entersResult_;
};

}  // namespace

REGISTER_WINDOW(PrismWindow, windows::prisma, [] { return windows::PrismArguments{.lf_nr = 100009}; });

}  // namespace optics
