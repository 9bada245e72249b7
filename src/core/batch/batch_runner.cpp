#include "core/batch/batch_runner.h"

#include <cmath>
#include <limits>

#include "core/settings/paths.h"
#include "core/settings/text.h"

namespace core {

namespace {

constexpr int kNotGiven = -1;

// A whole number the way the runner reads its parameters: rounded, in range.
std::optional<long long> WholeNumber(const std::wstring& text, long long lo, long long hi) {
  const auto value = TextToSingle(text);
  if (!value) return std::nullopt;
  const double rounded = std::nearbyint(static_cast<double>(*value));
  if (rounded < static_cast<double>(lo) || rounded > static_cast<double>(hi)) return std::nullopt;
  return static_cast<long long>(rounded);
}

const wchar_t* ExitActionName(int code) {
  switch (code) {
    case 0: return L"PCのｼｬｯﾄﾀﾞｳﾝ";
    case 1: return L"PCの再起動";
    case 2: return L"Windowsのﾛｸﾞｵﾌ";
    case 4: return L"PCの強制ｼｬｯﾄﾀﾞｳﾝ";
    case 5: return L"PCの強制再起動";
    case 6: return L"Windowsの強制ﾛｸﾞｵﾌ";
  }
  return nullptr;
}

// The "WinExit" entry. False when the entry was passed over.
bool WinExitEntry(const std::wstring& parameter, Dialogs& dialogs, BatchHost& host) {
  long long n = WholeNumber(parameter, std::numeric_limits<int>::min(), std::numeric_limits<int>::max())
                    .value_or(kNotGiven);
  const bool typed = n == kNotGiven;
  if (typed) {
    const std::wstring answer =
        dialogs
            .Input(L"終了方法を指定して下さい。\r\r0 : PCのシャットダウン\r\n1 : PCの再起動\r\n2 : Windowsのログオフ\r\r"
                   L"+10で強制モード",
                   L"終了関連コマンド", L"")
            .value_or(L"");
    n = WholeNumber(answer, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()).value_or(kNotGiven);
    if (n == kNotGiven) return false;
  }
  if (n > 2) n -= 6;
  if (!typed) {
    const wchar_t* name = ExitActionName(static_cast<int>(n));
    if (!name) {
      dialogs.Message(L"終了方法の指定が不正です。", L"終了関連エラー", kMbOk | kMbIconExclamation);
      return false;
    }
    if (dialogs.Message(std::wstring(name) + L"を実行しますか？", L"終了確認", kMbYesNo | kMbDefButton2) != kIdYes)
      return false;
  }
  host.ExitWin(static_cast<int>(n));
  return true;
}

// The run ends here: Shift is held, or the program is ending.
bool Interrupted(BatchHost& host) { return host.IsShiftDown() || host.RunCancelled(); }

// Waits in slices, letting events through. False when the run was interrupted.
bool SlicedSleep(int milliseconds, BatchHost& host) {
  const std::int64_t end = host.Milliseconds() + milliseconds;
  for (;;) {
    host.DoEvents();
    if (Interrupted(host)) return false;
    const std::int64_t left = end - host.Milliseconds();
    if (left <= 0) return true;
    host.Sleep(static_cast<int>(left < kSleepSliceMs ? left : kSleepSliceMs));
  }
}

}  // namespace

int SleepMilliseconds(const std::wstring& seconds) {
  const auto value = TextToSingle(seconds);
  if (!value) return 1000;
  const double ms = std::nearbyint(static_cast<double>(*value) * 1000.0);
  if (ms <= 0) return 0;  // the system would take a negative count as an endless wait
  return ms > std::numeric_limits<int>::max() ? std::numeric_limits<int>::max() : static_cast<int>(ms);
}

std::wstring BatchFilePath(const std::wstring& file, const std::wstring& programFolder) {
  return file.find(L'\\') == std::wstring::npos ? programFolder + file : file;
}

std::wstring BatchProcessTitle(const std::wstring& file) {
  // The title comes from the name alone; no file system is asked.
  const size_t slash = file.find_last_of(L"\\/");
  std::wstring name = slash == std::wstring::npos ? file : file.substr(slash + 1);
  const size_t dot = name.rfind(L'.');
  if (dot != std::wstring::npos) name.resize(dot);
  return name + L" - Tovrel[バッチ処理]";
}

void RunBatch(const std::wstring& file, bool terminateMode, int instance, const IniFiles& files, Dialogs& dialogs,
              BatchHost& host) {
  const std::wstring path = BatchFilePath(file, files.ProgramFolder());
  if (!files.Files().Exists(path)) {
    dialogs.Message(L"ファイルが見つかりません。", L"バッチ処理実行エラー", kMbOk | kMbIconError);
    return;
  }
  const IniDocument batch = files.Load(path).doc;
  const std::wstring pauseTitle = FileTitle(path, true, files.Files()) + L" - Tovrel";

  int i = 0, repeats = 0, limit = 0;
  bool idle = false;
  std::int64_t roundStart = host.Milliseconds();
  for (;;) {
    const std::wstring section = L"No." + std::to_wstring(i);
    const std::wstring command = batch.Get(section, L"Data1");
    if (command.empty()) break;
    const std::wstring arguments = batch.Get(section, L"Data3");

    bool restorePriority = true;
    if (command == L"ReStart") {
      // The limit is read once a run; later ReStart entries share it.
      if (limit == 0) limit = static_cast<int>(WholeNumber(arguments, -32768, 32767).value_or(0));
      if (limit == 0) limit = 10;
      ++repeats;
      if (limit < 0 || repeats <= limit) i = -1;
      if (limit < 0) {
        const std::int64_t spent = host.Milliseconds() - roundStart;
        if (spent < kEndlessRoundMs && !SlicedSleep(static_cast<int>(kEndlessRoundMs - spent), host)) break;
        roundStart = host.Milliseconds();
      }
    } else if (command == L"Sleep" || command == L"Pause" || command == L"Wait" || command == L"WinExit") {
      if (!terminateMode) {
        if (command == L"Sleep") {
          // Shift or a quit ends a long wait as it ends the run.
          if (!SlicedSleep(SleepMilliseconds(arguments), host)) break;
        } else if (command == L"Pause") {
          const std::wstring text = arguments.empty() ? L"\"OK\"を押すと処理を再開します。" : arguments;
          if (dialogs.Message(text, pauseTitle, kMbOkCancel) == kIdCancel) break;
        } else if (command == L"Wait") {
          // The batch goes on only when the system has time to spare.
          if (!idle) {
            host.SetIdlePriority();
            idle = true;
          }
          host.DoEvents();
          host.Sleep(100);
          host.DoEvents();
          restorePriority = false;
        } else {
          restorePriority = WinExitEntry(arguments, dialogs, host);
        }
      }
    } else if (ItemKind(command) != L"tvl") {  // a batch never runs or closes another batch
      if (terminateMode)
        host.TerminateApp(command, instance);
      else
        host.RunItem(command, batch.Get(section, L"Data2"), arguments,
                     TextToInt16(batch.Get(section, L"Data6")).value_or(0));
    }
    if (restorePriority && idle) {
      host.SetNormalPriority();
      idle = false;
    }
    host.DoEvents();
    if (Interrupted(host)) break;
    ++i;
  }
  if (idle) host.SetNormalPriority();
}

}  // namespace core
