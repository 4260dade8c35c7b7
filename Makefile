# The two things a newcomer types:
#   make run    set up, build, and start the reader in a window on the built issue
#   make test   set up, build (optimised, sanitized, unoptimised, fuzzers), and run every test
#   make package  the Debian package of the reader
#   make libretro  the libretro core, for RetroArch
# and, for another issue's folder, `make ISSUE=DIR` (run, test, package, web,
# serve, libretro, run-dos): its reader in trees of its own.

# ON packs the issue even where article sources are still missing.
ZX_DRAFT ?= OFF
# ISSUE=DIR builds the issue in DIR (a folder with its manifest.txt) instead
# of ZANDREX #1 (issue/), in trees of its own named after the folder:
# build-issue-NAME, and -asan, -debug, -package beside it. ZANDREX #1's
# benchmarks and fuzzers are its own; an issue's tests are the walk of its
# reader (tests/issue).
ISSUE ?=
ifneq ($(ISSUE),)
ISSUE_DIR := $(abspath $(ISSUE))
ifeq ($(wildcard $(ISSUE_DIR)/manifest.txt),)
$(error ISSUE=$(ISSUE) has no manifest.txt: it is not an issue's folder)
endif
ISSUE_TREE := build-issue-$(notdir $(ISSUE_DIR))
BUILD ?= $(ISSUE_TREE)
ASAN_BUILD ?= $(ISSUE_TREE)-asan
DEBUG_BUILD ?= $(ISSUE_TREE)-debug
PACKAGE_BUILD ?= $(ISSUE_TREE)-package
else
ISSUE_DIR := $(CURDIR)/issue
endif
# The issue file's name, from the manifest's program-file line (ZANDREX.EXE),
# and the one-file page's (ZANDREX.html).
ISSUE_FILE := $(shell sed -n 's/^[ \t]*program-file[ \t]\{1,\}\([^ \t\r]*\).*/\1/p' $(ISSUE_DIR)/manifest.txt | head -1)
PAGE_FILE := $(basename $(ISSUE_FILE)).html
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
CONFIGURE_FLAGS = -DZX_DRAFT_ISSUE=$(ZX_DRAFT) -DZX_WEB_JOBS=$(JOBS) -DZX_ISSUE_DIR=$(ISSUE_DIR)

# `make` alone (and `make ISSUE=DIR`) builds the plain tree.
.DEFAULT_GOAL := build

.PHONY: first-issue-only setup build build-asan build-debug run test bench build-fuzz fuzz fuzz-smoke web serve bench-web package run-dos bench-dos libretro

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
	@if [ ! -f $(BUILD)/issue/$(ISSUE_FILE) ]; then \
	    echo "The issue was not packed: $(BUILD)/issue/$(ISSUE_FILE) is missing."; exit 1; fi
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
# and $(BUILD)/web/$(PAGE_FILE) is the same page in one file.
WEB_PORT ?= 8640
web: build
	@if [ ! -f $(BUILD)/web/index.html ]; then \
	    echo "The page was not built: emscripten (emcmake) or python3 is missing."; exit 1; fi
	@echo "The page is in $(BUILD)/web (index.html; the one-file copy is $(PAGE_FILE))."

serve: web
	@echo "Serving the reader on http://127.0.0.1:$(WEB_PORT)/ (Ctrl+C stops it)"
	python3 src/frontends/web/serve.py $(BUILD)/web $(WEB_PORT)

# The page's figures in headless Chromium, served from 127.0.0.1.
bench-web: first-issue-only web
	node bench/web/web-bench.mjs $(BUILD)/web

# The Debian package of the reader (CPack), in a tree of its own:
# $(PACKAGE_BUILD)/zandrex_VERSION-REVISION_ARCH.deb, the same bytes from
# every build of the same sources.
# The libretro core $(BUILD)/zandrex_libretro.so with its info file, for
# RetroArch: retroarch -L $(BUILD)/zandrex_libretro.so $(BUILD)/issue/$(ISSUE_FILE)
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
	cp $(BUILD)/issue/$(ISSUE_FILE) $(BUILD)/dos-run/
	bash tests/dos/dosbox-config.sh $(BUILD)/dos-run/dosbox.conf $(BUILD)/dos-run \
	    $(BUILD)/dos-run/captures $(ISSUE_FILE)
	dosbox -conf $(BUILD)/dos-run/dosbox.conf

# The reader's speed on DOS: the probe build in DOSBox at a 486's speed,
# emulated milliseconds from a key to the next keyboard poll, against the
# targets.
bench-dos: first-issue-only build
	bash bench/dos-bench.sh $(BUILD)/dos-probe/$(ISSUE_FILE)

# The benchmarks and fuzzers are ZANDREX #1's own, not another issue's.
first-issue-only:
	@if [ -n "$(ISSUE)" ]; then echo "This is ZANDREX #1's own; run it without ISSUE=."; exit 1; fi

# Every test in the three trees (the freestanding and format checks are
# ctests of each), then a short run of each fuzzer; fails if any part failed.
ifeq ($(ISSUE),)
test: build build-asan build-debug build-fuzz
else
test: build build-asan build-debug
endif
	@status=0; \
	echo "== tests, optimised, $(BUILD)"; \
	(cd $(BUILD) && ctest --output-on-failure -j $(JOBS)) || status=1; \
	echo "== tests under AddressSanitizer and UndefinedBehaviorSanitizer, $(ASAN_BUILD)"; \
	(cd $(ASAN_BUILD) && ctest --output-on-failure -j $(JOBS)) || status=1; \
	echo "== tests, unoptimised, $(DEBUG_BUILD)"; \
	(cd $(DEBUG_BUILD) && ctest --output-on-failure -j $(JOBS)) || status=1; \
	if [ -z "$(ISSUE)" ]; then \
	    echo "== fuzzing, $(FUZZ_SMOKE_SECONDS) s a target, $(FUZZ_BUILD)"; \
	    $(MAKE) --no-print-directory fuzz-smoke || status=1; \
	fi; \
	exit $$status

# Benchmarks: an optimised tree of their own (clang, whose optimiser raises
# no false warnings in the tools), then the timings with their ratios to one
# frame's memcpy, and the peak memory of a whole headless session.
BENCH_BUILD ?= build-bench
bench: first-issue-only setup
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

build-fuzz: first-issue-only setup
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

fuzz-smoke: first-issue-only build-fuzz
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

fuzz: first-issue-only build-fuzz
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
