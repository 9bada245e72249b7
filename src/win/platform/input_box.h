// The program's input box: a prompt, a text box, OK and Cancel.
#pragma once

#include <windows.h>

#include <optional>
#include <string>

namespace win {

inline constexpr int kInputPromptId = 100;
inline constexpr int kInputTextId = 101;

// The typed text, or nothing when the box was cancelled.
std::optional<std::wstring> InputBox(HWND owner, const std::wstring& prompt, const std::wstring& title,
                                     const std::wstring& initial);

}  // namespace win
