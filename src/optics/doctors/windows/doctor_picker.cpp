/*
 * Offers the doctors in three lists on a panel over its parent and hands the chosen one to a
 * callback. openAt loads doctors_ and fills the lists in the same order, so a row number in a list
 * is also the index of its doctor. Marking an entry clears the other two lists, which leaves one
 * highlighted doctor for the fields below and for choose.
 */
#include "optics/doctors/windows/doctor_picker.h"

#include <QtWidgets>

namespace optics {

DoctorPicker::DoctorPicker(QWidget& parent, std::function<void(const Row<Doctor>&)> setdoctor)
    : QFrame(&parent), setdoctor_(std::move(setdoctor)) {
  setObjectName("contarztwahl1");
  setStyleSheet(QString("#contarztwahl1 { background: white; border: 2px solid %1; border-radius: 6px }")
                    .arg(theme().gnBlue03.name()));
  Label* name = ui::label({}, Label::Look::Strong)->named("xlblDoctor")->showing([this] {
    return highlighted() ? listName(*highlighted()) : QString();
  });
  TextBox* record = ui::numberInput("txtdocnum", 5, 0)->blankZero()->showing([this] {
    return highlighted() ? highlighted()->recno() : 0;
  });
  TextBox* contract = ui::numberInput("txtvpnr", 6, 0)->showing([this] {
    return highlighted() ? (*highlighted())[Doctor::vpnrarzt] : 0;
  });
  ui::fill(this,
           ui::column({ui::grow(ui::row({list(0, "A - G"), list(1, "H - O"), list(2, "P - Z")})),
                       ui::row({ui::grow(name), "Nr.", record, "Vertragspartner-Nr.", contract,
                                ui::button("cmdArztZurueck", "zurück", [this] { hide(); })})}),
           12);
  // Qt shows a child together with its parent unless it was hidden explicitly, so the panel waits
  // here for openAt.
  hide();
}

QWidget* DoctorPicker::list(int number, const QString& initials) {
  ListBox* list = lists_[number] = new ListBox(QString("lstTeil0%1").arg(number + 1));
  // Clearing the selection model drops the current row too, which is what highlighted() looks at.
  const auto clearOthers = [this, list] {
    for (ListBox* other : lists_) {
      if (other != list) other->selectionModel()->clear();
    }
  };
  list->onChange([=] {
        // Clearing a list can report a change of that list as well. Having no current item, it
        // then leaves the others alone.
        if (list->currentItem()) clearOthers();
      })
      ->onFocus(clearOthers);
  list->onDoubleClick([this] { choose(); })->onKey(Qt::Key_Return, [this] { choose(); })->onKey(Qt::Key_Escape, [this] {
    hide();
  });
  return ui::column({ui::label("Ärzte von " + initials, Label::Look::Heading), ui::grow(list)}, 4);
}

void DoctorPicker::openAt(const QWidget& field) {
  doctors_ = doctorsByInitial(Session());
  for (int number = 0; ListBox * list : lists_) {
    QStringList names;
    for (const Row<Doctor>& doctor : doctors_[number++]) names << listName(doctor);
    list->setEntries(names);
    list->selectionModel()->clear();
  }
  const QWidget& host = *parentWidget();
  // At least 720 by 320, but no larger than the parent. The size has to be settled first because
  // the next line uses width().
  resize(sizeHint().expandedTo({720, 320}).boundedTo(host.size()));
  // In a parent 1000 wide, a panel of 720 for a field at 700 is placed at 280, so that it doesn't
  // stick out on the right.
  move(std::min(field.mapTo(&host, QPoint()).x(), host.width() - width()), 5);
  show();
  raise();
  lists_[0]->setFocus();
  // A Qt item view can make its first item current when it receives the focus, so the list is
  // cleared once more.
  lists_[0]->selectionModel()->clear();
}

// The pointer leads into doctors_ and holds until openAt fills it again; null means that no list
// has a current row.
const Row<Doctor>* DoctorPicker::highlighted() const {
  for (std::size_t number = 0; number < lists_.size(); ++number) {
    if (const int row = lists_[number]->currentRow(); row >= 0) return &doctors_[number].at(row);
  }
  return nullptr;
}

void DoctorPicker::choose() {
  if (!highlighted()) return;
  // A copy, because the callback may open the panel again and so replace the rows behind the
  // pointer.
  const Row<Doctor> doctor = *highlighted();
  hide();
  setdoctor_(doctor);
}

void DoctorPicker::leaveEvent(QEvent*) {
  constexpr int strip = 12;
  // With a width of 720 the panel hides when the pointer is beyond 708. Leaving by another side
  // further left keeps it open.
  if (mapFromGlobal(QCursor::pos()).x() > width() - strip) hide();
}

}  // namespace optics
