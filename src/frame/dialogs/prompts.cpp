/*
 * Asks the user for a single text, date, number or period in small modal dialogs. Each free
 * function packs its arguments into a question, opens the dialog by its `WindowName` and passes on
 * what the dialog gave to `finish`. A dialog closed without `finish` yields an empty optional,
 * which `getkabu` turns into an empty text. The registrations at the end supply sample questions,
 * and `ValueDialog` is registered twice, for dates and for numbers.
 */
#include "frame/dialogs/prompts.h"

#include "frame/controls/date_range.h"
#include "frame/controls/month_calendar.h"
#include "frame/form.h"

namespace {

struct TextQuestion {
  QString question;
  QString preset;
  int maxLength = 0;
  QString title = "Texteingabe";
};

struct ValueQuestion {
  QString prompt = "Bitte Datumseingabe vornehmen!";
  /// A date or a number.
  Value preset = QDate();
  // Decimals of the number input; a date question ignores it.
  int places = 0;
};

constexpr WindowName<TextQuestion, QString> shortText{"getkabu"};
constexpr WindowName<TextQuestion, QString> longText{"getvorwahltext"};
constexpr WindowName<ValueQuestion, Value> typedDate{"datumhol"};
constexpr WindowName<ValueQuestion, Value> typedNumber{"dnumhol"};
constexpr WindowName<QDate, QDate> pickedDate{"datepicker"};
constexpr WindowName<Period, Period> typedPeriod{"datvonbis"};

// The shared layout of most prompts here: picture on the left, wrapped question above the input on
// the right, which takes the remaining width.
QWidget* besidePicture(const QString& picture, const QString& question, ui::Item input) {
  return ui::row({ui::column({ui::picture(picture, 40)}),
                  ui::grow(ui::column({ui::label(question)->named("lblText")->wrapped(), input}))},
                 16);
}

class ShortTextDialog : public Dialog<QString> {
 public:
  explicit ShortTextDialog(const TextQuestion& asked)
      : Dialog({.name = "wGetKabu", .caption = "Abfrage", .headline = "Beleg Nr."}) {
    TextBox* answer = ui::textInput("txtAntwort")->withValue(asked.preset)->wide();
    // Shared by the button and the Enter key, so that both trim and finish alike.
    const auto take = [this, answer] { finish(answer->text().trimmed()); };
    setbuttons(
        {{Cmd::Okay, "übernehmen", "Belegnummer übernehmen", take}, {Cmd::Back, "zurück", "schließen und zurück"}});
    // "Abbrechen" closes the window without `finish`, so no answer is set, whatever stands in the
    // box.
    setContent(ui::column({besidePicture("question-circle", asked.question, answer->onEnter(take)),
                           ui::row({ui::stretch(), ui::button("cmdAbbrechen", "Abbrechen", [this] { Release(); })})}),
               18);
  }
};

class LongTextDialog : public Dialog<QString> {
 public:
  explicit LongTextDialog(const TextQuestion& asked) : Dialog({.name = "getvorwahltext", .caption = asked.title}) {
    // The default `maxLength` of 0 stands for no limit, while `chars` concerns the box and not the
    // text.
    TextBox* text = ui::textInput("edtText", asked.maxLength)->withValue(asked.preset)->chars(56)->wide();
    const auto take = [this, text] { finish(text->text().trimmed()); };
    setbuttons({{Cmd::Okay, "übernehmen", "Text übernehmen", take}, {Cmd::Back, "abbrechen", "Abbrechen und zurück"}});
    setContent(besidePicture("pencil-square", asked.question, text->onEnter(take)), 18);
  }
};

/// Asks for a date or a number, whichever the preset is.
class ValueDialog : public Dialog<Value> {
 public:
  // Settles the kind once, before the base class is built, because the window's name and caption
  // already depend on it.
  explicit ValueDialog(const ValueQuestion& asked) : ValueDialog(asked, asked.preset.type() == FieldType::Date) {}

 private:
  ValueDialog(const ValueQuestion& asked, bool isDate)
      : Dialog({.name = isDate ? "datumhol" : "dnumhol", .caption = isDate ? "Datum eingeben" : "Zahl eingeben"}) {
    // Both inputs are handled as a `TextBox`, so the rest of the dialog need not know the kind;
    // `value` hands back a date or a number.
    TextBox* entry =
        isDate ? ui::withCalendar(ui::dateInput("txtDatum")) : ui::numberInput("spiAnzahl", 10, asked.places);
    const auto take = [this, entry] { finish(entry->value()); };
    entry->withValue(asked.preset)->onEnter(take);
    QWidget* line =
        ui::row({entry, ui::space(24), ui::stretch(), ui::button("cmdWeiter", "weiter-->", take)->primary()});
    setContent(besidePicture(isDate ? "calendar-event" : "123", asked.prompt, line), 18);
  }
};

// A double click takes a day at once and OK takes the selected one. "heute" answers today's date
// whatever day is selected.
class CalendarDialog : public Dialog<QDate> {
 public:
  explicit CalendarDialog(QDate start) : Dialog({.name = "datepicker", .caption = "Datum wählen"}) {
    auto* calendar = new MonthCalendar("calendar", start);
    calendar->onDateDblClick([this](QDate date) { finish(date); })->setMinimumHeight(14 * fontMetrics().height());
    setbuttons({{Cmd::Okay, "OK", "Datum übernehmen", [this, calendar] { finish(calendar->selectedDate()); }},
                {Cmd::Lts01, "heute", "Heutiges Datum übernehmen", [this] { finish(today()); }, "calendar-event"},
                {Cmd::Back, "Abbrechen", "Abbrechen und zurück"}});
    setContent(calendar);
    // Lets the keyboard work on the days as soon as the window opens.
    calendar->setFocus();
  }
};

class PeriodDialog : public Dialog<Period> {
 public:
  explicit PeriodDialog(Period preset)
      : Dialog({.name = "datvonbis", .caption = "Zeitraum"}), dates_(new DateRange(preset)) {
    setbuttons({{Cmd::Okay, "weiter", "Zeitraum übernehmen", [this] { take(); }},
                {Cmd::Back, "abbrechen", "Abbrechen und zurück"}});
    setContent(besidePicture("calendar-range", "Bitte den Zeitraum eingeben!", dates_->onEnter([this] { take(); })),
               18);
  }

 private:
  // Both Enter and "weiter" come through here, so the order of the dates is checked either way.
  void take() {
    const Period period = dates_->period();
    // The throw skips `finish`, so no reversed period is answered: 01.05. to 30.04. is refused. An
    // empty end date means no upper limit and is not compared; an empty start sorts before any
    // valid date and passes.
    if (period.to.isValid() && period.from > period.to) throw Refusal("Das Von-Datum liegt nach dem Bis-Datum!");
    finish(period);
  }

  DateRange* dates_;
};

}  // namespace

QString getkabu(const QString& question, const QString& preset) {
  // Cancelling and confirming an empty box give the same result, so callers cannot tell them
  // apart.
  return DoFormRetVal(shortText, {question, preset}).value_or(QString());
}

std::optional<QString> getvorwahltext(const QString& preset, int maxLength, const QString& question,
                                      const QString& title) {
  return DoFormRetVal(longText, {question, preset, maxLength, title});
}

std::optional<QDate> datumhol(const QString& prompt, QDate preset) {
  // The preset goes in as a date, which makes `ValueDialog` show its date input; `toDate` then
  // unpacks the answer.
  const auto answer = DoFormRetVal(typedDate, {prompt, preset});
  return answer ? std::optional(answer->toDate()) : std::nullopt;
}

std::optional<Decimal> dnumhol(const QString& prompt, Decimal preset, int places) {
  // The `Decimal` preset selects the number input of the same dialog class.
  const auto answer = DoFormRetVal(typedNumber, {prompt, preset, places});
  return answer ? std::optional(answer->toDecimal()) : std::nullopt;
}

std::optional<QDate> datepicker(QDate start) { return DoFormRetVal(pickedDate, start); }
std::optional<Period> datvonbis(Period preset) { return DoFormRetVal(typedPeriod, preset); }

REGISTER_WINDOW(ShortTextDialog, shortText, [] {
  return TextQuestion{"Bitte gewünschte Bonnummer eingeben!", "1207"};
});
REGISTER_WINDOW(LongTextDialog, longText, [] { return TextQuestion{"Grund", "Fassung beim Einschleifen gebrochen"}; });
REGISTER_WINDOW(ValueDialog, typedDate, [] { return ValueQuestion{"Verordnungsdatum eingeben!", today()}; });
REGISTER_WINDOW(ValueDialog, typedNumber, [] { return ValueQuestion{"Stückzahl eingeben!", 1}; });
REGISTER_WINDOW(CalendarDialog, pickedDate);
REGISTER_WINDOW(PeriodDialog, typedPeriod, [] { return Period::monthOf(today()); });
