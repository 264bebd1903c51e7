#pragma once

#include <QWidget>

/// How a finding is rated, with the number that is stored.
enum class Rating { None, VeryGood, Good, Medium, Bad, VeryBad };

QIcon ratingIcon(Rating rating);

/// Six picture buttons that appear beside a button of their window and rate what that stands for.
class RatingBar : public QWidget {
 public:
  explicit RatingBar(QWidget* window);

  /// After the choice the bar disappears and the input moves on from the button. The grades show the pictures of the
  /// button's scale.
  void offerBeside(QWidget* button, std::function<void(Rating)> tabreplace,
                   const std::function<QIcon(Rating)>& pictures = ratingIcon);

 private:
  void choose(Rating rating);

  QWidget* rated_ = nullptr;
  std::function<void(Rating)> tabreplace_;
};
