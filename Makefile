# The two things a newcomer types:
#   make run    set up, build, and start the reader in a window on the built issue
#   make test   set up, build (normal and sanitized), and run every test

# ON packs the issue even where article sources are still missing.
ZX_DRAFT ?= OFF
BUILD ?= build
ASAN_BUILD ?= build-asan
JOBS ?= $(shell nproc)
# The sanitized tree is built with clang: its sanitizers are the reference,
# and a second compiler's warnings catch what the first one lets pass.
ASAN_CXX ?= clang++

CONFIGURE_FLAGS = -DZX_DRAFT_ISSUE=$(ZX_DRAFT)

.PHONY: setup build build-asan run test

setup:
	@bash tools/setup.sh

build: setup
	cmake -S . -B $(BUILD) $(CONFIGURE_FLAGS)
	cmake --build $(BUILD) -j $(JOBS)

build-asan: setup
	cmake -S . -B $(ASAN_BUILD) $(CONFIGURE_FLAGS) -DZX_SANITIZE=ON -DCMAKE_CXX_COMPILER=$(ASAN_CXX)
	cmake --build $(ASAN_BUILD) -j $(JOBS)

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

# Every test in both trees, then the freestanding check; fails if any part failed.
test: build build-asan
	@status=0; \
	echo "== tests, $(BUILD)"; \
	(cd $(BUILD) && ctest --output-on-failure -j $(JOBS)) || status=1; \
	echo "== tests under AddressSanitizer and UndefinedBehaviorSanitizer, $(ASAN_BUILD)"; \
	(cd $(ASAN_BUILD) && ctest --output-on-failure -j $(JOBS)) || status=1; \
	echo "== freestanding check"; \
	bash tools/check-freestanding.sh $(BUILD) || status=1; \
	exit $$status
