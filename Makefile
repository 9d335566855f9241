# Entry points: make play, make test, make bench, make fuzz.
BUILD := build/release
JOBS ?= $(shell nproc)
ARGS ?=

.PHONY: play test bench fuzz build deps clean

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

clean:
	rm -rf build
