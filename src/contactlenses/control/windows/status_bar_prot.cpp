/*
 * Builds a two-line window from the caller's texts; it does not watch the program itself.
 */
#include "contactlenses/control/windows/status_bar_prot.h"

#include <QLabel>
#include <QVBoxLayout>

namespace contactlenses {

StatusBarProt::StatusBarProt(QWidget* owner, const QString& message, const QString& program, bool terminal)
    : QWidget(owner, Qt::Tool | Qt::WindowStaysOnTopHint) {
  setObjectName("StatusBarProt");
  setWindowTitle(program);
  auto* text = new QLabel(message);
  text->setObjectName("lblStatus");
  // With `terminal` set, the program's name appears only in the window title, because this text
  // then speaks of another workstation.
  auto* where = new QLabel(terminal ? QString("Die Aufnahme läuft an einem anderen Arbeitsplatz.")
                                    : QString("Das Fenster wartet, bis „%1“ beendet ist.").arg(program));
  where->setObjectName("lblProgramm");
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(text);
  layout->addWidget(where);
  setMinimumWidth(360);
}

}  // namespace contactlenses
