# The two commands of the README, the tests on later Debian releases, the
# benchmark, installing, removing and packaging the game, and the browser
# edition, and the Windows edition. Each installs what it needs.
PREFIX ?= /usr/local
# make serve-web PORT=N serves on port N instead of 8023.
# make test PARTS="native firefox" runs only those parts of the tests;
# make test-repeat PART=firefox NAME="ring" N=20 runs one part's tests
# (those NAME picks; CASES: a GoogleTest filter) N times over, default 10.
N ?= 10

.PHONY: run test test-repeat test-releases bench install uninstall package web serve-web bench-web windows

run:
	scripts/run.sh

test:
	scripts/test.sh $(PARTS)

test-repeat:
	scripts/test.sh --repeat "$(N)" "$(PART)" "$(NAME)" "$(CASES)"

test-releases:
	scripts/test_releases.sh

bench:
	scripts/bench.sh

install:
	scripts/install.sh "$(PREFIX)"

uninstall:
	scripts/uninstall.sh

package:
	scripts/package.sh

web:
	scripts/web.sh

serve-web: web
	scripts/serve_web.py $(if $(PORT),--port $(PORT))

bench-web:
	scripts/bench_web.sh

windows:
	scripts/windows.sh
