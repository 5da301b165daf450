# The two commands of the README, the benchmark, and installing, removing and
# packaging the game. Each installs what it needs.
PREFIX ?= /usr/local

.PHONY: run test bench install uninstall package

run:
	scripts/run.sh

test:
	scripts/test.sh

bench:
	scripts/bench.sh

install:
	scripts/install.sh "$(PREFIX)"

uninstall:
	scripts/uninstall.sh

package:
	scripts/package.sh
