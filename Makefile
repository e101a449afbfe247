# Thin front end over CMake: `make` builds, `make run` starts corvid,
# `make test` runs every test, `make install` installs under PREFIX (staged
# below DESTDIR when that is given), `make fuzz` builds the fuzz targets with
# clang into FUZZ_BUILD and runs each for FUZZ_SECONDS (FUZZ_TARGETS names
# some only). BUILD picks the build folder; CMAKE_FLAGS are passed to CMake,
# and the folder is configured again when they change.
BUILD ?= build
JOBS  ?= $(shell nproc)
CMAKE_FLAGS ?=
FUZZ_BUILD ?= build-fuzz
FUZZ_SECONDS ?= 60
FUZZ_TARGETS ?=
PREFIX ?= /usr/local
DESTDIR ?=

# install is also the name of the installer's folder, so without .PHONY make
# would find it up to date.
.PHONY: all deps test-deps configure run test install fuzz clean

all: configure
	cmake --build $(BUILD) -j $(JOBS)

# scripts/deps.sh checks the machine's packages; it is run again only when
# its list has changed since it last succeeded for this build folder.
deps: $(BUILD)/.deps-stamp
test-deps: $(BUILD)/.test-deps-stamp

$(BUILD)/.deps-stamp: scripts/deps.sh
	@sh scripts/deps.sh
	@mkdir -p $(BUILD) && touch $@

$(BUILD)/.test-deps-stamp: scripts/deps.sh
	@sh scripts/deps.sh --test
	@mkdir -p $(BUILD) && touch $@

# The flags a folder was configured with are kept beside its cache; other
# flags start the cache afresh, so that a flag left out is gone too.
configure: deps
	@mkdir -p $(BUILD)
	@if [ ! -f $(BUILD)/build.ninja ] || [ "$$(cat $(BUILD)/.cmake_flags 2>/dev/null)" != "$(CMAKE_FLAGS)" ]; then \
	  rm -f $(BUILD)/CMakeCache.txt; \
	  cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CMAKE_FLAGS) && \
	  printf '%s' "$(CMAKE_FLAGS)" > $(BUILD)/.cmake_flags; fi

run: all
	./$(BUILD)/corvid/corvid

test: test-deps all
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

install: all
	DESTDIR="$(DESTDIR)" cmake --install $(BUILD) --prefix "$(PREFIX)"

fuzz: test-deps
	@$(MAKE) --no-print-directory configure BUILD=$(FUZZ_BUILD) \
	  CMAKE_FLAGS="-DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DCORVID_BENCH=OFF -DCORVID_FUZZ=ON"
	cmake --build $(FUZZ_BUILD) -j $(JOBS) --target fuzz_targets
	bash tests/fuzz/run_fuzzers.sh $(FUZZ_BUILD) $(FUZZ_SECONDS) $(FUZZ_TARGETS)

clean:
	rm -rf $(BUILD)
