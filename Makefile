# The two commands of the README: `make run` and `make test`.
# Both trees keep line tables only (-g1): backtraces stay readable and the build is much lighter.
JOBS  ?= $(shell nproc)
BUILD ?= build
ASAN  ?= build-asan
WEB   ?= build-web
WEB_PORT ?= 8765
# Debian's emscripten runs its JavaScript tools on Debian's node modules (acorn).
WEB_ENV = NODE_PATH=/usr/share/nodejs
CMAKE_FLAGS ?=
XVFB  = xvfb-run -a -s "-screen 0 1280x720x24"

.PHONY: run test deps build build-asan test-main test-asan bench screens clean web run-web test-web

deps:
	@scripts/install-deps

$(BUILD)/CMakeCache.txt:
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG" $(CMAKE_FLAGS)

build: deps $(BUILD)/CMakeCache.txt
	cmake --build $(BUILD) -j $(JOBS)

# Opens the game window; on a machine without a display it says so and plays headless.
run: build
	@scripts/run-game $(BUILD)/tabbyvale $(ARGS)

$(ASAN)/CMakeCache.txt:
	cmake -S . -B $(ASAN) -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-g1 -O1" -DTV_SANITIZE=ON -DTV_BENCH=OFF \
	  -DTV_CONTENT_FROM=$(CURDIR)/$(BUILD)/generated-assets $(CMAKE_FLAGS)

# The sanitizer tree uses the content the normal tree generated.
build-asan: build $(ASAN)/CMakeCache.txt
	cmake --build $(ASAN) -j $(JOBS)

test-main: build
	$(XVFB) ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

# Memory errors and undefined behaviour stop the test that meets them. Leak detection is off:
# under Xvfb the GL driver (Mesa, LLVM) and the D-Bus client keep allocations for the life of
# the process and their stacks cannot be symbolised, so every GL test would report them.
test-asan: build-asan
	ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
	  $(XVFB) ctest --test-dir $(ASAN) --output-on-failure -j $(JOBS)

# Every test, once in the normal build and once under the sanitizers.
test: deps
	$(MAKE) test-main
	$(MAKE) test-asan
	@scripts/run-extra-tests $(BUILD)

# The browser build: a page, its script, its WebAssembly and the packed assets in $(WEB)/. It
# takes the generated content from the normal tree, which makes it first.
$(WEB)/CMakeCache.txt:
	$(WEB_ENV) emcmake cmake -S . -B $(WEB) -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG" \
	  -DTV_CONTENT_FROM=$(CURDIR)/$(BUILD)/generated-assets $(CMAKE_FLAGS)

web: deps $(BUILD)/CMakeCache.txt $(WEB)/CMakeCache.txt
	cmake --build $(BUILD) -j $(JOBS) --target tv_content
	$(WEB_ENV) cmake --build $(WEB) -j $(JOBS)

# The browser test alone (make test runs it among the command checks).
test-web:
	@scripts/checks/web.sh $(BUILD)

# Serves the page on the loopback address only.
run-web: web
	@echo "Open http://127.0.0.1:$(WEB_PORT)/ in a browser (Ctrl+C stops the server)."
	@cd $(WEB) && python3 -m http.server $(WEB_PORT) --bind 127.0.0.1

bench: build
	@for b in $(BUILD)/bench/bench_*; do echo "== $$b"; $(XVFB) $$b; done

# The menu, each room with the cat, petting, the dressed cat and the photo drawn under Xvfb at
# three sizes, into $(BUILD)/screens/<size>/.
screens: build
	@scripts/screens $(BUILD)

clean:
	rm -rf $(BUILD) $(ASAN) $(WEB)
