#pragma once

#include <QString>
#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

/// What was last made from a few texts, the most recent first: a workstation prints the same few layouts again and
/// again (a receipt for each sale), and making them costs more than filling them. A text that differs is made anew.
template <typename Made, size_t capacity = 8>
class Recent {
 public:
  const Made& of(const QString& text, const std::function<Made(const QString&)>& make) {
    if (const auto found = std::ranges::find(kept_, text, &std::pair<QString, Made>::first); found != kept_.end()) {
      std::rotate(kept_.begin(), found, std::next(found));
    } else {
      Made made = make(text);
      if (kept_.size() == capacity) kept_.pop_back();
      kept_.insert(kept_.begin(), {text, std::move(made)});
    }
    return kept_.front().second;
  }

 private:
  std::vector<std::pair<QString, Made>> kept_;
};
