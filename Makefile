# The two things a newcomer types:
#   make run    set up, build, and start the reader in a window on the built issue
#   make test   set up, build (optimised, sanitized, unoptimised, fuzzers), and run every test
#   make package  the Debian package of the reader
#   make libretro  the libretro core, for RetroArch

# ON packs the issue even where article sources are still missing.
ZX_DRAFT ?= OFF
# The developers' tree, optimised with debug information (RelWithDebInfo,
# the build's default) and hardened as the package is: `make run` runs it.
BUILD ?= build
ASAN_BUILD ?= build-asan
# GCC without optimisation: the tests must pass on unoptimised code too, and
# on code whose assertions are compiled in.
DEBUG_BUILD ?= build-debug
# The package's own tree: optimised, and a newer compiler's new warning does
# not stop it (ZX_WERROR=OFF); no browser page, which the package lacks.
PACKAGE_BUILD ?= build-package
JOBS ?= $(shell nproc)
# The sanitized tree is built with clang: its sanitizers are the reference,
# and a second compiler's warnings catch what the first one lets pass.
ASAN_CXX ?= clang++

# The browser's build, a make of its own inside the plain tree's, runs as
# many jobs as the rest.
CONFIGURE_FLAGS = -DZX_DRAFT_ISSUE=$(ZX_DRAFT) -DZX_WEB_JOBS=$(JOBS)

.PHONY: setup build build-asan build-debug run test bench build-fuzz fuzz fuzz-smoke web serve bench-web package run-dos bench-dos libretro

setup:
	@bash tools/setup.sh

build: setup
	cmake -S . -B $(BUILD) $(CONFIGURE_FLAGS)
	cmake --build $(BUILD) -j $(JOBS)

build-asan: setup
	cmake -S . -B $(ASAN_BUILD) $(CONFIGURE_FLAGS) -DZX_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug \
	    -DCMAKE_CXX_COMPILER=$(ASAN_CXX)
	cmake --build $(ASAN_BUILD) -j $(JOBS)

build-debug: setup
	cmake -S . -B $(DEBUG_BUILD) $(CONFIGURE_FLAGS) -DCMAKE_BUILD_TYPE=Debug
	cmake --build $(DEBUG_BUILD) -j $(JOBS)

run: build
	@if [ ! -f $(BUILD)/issue/ZANDREX.EXE ]; then \
	    echo "The issue was not packed: $(BUILD)/issue/ZANDREX.EXE is missing."; exit 1; fi
	@if [ -z "$$DISPLAY" ] && [ -z "$$WAYLAND_DISPLAY" ]; then \
	    echo "There is no display here (DISPLAY and WAYLAND_DISPLAY are empty), so the window"; \
	    echo "cannot open. Run the reader headless instead, fed by a script:"; \
	    echo "    cd $(BUILD)/issue && ../zandrex-play SCRIPT"; \
	    echo "(see README.md for the script language)."; \
	    exit 1; fi
	cd $(BUILD)/issue && ../zandrex

# The reader in a browser page: the native build packs the issue and drives
# the browser's build (emscripten) into $(BUILD)/web; `make serve` serves it
# on 127.0.0.1 (gzipped to the browsers that take it: src/frontends/web/serve.py),
# and $(BUILD)/web/ZANDREX.html is the same page in one file.
WEB_PORT ?= 8640
web: build
	@if [ ! -f $(BUILD)/web/index.html ]; then \
	    echo "The page was not built: emscripten (emcmake) or python3 is missing."; exit 1; fi
	@echo "The page is in $(BUILD)/web (index.html; the one-file copy is ZANDREX.html)."

serve: web
	@echo "Serving the reader on http://127.0.0.1:$(WEB_PORT)/ (Ctrl+C stops it)"
	python3 src/frontends/web/serve.py $(BUILD)/web $(WEB_PORT)

# The page's figures in headless Chromium, served from 127.0.0.1.
bench-web: web
	node bench/web/web-bench.mjs $(BUILD)/web

# The Debian package of the reader (CPack), in a tree of its own:
# $(PACKAGE_BUILD)/zandrex_VERSION-REVISION_ARCH.deb, the same bytes from
# every build of the same sources.
# The libretro core $(BUILD)/zandrex_libretro.so with its info file, for
# RetroArch: retroarch -L $(BUILD)/zandrex_libretro.so $(BUILD)/issue/ZANDREX.EXE
libretro: setup
	cmake -S . -B $(BUILD) $(CONFIGURE_FLAGS)
	cmake --build $(BUILD) -j $(JOBS) --target zandrex_libretro zx_issue

package: setup
	cmake -S . -B $(PACKAGE_BUILD) $(CONFIGURE_FLAGS) -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	    -DZX_WERROR=OFF -DZX_WITH_WEB=OFF
	cmake --build $(PACKAGE_BUILD) -j $(JOBS) --target package

# The issue in DOSBox in a window: a copy of the issue folder mounted as C:
# (saves land there, in $(BUILD)/dos-run), the reader started by autoexec,
# DOSBox closed when the reader ends.
run-dos: build
	@if ! command -v dosbox >/dev/null; then \
	    echo "dosbox is not installed; tools/setup.sh installs it."; exit 1; fi
	@if [ -z "$$DISPLAY" ] && [ -z "$$WAYLAND_DISPLAY" ]; then \
	    echo "There is no display here (DISPLAY and WAYLAND_DISPLAY are empty), so DOSBox's"; \
	    echo "window cannot open. The DOSBox tests run it under Xvfb: ctest -R dos_dosbox"; \
	    echo "in $(BUILD)."; \
	    exit 1; fi
	mkdir -p $(BUILD)/dos-run/captures
	cp $(BUILD)/issue/ZANDREX.EXE $(BUILD)/dos-run/
	bash tests/dos/dosbox-config.sh $(BUILD)/dos-run/dosbox.conf $(BUILD)/dos-run \
	    $(BUILD)/dos-run/captures ZANDREX.EXE
	dosbox -conf $(BUILD)/dos-run/dosbox.conf

# The reader's speed on DOS: the probe build in DOSBox at a 486's speed,
# emulated milliseconds from a key to the next keyboard poll, against the
# targets.
bench-dos: build
	bash bench/dos-bench.sh $(BUILD)/dos-probe/ZANDREX.EXE

# Every test in the three trees (the freestanding and format checks are
# ctests of each), then a short run of each fuzzer; fails if any part failed.
test: build build-asan build-debug build-fuzz
	@status=0; \
	echo "== tests, optimised, $(BUILD)"; \
	(cd $(BUILD) && ctest --output-on-failure -j $(JOBS)) || status=1; \
	echo "== tests under AddressSanitizer and UndefinedBehaviorSanitizer, $(ASAN_BUILD)"; \
	(cd $(ASAN_BUILD) && ctest --output-on-failure -j $(JOBS)) || status=1; \
	echo "== tests, unoptimised, $(DEBUG_BUILD)"; \
	(cd $(DEBUG_BUILD) && ctest --output-on-failure -j $(JOBS)) || status=1; \
	echo "== fuzzing, $(FUZZ_SMOKE_SECONDS) s a target, $(FUZZ_BUILD)"; \
	$(MAKE) --no-print-directory fuzz-smoke || status=1; \
	exit $$status

# Benchmarks: an optimised tree of their own (clang, whose optimiser raises
# no false warnings in the tools), then the timings with their ratios to one
# frame's memcpy, and the peak memory of a whole headless session.
BENCH_BUILD ?= build-bench
bench: setup
	cmake -S . -B $(BENCH_BUILD) $(CONFIGURE_FLAGS) -DCMAKE_BUILD_TYPE=Release \
	    -DCMAKE_CXX_COMPILER=$(ASAN_CXX) -DZX_WITH_SDL=OFF
	cmake --build $(BENCH_BUILD) -j $(JOBS) --target zx_bench zx_peak_memory zandrex-play
	$(BENCH_BUILD)/bench/zx_bench
	$(BENCH_BUILD)/bench/zx_peak_memory $(BENCH_BUILD)/zandrex-play bench/full-session.play

# Fuzzing: libFuzzer with AddressSanitizer and UndefinedBehaviorSanitizer in
# a clang tree. `make fuzz` runs each target for FUZZ_SECONDS on FUZZ_FORKS
# processes; `make test` gives each FUZZ_SMOKE_SECONDS. New inputs collect in
# $(FUZZ_BUILD)/corpus/<target>, findings in $(FUZZ_BUILD)/findings/<target>;
# the seeds under fuzz/corpus are only read.
FUZZ_BUILD ?= build-fuzz
FUZZERS = picture_stream text_line reader edition
FUZZ_SECONDS ?= 600
FUZZ_SMOKE_SECONDS ?= 20
FUZZ_FORKS ?= 4
FUZZ_FLAGS = -timeout=30 -rss_limit_mb=4096 -max_len=8192 -print_final_stats=1

build-fuzz: setup
	cmake -S . -B $(FUZZ_BUILD) $(CONFIGURE_FLAGS) -DZX_FUZZ=ON -DZX_SANITIZE=ON \
	    -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=$(ASAN_CXX) -DZX_WITH_SDL=OFF
	cmake --build $(FUZZ_BUILD) -j $(JOBS) --target zx_fuzzers

# One fuzzer run: $(1) the target, $(2) seconds, $(3) extra flags.
define run_fuzzer
mkdir -p $(FUZZ_BUILD)/corpus/$(1) $(FUZZ_BUILD)/findings/$(1) && \
$(FUZZ_BUILD)/fuzz/fuzz_$(1) $(FUZZ_FLAGS) -max_total_time=$(2) $(3) \
    -artifact_prefix=$(FUZZ_BUILD)/findings/$(1)/ \
    $(FUZZ_BUILD)/corpus/$(1) fuzz/corpus/$(1) > $(FUZZ_BUILD)/fuzz_$(1).log 2>&1
endef

fuzz-smoke: build-fuzz
	@status=0; \
	for target in $(FUZZERS); do \
	    if $(call run_fuzzer,$$target,$(FUZZ_SMOKE_SECONDS),); then \
	        echo "fuzz_$$target: $$(grep -h 'stat::number_of_executed_units' $(FUZZ_BUILD)/fuzz_$$target.log | awk '{print $$2}') runs, nothing found"; \
	    else \
	        echo "fuzz_$$target: FOUND A FAULT, see $(FUZZ_BUILD)/fuzz_$$target.log"; \
	        tail -40 $(FUZZ_BUILD)/fuzz_$$target.log; status=1; \
	    fi; \
	done; \
	exit $$status

fuzz: build-fuzz
	@status=0; \
	for target in $(FUZZERS); do \
	    ( $(call run_fuzzer,$$target,$(FUZZ_SECONDS),-fork=$(FUZZ_FORKS) -ignore_crashes=1) ) & \
	done; \
	wait; \
	for target in $(FUZZERS); do \
	    found=$$(ls $(FUZZ_BUILD)/findings/$$target | wc -l); \
	    runs=$$(grep -oE '^#[0-9]+' $(FUZZ_BUILD)/fuzz_$$target.log | tail -1 | tr -d '#'); \
	    echo "fuzz_$$target: $${runs:-0} runs, $$found findings in $(FUZZ_BUILD)/findings/$$target"; \
	    [ "$$found" -eq 0 ] || status=1; \
	done; \
	exit $$status
