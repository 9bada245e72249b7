// The boss killer: the screen covered at once, the pointer hidden and the
// speakers muted, and all of it given back when the pointer moves back.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "core/platform/file_system.h"
#include "core/platform/ports.h"

namespace core {

// The speaker volume of the system's mixer.
class MixerPort {
 public:
  virtual ~MixerPort() = default;
  // The mixer's result code; 0 when it is open.
  virtual int Open() = 0;
  virtual void Close() = 0;
  // The master speaker volume control, or nothing when there is none.
  virtual std::optional<uint32_t> FindSpeakerVolume() = 0;
  // 0 when the volume cannot be read.
  virtual uint32_t GetVolume(uint32_t control) = 0;
  virtual int SetVolume(uint32_t control, uint32_t value) = 0;
};

// The edge window as the boss killer changes it.
class CoverPort {
 public:
  virtual ~CoverPort() = default;
  virtual void ShowPicture() = 0;                // the boss picture on the covering window
  virtual void ShowPointer(bool visible) = 0;    // one step of the system's display count
  virtual void CoverScreen() = 0;                // the whole screen, topmost, outline hidden
  virtual void PlaceAtEdges() = 0;               // back to the strips
};

class BossKiller {
 public:
  BossKiller(CoverPort& cover, MixerPort& mixer) : m_cover(cover), m_mixer(mixer) {}

  bool Mov() const { return m_mov; }
  void SetBossKiller(bool soundOption, bool pictureOption);
  void UnSetBossKiller(bool soundOption);
  // At the end of the program: the volume comes back if the screen is still covered.
  void Unload(bool soundOption);

 private:
  CoverPort& m_cover;
  MixerPort& m_mixer;
  bool m_mov = false;
  uint32_t m_savedVolume = 0;
  std::optional<uint32_t> m_control;
};

// "[code] " and the text of a mixer error; empty for 0.
std::wstring MixerErrorText(int code);

// Pictures for the boss killer, from files and the clipboard.
class BossPictures {
 public:
  virtual ~BossPictures() = default;
  virtual bool Load(const std::wstring& file) = 0;  // becomes the boss picture
  virtual void Drop() = 0;                          // no picture
  virtual bool ClipboardHasBitmap() = 0;
  // The clipboard's bitmap becomes the boss picture.
  virtual bool TakeClipboardBitmap() = 0;
  // The boss picture saved as a bitmap file.
  virtual bool SavePicture(const std::wstring& file) = 0;
};

// Loads the boss picture named in the options (the program folder's
// "Boss.bmp" when none is named), or makes it from the clipboard when the
// user agrees. True when there is a picture: the picture option stays on.
bool LoadBossImage(const std::wstring& name, const std::wstring& programFolder, FileSystem& fs,
                   BossPictures& pictures, Dialogs& dialogs);

}  // namespace core
