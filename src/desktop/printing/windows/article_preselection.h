#pragma once

#include "frame/ui.h"

namespace desktop {

enum class OrderArticle { Frame1 = 1, Frame2, Lenses1, Lenses2 };
using ArticleAction = std::function<void(OrderArticle vorauswahl)>;

/// The panel `contvorauswahl`: the user picks one article of a spectacle order for its host to print or to edit.
inline QWidget* contvorauswahl(const ArticleAction& print, const ArticleAction& edit) {
  OptionGroup* choice = ui::optionInput(
      "Tsoptiongroup1", numberedChoices({"Fassung Brille 1", "Fassung Brille 2", "Glas Brille 1", "Glas Brille 2"}));
  const auto button = [choice](const QString& name, const QString& caption, const ArticleAction& action) {
    return ui::button(name, caption, [=] { action(OrderArticle(choice->value().toInt())); });
  };
  return ui::column({choice->stacked(), ui::row({button("Tscommandbutton1", "Vorschau und Druck", print),
                                                 button("Tscommandbutton2", "bearbeiten", edit)})});
}

}  // namespace desktop
