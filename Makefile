# The two commands of the README, the benchmark, installing, removing and
# packaging the game, and the browser edition. Each installs what it needs.
PREFIX ?= /usr/local

.PHONY: run test bench install uninstall package web serve-web bench-web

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

web:
	scripts/web.sh

serve-web: web
	scripts/serve_web.py

bench-web:
	scripts/bench_web.sh
