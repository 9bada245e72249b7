#include "win/editor/frm_imp.h"

#include <commctrl.h>
#include <shellapi.h>

#include "win/platform/busy_pointer.h"
#include "win/platform/ui.h"

namespace win {

namespace {

std::wstring CurrentFolder() {
  wchar_t buffer[MAX_PATH + 1] = {};
  const DWORD length = GetCurrentDirectoryW(MAX_PATH + 1, buffer);
  return length > 0 && length <= MAX_PATH ? std::wstring(buffer, length) : std::wstring();
}

}  // namespace

void frmImp::OnLoaded() {
  FillDrives();
  for (const auto& condition : core::kImportConditions)
    SendMessageW(cmbImp(), CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(condition.entry));
  // The heading tells what OK does.
  SetWindowLongPtrW(lbl1(), GWL_STYLE, GetWindowLongPtrW(lbl1(), GWL_STYLE) | SS_NOTIFY);
  INITCOMMONCONTROLSEX classes{sizeof(classes), ICC_WIN95_CLASSES};
  InitCommonControlsEx(&classes);
  if (HWND tip = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP, CW_USEDEFAULT,
                                 CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, Hwnd(), nullptr,
                                 GetModuleHandleW(nullptr), nullptr)) {
    TOOLINFOW info{};
    info.cbSize = sizeof(info);
    info.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    info.hwnd = Hwnd();
    info.uId = reinterpret_cast<UINT_PTR>(lbl1());
    info.lpszText = const_cast<wchar_t*>(L"条件を満たすファイルをページに追加します");
    SendMessageW(tip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&info));
  }
  DragAcceptFiles(Hwnd(), TRUE);
}

void frmImp::FillDrives() {
  SendMessageW(drvImp(), CB_RESETCONTENT, 0, 0);
  wchar_t drives[512] = {};
  const DWORD length = GetLogicalDriveStringsW(511, drives);
  if (length == 0 || length > 511) return;
  for (const wchar_t* drive = drives; *drive; drive += wcslen(drive) + 1) {
    std::wstring text(drive, 2);
    text[0] = static_cast<wchar_t>(towlower(text[0]));
    SendMessageW(drvImp(), CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
  }
}

void frmImp::SelectDrive(const std::wstring& root) {
  const int count = static_cast<int>(SendMessageW(drvImp(), CB_GETCOUNT, 0, 0));
  for (int i = 0; i < count; ++i) {
    wchar_t text[64] = {};
    if (SendMessageW(drvImp(), CB_GETLBTEXTLEN, static_cast<WPARAM>(i), 0) >= 63) continue;
    SendMessageW(drvImp(), CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
    if (core::DriveRoot(text) == core::DriveRoot(root)) {
      SendMessageW(drvImp(), CB_SETCURSEL, static_cast<WPARAM>(i), 0);
      return;
    }
  }
}

std::wstring frmImp::CurrentRoot() const { return core::DriveRoot(CurrentFolder()); }

void frmImp::Open(const std::wstring& folder, HWND modalOver) {
  if (!Load()) return;
  SendMessageW(chkImp(), BM_SETCHECK, BST_UNCHECKED, 0);
  SendMessageW(cmbImp(), CB_SETCURSEL, 0, 0);
  SetFolder(folder);
  if (modalOver) EnableWindow(modalOver, FALSE);
  m_modalOver = modalOver;
  Show();
  SetFocus(dirImp());
  if (!modalOver) return;
  MSG msg{};
  while (Visible() && GetMessageW(&msg, nullptr, 0, 0) > 0) DispatchOne(msg);
  if (msg.message == WM_QUIT) PostQuitMessage(static_cast<int>(msg.wParam));
  // Ended another way (the program's end): the window is usable again all the same.
  if (m_modalOver) EnableWindow(m_modalOver, TRUE);
  m_modalOver = nullptr;
}

void frmImp::Close() {
  if (m_modalOver) {
    EnableWindow(m_modalOver, TRUE);
    if (IsWindowVisible(m_modalOver)) SetActiveWindow(m_modalOver);
    m_modalOver = nullptr;
  }
  Hide();
}

void frmImp::SetFolder(const std::wstring& folder) {
  m_folder = folder;
  m_lines = core::FolderListLines(folder, m_services.fs);
  HWND list = dirImp();
  SendMessageW(list, WM_SETREDRAW, FALSE, 0);
  SendMessageW(list, LB_RESETCONTENT, 0, 0);
  int open = -1;
  for (size_t i = 0; i < m_lines.size(); ++i) {
    const auto& line = m_lines[i];
    // Indented by depth; open folders are marked as a folder tree shows them.
    const std::wstring text = std::wstring(static_cast<size_t>(line.depth) * 2, L' ') + (line.open ? L"■ " : L"□ ") +
                              line.text;
    SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
    if (line.open) open = static_cast<int>(i);
  }
  SendMessageW(list, LB_SETCURSEL, static_cast<WPARAM>(open), 0);
  SendMessageW(list, WM_SETREDRAW, TRUE, 0);
  InvalidateRect(list, nullptr, TRUE);
  if (!m_lines.empty()) SelectDrive(m_lines.front().path);
}

void frmImp::OpenLine(int line) {
  if (line < 0 || static_cast<size_t>(line) >= m_lines.size()) return;
  const std::wstring path = m_lines[static_cast<size_t>(line)].path;
  if (core::CanReadFolder(path, m_services.fs)) {
    SetFolder(path);
    return;
  }
  // A folder that cannot be opened leaves the list where it was.
  SetFolder(m_folder);
  SendMessageW(dirImp(), LB_SETCURSEL, static_cast<WPARAM>(-1), 0);
}

void frmImp::DriveChosen() {
  const int index = static_cast<int>(SendMessageW(drvImp(), CB_GETCURSEL, 0, 0));
  if (index < 0) return;
  wchar_t text[64] = {};
  if (SendMessageW(drvImp(), CB_GETLBTEXTLEN, static_cast<WPARAM>(index), 0) >= 63) return;
  SendMessageW(drvImp(), CB_GETLBTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text));
  const std::wstring root = core::DriveRoot(text);
  // A drive without a medium sends the lists back to the current folder's drive.
  SetFolder(core::CanReadFolder(root, m_services.fs) ? root : CurrentRoot());
}

void frmImp::DroppedPath(const std::wstring& path) { SetFolder(core::DroppedFolder(path, m_services.fs)); }

void frmImp::Ok() {
  core::ImportRequest request;
  request.folder = m_folder;
  request.condition = static_cast<int>(SendMessageW(cmbImp(), CB_GETCURSEL, 0, 0));
  if (request.condition < 0) request.condition = core::kTypedCondition;
  request.typed = WindowText(cmbImp());
  request.recurse = SendMessageW(chkImp(), BM_GETCHECK, 0, 0) == BST_CHECKED;
  const core::ImportResult result =
      core::ImportOk(request, m_services.model, m_services.settings(), m_services.fs, m_services.dialogs, *this);
  switch (result.end) {
    case core::ImportEnd::Close: Close(); break;
    case core::ImportEnd::SelectFirstCondition:
      SendMessageW(cmbImp(), CB_SETCURSEL, 0, 0);
      SetFocus(cmbImp());
      break;
    case core::ImportEnd::FocusCondition: SetFocus(cmbImp()); break;
    case core::ImportEnd::Stay: break;
    case core::ImportEnd::Imported:
      if (onImported) onImported(result.page);
      Close();
      break;
  }
}

void frmImp::SetBusy(bool busy) {
  if (busy == m_busy) return;
  m_busy = busy;
  m_escape = false;
  if (busy) {
    BeginBusyPointer(BusyPointer::Hourglass);
    m_lastPump = GetTickCount();
  } else {
    EndBusyPointer(BusyPointer::Hourglass);
  }
}

bool frmImp::KeepWalking(size_t) {
  const DWORD now = GetTickCount();
  if (now - m_lastPump < pumpMilliseconds) return true;
  m_lastPump = now;
  DoEvents();
  return !m_escape && (GetAsyncKeyState(VK_ESCAPE) & 0x8000) == 0;
}

bool frmImp::OnCommand(int id, int code, HWND) {
  switch (id) {
    case IDOK: Ok(); return true;
    case IDCANCEL: Close(); return true;
    case kIdDrive:
      if (code == CBN_SELCHANGE) DriveChosen();
      return true;
    default: return false;
  }
}

bool frmImp::OnOtherMessage(UINT message, WPARAM wParam, LPARAM, LRESULT& result) {
  switch (message) {
    case DM_GETDEFID: result = MAKELRESULT(IDOK, DC_HASDEFID); return true;
    case WM_DROPFILES: {
      HDROP drop = reinterpret_cast<HDROP>(wParam);
      POINT at{};
      DragQueryPoint(drop, &at);
      RECT list{};
      GetWindowRect(dirImp(), &list);
      MapWindowPoints(nullptr, Hwnd(), reinterpret_cast<POINT*>(&list), 2);
      const UINT count = DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0);
      std::wstring first;
      if (count > 0) {
        first.resize(DragQueryFileW(drop, 0, nullptr, 0));
        DragQueryFileW(drop, 0, first.data(), static_cast<UINT>(first.size() + 1));
      }
      DragFinish(drop);
      if (!PtInRect(&list, at)) return true;  // only the folder list takes drops
      if (first.empty())
        MessageBeep(MB_OK);
      else
        DroppedPath(first);
      return true;
    }
    default: return false;
  }
}

bool frmImp::PreTranslate(MSG& msg) {
  if (m_busy) {
    // During a search Esc ends it; no other key or click reaches the dialog.
    if (msg.message == WM_KEYDOWN && msg.wParam == VK_ESCAPE) m_escape = true;
    const bool ours = msg.hwnd == Hwnd() || IsChild(Hwnd(), msg.hwnd);
    if (msg.message >= WM_KEYFIRST && msg.message <= WM_KEYLAST) return true;
    if (ours && ((msg.message >= WM_MOUSEFIRST && msg.message <= WM_MOUSELAST) ||
                 (msg.message >= WM_NCMOUSEMOVE && msg.message <= WM_NCXBUTTONDBLCLK)))
      return true;
  }
  if (msg.hwnd == dirImp()) {
    // One press opens the folder: the list never just highlights a line.
    if (msg.message == WM_LBUTTONDOWN || msg.message == WM_LBUTTONDBLCLK) {
      const LRESULT hit = SendMessageW(dirImp(), LB_ITEMFROMPOINT, 0, msg.lParam);
      SetFocus(dirImp());
      if (HIWORD(hit) == 0) OpenLine(LOWORD(hit));
      return true;
    }
    if (msg.message == WM_KEYDOWN && msg.wParam == VK_RIGHT) {
      OpenLine(static_cast<int>(SendMessageW(dirImp(), LB_GETCURSEL, 0, 0)));
      return true;
    }
  }
  return IsDialogMessageW(Hwnd(), &msg) != FALSE;
}

}  // namespace win
