/*
 * Builds the bound controls of a customer's record and carries the focus between them. The
 * controls work on the shared cursor stamm, and their callbacks keep a pointer to the
 * CustomerFields object, so it has to outlive them. Movement is expressed by field, not by
 * control: focus() looks up the host's control when it is needed, so each host may arrange them
 * freely or leave some out.
 */
#include "customers/record/windows/customer_fields.h"

#include <QtWidgets>

#include "core/clock.h"
#include "core/pictures.h"
#include "core/shop_folders.h"
#include "core/text.h"
#include "customers/record/rules/customer_record.h"
#include "data/procedures/selection_lists.h"
#include "data/tables/customers/strassen.h"
#include "data/tables/frame/popdat.h"
#include "frame/dialogs/pick_list.h"

namespace customers {
namespace {

/// Tells a choice from the opened list from one that was made by typing.
class PickWatcher : public QObject {
 public:
  // Opening the list sets the flag, and the choice that follows uses it up, so one opening leads
  // on at most once. The list is the parent and deletes the watcher with itself.
  PickWatcher(ComboBox* list, const std::function<void()>& picked) : QObject(list), list_(list) {
    list->installEventFilter(this);
    list->onOpen([this] { wasOpened_ = true; });
    connect(list, &QComboBox::activated, this, [this, picked] {
      if (std::exchange(wasOpened_, false)) picked();
    });
  }

 private:
  bool eventFilter(QObject* watched, QEvent* event) override {
    // A key pressed in the box after the list was opened means typing, so the choice it causes
    // must not move the focus. The event is only observed; returning false lets it reach the box.
    if (watched == list_ && event->type() == QEvent::KeyPress) wasOpened_ = false;
    return false;
  }

  QComboBox* list_;
  bool wasOpened_ = false;
};

}  // namespace

CustomerFields::CustomerFields(QWidget& host, Session& session)
    : session(session), stamm(session.fileselect<Stamm>()), host_(host) {}

TextBox* CustomerFields::properName(const FieldInfo& field) const {
  TextBox* box = edit(field);
  // Only while typing or pasting: a stored name is shown as it is.
  QObject::connect(box, &QLineEdit::textEdited, box, [box](const QString& text) {
    const QString name = typedName(text);
    if (name == text) return;
    // setText() puts the cursor at the end, which would disturb typing in the middle of a name. It
    // is therefore moved back by the characters lost: position 5 in a text that shrinks from 8 to
    // 7 becomes 4. setText() does not emit textEdited, so this does not call itself.
    const int position = std::max(0, box->cursorPosition() - int(text.size() - name.size()));
    box->setText(name);
    box->setCursorPosition(position);
  });
  return box;
}

ComboBox* CustomerFields::suggesting(const FieldInfo& field, const FieldOf<QString>& list) const {
  return ui::combopop(stamm, field, list);
}

ComboBox* CustomerFields::salutation() const {
  ComboBox* list = ui::combo(stamm, Stamm::anrede, textChoices(selectionList(session, Popdat::anrede)));
  leadOn(list, Qt::Key_Down, Stamm::titel);
  return leadingOnAfterPick(list, Stamm::titel);
}

ComboBox* CustomerFields::title() const {
  return leadingOnAfterPick(suggesting(Stamm::titel, Popdat::titel), Stamm::kennung);
}

ComboBox* CustomerFields::mailingMark() const {
  return leadingOnAfterPick(suggesting(Stamm::kennung, Popdat::kennung), Stamm::name);
}

ComboBox* CustomerFields::leadingOnAfterPick(ComboBox* list, const FieldInfo& next) const {
  new PickWatcher(list, [this, next] { focus(next); });
  return list;
}

TextBox* CustomerFields::age(const Field<Stamm, QDate>& birth) const {
  return ui::numberInput("txtAlter", 3, 0)->showing([this, birth] { return completedYears(stamm[birth], today()); });
}

PostCodeAndTown* CustomerFields::postCodeAndTown() const {
  auto* place = (new PostCodeAndTown(stamm, Stamm::plz, Stamm::ort))->pickingBoth()->matchingBeginnings();
  leadOn(place->postCode(), Qt::Key_Down, Stamm::ort);
  return place;
}

// The street goes into the record only after a pick. The focus returns to the street field in
// every case, also when there are no streets to offer.
bool CustomerFields::pickStreet() const {
  const auto streets = session.newCursor<Strassen>();
  streets.neworderset(Strassen::by_strasse);
  bool picked = false;
  if (streets.first()) {
    picked = popupedit(streets, {{.caption = "Straße", .field = Strassen::strasse}}, {.seek = stamm[Stamm::strasse]});
  } else {
    inform("Keine Daten hinterlegt!", "Info");
  }
  if (picked) stamm.set(Stamm::strasse, streets[Strassen::strasse]);
  focus(Stamm::strasse);
  return picked;
}

void CustomerFields::focus(const FieldInfo& field) const {
  // The host is the timer's context, so nothing runs once it has been destroyed.
  QTimer::singleShot(0, &host_, [this, field] {
    // Visibility may depend on the value just entered. Without this refresh a control that is
    // about to appear would still count as hidden and be passed over.
    refreshTracked(*host_.window());
    for (Input* input : inputsIn(host_)) {
      auto* control = dynamic_cast<QWidget*>(input);
      // One field can have several controls; the first visible one gets the focus. If there is
      // none, the focus stays where it is.
      if (input->field().hash == field.hash && control->isVisible()) return control->setFocus();
    }
  });
}

void CustomerFields::leadOn(QWidget* control, Qt::Key key, const FieldInfo& field) const {
  ui::onKey(control, key, [this, field] { focus(field); });
}

CustomerPhoto::CustomerPhoto(QSize room) : room_(room) {
  setObjectName("imgClient");
  setToolTip("Kundenbild");
  setAlignment(Qt::AlignTop);
  hide();
}

void CustomerPhoto::showCustomer(const Session& session, qint64 kd_nr) {
  QImage photo;
  // With no file, or one that can't be read, the image stays null, which clears the old picture
  // and hides the label. Otherwise it is read at up to twice the room and then smoothly reduced:
  // for a room of 90 x 120, a picture of 4000 x 3000 is read as 180 x 135 and shown about 90 wide
  // and 67 high.
  if (const QString file = photoFile(session, kd_nr); !file.isEmpty()) {
    PictureReader reader(chosenFile(file));
    reader.setAutoTransform(true);
    // A camera's picture is read much faster at a fraction of its size.
    reader.setScaledSize(reader.size().scaled(room_ * 2, Qt::KeepAspectRatio));
    photo = reader.read();
  }
  if (!photo.isNull()) photo = photo.scaled(room_, Qt::KeepAspectRatio, Qt::SmoothTransformation);
  setPixmap(QPixmap::fromImage(photo));
  setVisible(!photo.isNull());
}

QString customerCaption(const Row<Stamm>& customer) {
  return joinFilled({customer[Stamm::titel], customer[Stamm::vorname], customer[Stamm::name],
                     QString("(%1)").arg(customer[Stamm::kd_nr])});
}

std::vector<GridColumn> customerColumns() {
  return {{.caption = "Nachname", .field = Stamm::name, .chars = 14, .stretch = true},
          {.caption = "Vorname", .field = Stamm::vorname, .chars = 12},
          {.caption = "Strasse", .field = Stamm::strasse, .chars = 18, .stretch = true},
          {.caption = "Plz", .field = Stamm::plz, .chars = 5},
          {.caption = "Ort", .field = Stamm::ort, .chars = 12},
          {.caption = "Geb.Dat.", .field = Stamm::gebdat},
          {.caption = "Vers.Nr.", .field = Stamm::vers_nr, .chars = 7},
          {.caption = "Kd.Nr.", .field = Stamm::kd_nr, .chars = 7}};
}

}  // namespace customers
