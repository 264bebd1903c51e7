/*
 * Answers with the system time unless a living FixedClock has put its own moment into the shared
 * variable.
 */
#include "core/clock.h"

#include <utility>

namespace {
QDateTime fixedMoment;
}

QDateTime now() { return fixedMoment.isValid() ? fixedMoment : QDateTime::currentDateTime(); }
QDate today() { return now().date(); }
QString timeText() { return now().toString("HH:mm:ss"); }

// Keeps the moment set before, so that nested clocks restore it when destroyed in reverse order.
FixedClock::FixedClock(const QDateTime& moment) : outer_(std::exchange(fixedMoment, moment)) {}
FixedClock::~FixedClock() { fixedMoment = outer_; }
void FixedClock::set(const QDateTime& moment) { fixedMoment = moment; }
void FixedClock::set(QDate day) { fixedMoment.setDate(day); }
