#include "win/selector/frm_key.h"

#include <commctrl.h>

#include "core/hotkey/hotkey_registry.h"
#include "win/platform/ui.h"

namespace win {

namespace {
constexpr UINT_PTR kTitleSubclass = 1;
// The client area of a fixed dialog 5430 x 1215 twips outside at 96 DPI.
constexpr int kClientWidth = 5340, kClientHeight = 780;
}  // namespace

frmKey::frmKey(core::ItemSelector& selector)
    : Form(L"アイテムセレクタ", kClientWidth, kClientHeight,
           FormStyle{WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN, WS_EX_DLGMODALFRAME | WS_EX_CONTROLPARENT}),
      m_selector(selector) {}

void frmKey::OnLoaded() {
  COMBOBOXINFO info{};
  info.cbSize = sizeof(info);
  m_titleEdit = cmbTTL() && GetComboBoxInfo(cmbTTL(), &info) ? info.hwndItem : nullptr;
  // The input method's composition is only seen by the edit control itself.
  if (m_titleEdit)
    SetWindowSubclass(m_titleEdit, &frmKey::TitleEditProc, kTitleSubclass, reinterpret_cast<DWORD_PTR>(this));
  FillList();
}

void frmKey::FillList() {
  if (!cmbTTL()) return;
  m_busy = true;
  SendMessageW(cmbTTL(), CB_RESETCONTENT, 0, 0);
  const auto& entries = m_selector.List().Entries();
  SendMessageW(cmbTTL(), CB_INITSTORAGE, entries.size(), 32 * sizeof(wchar_t));
  for (const auto& entry : entries)
    SendMessageW(cmbTTL(), CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(entry.text.c_str()));
  m_busy = false;
  ShowState();
}

void frmKey::Open() {
  if (!Load()) return;
  RECT box{};
  GetWindowRect(Hwnd(), &box);
  const core::Placement at = core::SelectorPlacement(GetSystemMetrics(SM_CXSCREEN), box.right - box.left,
                                                     TwipsPerPixelAt(SystemDpi()));
  SetWindowPos(Hwnd(), nullptr, at.left, at.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  Show();
  SetFocus(cmbTTL());
}

core::BoxText frmKey::Box() const {
  core::BoxText box;
  box.text = WindowText(cmbTTL());
  DWORD start = 0, end = 0;
  SendMessageW(cmbTTL(), CB_GETEDITSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  box.selStart = static_cast<int>(start);
  box.selLength = static_cast<int>(end > start ? end - start : 0);
  return box;
}

void frmKey::ShowState() {
  HWND title = cmbTTL();
  if (!title) return;
  const core::SelectorView& view = m_selector.View();
  m_busy = true;
  if ((SendMessageW(title, CB_GETDROPPEDSTATE, 0, 0) != FALSE) != view.dropped)
    SendMessageW(title, CB_SHOWDROPDOWN, view.dropped, 0);
  SendMessageW(title, CB_SETCURSEL, static_cast<WPARAM>(view.listIndex), 0);
  if (WindowText(title) != view.box.text) SetWindowTextW(title, view.box.text.c_str());
  SendMessageW(title, CB_SETEDITSEL, 0, MAKELPARAM(view.box.selStart, view.box.selStart + view.box.selLength));
  for (size_t i = 0; i < view.details.size(); ++i)
    if (HWND field = txtData(i); field && WindowText(field) != view.details[i])
      SetWindowTextW(field, view.details[i].c_str());
  m_busy = false;
}

void frmKey::Handle(const core::SelectorReply& reply) {
  if (reply.refresh) ShowState();
  if (reply.beep) MessageBeep(MB_OK);
  if (reply.close) {
    Hide();
    DoEvents();
    if (onClosed) onClosed(reply.run);
  }
}

bool frmKey::PreTranslate(MSG& msg) {
  if (!Visible() || (msg.hwnd != Hwnd() && !IsChild(Hwnd(), msg.hwnd))) return false;
  if ((msg.message == WM_KEYDOWN || msg.message == WM_SYSKEYDOWN) && msg.hwnd == m_titleEdit) {
    const core::KeyModifiers modifiers{GetKeyState(VK_SHIFT) < 0, GetKeyState(VK_CONTROL) < 0,
                                       GetKeyState(VK_MENU) < 0};
    const core::SelectorReply reply = m_selector.KeyDown(static_cast<int>(msg.wParam), modifiers, Box());
    Handle(reply);
    if (reply.handled) return true;
  }
  return IsDialogMessageW(Hwnd(), &msg) != FALSE;
}

void frmKey::OnTitleBox(int code) {
  if (m_busy) return;
  switch (code) {
    case CBN_EDITCHANGE: Handle(m_selector.TextChanged(Box())); break;
    case CBN_SELCHANGE:
      Handle(m_selector.ListPicked(static_cast<int>(SendMessageW(cmbTTL(), CB_GETCURSEL, 0, 0))));
      break;
    case CBN_DROPDOWN: m_selector.ListDropped(true); break;
    case CBN_CLOSEUP: m_selector.ListDropped(false); break;
    default: break;
  }
}

bool frmKey::OnCommand(int id, int code, HWND) {
  switch (id) {
    case kIdTitle: OnTitleBox(code); return true;
    case IDOK: Handle(m_selector.RunClicked()); return true;
    case IDCANCEL: Handle(m_selector.CancelClicked()); return true;
    default: return false;
  }
}

bool frmKey::OnOtherMessage(UINT message, WPARAM, LPARAM, LRESULT& result) {
  if (message != DM_GETDEFID) return false;
  result = MAKELRESULT(IDOK, DC_HASDEFID);
  return true;
}

LRESULT frmKey::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_CLOSE) {
    if (Visible()) Handle(m_selector.CancelClicked());  // hidden: a request from outside
    return 0;
  }
  return Form::OnMessage(message, wParam, lParam);
}

LRESULT CALLBACK frmKey::TitleEditProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                       DWORD_PTR data) noexcept {
  auto* self = reinterpret_cast<frmKey*>(data);
  try {
    switch (message) {
      case WM_IME_STARTCOMPOSITION: self->m_selector.ImeStartComposition(self->Box()); break;
      case WM_IME_ENDCOMPOSITION: {
        // The edit control puts the committed text in first.
        const LRESULT result = DefSubclassProc(hwnd, message, wParam, lParam);
        self->Handle(self->m_selector.ImeEndComposition(self->Box()));
        return result;
      }
      case WM_NCDESTROY: RemoveWindowSubclass(hwnd, &frmKey::TitleEditProc, kTitleSubclass); break;
      default: break;
    }
  } catch (...) {
  }
  return DefSubclassProc(hwnd, message, wParam, lParam);
}

}  // namespace win
