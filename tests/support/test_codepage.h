// The ANSI code page for tests: the system's own on Windows (932 under the
// test locale), a CP932 converter natively.
#pragma once

#include "core/platform/file_system.h"

namespace testing_support {

core::CodePage& TestCodePage();

}  // namespace testing_support
