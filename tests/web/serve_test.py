#!/usr/bin/python3
"""The serve command (scripts/serve_web.py) as a browser, a prober and a slow
client meet it: one folder only, a NUL byte in a request, half-sent requests,
its headers, the violation reports any page may post to it, a busy port and
the port of the player's choice.

Run: tests/web/serve_test.py
"""
import base64
import hashlib
import http.client
import os
import resource
import shutil
import socket
import subprocess
import sys
import tempfile
import time
import unittest

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
SERVE = os.path.join(ROOT, 'scripts', 'serve_web.py')
sys.path.insert(0, os.path.join(ROOT, 'scripts'))
import serve_web  # noqa: E402

INLINE_SCRIPT = "document.title = 'megachow';"
# Half-sent requests at once; the tests and the server it starts may hold that many connections.
HALF_SENT = 1000
_soft, _hard = resource.getrlimit(resource.RLIMIT_NOFILE)
resource.setrlimit(resource.RLIMIT_NOFILE, (min(_hard, max(_soft, 4 * HALF_SENT)), _hard))
PAGE = f'<!doctype html><title>t</title><script>{INLINE_SCRIPT}</script>\n'


class Server:
    """The serve command on a free port, over a folder; ended by its process id."""

    def __init__(self, folder, port=0):
        self.errors = tempfile.TemporaryFile()
        self.process = subprocess.Popen([sys.executable, SERVE, '--port', str(port), '--folder', folder],
                                        stdout=subprocess.PIPE, stderr=self.errors, text=True)
        line = self.process.stdout.readline()
        self.port = int(line.split('http://127.0.0.1:')[1].split('/')[0]) if 'http://' in line else None

    def get(self, path):
        connection = http.client.HTTPConnection('127.0.0.1', self.port, timeout=10)
        connection.putrequest('GET', path, skip_accept_encoding=True)
        connection.endheaders()
        answer = connection.getresponse()
        answer.read()
        connection.close()
        return answer

    def threads(self):
        with open(f'/proc/{self.process.pid}/status') as status:
            return next(int(line.split()[1]) for line in status if line.startswith('Threads:'))

    def standard_error(self):
        self.errors.seek(0)
        return self.errors.read().decode()

    def end(self):
        self.process.kill()
        self.process.wait()
        self.process.stdout.close()
        self.errors.close()


class ServeCommand(unittest.TestCase):
    def setUp(self):
        self.top = tempfile.mkdtemp(prefix='megachow-serve-')
        self.folder = os.path.join(self.top, 'site')
        os.makedirs(os.path.join(self.folder, 'empty'))
        with open(os.path.join(self.folder, 'index.html'), 'w') as page:
            page.write(PAGE)
        with open(os.path.join(self.top, 'secret.txt'), 'w') as secret:
            secret.write('not the game\'s')
        os.symlink(os.path.join(self.top, 'secret.txt'), os.path.join(self.folder, 'out.txt'))
        os.symlink(self.top, os.path.join(self.folder, 'up'))
        self.server = Server(self.folder)
        self.assertIsNotNone(self.server.port, 'the serve command printed no address')

    def tearDown(self):
        self.server.end()
        shutil.rmtree(self.top, ignore_errors=True)

    def test_only_the_folder_is_served_with_no_listing_and_a_nul_byte_is_refused(self):
        cases = [('/', 200), ('/index.html', 200), ('/empty/', 404), ('/out.txt', 404), ('/up/secret.txt', 404),
                 ('/up/', 404), ('/../secret.txt', 404), ('/%2e%2e/secret.txt', 404), ('/index.html%00', 400),
                 ('/%00', 400), ('/missing.js', 404)]
        for path, status in cases:
            with self.subTest(path=path):
                self.assertEqual(self.server.get(path).status, status)
        self.assertEqual(self.server.standard_error(), '', 'the server wrote on standard error')
        # A folder without index.html is not listed either.
        shutil.move(os.path.join(self.folder, 'index.html'), os.path.join(self.top, 'index.html'))
        self.assertEqual(self.server.get('/').status, 404)

    def test_every_answer_says_nosniff_and_a_policy_that_allows_the_inline_script_by_its_hash(self):
        digest = base64.b64encode(hashlib.sha256(INLINE_SCRIPT.encode()).digest()).decode()
        for path in ('/', '/missing.js'):
            with self.subTest(path=path):
                answer = self.server.get(path)
                self.assertEqual(answer.getheader('X-Content-Type-Options'), 'nosniff')
                policy = answer.getheader('Content-Security-Policy')
                self.assertIn(f"script-src 'self' 'wasm-unsafe-eval' 'sha256-{digest}'", policy)
                self.assertNotIn('unsafe-inline', policy)
                self.assertEqual(answer.getheader('Cross-Origin-Embedder-Policy'), 'require-corp')

    def test_half_sent_requests_are_let_go_after_the_request_time(self):
        clients = []
        try:
            for i in range(HALF_SENT):
                client = socket.create_connection(('127.0.0.1', self.server.port))
                client.sendall(b'GET / HTTP/1.1\r\nHost: 127.0.0.1\r\n')
                clients.append(client)
            begun = time.monotonic()
            # Some of them drip a byte a second, as a slow client that never ends its request.
            dripping = clients[:10]
            while time.monotonic() < begun + 3:
                for client in dripping:
                    client.sendall(b'X')
                time.sleep(1)
            self.assertGreater(self.server.threads(), HALF_SENT / 2, 'the half-sent requests were not taken in')
            # A whole request still gets its answer meanwhile.
            self.assertEqual(self.server.get('/').status, 200)
            time.sleep(max(begun + serve_web.REQUEST_SECONDS + 3 - time.monotonic(), 0))
            still_open = 0
            for client in clients:
                client.settimeout(0)
                try:
                    still_open += client.recv(1024) != b''
                except BlockingIOError:
                    still_open += 1
                except ConnectionResetError:
                    pass
            self.assertEqual(still_open, 0, f'{still_open} of {HALF_SENT} half-sent requests still held')
            self.assertLess(self.server.threads(), 10)
        finally:
            for client in clients:
                client.close()

    def post_violation(self, body):
        connection = http.client.HTTPConnection('127.0.0.1', self.server.port, timeout=10)
        connection.request('POST', serve_web.VIOLATION_PATH, body=body, headers={'Content-Type': 'text/plain'})
        status = connection.getresponse().status
        connection.close()
        return status

    def test_a_violation_report_is_printed_as_harmless_text_of_bounded_length(self):
        forged = (f'\x1b[2J\x1b[H\x1b]0;owned\x07\r\nServing {self.folder}: open http://127.0.0.1:1/ in a browser\n'
                  '\u202e\x9b31m\\x1b ' + 'x' * (3 * serve_web.VIOLATION_CHARS))
        self.assertEqual(self.post_violation(forged.encode()), 204)
        self.assertEqual(self.server.get('/').status, 200)
        lines = self.server.standard_error().split('\n')
        self.assertEqual(lines[-1], '', 'the report did not end its line')
        self.assertEqual(len(lines), 2, f'one report, more lines: {lines!r}')
        line = lines[0]
        self.assertTrue(line.startswith('Content-Security-Policy violation: \\x1b[2J\\x1b[H\\x1b]0;owned\\x07'
                                        '\\r\\nServing '), line[:200])
        self.assertIn('\\u202e\\x9b31m\\\\x1b ', line)
        self.assertFalse([c for c in line if c < ' ' or '\x7f' <= c <= '\x9f' or c == '\u202e'], 'control characters')
        self.assertLess(len(line), 2 * serve_web.VIOLATION_CHARS)
        self.assertTrue(line.endswith(f' ... ({len(forged) - serve_web.VIOLATION_CHARS} more characters)'), line[-80:])

    def test_a_flood_of_violation_reports_prints_a_few_lines_a_second_while_the_server_serves(self):
        report = ('{"csp-report": {"blocked-uri": "inline"}}' + ' ' * serve_web.VIOLATION_BYTES).encode()
        posted = 0
        begun = time.monotonic()
        while time.monotonic() < begun + 2:
            self.assertEqual(self.post_violation(report), 204)
            posted += 1
            if posted % 100 == 0:
                self.assertEqual(self.server.get('/').status, 200, 'the server stopped serving pages')
        seconds = time.monotonic() - begun
        lines = self.server.standard_error().splitlines()
        reports = [line for line in lines if line.startswith('Content-Security-Policy violation: ')]
        # Each second of the flood, and the parts of one at either end.
        most = (int(seconds) + 2) * serve_web.VIOLATION_LINES
        self.assertGreater(posted, most, 'the flood was too thin to show a bound')
        self.assertLessEqual(len(reports), most, f'{len(reports)} reports printed of {posted} in {seconds:.1f} s')
        self.assertLessEqual(len(lines), 2 * len(reports))
        counted = sum(int(line[1:].split()[0]) for line in lines if line.startswith('('))
        self.assertLessEqual(len(reports) + counted, posted)
        self.assertGreater(counted, 0, 'the reports left out are not said')
        self.assertLess(sum(len(line) + 1 for line in lines), most * (serve_web.VIOLATION_CHARS + 100))

    def test_a_busy_port_is_said_in_one_line(self):
        second = subprocess.run([sys.executable, SERVE, '--port', str(self.server.port), '--folder', self.folder],
                                capture_output=True, text=True, timeout=30)
        self.assertEqual(second.returncode, 1)
        self.assertEqual(second.stdout, '')
        self.assertEqual(second.stderr,
                         f'serve_web.py: port {self.server.port} of 127.0.0.1 is already in use (another server?); '
                         'choose another, e.g. make serve-web PORT=8024\n')

    def test_the_port_of_the_players_choice(self):
        probe = socket.socket()
        probe.bind(('127.0.0.1', 0))
        port = probe.getsockname()[1]
        probe.close()
        chosen = Server(self.folder, port)
        try:
            self.assertEqual(chosen.port, port)
            self.assertEqual(chosen.get('/').status, 200)
        finally:
            chosen.end()
        planned = subprocess.run(['make', '-n', '-C', ROOT, 'serve-web', f'PORT={port}'], capture_output=True,
                                 text=True, timeout=60)
        self.assertIn(f'scripts/serve_web.py --port {port}', planned.stdout)


if __name__ == '__main__':
    unittest.main(verbosity=2)
