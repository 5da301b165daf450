#!/usr/bin/python3
"""Serves the browser edition's folder on 127.0.0.1 with the two headers that
make the page cross-origin isolated, which the game's worker needs to share
memory with the page. Prints the address to open, then serves until stopped.

Usage: scripts/serve_web.py [--port N] [--folder DIR] [--without-isolation-headers]
(--port 0 takes a free port; the last option serves as a static host that
cannot set headers does, for the service worker's test.)
"""
import argparse
import functools
import http.server
import sys


class Handler(http.server.SimpleHTTPRequestHandler):
    isolation_headers = True
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      '.wasm': 'application/wasm', '.js': 'text/javascript',
                      '.webmanifest': 'application/manifest+json'}

    def end_headers(self):
        if self.isolation_headers:
            self.send_header('Cross-Origin-Opener-Policy', 'same-origin')
            self.send_header('Cross-Origin-Embedder-Policy', 'require-corp')
        self.send_header('Cache-Control', 'no-cache')
        super().end_headers()

    def log_message(self, format, *args):
        pass


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument('--port', type=int, default=8023)
    parser.add_argument('--folder', default='build-web/site')
    parser.add_argument('--without-isolation-headers', action='store_true')
    options = parser.parse_args()
    Handler.isolation_headers = not options.without_isolation_headers
    handler = functools.partial(Handler, directory=options.folder)
    with http.server.ThreadingHTTPServer(('127.0.0.1', options.port), handler) as server:
        print(f'Serving {options.folder}: open http://127.0.0.1:{server.server_address[1]}/ in a browser '
              '(Ctrl+C stops it)', flush=True)
        try:
            server.serve_forever()
        except KeyboardInterrupt:
            pass
    return 0


if __name__ == '__main__':
    sys.exit(main())
