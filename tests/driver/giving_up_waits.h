#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QTimer>
#include <functional>

/// Gives up a wait for a receiver whose window shows, as a cashier would, once `due` says so of the waits given up so
/// far, and keeps what each window said.
class GivingUpWaits {
 public:
  explicit GivingUpWaits(std::function<bool(qsizetype givenUp)> due) {
    QObject::connect(&look_, &QTimer::timeout, [this, due] {
      for (QWidget* window : QApplication::topLevelWidgets()) {
        auto* stop = window->findChild<QAbstractButton*>("cmdAbbrechen");
        if (!window->isVisible() || window->objectName() != "statusbar" || !stop || !due(said.size())) continue;
        for (const QLabel* label : window->findChildren<QLabel*>()) said << label->text();
        stop->click();
      }
    });
    look_.start(50);
  }
  QStringList said;

 private:
  QTimer look_;
};
