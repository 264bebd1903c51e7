#pragma once

#include <QDateTime>
#include <QObject>
#include <deque>

class QWidget;

/// Remembers the user's last clicks, keys and changes of window, so that support can see what led to a fault. It
/// records for as long as it lives, in memory only, and never notes the keys typed into a masked box.
class EventLog : public QObject {
 public:
  struct Entry {
    QDateTime tdatumzeit;
    /// "wHelp.comboHbez.KeyPress( 13, 0 )".
    QString cevent;
  };
  static constexpr size_t nmaxevents = 500;

  explicit EventLog(QObject* parent = nullptr);
  /// Starts the program's recorder, unless it runs already; it ends with the program.
  static void install();
  /// Null until then.
  static EventLog* installed();

  /// The oldest first.
  const std::deque<Entry>& entries() const { return entries_; }
  /// Also writes eventlog.xml into the program folder. Both answer "No Events" while there are none.
  QString ToXML() const;
  QString ToSDF() const;

 private:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void LogEvent(const QWidget& control, const QString& event, const QStringList& arguments = {});

  std::deque<Entry> entries_;
};

/// Appends a block about a plausibility incident to info.log in the program folder.
void infowrite(int branch, const QString& matter, const QString& trigger, const QString& call, const QString& customer);
