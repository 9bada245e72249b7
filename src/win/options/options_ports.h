// The desktop's work area, the tray icon and the options dialog as the
// options controller reaches them.
#pragma once

#include <windows.h>

#include "core/options/options_controller.h"
#include "win/app/frm_tovrel.h"
#include "win/app/resident_window.h"
#include "win/options/frm_ver.h"
#include "win/platform/busy_pointer.h"

namespace win {

class Win32WorkArea final : public core::WorkAreaPort {
 public:
  std::optional<core::WorkRect> WorkArea() override;
  bool SetWorkArea(const core::WorkRect& area) override;
};

// The icon belongs to the resident window, identifier 1.
class Win32Tray final : public core::TrayPort {
 public:
  explicit Win32Tray(ResidentWindow& owner) : m_owner(owner) {}
  bool AddIcon() override;
  void RemoveIcon() override;
  void ShowInTaskList(bool shown) override;

 private:
  ResidentWindow& m_owner;
};

class OptionsWindows final : public core::OptionsView {
 public:
  OptionsWindows(frmVer& ver, frmTovrel& edge) : m_ver(ver), m_edge(edge) {}
  bool Visible() override { return m_ver.Visible(); }
  void BringToFront() override {
    if (m_ver.Hwnd()) SetForegroundWindow(m_ver.Hwnd());
  }
  void Hide() override { m_ver.Hide(); }
  void Focus(core::OptionsField field) override { m_ver.Focus(field); }
  void Refresh() override { m_ver.ShowOptions(); }
  // The editors' New buttons take the caption from here when they are built.
  void SetNewCaptions(const std::wstring& caption) override { m_ver.SetNewCaption(caption); }
  void RaiseEdge() override { m_edge.Raise(); }
  void SetBusy(bool busy) override {
    if (m_ver.Hwnd()) EnableWindow(m_ver.Hwnd(), !busy);
    if (busy)
      BeginBusyPointer(BusyPointer::Hourglass);
    else
      EndBusyPointer(BusyPointer::Hourglass);
  }

 private:
  frmVer& m_ver;
  frmTovrel& m_edge;
};

}  // namespace win
