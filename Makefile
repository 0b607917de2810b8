# Zentalo: `make run` and `make test` do all the set-up on a fresh Debian 12 machine.
BUILD      ?= build
ASAN_BUILD ?= build-asan
JOBS       ?= $(shell nproc)
CMAKE_ARGS ?=

.PHONY: all setup configure build run test test-asan bench fuzz contact-sheet clean

all: build

setup:
	@bash scripts/setup.sh

configure: setup
	@cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Release $(CMAKE_ARGS) >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

run: build
	./$(BUILD)/editor/zentalo

test: build
	cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

# The same suite built with AddressSanitizer and UndefinedBehaviorSanitizer; any report fails it,
# leaks included. tests/lsan.supp lists the only allocations the leak checker lets pass: what the
# libraries below us keep for the life of the process.
test-asan: setup
	@cmake -S . -B $(ASAN_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DZT_SANITIZE=ON -DZT_BENCH=OFF >/dev/null
	@cmake --build $(ASAN_BUILD) -j $(JOBS)
	cd $(ASAN_BUILD) && QT_QPA_PLATFORM=offscreen \
	  ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 LSAN_OPTIONS=suppressions=$(CURDIR)/tests/lsan.supp \
	  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
	  ctest --output-on-failure -j $(JOBS)

bench: build
	@for b in $$(find $(BUILD)/bench -type f -name 'bench_*' -perm -u+x | sort); do echo "== $$b"; $$b; done

# libFuzzer targets (clang), each run for FUZZ_SECONDS; not part of `make test`. Findings are written
# to $(FUZZ_BUILD)/findings; each one that crashes belongs in a regression test.
FUZZ_BUILD   ?= build-fuzz
FUZZ_SECONDS ?= 60
fuzz: setup
	@cmake -S tests/fuzz -B $(FUZZ_BUILD) -G Ninja -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ >/dev/null
	@cmake --build $(FUZZ_BUILD) -j $(JOBS)
	@mkdir -p $(FUZZ_BUILD)/findings
	@for f in fuzz_catalog fuzz_decompress; do \
	  echo "== $$f ($(FUZZ_SECONDS) s)"; \
	  mkdir -p $(FUZZ_BUILD)/corpus/$$f; \
	  seeds=tests/fuzz/corpus/$${f#fuzz_}; [ -d $$seeds ] || seeds=; \
	  QT_QPA_PLATFORM=offscreen ./$(FUZZ_BUILD)/$$f -max_total_time=$(FUZZ_SECONDS) -rss_limit_mb=4096 \
	    -artifact_prefix=$(FUZZ_BUILD)/findings/$$f- -print_final_stats=1 $(FUZZ_BUILD)/corpus/$$f $$seeds \
	    >$(FUZZ_BUILD)/$$f.log 2>&1; rc=$$?; tail -n 12 $(FUZZ_BUILD)/$$f.log; [ $$rc -eq 0 ] || exit $$rc; \
	done

# Contact sheets of the packs, for judging the artwork: random faces of each pack, every
# thumbnail per part type and the pack choice covers, written to SHEETS (SEED picks other faces).
SHEETS ?= $(BUILD)/contact-sheets
SEED   ?= 1
contact-sheet: configure
	@cmake --build $(BUILD) -j $(JOBS) --target zt_contact_sheet
	./$(BUILD)/resources/contactsheet/zt_contact_sheet $(SHEETS) $(SEED)

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(FUZZ_BUILD)
