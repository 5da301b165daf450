#!/usr/bin/python3
"""Serves the browser edition's folder on 127.0.0.1 with the two headers that
make the page cross-origin isolated, which the game's worker needs to share
memory with the page. Prints the address to open, then serves until stopped.

Usage: scripts/serve_web.py [--port N] [--folder DIR] [--without-isolation-headers]
(--port 0 takes a free port; the last option serves as a static host that
cannot set headers does, for the service worker's test.)

Only the files of that one folder are served: no listing of a folder, nothing
a symbolic link leads to outside it. Each request has REQUEST_SECONDS to
arrive whole. Every answer says nosniff and a Content-Security-Policy that
lets the page run only its own scripts (the inline ones of index.html by
their hashes), its workers and its WebAssembly; a violation the browser
reports is written on standard error, as harmless text, bounded in length
and in lines a second.
"""
import argparse
import base64
import errno
import functools
import hashlib
import http
import http.server
import io
import os
import re
import socket
import sys
import threading
import time
import unicodedata

# How long a request may take to arrive, from its connection on: a client
# that sends half a request and waits holds a thread no longer than this.
REQUEST_SECONDS = 10
# Where the browser sends the reports of what the policy blocked, and how
# much of one is read. Any page open in the browser can post there (a plain
# text post needs no leave of another origin), so a report is printed as
# text only: its control characters escaped, at most VIOLATION_CHARS of it,
# and at most VIOLATION_LINES reports a second, the rest counted.
VIOLATION_PATH = '/content-security-policy-violation'
VIOLATION_BYTES = 16384
VIOLATION_CHARS = 2000
VIOLATION_LINES = 10


def inline_hashes(page, tag):
    """The CSP sources of each inline <tag> element of the page: its text's SHA-256."""
    return ["'sha256-%s'" % base64.b64encode(hashlib.sha256(text.encode()).digest()).decode()
            for text in re.findall(r'<%s>(.*?)</%s>' % (tag, tag), page, re.S)]


class DeadlineReader(io.RawIOBase):
    """A connection's incoming bytes, each read waiting only until the request's deadline."""

    def __init__(self, connection, deadline):
        super().__init__()
        self.connection = connection
        self.deadline = deadline

    def readable(self):
        return True

    def readinto(self, buffer):
        left = self.deadline - time.monotonic()
        if left <= 0:
            raise TimeoutError('the request took longer than %d seconds' % REQUEST_SECONDS)
        self.connection.settimeout(left)
        return self.connection.recv_into(buffer)


def printable(text):
    """The text with every control or format character (ESC, CR, LF, BEL,
    the bidirectional overrides...) and backslash written as an escape, so
    that it shows as it is and cannot steer the terminal."""
    return ''.join(c.encode('unicode_escape').decode('ascii') if c == '\\' or unicodedata.category(c)[0] in 'CZ'
                   and c != ' ' else c for c in text)


class ViolationLog:
    """The reports as the terminal shows them: one line each, bounded, and
    no more than VIOLATION_LINES a second; the reports left out are counted
    and said in the next line printed."""

    def __init__(self, stream=sys.stderr):
        self.stream = stream
        self.lock = threading.Lock()
        self.second = 0
        self.printed = 0
        self.left_out = 0

    def report(self, body):
        text = body.decode('utf-8', 'replace')
        shown = printable(text[:VIOLATION_CHARS])
        if len(text) > VIOLATION_CHARS:
            shown += f' ... ({len(text) - VIOLATION_CHARS} more characters)'
        with self.lock:
            second = int(time.monotonic())
            if second != self.second:
                self.second, self.printed = second, 0
            if self.printed >= VIOLATION_LINES:
                self.left_out += 1
                return
            self.printed += 1
            if self.left_out:
                print(f'({self.left_out} more Content-Security-Policy violations were reported, not shown)',
                      file=self.stream)
                self.left_out = 0
            print('Content-Security-Policy violation: ' + shown, file=self.stream, flush=True)


class Handler(http.server.SimpleHTTPRequestHandler):
    isolation_headers = True
    violations = ViolationLog()
    timeout = REQUEST_SECONDS  # for writing an answer too
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      '.wasm': 'application/wasm', '.js': 'text/javascript',
                      '.webmanifest': 'application/manifest+json'}

    def setup(self):
        super().setup()
        self.rfile = io.BufferedReader(DeadlineReader(self.connection, time.monotonic() + REQUEST_SECONDS))

    def root(self):
        return os.path.realpath(self.directory)

    def content_security_policy(self):
        try:
            with open(os.path.join(self.root(), 'index.html'), encoding='utf-8') as page:
                text = page.read()
        except OSError:
            text = ''
        scripts = ' '.join(["'self'", "'wasm-unsafe-eval'"] + inline_hashes(text, 'script'))
        styles = ' '.join(["'self'"] + inline_hashes(text, 'style'))
        return (f"default-src 'self'; script-src {scripts}; style-src {styles}; worker-src 'self'; "
                "img-src 'self' data: blob:; connect-src 'self'; object-src 'none'; base-uri 'none'; "
                # No frame-ancestors: game portals show the game in a frame of their own site.
                f"form-action 'none'; report-uri {VIOLATION_PATH}")

    def end_headers(self):
        if self.isolation_headers:
            self.send_header('Cross-Origin-Opener-Policy', 'same-origin')
            self.send_header('Cross-Origin-Embedder-Policy', 'require-corp')
        self.send_header('X-Content-Type-Options', 'nosniff')
        self.send_header('Content-Security-Policy', self.content_security_policy())
        self.send_header('Cache-Control', 'no-cache')
        super().end_headers()

    def send_head(self):
        path = self.translate_path(self.path)
        if '\x00' in path:
            self.send_error(http.HTTPStatus.BAD_REQUEST, 'A path with a NUL byte')
            return None
        real, root = os.path.realpath(path), self.root()
        if real != root and not real.startswith(root + os.sep):
            self.send_error(http.HTTPStatus.NOT_FOUND, 'Outside the served folder')
            return None
        return super().send_head()

    def list_directory(self, path):
        self.send_error(http.HTTPStatus.NOT_FOUND, 'No listing of folders')
        return None

    def do_POST(self):
        if self.path != VIOLATION_PATH:
            self.send_error(http.HTTPStatus.NOT_FOUND)
            return
        try:
            size = min(int(self.headers.get('Content-Length', 0)), VIOLATION_BYTES)
        except ValueError:
            size = 0
        body = self.rfile.read(size) if size > 0 else b''
        self.violations.report(body)
        self.send_response(http.HTTPStatus.NO_CONTENT)
        self.end_headers()

    def log_message(self, format, *args):
        pass


class Server(http.server.ThreadingHTTPServer):
    daemon_threads = True
    request_queue_size = 128


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument('--port', type=int, default=8023)
    parser.add_argument('--folder', default='build-web/site')
    parser.add_argument('--without-isolation-headers', action='store_true')
    options = parser.parse_args()
    Handler.isolation_headers = not options.without_isolation_headers
    handler = functools.partial(Handler, directory=options.folder)
    try:
        server = Server(('127.0.0.1', options.port), handler)
    except OSError as error:
        if error.errno != errno.EADDRINUSE:
            raise
        print(f'serve_web.py: port {options.port} of 127.0.0.1 is already in use (another server?); '
              'choose another, e.g. make serve-web PORT=8024', file=sys.stderr)
        return 1
    with server:
        print(f'Serving {options.folder}: open http://127.0.0.1:{server.server_address[1]}/ in a browser '
              '(Ctrl+C stops it)', flush=True)
        try:
            server.serve_forever()
        except KeyboardInterrupt:
            pass
    return 0


if __name__ == '__main__':
    sys.exit(main())
