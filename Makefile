# The two commands of the README, the tests on later Debian releases, the
# benchmark, installing, removing and packaging the game, and the browser
# edition. Each installs what it needs.
PREFIX ?= /usr/local
# make serve-web PORT=N serves on port N instead of 8023.

.PHONY: run test test-releases bench install uninstall package web serve-web bench-web

run:
	scripts/run.sh

test:
	scripts/test.sh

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
