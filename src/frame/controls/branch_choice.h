#pragma once

#include "data/session.h"
#include "frame/controls/choices.h"

enum class AllBranches { NotOffered, Offered };

/// The branches by their numbers, with "Alle Filialen" as number 0 in front where it is offered.
Choices branchChoices(const Session& session, AllBranches all = AllBranches::NotOffered);
