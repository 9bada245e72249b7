// Display modes as the program names them.
#pragma once

#include <string>
#include <vector>

namespace core {

// '1024 x 768  32 bit': width and height in four places, the depth in four.
std::wstring DispModeText(const std::wstring& width, const std::wstring& height, const std::wstring& depth);
std::wstring DispModeText(int width, int height, int depth);

struct DisplayModeEntry {
  std::wstring caption;
  int modeNumber;
};
// The modes in the driver's order; neighbours with the same label (another
// refresh rate) give one entry, the first.
struct DisplayMode {
  int width, height, depth;
};
std::vector<DisplayModeEntry> DisplayModeList(const std::vector<DisplayMode>& modes);

}  // namespace core
