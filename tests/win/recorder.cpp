// A program for the launch tests to start. It appends one UTF-8 line to the
// file named by TOVREL_RECORD, just before it exits:
//   command line <TAB> current folder <TAB> show command (-1: none given) <TAB> priority class
// "--sleep=N" keeps it N ms longer before it writes; "--window=CAPTION" (the
// rest of the line) shows a window with that caption, in front, until it is
// closed.
#include <windows.h>

#include <cwchar>
#include <string>

namespace {

std::wstring OptionValue(const wchar_t* commandLine, const wchar_t* name) {
  const wchar_t* found = std::wcsstr(commandLine, name);
  if (!found) return std::wstring();
  found += std::wcslen(name);
  const wchar_t* end = std::wcschr(found, L'"');
  return end ? std::wstring(found, end) : std::wstring(found);
}

void AppendRecord(const std::wstring& line) {
  wchar_t path[MAX_PATH] = {};
  if (!GetEnvironmentVariableW(L"TOVREL_RECORD", path, MAX_PATH)) return;
  const int size =
      WideCharToMultiByte(CP_UTF8, 0, line.data(), static_cast<int>(line.size()), nullptr, 0, nullptr, nullptr);
  std::string bytes(static_cast<size_t>(size), '\0');
  WideCharToMultiByte(CP_UTF8, 0, line.data(), static_cast<int>(line.size()), bytes.data(), size, nullptr, nullptr);
  // Other recorders append at the same time, and the test may hold the file
  // for a moment while it reads it.
  HANDLE file = INVALID_HANDLE_VALUE;
  for (int attempt = 0; attempt < 100 && file == INVALID_HANDLE_VALUE; ++attempt) {
    file = CreateFileW(path, FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_ALWAYS,
                       FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) Sleep(20);
  }
  if (file == INVALID_HANDLE_VALUE) return;
  DWORD wrote = 0;
  WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &wrote, nullptr);
  CloseHandle(file);
}

LRESULT CALLBACK WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_DESTROY) PostQuitMessage(0);
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

void ShowWindowUntilClosed(const std::wstring& caption, int showCommand) {
  WNDCLASSW wc{};
  wc.lpfnWndProc = WindowProc;
  wc.hInstance = GetModuleHandleW(nullptr);
  wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
  wc.lpszClassName = L"TovrelRecorder";
  RegisterClassW(&wc);
  HWND hwnd = CreateWindowExW(0, wc.lpszClassName, caption.c_str(), WS_OVERLAPPEDWINDOW, 600, 400, 300, 150, nullptr,
                              nullptr, wc.hInstance, nullptr);
  ShowWindow(hwnd, showCommand);
  SetForegroundWindow(hwnd);
  // Never outlive a test that forgot us.
  SetTimer(hwnd, 1, 30000, nullptr);
  MSG msg;
  while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
    if (msg.message == WM_TIMER) DestroyWindow(hwnd);
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
}

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
  const wchar_t* commandLine = GetCommandLineW();
  STARTUPINFOW startup{};
  startup.cb = sizeof(startup);
  GetStartupInfoW(&startup);
  const int showCommand = (startup.dwFlags & STARTF_USESHOWWINDOW) ? startup.wShowWindow : -1;

  wchar_t folder[MAX_PATH] = {};
  GetCurrentDirectoryW(MAX_PATH, folder);

  // The launcher sets our priority class only after we have started.
  Sleep(400);
  const DWORD priority = GetPriorityClass(GetCurrentProcess());

  if (const std::wstring caption = OptionValue(commandLine, L"--window="); !caption.empty())
    ShowWindowUntilClosed(caption, showCommand < 0 ? SW_SHOWNORMAL : showCommand);
  if (const std::wstring sleep = OptionValue(commandLine, L"--sleep="); !sleep.empty())
    Sleep(static_cast<DWORD>(_wtoi(sleep.c_str())));

  AppendRecord(std::wstring(commandLine) + L"\t" + folder + L"\t" + std::to_wstring(showCommand) + L"\t" +
               std::to_wstring(priority) + L"\r\n");
  return 0;
}
