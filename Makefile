# Thin front end over CMake: `make` builds, `make run` starts corvid,
# `make test` runs every test.
BUILD ?= build
JOBS  ?= $(shell nproc)

.PHONY: all deps test-deps configure run test clean

all: configure
	cmake --build $(BUILD) -j $(JOBS)

deps:
	@sh scripts/deps.sh

test-deps:
	@sh scripts/deps.sh --test

configure: deps
	@if [ ! -f $(BUILD)/build.ninja ]; then \
	  cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CMAKE_FLAGS); fi

run: all
	./$(BUILD)/corvid/corvid

test: test-deps all
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

clean:
	rm -rf $(BUILD)
