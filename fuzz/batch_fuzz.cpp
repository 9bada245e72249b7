// The batch reader: any batch file runs to its end or to Shift, without fault.
#include "core/batch/batch_runner.h"
#include "fuzz_support.h"
#include "support/fakes.h"
#include "support/test_codepage.h"

using namespace core;

namespace {

class Host final : public BatchHost {
 public:
  int calls = 0;
  void DoEvents() override { ++calls; }
  void Sleep(int milliseconds) override {
    fuzz_support::Check(milliseconds >= 0, "no negative wait");
    now += milliseconds;
  }
  // A clock that moves only with the waits.
  std::int64_t now = 0;
  std::int64_t Milliseconds() override { return now; }
  // An endless ReStart ends when the user holds Shift.
  bool IsShiftDown() override { return ++calls > 2000; }
  void SetIdlePriority() override {}
  void SetNormalPriority() override {}
  void RunItem(const std::wstring&, const std::wstring&, const std::wstring&, int) override {}
  void TerminateApp(const std::wstring&, int) override {}
  void ExitWin(int) override {}
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
  FuzzedDataProvider data(bytes, size);
  testing_support::MemoryFileSystem fs;
  testing_support::RecordingDialogs dialogs;
  dialogs.answer = data.ConsumeBool() ? kIdOk : kIdCancel;
  const bool terminateMode = data.ConsumeBool();
  fs.AddFolder(L"C:\\App");
  fs.AddFile(L"C:\\App\\Test.tvl", data.ConsumeRemainingBytesAsString());
  IniFiles files(fs, testing_support::TestCodePage(), L"C:\\App\\");
  Host host;
  RunBatch(L"Test.tvl", terminateMode, 1, files, dialogs, host);
  return 0;
}
