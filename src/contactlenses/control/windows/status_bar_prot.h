#pragma once

#include <QWidget>

class QLabel;

namespace contactlenses {

/// A small window that stays on top while an outside program that a control started is running: it names the
/// program and what the control window waits for.
class StatusBarProt : public QWidget {
 public:
  StatusBarProt(QWidget* owner, const QString& message, const QString& program, bool terminal);
};

}  // namespace contactlenses
