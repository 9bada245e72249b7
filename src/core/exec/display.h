// Display modes: their labels, the "Display" command and the switch to one
// numbered mode.
#pragma once

#include <string>
#include <vector>

#include "core/exec/ports.h"
#include "core/platform/ports.h"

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
std::vector<DisplayModeEntry> DisplayModeList(const std::vector<DisplayMode>& modes);

// Every mode the driver lists, numbered by position.
std::vector<DisplayMode> ListModes(DisplayPort& display);

struct DisplayCommandPorts {
  DisplayPort& display;
  Dialogs& dialogs;
  KeyboardPort& keyboard;
};

// Reports a refused change; success and unknown results say nothing. title
// is the caption of boxes that name none.
void DispChangeMessage(int result, Dialogs& dialogs, const std::wstring& title);
// keepRegistry: the change lasts until the next restart or change.
void ChangeDispMode(int mode, bool keepRegistry, DisplayPort& display, Dialogs& dialogs, const std::wstring& title);
// The "Display" command: "Width,Height,bit", any of them empty, or "?" to ask.
void SetResolution(const std::wstring& argument, const DisplayCommandPorts& ports, bool noMessage,
                   const std::wstring& title);

}  // namespace core
