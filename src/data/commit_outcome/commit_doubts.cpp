#include "data/commit_outcome/commit_doubts.h"

#include <QDir>

#include "core/folder.h"
#include "core/paths.h"
#include "core/shop_folders.h"
#include "data/database.h"
#include "data/database_words.h"

namespace {

// A file of doubts is reached through the folder that holds it: the workstation's, or one in the user's own data,
// which is made only once something is to be kept there.

/// The folder that holds the file of doubts; none where it is missing.
std::optional<Folder> folderOf(const QString& file) { return chosenFolder(folderPathOf(file)); }

/// Whether anything stands at the file's place, a link among them. Where the way to it is refused, it may still hold
/// what it held.
bool isThere(const QString& file) {
  try {
    const std::optional<Folder> folder = folderOf(file);
    return folder && folder->has(lastNameOf(file));
  } catch (const Error&) {
    return true;
  }
}

/// Removes the file of doubts; false where it stays.
bool removed(const QString& file) {
  const std::optional<Folder> folder = folderOf(file);
  return !folder || folder->remove(lastNameOf(file)) || !folder->has(lastNameOf(file));
}

/// Replaces the file of doubts whole, and makes its folder where it is missing.
void write(const QString& file, const QString& text) {
  madeChosenFolder(folderPathOf(file)).write(lastNameOf(file), text.toUtf8());
}

/// How a line of the file of doubts ends: how it was left, that it was told, or that it was told stored and what it
/// left undone is not yet owed again.
constexpr auto silentMark = "silent", toldMark = "told", storedMark = "stored";

/// A doubt's line: what the transaction is known by, the time and the action, then `ending`. A doubt kept by an older
/// version is known by the server's number and its process ("812 4711"), any other by its mark and its line
/// ("7358120459@yolzelto-…").
QString lineOf(const CommitDoubt& doubt, const QString& ending) {
  const QString known = doubt.mark == 0 ? doubt.line : QString::number(doubt.mark) + '@' + doubt.line;
  QStringList parts{known, doubt.at.toString(Qt::ISODate), doubt.action};
  if (!ending.isEmpty()) parts << ending;
  return parts.join('\t') + '\n';
}

CommitDoubt doubtOf(const QStringList& parts) {
  CommitDoubt doubt{.at = QDateTime::fromString(parts[1], Qt::ISODate), .action = parts[2]};
  if (const qsizetype at = parts[0].indexOf('@'); at > 0) {
    doubt.mark = parts[0].left(at).toLongLong();
    doubt.line = parts[0].mid(at + 1);
  } else {
    doubt.line = parts[0];
  }
  return doubt;
}

bool same(const CommitDoubt& one, const CommitDoubt& other) { return one.mark == other.mark && one.line == other.line; }

}  // namespace

QString CommitDoubts::told(CommitEnd end, const QString& place, const QString& action,
                           const std::optional<DataFacts>& why) const {
  return commitText(end, place, action, why);
}

QString CommitDoubts::leftInDoubt(const CommitDoubt& doubt, const QString& place) {
  unsettled_.push_back({doubt, true});  // the message tells it
  return doubtText(doubt, place, keep());
}

void CommitDoubts::settle(const QString& place, const Ask& ask) {
  const auto settled = std::erase_if(unsettled_, [&](const Kept& kept) {
    const CommitDoubt& doubt = kept.doubt;
    const std::optional<bool> stored = ask(doubt);
    if (!stored) return false;
    const QString outcome = outcomeText(doubt, place, stored);
    told_.push_back(doubt);
    if (!doubt.action.isEmpty()) stored_[doubt.action] = *stored;
    if (*stored && !doubt.action.isEmpty()) storedAfterDoubt_.push_back(doubt);
    logDataNotice(outcome);
    settled_ << outcome;
    return true;
  });
  if (settled > 0) keep();
}

void CommitDoubts::keepIn(const QStringList& files) {
  files_ = files;
  std::vector<CommitDoubt> kept, told;
  for (const QString& file : files) {
    const std::optional<Folder> folder = folderOf(file);
    const std::optional<QByteArray> content = folder ? folder->readIfThere(lastNameOf(file)) : std::nullopt;
    if (!content) continue;
    for (const QString& line : QString::fromUtf8(*content).split('\n', Qt::SkipEmptyParts)) {
      const QStringList parts = line.split('\t');
      if (parts.size() < 3 || parts.size() > 4) continue;
      CommitDoubt doubt = doubtOf(parts);
      const auto among = [&](const std::vector<CommitDoubt>& doubts) {
        return std::ranges::any_of(doubts, [&](const CommitDoubt& other) { return same(other, doubt); });
      };
      if (parts.value(3) == toldMark) {
        told.push_back(doubt);
      } else if (parts.value(3) == storedMark) {
        told.push_back(doubt);
        if (among(storedAfterDoubt_)) continue;
        storedAfterDoubt_.push_back(doubt);
        stored_[doubt.action] = true;
      } else if (!among(kept)) {
        doubt.silent = parts.value(3) == silentMark;
        kept.push_back(doubt);
      }
    }
  }
  for (const CommitDoubt& doubt : kept) {
    const bool known = std::ranges::any_of(unsettled_, [&](const Kept& other) { return same(other.doubt, doubt); });
    if (known) continue;
    // Told by an earlier run, whose file could not be emptied of it.
    if (std::ranges::any_of(told, [&](const CommitDoubt& other) { return same(other, doubt); })) {
      told_.push_back(doubt);
    } else {
      unsettled_.push_back({doubt});
    }
  }
  if (!told_.empty()) keep();
}

QStringList CommitDoubts::take(const QString& place) {
  QStringList outcomes = std::exchange(settled_, {});
  for (Kept& kept : unsettled_) {
    // Told once while in doubt, so that it holds up no one.
    if (!std::exchange(kept.told, true)) outcomes << outcomeText(kept.doubt, place, std::nullopt);
  }
  return outcomes;
}

void CommitDoubts::forgetStored() {
  if (std::exchange(storedAfterDoubt_, {}).empty()) return;
  keep();
}

std::optional<bool> CommitDoubts::wasStored(const QString& action) const {
  const auto known = stored_.find(action);
  return known == stored_.end() ? std::nullopt : std::optional(known->second);
}

std::optional<QString> CommitDoubts::keep() {
  QString text;
  for (const Kept& kept : unsettled_) text += lineOf(kept.doubt, kept.doubt.silent ? silentMark : "");
  for (const CommitDoubt& doubt : storedAfterDoubt_) text += lineOf(doubt, storedMark);
  // Nothing to keep is kept anywhere.
  bool kept = text.isEmpty();
  QStringList failures;
  // The files that still hold what they held before.
  QStringList stale;
  for (const QString& file : files_) {
    try {
      if (kept) {
        // Another file holds them now, or none is needed.
        if (isThere(file) && !removed(file))
          throw Error("Die Datei " + QDir::toNativeSeparators(file) + " lässt sich nicht löschen.");
      } else {
        write(file, text);
        kept = true;
      }
    } catch (const Error& error) {
      logDataNotice(error.message());
      failures << error.message();
      if (isThere(file)) stale << file;
    }
  }
  if (stale.isEmpty()) {
    told_.clear();
  } else if (!told_.empty()) {
    // What a stale file holds and was told is kept as told in another, which the next run reads as well.
    QString told;
    for (const CommitDoubt& doubt : told_) told += lineOf(doubt, toldMark);
    for (const QString& file : files_) {
      if (stale.contains(file)) continue;
      try {
        write(file, text + told);
        break;
      } catch (const Error& error) {
        logDataNotice(error.message());
      }
    }
  }
  if (kept) return std::nullopt;
  return failures.value(0);
}
