// Reads, from a thread of its own, the captions of the pop-up menu the
// test's thread opens, then closes the menu.
#pragma once

#include <windows.h>

#include <algorithm>
#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace testing_support {

class MenuReader {
 public:
  MenuReader()
      : m_thread([this] {
          for (const DWORD start = GetTickCount(); GetTickCount() - start < 10000 && !m_stop; Sleep(20)) {
            HWND menu = FindWindowW(L"#32768", nullptr);
            if (!menu || !IsWindowVisible(menu)) continue;
            auto* handle = reinterpret_cast<HMENU>(SendMessageW(menu, MN_GETHMENU, 0, 0));
            for (int k = 0; handle && k < GetMenuItemCount(handle); ++k) {
              wchar_t text[256] = {};
              GetMenuStringW(handle, static_cast<UINT>(k), text, 255, MF_BYPOSITION);
              m_captions.push_back(text);
            }
            PostMessageW(menu, WM_KEYDOWN, VK_ESCAPE, 0);
            PostMessageW(menu, WM_KEYDOWN, VK_ESCAPE, 0);
            break;
          }
        }) {}
  std::vector<std::wstring> Captions() {
    m_stop = true;
    if (m_thread.joinable()) m_thread.join();
    return m_captions;
  }
  ~MenuReader() { Captions(); }

 private:
  std::atomic<bool> m_stop{false};
  std::vector<std::wstring> m_captions;
  std::thread m_thread;
};

inline bool Holds(const std::vector<std::wstring>& captions, const std::wstring& caption) {
  return std::find(captions.begin(), captions.end(), caption) != captions.end();
}

}  // namespace testing_support
