# Entry points: make play, make test, make bench, make fuzz, make install, make uninstall, make package,
# and for the browser make web, make web-serve, make test-web.
BUILD := build/release
JOBS ?= $(shell nproc)
ARGS ?=
# For the current user by default; PREFIX=/usr/local installs for everyone.
PREFIX ?= $(HOME)/.local

.PHONY: play test bench fuzz build deps clean install uninstall package web web-serve test-web
WEB_PORT ?= 8080

deps:
	@bash scripts/install-deps.sh

build: deps
	@cmake --preset release >/dev/null
	@cmake --build --preset release -j $(JOBS)

play: build
	$(BUILD)/tirvo $(ARGS)

test: build
	@bash scripts/run-tests.sh $(BUILD)

bench: build
	@for b in $(BUILD)/bench_*; do echo "== $$b"; $$b --benchmark_min_time=0.2; done

fuzz:
	@bash scripts/install-deps.sh --fuzz
	@cmake --preset fuzz >/dev/null
	@cmake --build --preset fuzz -j $(JOBS) --target fuzz_all
	@for f in build/fuzz/fuzz_*; do n=$${f#build/fuzz/fuzz_}; seeds=""; \
	  if [ -d fuzz/corpus/$$n ]; then mkdir -p build/fuzz/corpus/$$n; seeds="build/fuzz/corpus/$$n fuzz/corpus/$$n"; fi; \
	  echo "== $$f"; $$f -max_total_time=30 -rss_limit_mb=2048 $$seeds || exit 1; done

# The list of installed files is kept apart, so packaging or the tests cannot overwrite it.
install: build
	cmake --install $(BUILD) --prefix $(PREFIX)
	cp $(BUILD)/install_manifest.txt $(BUILD)/installed-files.txt

uninstall:
	cmake -DMANIFEST=$(BUILD)/installed-files.txt -P cmake/Uninstall.cmake

# A Debian package in build/release, its dependencies found by dpkg-shlibdeps.
package: build
	cd $(BUILD) && cpack -G DEB

# The browser build in build/web; its libraries are built once into ~/.cache/tirvo-web-sysroot.
web: build
	@bash scripts/install-deps.sh --web
	@bash scripts/web-build.sh

web-serve: web
	@echo "serving http://127.0.0.1:$(WEB_PORT)/"
	@/usr/bin/python3 -m http.server --bind 127.0.0.1 --directory build/web $(WEB_PORT)

# The page in headless Chromium, as a phone: first start, a solved level, a reload, a level address.
test-web: web
	@/usr/bin/python3 tests/web/browser_test.py build/web

clean:
	rm -rf build
