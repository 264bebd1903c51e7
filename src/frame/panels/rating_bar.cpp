/*
 * Shows a hidden bar of six rating buttons beside a button of the window and passes the chosen
 * rating to a callback. offerBeside sets the target button, the callback and the pictures, places
 * the bar and shows it; choose hides it again and reports. Since the bar starts hidden, its
 * buttons cannot be clicked before offerBeside has set both.
 */
#include "frame/panels/rating_bar.h"

#include <QAbstractButton>

#include "frame/ui.h"

QIcon ratingIcon(Rating rating) {
  constexpr std::pair<const char*, QRgb> pictures[] = {{"dash-circle", 0x8a939d}, {"emoji-laughing", 0x1e8e3e},
                                                       {"emoji-smile", 0x6aa121}, {"emoji-neutral", 0xc99700},
                                                       {"emoji-frown", 0xdd6b20}, {"emoji-angry", 0xc0272d}};
  // The rating is the index, so the pictures must stand in the order of the enum: Rating::Medium
  // is 3 and gets "emoji-neutral".
  const auto& [name, colour] = pictures[int(rating)];
  return icon(name, colour);
}

RatingBar::RatingBar(QWidget* window) : QWidget(window) {
  setObjectName("contbewertungsleist1");
  const auto button = [this](const char* name, Rating rating) {
    Button* made = ui::button(name, "", [this, rating] { choose(rating); })->look(Button::Look::Flat);
    made->setIcon(ratingIcon(rating));
    made->setIconSize({22, 22});
    return made;
  };
  ui::fill(this, ui::group("", ui::column({button("cmdKeinEin", Rating::None), button("cmdSehrgut", Rating::VeryGood),
                                           button("cmdGut", Rating::Good), button("cmdMittel", Rating::Medium),
                                           button("cmdSchlecht", Rating::Bad), button("cmdSehrsch", Rating::VeryBad)},
                                          0)));
  hide();
}

void RatingBar::offerBeside(QWidget* button, std::function<void(Rating)> tabreplace,
                            const std::function<QIcon(Rating)>& pictures) {
  // Rating::None is missing here, so its button keeps the dash whatever scale is passed.
  constexpr std::pair<const char*, Rating> grades[] = {{"cmdSehrgut", Rating::VeryGood},
                                                       {"cmdGut", Rating::Good},
                                                       {"cmdMittel", Rating::Medium},
                                                       {"cmdSchlecht", Rating::Bad},
                                                       {"cmdSehrsch", Rating::VeryBad}};
  for (const auto& [name, rating] : grades) {
    if (auto* grade = findChild<QAbstractButton*>(name)) grade->setIcon(pictures(rating));
  }
  rated_ = button;
  tabreplace_ = std::move(tabreplace);
  // Must come before the placing, which uses the bar's height.
  adjustSize();
  // Two pixels right of the button, with the middle of the bar level with the button's top edge.
  // mapTo needs the button to lie somewhere inside the bar's parent.
  const QPoint corner = button->mapTo(parentWidget(), QPoint(button->width() + 2, -height() / 2));
  // Keeps the bar within the window's height: with a window of 600 and a bar of 200, a top of 450
  // becomes 400 and one of -30 becomes 0.
  move(corner.x(), std::max(0, std::min(corner.y(), parentWidget()->height() - height())));
  raise();
  show();
}

void RatingBar::choose(Rating rating) {
  hide();
  tabreplace_(rating);
  // focusNextChild moves on from whatever has the focus, so the rated button must get it first.
  rated_->setFocus();
  focusNextChild();
}
