#pragma once

#include "frame/ui.h"

/// The post code and town of an address, with the buttons "Plz" and "Ort". A button, or Alt+Down in its box, offers
/// the list of post codes; Enter or Tab in one box fills the other while that is empty.
///
///   ui::fields({{"Plz / Ort", new PostCodeAndTown(filialen, Filialen::plz, Filialen::ort)}})
class PostCodeAndTown : public Chained<PostCodeAndTown, QWidget> {
 public:
  PostCodeAndTown(const AnyCursor& cursor, const FieldInfo& postCode, const FieldInfo& town);
  /// For boxes that are made elsewhere, such as unbound ones.
  PostCodeAndTown(TextBox* postCode, TextBox* town);

  /// A pick from the list replaces both boxes, not only the one it was made for.
  PostCodeAndTown* pickingBoth() { return picksBoth_ = true, this; }
  /// The beginning of a post code or town is enough to fill the other box.
  PostCodeAndTown* matchingBeginnings() { return matchesBeginnings_ = true, this; }
  /// For tight places: a double click in a box opens its list.
  PostCodeAndTown* withoutButtons();
  PostCodeAndTown* afterPick(std::function<void()> handler) { return picked_.listen(this, std::move(handler)), this; }
  TextBox* postCode() const { return postCode_.box; }
  TextBox* town() const { return town_.box; }

 private:
  /// One of the two boxes with its column of the post code table.
  struct Half {
    TextBox* box;
    FieldOf<QString> field;
    QString caption;
  };

  Button* pickButton(const Half& own, const Half& other);
  void pick(const Half& own, const Half& other) const;
  void fillOther(const Half& own, const Half& other) const;
  bool eventFilter(QObject* watched, QEvent* event) override;

  Half postCode_;
  Half town_;
  bool picksBoth_ = false;
  bool matchesBeginnings_ = false;
  Event<> picked_;
};
