#pragma once

#include <functional>

#include "data/session.h"

// For windows that store what is typed without asking, as soon as it is typed or when they close.

/// Stores the cursor's pending changes. Where another workstation has changed the same fields meanwhile, nothing is
/// stored and the cursor shows the record as that one stored it; the ConflictError goes on, so that the user is told.
void storeEditedInPlace(const AnyCursor& cursor);
/// The same for these fields of the cursor's current, stored record.
void storeEditedInPlace(const AnyCursor& cursor, const std::vector<FieldInfo>& fields);
/// The same for all cursors of the session, in one transaction.
void storeEditedInPlace(Session& session);

/// Runs a store. Where another workstation's change kept it from being stored, `showStored` shows what is stored now,
/// and the ConflictError goes on, so that the user is told; a store tells it in its own words with `tellingConflict`
/// (`data/typed_change.h`).
void storeOrShowStored(const std::function<void()>& store, const std::function<void()>& showStored);
