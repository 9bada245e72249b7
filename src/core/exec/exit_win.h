// Ending the Windows session: shut down, restart or log off, normally or by
// force.
#pragma once

#include <optional>
#include <string>

#include "core/exec/ports.h"
#include "core/platform/ports.h"

namespace core {

inline constexpr wchar_t kShutdownPrivilege[] = L"SeShutdownPrivilege";

// The exit flags of a code (0 shut down, 1 restart, 2 log off, 4 to 6 the
// same by force) on the platform; nothing for any other code.
std::optional<unsigned> ExitFlags(int code, bool ntFamily);

// title is the caption of boxes that name none.
void ExitWin(int code, bool ntFamily, SessionPort& session, Dialogs& dialogs, const std::wstring& title);

}  // namespace core
