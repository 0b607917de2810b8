# Zentalo: `make run` and `make test` do all the set-up on a fresh Debian 12 machine.
BUILD      ?= build
ASAN_BUILD ?= build-asan
JOBS       ?= $(shell nproc)
CMAKE_ARGS ?=

.PHONY: all setup configure build run test test-asan bench fuzz fuzz-coverage contact-sheet clean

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
# intercept_tls_get_addr=0: GCC 12's sanitizer runtime takes some dynamic TLS blocks (Qt's plugins,
# the thumbnail pool's threads) for an old glibc layout and reads bogus bounds from them; the leak
# checker's stop-the-world tracer then dies with "Tracer caught signal 11" now and then.
ASAN_RUN_OPTIONS = detect_leaks=1:abort_on_error=1:intercept_tls_get_addr=0
test-asan: setup
	@cmake -S . -B $(ASAN_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DZT_SANITIZE=ON -DZT_BENCH=OFF >/dev/null
	@cmake --build $(ASAN_BUILD) -j $(JOBS)
	cd $(ASAN_BUILD) && QT_QPA_PLATFORM=offscreen \
	  ASAN_OPTIONS=$(ASAN_RUN_OPTIONS) LSAN_OPTIONS=suppressions=$(CURDIR)/tests/lsan.supp \
	  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
	  ctest --output-on-failure -j $(JOBS)

bench: build
	@for b in $$(find $(BUILD)/bench -type f -name 'bench_*' -perm -u+x | sort); do echo "== $$b"; $$b; done

# libFuzzer targets (clang), run side by side for FUZZ_SECONDS each; not part of `make test`. Seed
# corpora are written by the fuzz build itself (fuzz_seeds) into $(FUZZ_BUILD)/seeds; what the
# targets find grows $(FUZZ_BUILD)/corpus. Crashing inputs are written to $(FUZZ_BUILD)/findings;
# each one belongs in a regression test.
FUZZ_BUILD     ?= build-fuzz
FUZZ_COV_BUILD ?= build-fuzz-cov
FUZZ_SECONDS   ?= 60
# A bounded reader stays far below FUZZ_RSS_MB (the catalog path costs at most a few hundred MiB
# above what is in use, the sanitizers' own bookkeeping included) and reads any input within
# FUZZ_TIMEOUT seconds: a tree that grows past the first or an open that takes longer than the
# second is a finding, like a crash.
FUZZ_RSS_MB    ?= 1024
FUZZ_TIMEOUT   ?= 5
FUZZ_TARGETS   := fuzz_catalog fuzz_decompress fuzz_zip fuzz_composition
# The files that read hostile bytes, whose coverage `make fuzz-coverage` reports.
FUZZ_SOURCES   := platform/ZipFile.cpp platform/Json.cpp decoding/ztCrypt.cpp catalog/untHelper.cpp catalog/untZentalo.cpp

# Configures and builds the fuzz project in $(1) with the CMake arguments $(2), then writes the seeds.
define fuzz_build
	@cmake -S tests/fuzz -B $(1) -G Ninja -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ $(2) >/dev/null
	@cmake --build $(1) -j $(JOBS)
	@rm -rf $(1)/seeds && LLVM_PROFILE_FILE=$(1)/fuzz_seeds.profraw ./$(1)/fuzz_seeds $(1)/seeds
endef

fuzz: setup
	$(call fuzz_build,$(FUZZ_BUILD),-DZT_FUZZ_COVERAGE=OFF)
	@mkdir -p $(FUZZ_BUILD)/findings
	@for f in $(FUZZ_TARGETS); do \
	  mkdir -p $(FUZZ_BUILD)/corpus/$$f; \
	  ( QT_QPA_PLATFORM=offscreen ./$(FUZZ_BUILD)/$$f -max_total_time=$(FUZZ_SECONDS) \
	      -rss_limit_mb=$(FUZZ_RSS_MB) -timeout=$(FUZZ_TIMEOUT) \
	      -artifact_prefix=$(FUZZ_BUILD)/findings/$$f- -print_final_stats=1 \
	      $(FUZZ_BUILD)/corpus/$$f $(FUZZ_BUILD)/seeds/$${f#fuzz_} >$(FUZZ_BUILD)/$$f.log 2>&1; \
	    echo $$? >$(FUZZ_BUILD)/$$f.rc ) & \
	done; wait; \
	status=0; for f in $(FUZZ_TARGETS); do \
	  echo "== $$f ($(FUZZ_SECONDS) s): exit $$(cat $(FUZZ_BUILD)/$$f.rc)"; \
	  grep -E '^(stat::number_of_executed_units|Done )|ERROR|SUMMARY|broken promise|differs' $(FUZZ_BUILD)/$$f.log | head -n 8; \
	  [ "$$(cat $(FUZZ_BUILD)/$$f.rc)" = 0 ] || status=1; \
	done; exit $$status

# Replays the corpora of `make fuzz` (and the seeds) in a coverage build and prints the line
# coverage of the files that read hostile bytes.
fuzz-coverage: setup
	$(call fuzz_build,$(FUZZ_COV_BUILD),-DZT_FUZZ_COVERAGE=ON)
	@rm -rf $(FUZZ_COV_BUILD)/profiles && mkdir -p $(FUZZ_COV_BUILD)/profiles
	@for f in $(FUZZ_TARGETS); do \
	  mkdir -p $(FUZZ_BUILD)/corpus/$$f; \
	  QT_QPA_PLATFORM=offscreen LLVM_PROFILE_FILE=$(FUZZ_COV_BUILD)/profiles/$$f.profraw \
	    ./$(FUZZ_COV_BUILD)/$$f -runs=0 -rss_limit_mb=$(FUZZ_RSS_MB) -timeout=$(FUZZ_TIMEOUT) $(FUZZ_BUILD)/corpus/$$f $(FUZZ_COV_BUILD)/seeds/$${f#fuzz_} \
	    >$(FUZZ_COV_BUILD)/$$f.replay.log 2>&1 || { echo "$$f: replay failed, see $(FUZZ_COV_BUILD)/$$f.replay.log"; exit 1; }; \
	  echo "$$f: $$(ls $(FUZZ_BUILD)/corpus/$$f | wc -l) corpus inputs and $$(ls $(FUZZ_COV_BUILD)/seeds/$${f#fuzz_} | wc -l) seeds replayed"; \
	done
	@llvm-profdata-14 merge -sparse $(FUZZ_COV_BUILD)/profiles/*.profraw -o $(FUZZ_COV_BUILD)/profiles/all.profdata
	@llvm-cov-14 report -instr-profile=$(FUZZ_COV_BUILD)/profiles/all.profdata \
	  $(FUZZ_COV_BUILD)/$(firstword $(FUZZ_TARGETS)) $(foreach f,$(wordlist 2,99,$(FUZZ_TARGETS)),-object=$(FUZZ_COV_BUILD)/$(f)) \
	  $(addprefix $(CURDIR)/,$(FUZZ_SOURCES)) \
	  | awk '$$1 ~ /\.cpp$$/ || $$1 == "TOTAL" { printf "%-60s %6s lines, %6s missed, %8s covered\n", $$1, $$8, $$9, $$10 }'

# Contact sheets of the packs, for judging the artwork: random faces of each pack, every
# thumbnail per part type and the pack choice covers, written to SHEETS (SEED picks other faces).
SHEETS ?= $(BUILD)/contact-sheets
SEED   ?= 1
contact-sheet: configure
	@cmake --build $(BUILD) -j $(JOBS) --target zt_contact_sheet
	./$(BUILD)/resources/contactsheet/zt_contact_sheet $(SHEETS) $(SEED)

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(FUZZ_BUILD) $(FUZZ_COV_BUILD)
