#pragma once

#include <QObject>
#include <QPointer>
#include <functional>
#include <memory>
#include <vector>

/// Something that happens, for which others can leave a function. A listener is called until its owner is destroyed,
/// and goes with it, so that what it holds, be it the announcer itself, does not outlive the owner. Unlike a Qt signal
/// it needs no generated code, and an exception of a listener reaches whoever announced the event.
template <class... Args>
class Event {
 public:
  Event() = default;
  /// A copy has the listeners that are there now.
  Event(const Event& other) : listeners_(std::make_shared<Listeners>(*other.listeners_)) {}
  Event& operator=(const Event& other) {
    if (this != &other) listeners_ = std::make_shared<Listeners>(*other.listeners_);
    return *this;
  }

  void listen(QObject* owner, std::function<void(Args...)> listener) {
    forgetGone(*listeners_);
    listeners_->push_back({owner, std::move(listener)});
    QObject::connect(owner, &QObject::destroyed, [known = std::weak_ptr(listeners_)](QObject* gone) {
      if (const auto listeners = known.lock()) {
        std::erase_if(*listeners, [gone](const Listener& listener) { return listener.key == gone; });
        forgetGone(*listeners);
      }
    });
  }

  void announce(Args... args) const {
    // A copy, because a listener may add others or destroy an owner.
    for (const Listener& listener : Listeners(*listeners_)) {
      if (listener.owner) listener.call(args...);
    }
  }

 private:
  struct Listener {
    Listener(QObject* owner, std::function<void(Args...)> call) : owner(owner), key(owner), call(std::move(call)) {}
    QPointer<QObject> owner;
    /// Only compared, to find the listeners of an owner that is being destroyed.
    const QObject* key = nullptr;
    std::function<void(Args...)> call;
  };
  using Listeners = std::vector<Listener>;

  static void forgetGone(Listeners& listeners) {
    std::erase_if(listeners, [](const Listener& listener) { return listener.owner.isNull(); });
  }

  std::shared_ptr<Listeners> listeners_ = std::make_shared<Listeners>();
};
