#pragma once

#include <functional>

/// Set by the desktop while a ZIZO session runs, empty otherwise: the journal runs it when it closes, and the session
/// ends there if the ZIZO daemon is done with the client.
std::function<void()>& zizoInfoExit();
