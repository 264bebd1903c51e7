#pragma once

#include <QString>

// What became of one step that leaves the program after a commit (a printout, a hand-over, a file, a message): the one
// answer that printing, sending and handing over give, so that an answer that must not be dropped cannot be.

enum class StepState {
  /// The receiver has it: printed, sent, handed over.
  Done,
  /// The receiver said no, or was never reached: it does not have it, and what the step took is given back.
  Refused,
  /// The receiver may have it and did not answer: asked about by name before it goes again, never redone blindly.
  InDoubt
};

/// A step's result, with the receiver's own words for the user where it gave any.
struct [[nodiscard]] StepResult {
  StepState state = StepState::Refused;
  QString why = {};
  /// The receiver could not be reached, or fell silent: what else goes to it now would fare alike.
  bool unreachable = false;
  /// What the receiver answered beyond the state, for its settling to keep in the transaction that settles the job
  /// (`outbox::Receiver::settles`): the number it gave a new record, say. Empty where it answered nothing more.
  QString answer = {};
  /// Where it is done as the user decided rather than as asked (a printout not wanted on the screen), what is so in the
  /// receiver's words ("Der Bon 000123 wird nicht gedruckt."), told in place of its `told` where that is not recorded.
  QString decided = {};
};
