# Front door: "make run" starts Paukwerk, "make test" runs every test.
BUILD ?= build
JOBS ?= $(shell nproc)

.PHONY: deps configure build run test package bench clean

deps:
	@bash scripts/install-deps.sh

configure: deps
	@cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

run: build
	@bash scripts/run.sh $(BUILD)

test: build
	@cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

# The Debian package build/paukwerk_<version>_amd64.deb.
package: build
	@cmake --build $(BUILD) --target package

bench: deps
	@cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DPAUKWERK_BUILD_TESTS=OFF -DPAUKWERK_BUILD_BENCH=ON >/dev/null
	@cmake --build build-bench -j $(JOBS)

clean:
	rm -rf $(BUILD) build-bench
