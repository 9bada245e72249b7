# The two commands of the README: `make run` and `make test` (and `make build`).
# Each first installs what it needs on Debian 12 (as root), then does its job.
.PHONY: all setup build test run bench shots clean

all: build

setup:
	@tools/setup.sh

build: setup
	@cmake --preset win32 >/dev/null
	@cmake --build build/win32 -j$$(nproc)
	@cmake --preset win64 >/dev/null
	@cmake --build build/win64 -j$$(nproc)
	@mkdir -p out/x64 && cp build/win32/src/win/tovrel.exe out/tovrel.exe
	@cp build/win64/src/win/tovrel.exe out/x64/tovrel.exe
	@echo "built out/tovrel.exe (32-bit) and out/x64/tovrel.exe (64-bit); with their debug information:"
	@echo "  build/win32/src/win/tovrel.unstripped.exe and build/win64/src/win/tovrel.unstripped.exe"

test: setup
	@tools/test.sh

run: build
	@tools/run.sh

# Figures only: the core natively, then whole loads under Wine, then the
# program's start-up against a bare window program on a virtual display.
bench: setup
	@cmake --preset native -DTOVREL_BENCH=ON >/dev/null
	@cmake --build build/native -j$$(nproc) --target core_bench
	@build/native/bench/core_bench
	@cmake --preset win32 -DTOVREL_BENCH=ON >/dev/null
	@cmake --build build/win32 -j$$(nproc) --target wine_load_bench startup_bench icon_bench menu_bench wine_selector_bench wine_batch_bench import_bench wine_save_bench wine_editor_bench
	@tools/wine-prefix.sh
	@tools/wine-run.sh build/win32/bench/wine_load_bench.exe
	@tools/wine-run.sh build/win32/bench/icon_bench.exe
	@tools/wine-run.sh build/win32/bench/import_bench.exe
	@tools/wine-run.sh build/win32/bench/wine_save_bench.exe
	@bash -c '. tools/xvfb.sh && trap _xvfb_stop EXIT && _xvfb_start && \
	  tools/wine-run.sh build/win32/bench/wine_selector_bench.exe && \
	  tools/wine-run.sh build/win32/bench/startup_bench.exe build/win32/src/win/tovrel.exe build/win32/bench/bare_window.exe && \
	  tools/wine-run.sh build/win32/bench/wine_editor_bench.exe && \
	  tools/wine-run.sh build/win32/bench/menu_bench.exe && \
	  tools/wine-run.sh build/win32/bench/wine_batch_bench.exe'

# Pictures of the program's windows for a person to look at, in build/shots/.
shots: setup
	@cmake --preset win32 >/dev/null
	@cmake --build build/win32 -j$$(nproc) --target shots
	@tools/wine-prefix.sh
	@tests/win/screenshots.sh build/shots

clean:
	rm -rf build out

# Fuzzing of the core with clang, libFuzzer, ASan and UBSan: each target runs
# for 60 s (FUZZ_SECONDS). Not part of "make test".
.PHONY: fuzz
fuzz:
	@tools/fuzz.sh
