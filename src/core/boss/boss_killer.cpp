/*
 * Hides the screen on demand and gives it back. SetBossKiller mutes the speaker control, saving
 * its level, and can show the boss picture; it then hides the pointer and covers the screen.
 * UnSetBossKiller restores the volume and pointer and moves the cover back to the edges. m_mov
 * makes each direction run once per cover. LoadBossImage takes the picture from a file or, if the
 * user agrees, from the clipboard.
 */
#include "core/boss/boss_killer.h"

#include "core/settings/global_settings.h"

namespace core {

void BossKiller::SetBossKiller(bool soundOption, bool pictureOption) {
  // When already covered, a second call would save the muted 0 as the level to restore and would
  // step the pointer's display count down once more.
  if (m_mov) return;
  m_mov = true;
  if (soundOption) {
    m_control = m_mixer.FindSpeakerVolume();
    // With no speaker control the saved level is 0, which UnSetBossKiller and Unload both read as
    // nothing to restore.
    m_savedVolume = m_control ? m_mixer.GetVolume(*m_control) : 0;
    if (m_control) m_mixer.SetVolume(*m_control, 0);
  }
  if (pictureOption) m_cover.ShowPicture();
  m_cover.ShowPointer(false);
  m_cover.CoverScreen();
}

void BossKiller::UnSetBossKiller(bool soundOption) {
  if (!m_mov) return;
  m_mov = false;
  // A volume that was already 0 stays 0.
  if (soundOption && m_savedVolume != 0 && m_control) m_mixer.SetVolume(*m_control, m_savedVolume);
  m_cover.ShowPointer(true);
  m_cover.PlaceAtEdges();
}

void BossKiller::Unload(bool soundOption) {
  // This is the same restore condition as UnSetBossKiller's, plus m_mov, because once uncovered
  // the volume is already back.
  if (soundOption && m_savedVolume != 0 && m_mov && m_control) m_mixer.SetVolume(*m_control, m_savedVolume);
}

std::wstring MixerErrorText(int code) {
  if (code == 0) return std::wstring();
  const wchar_t* text = L"";
  switch (code) {
    case 2: text = L"指定されたデバイスIDは無効です。"; break;
    case 4: text = L"指定リソースはすでに割り当て済みです。"; break;
    case 5: text = L"指定されたハンドルは無効です。"; break;
    case 6: text = L"利用可能なミキサーデバイスがありません。"; break;
    case 7: text = L"リソースを割り当てることはできません｡"; break;
    case 10: text = L"1つ以上の無効なフラグがあります。"; break;
    case 11: text = L"1つ以上の無効なパラメータがあります。"; break;
  }
  // Codes not in the list still show their number with empty text, so 3 gives "[3] ".
  return L"[" + std::to_wstring(code) + L"] " + text;
}

bool LoadBossImage(const std::wstring& name, const std::wstring& programFolder, FileSystem& fs,
                   BossPictures& pictures, Dialogs& dialogs) {
  const std::wstring defaultPicture = programFolder + L"Boss.bmp";
  // An empty name means the program folder's Boss.bmp, the same file a clipboard picture is saved
  // to below.
  const std::wstring file = name.empty() ? defaultPicture : name;
  bool loaded = false;
  if (fs.Exists(file)) {
    loaded = pictures.Load(file);
  } else {
    const std::wstring missing = L"ボスキラーに使用する画像が存在しません。\r\r";
    if (!pictures.ClipboardHasBitmap()) {
      dialogs.Message(missing + L"画像の選択を行うか、あるいは画面を整理してから\"PrintScreen\"キーを押し、\r\n"
                                L"その後にもう一度このコマンドを実行して下さい。",
                      L"ボス画像", kMbOk | kMbIconExclamation);
      return false;
    }
    if (dialogs.Message(missing + L"クリップボードの中の画像データを使用しますか？", L"ボス画像",
                        kMbYesNo | kMbIconQuestion) != kIdYes)
      return false;
    loaded = pictures.TakeClipboardBitmap();
    if (loaded && !pictures.SavePicture(defaultPicture)) {
      // Kept only in memory, the picture would be gone at the next start.
      dialogs.Message(NotSavedText(defaultPicture), kSaveErrorTitle, kMbOk | kMbIconExclamation);
      return false;
    }
    if (loaded)
      dialogs.Message(L"\"Boss.bmp\"という画像を作成し、私と同じフォルダに保存しました。", kProgramTitle,
                      kMbOk | kMbIconInformation);
  }
  if (!loaded) dialogs.Message(L"ピクチャが不正です。", L"画像のロードエラー", kMbOk | kMbIconError);
  return loaded;
}

}  // namespace core
