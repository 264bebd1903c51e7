#pragma once

#include <QObject>
#include <QPointer>
#include <functional>
#include <vector>

/// Something that happens, for which others can leave a function. A listener is called until its owner is destroyed.
/// Unlike a Qt signal it needs no generated code, and an exception of a listener reaches whoever announced the event.
template <class... Args>
class Event {
 public:
  void listen(QObject* owner, std::function<void(Args...)> listener) {
    std::erase_if(listeners_, [](const Listener& known) { return known.owner.isNull(); });
    listeners_.push_back({owner, std::move(listener)});
  }

  void announce(Args... args) const {
    // A copy, because a listener may add others.
    for (const Listener& listener : std::vector(listeners_)) {
      if (listener.owner) listener.call(args...);
    }
  }

 private:
  struct Listener {
    QPointer<QObject> owner;
    std::function<void(Args...)> call;
  };
  std::vector<Listener> listeners_;
};
