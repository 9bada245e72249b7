// The boss killer's pieces on Windows: the cover, the speaker volume, and the
// boss picture from files and the clipboard.
#pragma once

#include <windows.h>
#include <mmsystem.h>

#include "core/boss/boss_killer.h"
#include "win/app/frm_tovrel.h"
#include "win/boss/frm_cover.h"
#include "win/platform/handles.h"

namespace win {

class Win32BossPictures final : public core::BossPictures {
 public:
  bool Load(const std::wstring& file) override;
  void Drop() override { m_picture.reset(); }
  bool ClipboardHasBitmap() override;
  bool TakeClipboardBitmap() override;
  bool SavePicture(const std::wstring& file) override;
  HBITMAP Picture() const { return m_picture.get(); }

 private:
  UniqueHbitmap m_picture;
};

// Saves a bitmap as a bitmap file (24 bits a pixel).
bool SaveBitmapFile(HBITMAP bitmap, const std::wstring& path);

// Covering and uncovering: the cover window over every monitor, and the
// strips placed again afterwards.
class Win32Cover final : public core::CoverPort {
 public:
  Win32Cover(frmCover& cover, frmTovrel& edge, Win32BossPictures& pictures)
      : m_cover(cover), m_edge(edge), m_pictures(pictures) {}
  void ShowPicture() override { m_picture = true; }
  void ShowPointer(bool visible) override { ShowCursor(visible ? TRUE : FALSE); }
  void CoverScreen() override;
  void PlaceAtEdges() override;

 private:
  frmCover& m_cover;
  frmTovrel& m_edge;
  Win32BossPictures& m_pictures;
  bool m_picture = false;  // shown with the next cover
};

struct MixerTraits {
  using Type = HMIXER;
  static Type Invalid() noexcept { return nullptr; }
  static void Close(Type value) noexcept { mixerClose(value); }
};

class Win32Mixer final : public core::MixerPort {
 public:
  int Open() override;
  void Close() override { m_mixer.reset(); }
  bool IsOpen() const { return static_cast<bool>(m_mixer); }
  std::optional<uint32_t> FindSpeakerVolume() override;
  uint32_t GetVolume(uint32_t control) override;
  int SetVolume(uint32_t control, uint32_t value) override;

 private:
  Unique<MixerTraits> m_mixer;
};

}  // namespace win
