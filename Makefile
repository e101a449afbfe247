# Thin front end over CMake: `make` builds, `make run` starts corvid,
# `make test` runs every test, `make install` installs under PREFIX (staged
# below DESTDIR when that is given). BUILD picks the build folder; CMAKE_FLAGS
# are passed to CMake, and the folder is configured again when they change.
BUILD ?= build
JOBS  ?= $(shell nproc)
CMAKE_FLAGS ?=
PREFIX ?= /usr/local
DESTDIR ?=

# install is also the name of the installer's folder, so without .PHONY make
# would find it up to date.
.PHONY: all deps test-deps configure run test install clean

all: configure
	cmake --build $(BUILD) -j $(JOBS)

deps:
	@sh scripts/deps.sh

test-deps:
	@sh scripts/deps.sh --test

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

clean:
	rm -rf $(BUILD)
