#pragma once

#include <QStringList>
#include <concepts>
#include <optional>
#include <string_view>

class Session;

// The kinds of the outbox's jobs. Each area declares its kinds once, each with what its jobs are about (their subject)
// and the payload that they carry, each with the one codec that writes and reads it, and lists them for the outbox
// (`declare`). A stored subject or payload that its codec does not read is refused by the outbox, never handed to a
// receiver.

namespace outbox {

/// Who may do a job besides the workstation that owes it.
enum class Reach {
  /// Only that workstation, or the register of its number in its branch, whichever computer that is: its printouts.
  Workstation = 0,
  /// Any workstation of its branch: a dunning letter.
  Branch = 1,
  /// Also a register of its branch, where the workstation that owes it has none: a hand-over to the fiscal program.
  Register = 2
};

/// A codec is a type with `Payload`, `static QString write(const Payload&)` and `static std::optional<Payload>
/// read(const QString&)`, which answers none for a text that it did not write.
template <class C>
concept PayloadCodec = requires(const typename C::Payload& payload, const QString& text) {
  { C::write(payload) } -> std::same_as<QString>;
  { C::read(text) } -> std::same_as<std::optional<typename C::Payload>>;
};

/// A subject codec is a type with `Subject`, `static QString write(const Subject&)` and `static std::optional<Subject>
/// read(const QString&)`, which answers none for a text that it did not write: what a kind's jobs are about (a
/// receipt's number, an invoice's key), as the outbox's table stores it and a receiver is handed it.
template <class S>
concept SubjectCodec = requires(const typename S::Subject& subject, const QString& text) {
  { S::write(subject) } -> std::same_as<QString>;
  { S::read(text) } -> std::same_as<std::optional<typename S::Subject>>;
};

/// A subject that is a text as it stands, for a kind that needs no type of its own: any stored text reads.
struct TextSubject {
  using Subject = QString;
  static QString write(const Subject& text) { return text; }
  static std::optional<Subject> read(const QString& text) { return text; }
};

template <PayloadCodec C, SubjectCodec S>
struct Kind;

/// A kind as the outbox knows it, whatever its subject and payload: its name in the table, who may do its jobs, and
/// whether a stored subject and payload read, which only the outbox asks. Only a kind makes one (`Kind`), never a
/// kind's text.
struct KindName {
  const char* name = nullptr;
  Reach reach = Reach::Workstation;

  /// The same kind: kinds are told apart by their names in the table.
  friend bool operator==(const KindName& one, const KindName& other) {
    return one.name && other.name && std::string_view(one.name) == std::string_view(other.name);
  }

 private:
  template <PayloadCodec C, SubjectCodec S>
  friend struct Kind;
  friend struct KindReader;
  constexpr KindName(const char* name, Reach reach, bool (*reads)(const QString&), bool (*subjectReads)(const QString&))
      : name(name), reach(reach), reads_(reads), subjectReads_(subjectReads) {}

  bool (*reads_)(const QString& payload) = nullptr;
  bool (*subjectReads_)(const QString& subject) = nullptr;
  /// Why a stored payload does not read, where its codec can say more than that; none where not.
  QString (*unread_)(const QString& payload) = nullptr;
  /// Whether the payload of a job begun before, which does not read, still says what the job did, so that the user is
  /// asked about it by name rather than told that it is kept apart. It is never done again.
  bool (*named_)(const QString& payload) = nullptr;
};

/// Nothing beyond the subject: any stored text reads, as nothing.
struct NoPayload {
  struct Payload {};
  static QString write(const Payload&) { return {}; }
  static std::optional<Payload> read(const QString&) { return Payload{}; }
};

/// A text that the receiver takes as it stands (a closing's voucher number).
struct TextPayload {
  using Payload = QString;
  static QString write(const Payload& text) { return text; }
  static std::optional<Payload> read(const QString& text) { return text; }
};

/// A codec that can tell why a payload does not read, for the user: `static QString unread(const QString&)`.
template <class C>
concept TellsUnread = requires(const QString& text) {
  { C::unread(text) } -> std::same_as<QString>;
};
/// A codec that reads, of a payload that does not read, what a job begun with it did, to ask the user about it by
/// name: `static std::optional<Payload> named(const QString&)`.
template <class C>
concept NamesUnread = requires(const QString& text) {
  { C::named(text) } -> std::same_as<std::optional<typename C::Payload>>;
};

class Job;

/// `AtCommit` where the receiver is called right after the commit: the job is begun with the action, which spares a
/// commit of its own, and a kill before the receiver leaves it in doubt, as one after it would. A commit whose outcome
/// was in doubt calls no receiver, so once that action is known stored, the job is owed again (`reopenNeverStarted`).
enum class Begin { Later, AtCommit };

/// A kind of job, with the codec of its payload and that of its subject. Declared as
/// `inline constexpr outbox::Kind<Codec, SubjectCodec> name{"Name"}`, so that it stands before any receiver is
/// enrolled; a kind whose subject is a text as it stands leaves its subject codec out (`TextSubject`).
template <PayloadCodec C, SubjectCodec S = TextSubject>
struct Kind {
  using Codec = C;
  using Payload = typename C::Payload;
  using Subject = typename S::Subject;
  const char* name;
  Reach reach = Reach::Workstation;

  /// Records, in the open transaction, that this workstation owes the job of this kind about `subject`, both written
  /// by their codecs; the only way a job is owed. Its kind must be declared (`declare`). Answers the job as just
  /// owed, for `finish` to claim it, or, begun with the action (`Begin::AtCommit`), to do it at once.
  Job owe(Session& session, const Subject& subject, const Payload& payload = {}, Begin begin = Begin::Later) const;
  /// The subject of a job of this kind, read by its codec, for one who holds the job outside its receiver (the dunning
  /// window that marks the invoices whose letter is owed); none where the stored text does not read or the job is of
  /// another kind.
  std::optional<Subject> subjectOf(const Job& job) const;
  /// The payload of a job of this kind, read by the codec, for one who holds the job outside its receiver (a window
  /// that words its answer); none where the stored text does not read or the job is of another kind. Of one in doubt
  /// whose payload does not read but says what it did (`NamesUnread`), what it says.
  std::optional<Payload> payloadOf(const Job& job) const;
  /// Stores, in the transaction that settles the job and from its receiver's `settles`, what the job carries from now
  /// on, for a job that stays owed in its own row with what its step learned (an SMS kept since its service could not
  /// be reached, with why).
  void carryOn(Session& session, const Job& job, const Payload& payload) const;
  constexpr operator KindName() const {  // NOLINT: every kind is a kind name
    KindName kind{name, reach, [](const QString& payload) { return C::read(payload).has_value(); },
                  [](const QString& subject) { return S::read(subject).has_value(); }};
    if constexpr (TellsUnread<C>) kind.unread_ = [](const QString& payload) { return C::unread(payload); };
    if constexpr (NamesUnread<C>) kind.named_ = [](const QString& payload) { return C::named(payload).has_value(); };
    return kind;
  }
};

/// A set of kinds, built from the kinds themselves (`outbox::Kinds{kinds::a, kinds::b}`), never from their text, so
/// that a kind misspelled does not compile; an area names the sets that its windows finish beside its kinds. Sets join
/// (`+`); a kind in both is in the join once.
class Kinds {
 public:
  Kinds() = default;
  Kinds(std::initializer_list<KindName> kinds) {
    for (const KindName& kind : kinds) *this += kind;
  }
  Kinds& operator+=(const KindName& kind) {
    if (!names_.contains(kind.name)) names_ << kind.name;
    return *this;
  }
  Kinds operator+(const Kinds& more) const {
    Kinds both = *this;
    for (const QString& name : more.names_)
      if (!both.names_.contains(name)) both.names_ << name;
    return both;
  }
  /// The kinds' names in the table, in the order given.
  const QStringList& names() const { return names_; }
  bool contains(const QString& name) const { return names_.contains(name); }
  QStringList::const_iterator begin() const { return names_.begin(); }
  QStringList::const_iterator end() const { return names_.end(); }

 private:
  QStringList names_;
};

/// A payload that an older version of the program would read as something else (a list of several entries as its
/// first, a new route of a mail as none) is stored in an envelope that names the version that writes it so: a JSON
/// array `[version, payload]`, which such a version's codec refuses as unreadable and keeps apart (it reads an object
/// or a plain text that is no array). This version reads envelopes up to `payloadVersion` and refuses a newer one
/// alike; every codec that writes one reads its own payload inside it (`unenveloped`).
inline constexpr int payloadVersion = 2;
QString enveloped(const QString& payload);
/// The payload inside the envelope; the text itself where it is none; none where its version is newer than this one
/// or it is damaged.
std::optional<QString> unenveloped(const QString& text);

/// Lists an area's kinds for the outbox, once, as a window registers itself:
/// `[[maybe_unused]] const bool declared = outbox::declare({kinds::a, kinds::b});`. A kind declared twice is a fault of
/// the program, which ends it at its start with the kind's name. Answers true.
bool declare(std::initializer_list<KindName> kinds);

}  // namespace outbox
