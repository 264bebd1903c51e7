#pragma once

#include "frame/contracts/messaging.h"
#include "frame/form.h"

namespace suppliers {

/// Takes the mail window's place in the tests of the supplier orders: it notes how it was opened and answers as its
/// send came out, while another desk may act.
struct MailWindow {
  static inline std::optional<windows::MessageOutcome> answer;
  static inline std::function<void()> whileOpen;
  static inline std::vector<windows::MessageArguments> calls;

  struct Unseen : Form {
    Unseen() : Form({.name = "comunic", .modal = true}) {}
    bool Init() override { return false; }
  };
  static inline const bool registered =
      registerWindow({.name = "comunic",
                      .file = "stand-in",
                      .create = [](const std::any& arguments) -> Form* {
                        calls.push_back(std::any_cast<windows::MessageArguments>(arguments));
                        if (whileOpen) whileOpen();
                        return new Unseen;
                      },
                      .result = [](const Form&) { return std::any(answer); }});
};

}  // namespace suppliers
