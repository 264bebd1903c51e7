#pragma once

#include "frame/form.h"

namespace desktop {

/// Takes a window's place for as long as it lives: notes the arguments, and answers at once.
template <class A, class R>
class StandIn {
 public:
  explicit StandIn(WindowName<A, R> window) {
    WindowEntry entry{window.name, source};
    entry.create = [this](const std::any& arguments) -> Form* {
      calls.push_back(std::any_cast<A>(arguments));
      if (whileOpen) whileOpen();
      return new Unseen;
    };
    entry.result = [this](const Form&) { return answer; };
    // In front, where it hides the real window.
    catalogue().insert(catalogue().begin(), entry);
  }
  ~StandIn() { catalogue().erase(std::ranges::find(catalogue(), QString(source), &WindowEntry::file)); }
  StandIn(const StandIn&) = delete;

  std::vector<A> calls;
  std::optional<R> answer;
  std::function<void()> whileOpen;

 private:
  struct Unseen : Form {
    Unseen() : Form({.name = "wStandIn", .modal = true}) {}
    bool Init() override { return false; }
  };

  static constexpr char source[] = "stand-in";
  static std::vector<WindowEntry>& catalogue() { return const_cast<std::vector<WindowEntry>&>(registeredWindows()); }
};

}  // namespace desktop
