#!/usr/bin/env python3
"""Serves the web build's page (scripts/serve-web.sh runs it).

Only the files the build lists in page-files.txt are served, each in the
precompressed form the browser accepts (brotli, then gzip, else as it is),
with Content-Encoding, Vary and Cache-Control set; anything else is a 404, and
no folder is ever listed. With --cert and --key it speaks HTTPS; --extra NAME=FILE
serves one more file (the certificate authority a phone installs).
"""
import argparse
import email.utils
import http.server
import os
import ssl
import sys

TYPES = {
    '.html': 'text/html; charset=utf-8',
    '.js': 'text/javascript; charset=utf-8',
    '.wasm': 'application/wasm',
    '.data': 'application/octet-stream',
    '.webmanifest': 'application/manifest+json',
    '.png': 'image/png',
    '.crt': 'application/x-x509-ca-cert',
}
ENCODINGS = (('br', '.br'), ('gzip', '.gz'))


def accepted(header):
    """The content codings an Accept-Encoding header allows (q=0 refuses one)."""
    codings = set()
    for part in (header or '').split(','):
        name, _, params = part.strip().partition(';')
        q = 1.0
        for param in params.split(';'):
            key, _, value = param.strip().partition('=')
            if key == 'q':
                try:
                    q = float(value)
                except ValueError:
                    q = 0.0
        if name and q > 0:
            codings.add(name.lower())
    return codings


def make_handler(folder, names, extra):
    class PageHandler(http.server.BaseHTTPRequestHandler):
        server_version = 'drive-page'
        sys_version = ''
        protocol_version = 'HTTP/1.1'  # every answer has its length: connections are kept

        def log_message(self, format, *args):  # noqa: A002 (the base class's name)
            pass

        def do_HEAD(self):
            self.answer(body=False)

        def do_GET(self):
            self.answer(body=True)

        def answer(self, body):
            path = self.path.split('?', 1)[0].split('#', 1)[0]
            name = 'index.html' if path == '/' else path.lstrip('/')
            if name in extra:
                file, coding = extra[name], None
            elif name in names:
                file, coding = os.path.join(folder, name), None
                codings = accepted(self.headers.get('Accept-Encoding'))
                for candidate, suffix in ENCODINGS:
                    if candidate in codings and os.path.isfile(file + suffix):
                        file, coding = file + suffix, candidate
                        break
            else:
                self.send_error(404, 'Not a file of the page')
                return
            try:
                stat = os.stat(file)
            except OSError:
                self.send_error(404, 'Not built')
                return
            tag = '"%x-%x-%s"' % (int(stat.st_mtime_ns), stat.st_size, coding or 'identity')
            if self.headers.get('If-None-Match') == tag:
                self.send_response(304)
                self.send_header('ETag', tag)
                self.end_headers()
                return
            self.send_response(200)
            self.send_header('Content-Type', TYPES.get(os.path.splitext(name)[1], 'application/octet-stream'))
            if coding:
                self.send_header('Content-Encoding', coding)
            self.send_header('Vary', 'Accept-Encoding')
            self.send_header('Content-Length', str(stat.st_size))
            # The names stay the same from build to build: the browser asks
            # again each time (a 304 costs little), the service worker keeps
            # the offline copy.
            self.send_header('Cache-Control', 'no-cache')
            self.send_header('ETag', tag)
            self.send_header('Last-Modified', email.utils.formatdate(stat.st_mtime, usegmt=True))
            self.send_header('X-Content-Type-Options', 'nosniff')
            self.end_headers()
            if body:
                with open(file, 'rb') as f:
                    self.wfile.write(f.read())

    return PageHandler


def main():
    parser = argparse.ArgumentParser(description='Serve the web build of drive.')
    parser.add_argument('folder')
    parser.add_argument('--bind', default='127.0.0.1')
    parser.add_argument('--port', type=int, default=8000, help='0: any free port')
    parser.add_argument('--cert')
    parser.add_argument('--key')
    parser.add_argument('--show', default='', help='the address to print (the default: the bound one)')
    parser.add_argument('--extra', action='append', default=[], help='NAME=FILE served as /NAME')
    args = parser.parse_args()

    listing = os.path.join(args.folder, 'page-files.txt')
    try:
        with open(listing, encoding='utf-8') as f:
            names = {line.strip() for line in f if line.strip()}
    except OSError as e:
        sys.exit('serve-web: no page to serve: %s (build it: cmake --build --preset web)' % e)
    extra = dict(item.split('=', 1) for item in args.extra)
    server = http.server.ThreadingHTTPServer((args.bind, args.port), make_handler(args.folder, names, extra))
    scheme = 'http'
    if args.cert:
        context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
        context.load_cert_chain(args.cert, args.key)
        server.socket = context.wrap_socket(server.socket, server_side=True)
        scheme = 'https'
    host = args.show or server.server_address[0]
    address = '%s://%s:%d/' % (scheme, host, server.server_address[1])
    for name in extra:
        print('serve-web: on the phone, install %s%s once as a trusted certificate (see the README)' % (address, name))
    print('serve-web: the page on %s (Ctrl+C stops)' % address, flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == '__main__':
    main()
