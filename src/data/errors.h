#pragma once

#include "core/error.h"

/// The database cannot be reached, read or written.
class DataError : public Error {
 public:
  using Error::Error;
};

/// Another session has changed or deleted what is to be saved. The own changes stay pending.
class ConflictError : public Refusal {
 public:
  using Refusal::Refusal;
};
