#include "exec/display.h"

namespace core {

namespace {
std::wstring Last(const std::wstring& s, size_t n) { return s.size() <= n ? s : s.substr(s.size() - n); }
}  // namespace

std::wstring DispModeText(const std::wstring& width, const std::wstring& height, const std::wstring& depth) {
  return Last(L" " + width, 4) + L" x" + Last(L" " + height, 4) + Last(L"   " + depth, 4) + L" bit";
}

std::wstring DispModeText(int width, int height, int depth) {
  return DispModeText(std::to_wstring(width), std::to_wstring(height), std::to_wstring(depth));
}

std::vector<DisplayModeEntry> DisplayModeList(const std::vector<DisplayMode>& modes) {
  std::vector<DisplayModeEntry> list;
  std::wstring last = L"-";
  for (size_t i = 0; i < modes.size(); ++i) {
    const std::wstring caption = DispModeText(modes[i].width, modes[i].height, modes[i].depth);
    if (caption == last) continue;
    list.push_back({caption, static_cast<int>(i)});
    last = caption;
  }
  return list;
}

}  // namespace core
