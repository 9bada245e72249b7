// Looks at the windows of a running program from outside, for the
// end-to-end scripts. Prints UTF-8; exit code 0 when it found what it was
// asked for. A <control> is named as the program names it, after its form
// ("frmPop.lstItem", "frmBatch.cmbName"), or as the system's standard
// buttons ("IDOK", "IDCANCEL", "IDYES", "IDNO"): the ids come from the forms.
//   probe window <class> <title or -> <timeout ms>   a visible top-level window
//   probe gone <class> <timeout ms>                   no visible window of the class
//   probe text <title> <timeout ms>                   the static texts of a dialog
//   probe press <title> <control>                     presses a dialog's button
//   probe endsession <class> <title>                  tells that window the session ends
//   probe close <class> <title>                       closes that window as its close box does
//   probe clip <text>                                 puts the text on the clipboard
//   probe region <class>                              "whole" (covered), "strips" or "none" for the edge
//   probe keys <mask> <key>                           presses a combination through SendInput (mask as
//                                                     for hot keys: 1 Alt, 2 Ctrl, 4 Shift, 8 Win)
//   probe register <mask> <key> [<mask> <key> ...]    registers those hot keys itself: "free" or
//                                                     "taken" for each; exit code 0 when all were free
//   probe settext <class> <title> <control> <text>    types a control's whole text (a combo hears it changed)
//   probe pick <class> <title> <control> <text>       picks a combo box's entry
//   probe where <class> <title> <control>             the screen point at the middle of a control
//   probe click <class> <title> <control>             clicks a button of a window
//   probe lines <class> <title> <control>             the lines of a window's list box
//   probe enabled <class>                             "enabled" or "disabled" for the class's first window
//   probe count <class>                               how many visible windows of the class there are
//   probe closeall <class> <class to spare or ->      sends a close request to every top-level window
//                                                     (hidden ones too) of the program owning a window
//                                                     of the first class, but those of the second;
//                                                     prints how many
//   probe workarea                                    the primary monitor's work area: left top right bottom
#include <windows.h>

#include <fcntl.h>
#include <io.h>

#include <cstdio>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "win/batch/frm_batch.h"
#include "win/editor/frm_pop.h"

namespace {

using win::frmBatch;
using win::frmPop;

constexpr int Pop(frmPop::Row row) { return frmPop::IdOf(row); }

// The controls the scripts name, with the ids their forms give them.
constexpr struct {
  const wchar_t* name;
  int id;
} kControls[] = {
    {L"IDOK", IDOK},
    {L"IDCANCEL", IDCANCEL},
    {L"IDYES", IDYES},
    {L"IDNO", IDNO},
    {L"frmPop.lstPage", Pop(frmPop::kLstPage)},
    {L"frmPop.cmdPgAdd", Pop(frmPop::kCmdPgAdd)},
    {L"frmPop.cmdPgDel", Pop(frmPop::kCmdPgDel)},
    {L"frmPop.cmdPg8", Pop(frmPop::kCmdPg8)},
    {L"frmPop.cmdPg2", Pop(frmPop::kCmdPg2)},
    {L"frmPop.lstItem", Pop(frmPop::kLstItem)},
    {L"frmPop.cmd4", Pop(frmPop::kCmd4)},
    {L"frmPop.cmd6", Pop(frmPop::kCmd6)},
    {L"frmPop.cmd8", Pop(frmPop::kCmd8)},
    {L"frmPop.cmd2", Pop(frmPop::kCmd2)},
    {L"frmPop.txtData0", Pop(frmPop::kTxtData0)},
    {L"frmPop.cmbPath", Pop(frmPop::kCmbPath)},
    {L"frmPop.txtData1", Pop(frmPop::kTxtData1)},
    {L"frmPop.txtData2", Pop(frmPop::kTxtData2)},
    {L"frmPop.txtKeyCfg", Pop(frmPop::kTxtKeyCfg)},
    {L"frmBatch.cmbName", frmBatch::kCmbName},
    {L"frmBatch.lstMnu", frmBatch::kLstMnu},
    {L"frmBatch.cmdDel", frmBatch::kCmdDel},
    {L"frmBatch.cmbData", frmBatch::kCmbData},
    {L"frmBatch.txtData1", frmBatch::kTxtData1},
    {L"frmBatch.txtData2", frmBatch::kTxtData2},
    {L"frmBatch.cmdOk", frmBatch::kCmdOk},
    {L"frmBatch.cmdCancel", frmBatch::kCmdCancel},
};

// The id of a named control; nothing for a name no form gives.
std::optional<int> ControlId(const wchar_t* name) {
  for (const auto& control : kControls)
    if (lstrcmpW(control.name, name) == 0) return control.id;
  std::fwprintf(stderr, L"probe: no control is named %ls\n", name);
  return std::nullopt;
}

HWND ControlOf(HWND window, const wchar_t* name) {
  const std::optional<int> id = ControlId(name);
  return window && id ? GetDlgItem(window, *id) : nullptr;
}

struct Search {
  const wchar_t* className;
  const wchar_t* title;
  HWND found = nullptr;
};

BOOL CALLBACK Visit(HWND hwnd, LPARAM param) {
  auto* search = reinterpret_cast<Search*>(param);
  if (!IsWindowVisible(hwnd)) return TRUE;
  wchar_t name[256] = {}, text[512] = {};
  GetClassNameW(hwnd, name, 256);
  if (search->className && lstrcmpiW(name, search->className) != 0) return TRUE;
  if (search->title) {
    GetWindowTextW(hwnd, text, 512);
    if (lstrcmpW(text, search->title) != 0) return TRUE;
  }
  search->found = hwnd;
  return FALSE;
}

struct OfProcess {
  DWORD process;
  std::vector<HWND> windows;
};

BOOL CALLBACK CollectOfProcess(HWND hwnd, LPARAM param) {
  auto* of = reinterpret_cast<OfProcess*>(param);
  DWORD process = 0;
  GetWindowThreadProcessId(hwnd, &process);
  if (process == of->process) of->windows.push_back(hwnd);
  return TRUE;
}

BOOL CALLBACK CountVisible(HWND hwnd, LPARAM param) {
  auto* search = reinterpret_cast<std::pair<const wchar_t*, int>*>(param);
  wchar_t name[256] = {};
  GetClassNameW(hwnd, name, 256);
  if (IsWindowVisible(hwnd) && lstrcmpiW(name, search->first) == 0) ++search->second;
  return TRUE;
}

HWND Find(const wchar_t* className, const wchar_t* title) {
  Search search{className, title};
  EnumWindows(Visit, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

HWND WaitFor(const wchar_t* className, const wchar_t* title, int timeout) {
  for (int waited = 0;; waited += 50) {
    if (HWND hwnd = Find(className, title)) return hwnd;
    if (waited >= timeout) return nullptr;
    Sleep(50);
  }
}

void PrintUtf8(const std::wstring& text) {
  const int n = WideCharToMultiByte(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()), nullptr, 0, nullptr,
                                    nullptr);
  std::string out(static_cast<size_t>(n), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()), out.data(), n, nullptr, nullptr);
  std::fwrite(out.data(), 1, out.size(), stdout);
}

BOOL CALLBACK PrintStatic(HWND child, LPARAM) {
  wchar_t name[64] = {};
  GetClassNameW(child, name, 64);
  if (lstrcmpiW(name, L"Static") != 0) return TRUE;
  wchar_t text[1024] = {};
  SendMessageW(child, WM_GETTEXT, 1024, reinterpret_cast<LPARAM>(text));
  if (!text[0]) return TRUE;
  // Line breaks as \r and \n, so the script can compare the exact text.
  std::wstring escaped;
  for (const wchar_t* p = text; *p; ++p) {
    if (*p == L'\r') escaped += L"\\r";
    else if (*p == L'\n') escaped += L"\\n";
    else escaped += *p;
  }
  PrintUtf8(escaped + L"\n");
  return TRUE;
}

void SendKey(WORD key, bool up) {
  INPUT input{};
  input.type = INPUT_KEYBOARD;
  input.ki.wVk = key;
  input.ki.wScan = static_cast<WORD>(MapVirtualKeyW(key, MAPVK_VK_TO_VSC));
  input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
  SendInput(1, &input, sizeof(input));
  Sleep(20);
}

void PressCombination(int mask, WORD key) {
  constexpr struct {
    int bit;
    WORD key;
  } kModifiers[] = {{8, VK_LWIN}, {4, VK_SHIFT}, {2, VK_CONTROL}, {1, VK_MENU}};
  for (const auto& m : kModifiers)
    if (mask & m.bit) SendKey(m.key, false);
  SendKey(key, false);
  SendKey(key, true);
  for (int i = 3; i >= 0; --i)
    if (mask & kModifiers[i].bit) SendKey(kModifiers[i].key, true);
}

const wchar_t* OrNull(const wchar_t* text) { return lstrcmpW(text, L"-") == 0 ? nullptr : text; }

}  // namespace

int wmain(int argc, wchar_t** argv) {
  _setmode(_fileno(stdout), _O_BINARY);  // "\n" alone, as the scripts read it
  if (argc < 2) return 2;
  const std::wstring command = argv[1];
  if (command == L"window" && argc == 5) return WaitFor(OrNull(argv[2]), OrNull(argv[3]), _wtoi(argv[4])) ? 0 : 1;
  if (command == L"gone" && argc == 4) {
    for (int waited = 0; waited <= _wtoi(argv[3]); waited += 50) {
      if (!Find(argv[2], nullptr)) return 0;
      Sleep(50);
    }
    return 1;
  }
  if (command == L"text" && argc == 4) {
    HWND dialog = WaitFor(L"#32770", argv[2], _wtoi(argv[3]));
    if (!dialog) return 1;
    EnumChildWindows(dialog, PrintStatic, 0);
    return 0;
  }
  if (command == L"press" && argc == 4) {
    HWND dialog = Find(L"#32770", argv[2]);
    const std::optional<int> id = ControlId(argv[3]);
    if (!dialog || !id) return 1;
    PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(*id, BN_CLICKED), 0);
    return 0;
  }
  if (command == L"region" && argc == 3) {
    // The edge's shape: its strips, or the boss killer's cover over the whole screen.
    HWND cover = FindWindowW(L"TovrelCover", nullptr);
    RECT box{};
    if (cover && IsWindowVisible(cover) && GetWindowRect(cover, &box) && box.left <= 0 && box.top <= 0 &&
        box.right >= GetSystemMetrics(SM_CXSCREEN) && box.bottom >= GetSystemMetrics(SM_CYSCREEN)) {
      PrintUtf8(L"whole\n");
      return 0;
    }
    HWND strip = FindWindowW(argv[2], nullptr);
    if (!strip) return 1;
    PrintUtf8(IsWindowVisible(strip) ? L"strips\n" : L"none\n");
    return 0;
  }
  if ((command == L"click" || command == L"lines") && argc == 5) {
    HWND window = Find(argv[2], argv[3]);
    HWND control = ControlOf(window, argv[4]);
    if (!control) return 1;
    if (command == L"click") {
      // Posted: what the click opens (a message box) must not hold the probe.
      PostMessageW(control, BM_CLICK, 0, 0);
      return 0;
    }
    const LRESULT count = SendMessageW(control, LB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < count; ++i) {
      std::wstring line(static_cast<size_t>(SendMessageW(control, LB_GETTEXTLEN, i, 0)) + 1, L'\0');
      line.resize(static_cast<size_t>(SendMessageW(control, LB_GETTEXT, i, reinterpret_cast<LPARAM>(line.data()))));
      PrintUtf8(line + L"\n");
    }
    return 0;
  }
  if (command == L"enabled" && argc == 3) {
    HWND window = FindWindowW(argv[2], nullptr);
    if (!window) return 1;
    PrintUtf8(IsWindowEnabled(window) ? L"enabled\n" : L"disabled\n");
    return 0;
  }
  if (command == L"count" && argc == 3) {
    std::pair<const wchar_t*, int> search{argv[2], 0};
    EnumWindows(CountVisible, reinterpret_cast<LPARAM>(&search));
    PrintUtf8(std::to_wstring(search.second) + L"\n");
    return 0;
  }
  if (command == L"closeall" && argc == 4) {
    HWND any = FindWindowW(argv[2], nullptr);
    if (!any) return 1;
    OfProcess of{0, {}};
    GetWindowThreadProcessId(any, &of.process);
    EnumWindows(CollectOfProcess, reinterpret_cast<LPARAM>(&of));
    int sent = 0;
    for (HWND hwnd : of.windows) {
      wchar_t name[256] = {};
      GetClassNameW(hwnd, name, 256);
      if (lstrcmpiW(name, argv[3]) == 0) continue;
      // As tools do it: sent, and given up on when the program hangs.
      DWORD_PTR result = 0;
      SendMessageTimeoutW(hwnd, WM_CLOSE, 0, 0, SMTO_ABORTIFHUNG, 3000, &result);
      ++sent;
    }
    PrintUtf8(std::to_wstring(sent) + L"\n");
    return 0;
  }
  if (command == L"workarea" && argc == 2) {
    RECT area{};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0);
    PrintUtf8(std::to_wstring(area.left) + L" " + std::to_wstring(area.top) + L" " + std::to_wstring(area.right) +
              L" " + std::to_wstring(area.bottom) + L"\n");
    return 0;
  }
  if (command == L"endsession" && argc == 4) {
    HWND window = FindWindowW(argv[2], argv[3]);
    if (!window) return 1;
    PostMessageW(window, WM_ENDSESSION, TRUE, ENDSESSION_LOGOFF);
    return 0;
  }
  if (command == L"keys" && argc == 4) {
    PressCombination(_wtoi(argv[2]), static_cast<WORD>(_wtoi(argv[3])));
    return 0;
  }
  if (command == L"close" && argc == 4) {
    HWND window = FindWindowW(argv[2], argv[3]);
    return window && PostMessageW(window, WM_CLOSE, 0, 0) ? 0 : 1;
  }
  if (command == L"clip" && argc == 3) {
    if (!OpenClipboard(nullptr)) return 1;
    EmptyClipboard();
    const size_t bytes = (wcslen(argv[2]) + 1) * sizeof(wchar_t);
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes);
    if (memory) {
      memcpy(GlobalLock(memory), argv[2], bytes);
      GlobalUnlock(memory);
      if (!SetClipboardData(CF_UNICODETEXT, memory)) GlobalFree(memory);
    }
    CloseClipboard();
    return 0;
  }
  if (command == L"register" && argc >= 4 && argc % 2 == 0) {
    bool allFree = true;
    int id = 1;
    for (int i = 2; i + 1 < argc; i += 2, ++id) {
      const bool free =
          RegisterHotKey(nullptr, id, static_cast<UINT>(_wtoi(argv[i])), static_cast<UINT>(_wtoi(argv[i + 1])));
      PrintUtf8(free ? L"free\n" : L"taken\n");
      allFree = allFree && free;
    }
    for (int i = 1; i < id; ++i) UnregisterHotKey(nullptr, i);
    return allFree ? 0 : 1;
  }
  if ((command == L"settext" || command == L"pick") && argc == 6) {
    HWND window = Find(argv[2], argv[3]);
    HWND control = ControlOf(window, argv[4]);
    if (!control) return 1;
    const WPARAM id = static_cast<WPARAM>(GetDlgCtrlID(control));
    if (command == L"pick") {
      if (SendMessageW(control, CB_SELECTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(argv[5])) == CB_ERR)
        return 1;
      PostMessageW(window, WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE), reinterpret_cast<LPARAM>(control));
      return 0;
    }
    SendMessageW(control, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(argv[5]));
    wchar_t name[64] = {};
    GetClassNameW(control, name, 64);
    // An edit box reports its own change; a combo box only for typed text.
    if (lstrcmpiW(name, L"ComboBox") == 0)
      PostMessageW(window, WM_COMMAND, MAKEWPARAM(id, CBN_EDITCHANGE), reinterpret_cast<LPARAM>(control));
    return 0;
  }
  if (command == L"where" && argc == 5) {
    HWND window = Find(argv[2], argv[3]);
    HWND control = ControlOf(window, argv[4]);
    RECT box{};
    if (!control || !GetWindowRect(control, &box)) return 1;
    PrintUtf8(std::to_wstring((box.left + box.right) / 2) + L" " + std::to_wstring((box.top + box.bottom) / 2) +
              L"\n");
    return 0;
  }
  return 2;
}
