#include "win/boss/boss_ports.h"

#include <ole2.h>
#include <olectl.h>

#include <vector>

namespace win {

namespace {

// A picture file (bitmap, GIF, JPEG) through the system's picture loader,
// as a bitmap of the program's own.
HBITMAP LoadPictureFile(const std::wstring& path) {
  UniqueHandle file(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr));
  if (!file) return nullptr;
  const DWORD size = GetFileSize(file.get(), nullptr);
  if (!size || size == INVALID_FILE_SIZE) return nullptr;
  HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, size);
  if (!memory) return nullptr;
  bool read = false;
  if (void* data = GlobalLock(memory)) {
    DWORD got = 0;
    read = ReadFile(file.get(), data, size, &got, nullptr) && got == size;
    GlobalUnlock(memory);
  }
  ComPtr<IStream> stream;
  // On success the stream owns the memory and frees it with itself.
  if (!read || FAILED(CreateStreamOnHGlobal(memory, TRUE, stream.put()))) {
    GlobalFree(memory);
    return nullptr;
  }
  ComPtr<IPicture> picture;
  if (FAILED(OleLoadPicture(stream.get(), static_cast<LONG>(size), FALSE, IID_IPicture, picture.put_void())))
    return nullptr;
  SHORT type = PICTYPE_UNINITIALIZED;
  OLE_HANDLE handle = 0;
  if (FAILED(picture->get_Type(&type)) || type != PICTYPE_BITMAP || FAILED(picture->get_Handle(&handle)))
    return nullptr;
  return static_cast<HBITMAP>(
      CopyImage(reinterpret_cast<HANDLE>(static_cast<UINT_PTR>(handle)), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
}

}  // namespace

bool SaveBitmapFile(HBITMAP bitmap, const std::wstring& path) {
  BITMAP info{};
  if (!GetObjectW(bitmap, sizeof(info), &info) || info.bmWidth <= 0 || info.bmHeight <= 0) return false;
  BITMAPINFOHEADER header{};
  header.biSize = sizeof(header);
  header.biWidth = info.bmWidth;
  header.biHeight = info.bmHeight;
  header.biPlanes = 1;
  header.biBitCount = 24;
  header.biCompression = BI_RGB;
  const DWORD stride = ((static_cast<DWORD>(info.bmWidth) * 3 + 3) & ~3u);
  header.biSizeImage = stride * static_cast<DWORD>(info.bmHeight);
  std::vector<char> pixels(header.biSizeImage);
  int lines = 0;
  {
    WindowDc screen(nullptr);
    lines = GetDIBits(screen.get(), bitmap, 0, static_cast<UINT>(info.bmHeight), pixels.data(),
                      reinterpret_cast<BITMAPINFO*>(&header), DIB_RGB_COLORS);
  }
  if (lines != info.bmHeight) return false;
  BITMAPFILEHEADER fileHeader{};
  fileHeader.bfType = 0x4D42;  // "BM"
  fileHeader.bfOffBits = sizeof(BITMAPFILEHEADER) + sizeof(BITMAPINFOHEADER);
  fileHeader.bfSize = fileHeader.bfOffBits + header.biSizeImage;
  bool ok = false;
  {
    UniqueHandle file(
        CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) return false;
    DWORD wrote = 0;
    ok = WriteFile(file.get(), &fileHeader, sizeof(fileHeader), &wrote, nullptr) &&
         WriteFile(file.get(), &header, sizeof(header), &wrote, nullptr) &&
         WriteFile(file.get(), pixels.data(), header.biSizeImage, &wrote, nullptr);
    ok = FlushFileBuffers(file.get()) && ok;
  }
  if (!ok) DeleteFileW(path.c_str());
  return ok;
}

bool Win32BossPictures::Load(const std::wstring& file) {
  HBITMAP picture = LoadPictureFile(file);
  if (!picture) return false;
  m_picture.reset(picture);
  return true;
}

bool Win32BossPictures::ClipboardHasBitmap() { return IsClipboardFormatAvailable(CF_BITMAP) != FALSE; }

bool Win32BossPictures::SavePicture(const std::wstring& file) {
  return m_picture && SaveBitmapFile(m_picture.get(), file);
}

bool Win32BossPictures::TakeClipboardBitmap() {
  if (!OpenClipboard(nullptr)) return false;
  HBITMAP copy = nullptr;
  if (HANDLE bitmap = GetClipboardData(CF_BITMAP))
    copy = static_cast<HBITMAP>(CopyImage(bitmap, IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
  CloseClipboard();
  if (!copy) return false;
  m_picture.reset(copy);
  return true;
}

void Win32Cover::CoverScreen() {
  m_cover.Cover(core::CoverGeometry(MonitorRects()), m_picture ? m_pictures.Picture() : nullptr);
}

void Win32Cover::PlaceAtEdges() {
  m_picture = false;
  m_cover.Uncover();
  m_edge.Replace();
}

int Win32Mixer::Open() {
  if (m_mixer) return MMSYSERR_NOERROR;
  HMIXER mixer = nullptr;
  const MMRESULT result = mixerOpen(&mixer, 0, 0, 0, 0);
  if (result == MMSYSERR_NOERROR) m_mixer.reset(mixer);
  return static_cast<int>(result);
}

std::optional<uint32_t> Win32Mixer::FindSpeakerVolume() {
  if (!m_mixer) return std::nullopt;
  MIXERLINEW line{};
  line.cbStruct = sizeof(line);
  line.dwComponentType = MIXERLINE_COMPONENTTYPE_DST_SPEAKERS;
  if (mixerGetLineInfoW(reinterpret_cast<HMIXEROBJ>(m_mixer.get()), &line, MIXER_GETLINEINFOF_COMPONENTTYPE) !=
      MMSYSERR_NOERROR)
    return std::nullopt;
  MIXERCONTROLW control{};
  control.cbStruct = sizeof(control);
  MIXERLINECONTROLSW controls{};
  controls.cbStruct = sizeof(controls);
  controls.dwLineID = line.dwLineID;
  controls.dwControlType = MIXERCONTROL_CONTROLTYPE_VOLUME;
  controls.cControls = 1;
  controls.cbmxctrl = sizeof(control);
  controls.pamxctrl = &control;
  if (mixerGetLineControlsW(reinterpret_cast<HMIXEROBJ>(m_mixer.get()), &controls, MIXER_GETLINECONTROLSF_ONEBYTYPE) !=
      MMSYSERR_NOERROR)
    return std::nullopt;
  return control.dwControlID;
}

namespace {
MIXERCONTROLDETAILS Details(uint32_t control, MIXERCONTROLDETAILS_UNSIGNED& value) {
  MIXERCONTROLDETAILS details{};
  details.cbStruct = sizeof(details);
  details.dwControlID = control;
  details.cChannels = 1;  // one value for every channel
  details.cbDetails = sizeof(value);
  details.paDetails = &value;
  return details;
}
}  // namespace

uint32_t Win32Mixer::GetVolume(uint32_t control) {
  if (!m_mixer) return 0;
  MIXERCONTROLDETAILS_UNSIGNED value{};
  MIXERCONTROLDETAILS details = Details(control, value);
  if (mixerGetControlDetailsW(reinterpret_cast<HMIXEROBJ>(m_mixer.get()), &details, MIXER_GETCONTROLDETAILSF_VALUE) !=
      MMSYSERR_NOERROR)
    return 0;
  return value.dwValue;
}

int Win32Mixer::SetVolume(uint32_t control, uint32_t value) {
  if (!m_mixer) return MMSYSERR_INVALHANDLE;
  MIXERCONTROLDETAILS_UNSIGNED unsignedValue{value};
  MIXERCONTROLDETAILS details = Details(control, unsignedValue);
  return static_cast<int>(
      mixerSetControlDetails(reinterpret_cast<HMIXEROBJ>(m_mixer.get()), &details, MIXER_SETCONTROLDETAILSF_VALUE));
}

}  // namespace win
