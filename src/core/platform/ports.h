// What the program needs from the user's desktop: message boxes, the beep,
// the clipboard and the screen's size.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace core {

// A window of the system, as an opaque number; 0 is none.
using WindowId = std::uint64_t;

// Message box styles and answers, with the values the system gives them.
inline constexpr unsigned kMbOk = 0x00;
inline constexpr unsigned kMbOkCancel = 0x01;
inline constexpr unsigned kMbYesNoCancel = 0x03;
inline constexpr unsigned kMbYesNo = 0x04;
inline constexpr unsigned kMbIconError = 0x10;
inline constexpr unsigned kMbIconQuestion = 0x20;
inline constexpr unsigned kMbIconExclamation = 0x30;
inline constexpr unsigned kMbIconInformation = 0x40;
inline constexpr unsigned kMbDefButton2 = 0x100;

inline constexpr int kIdOk = 1;
inline constexpr int kIdCancel = 2;
inline constexpr int kIdYes = 6;
inline constexpr int kIdNo = 7;

class Dialogs {
 public:
  virtual ~Dialogs() = default;
  virtual int Message(const std::wstring& text, const std::wstring& caption, unsigned style) = 0;
  virtual void Beep() = 0;
  // The program's input box: the typed text, or nothing when cancelled.
  virtual std::optional<std::wstring> Input(const std::wstring& prompt, const std::wstring& title,
                                            const std::wstring& initial) = 0;
};

// Letting pending window messages through, waiting, and the Shift key: what
// every long-running sequence of the program asks between its steps.
class EventPump {
 public:
  virtual ~EventPump() = default;
  virtual void DoEvents() = 0;
  virtual void Sleep(int milliseconds) = 0;
  virtual bool IsShiftDown() = 0;
  // A steady clock in milliseconds.
  virtual std::int64_t Milliseconds() = 0;
};

class Clipboard {
 public:
  virtual ~Clipboard() = default;
  // Empties the clipboard and puts the text on it.
  virtual bool SetText(const std::wstring& text) = 0;
};

// The clipboard's text, for the quick registration.
class ClipboardReader {
 public:
  virtual ~ClipboardReader() = default;
  // Nothing when the clipboard holds no text.
  virtual std::optional<std::wstring> Text() = 0;
};

// The program's file-open dialog.
class FilePicker {
 public:
  virtual ~FilePicker() = default;
  // filter: a list from DialogFilter. The chosen path, or the empty text when cancelled.
  virtual std::wstring Open(const std::wstring& title, const std::wstring& filter) = 0;
};

struct ScreenMetrics {
  int widthPx = 0;
  int heightPx = 0;
  int twipsPerPixelX = 15;
  int twipsPerPixelY = 15;
};

class Screen {
 public:
  virtual ~Screen() = default;
  virtual ScreenMetrics Metrics() = 0;
};

}  // namespace core
