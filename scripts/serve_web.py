#!/usr/bin/env python3
"""Serves the browser build (build/web/site) with what the page needs.

The game runs threads, which a browser allows only on a cross-origin isolated page: every
response carries the two isolation headers (Cross-Origin-Opener-Policy: same-origin,
Cross-Origin-Embedder-Policy: require-corp). The wasm, script and data files go out gzipped
to browsers that take it, with the unpacked length in X-Decoded-Length for the loading bar.

It listens on 127.0.0.1 only, unless told otherwise. Threads also need a secure context: a
phone reaches the page as http://localhost (through `adb reverse tcp:PORT tcp:PORT`) or over
HTTPS (--cert and --key) at --bind 0.0.0.0; see the README.

    scripts/serve_web.py [--dir DIR] [--bind ADDRESS] [--port PORT] [--cert FILE --key FILE]

--port 0 takes a free port. The first line printed is "serving URL", once the socket listens.
Standard library only.
"""
import argparse
import gzip
import http.server
import os
import ssl
import sys
import threading

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))

TYPES = {
    ".html": "text/html; charset=utf-8",
    ".js": "text/javascript; charset=utf-8",
    ".wasm": "application/wasm",
    ".data": "application/octet-stream",
    ".json": "application/json",
    ".png": "image/png",
    ".ico": "image/x-icon",
}
PACKED = {".js", ".wasm", ".data", ".html", ".json"}


class Site:
    """The files under one folder, with a cache of their gzipped forms."""

    def __init__(self, folder):
        self.folder = os.path.realpath(folder)
        self.lock = threading.Lock()
        self.packed = {}  # path -> (mtime, size, bytes)

    def resolve(self, url_path):
        """The file for a request path, or None (never outside the folder)."""
        path = url_path.split("?", 1)[0].split("#", 1)[0]
        if path.endswith("/"):
            path += "index.html"
        full = os.path.realpath(os.path.join(self.folder, path.lstrip("/")))
        if full != self.folder and not full.startswith(self.folder + os.sep):
            return None
        return full if os.path.isfile(full) else None

    def gzipped(self, full):
        st = os.stat(full)
        with self.lock:
            hit = self.packed.get(full)
            if hit and hit[0] == st.st_mtime_ns and hit[1] == st.st_size:
                return hit[2]
        with open(full, "rb") as f:
            data = gzip.compress(f.read(), compresslevel=6)
        with self.lock:
            self.packed[full] = (st.st_mtime_ns, st.st_size, data)
        return data


def make_handler(site, quiet):
    class Handler(http.server.BaseHTTPRequestHandler):
        server_version = "slimetoy-serve"
        protocol_version = "HTTP/1.1"

        def log_message(self, fmt, *args):
            if not quiet:
                sys.stderr.write("serve: %s %s\n" % (self.address_string(), fmt % args))

        def isolation_headers(self):
            self.send_header("Cross-Origin-Opener-Policy", "same-origin")
            self.send_header("Cross-Origin-Embedder-Policy", "require-corp")
            self.send_header("Cross-Origin-Resource-Policy", "same-origin")
            # A rebuilt game is picked up at the next load.
            self.send_header("Cache-Control", "no-cache")

        def send_text(self, code, text):
            body = text.encode()
            self.send_response(code)
            self.isolation_headers()
            self.send_header("Content-Type", "text/plain; charset=utf-8")
            self.send_header("Content-Length", str(len(body)))
            self.end_headers()
            if self.command != "HEAD":
                self.wfile.write(body)

        def do_GET(self):
            full = site.resolve(self.path)
            if full is None:
                self.send_text(404, "not found\n")
                return
            ext = os.path.splitext(full)[1].lower()
            size = os.path.getsize(full)
            accepts_gzip = "gzip" in self.headers.get("Accept-Encoding", "")
            packed = ext in PACKED and accepts_gzip
            try:
                if packed:
                    body = site.gzipped(full)
                else:
                    with open(full, "rb") as f:
                        body = f.read()
            except OSError as e:
                self.send_text(500, "cannot read %s: %s\n" % (os.path.basename(full), e.strerror))
                return
            self.send_response(200)
            self.isolation_headers()
            self.send_header("Content-Type", TYPES.get(ext, "application/octet-stream"))
            self.send_header("Content-Length", str(len(body)))
            if packed:
                self.send_header("Content-Encoding", "gzip")
                self.send_header("X-Decoded-Length", str(size))
                self.send_header("Vary", "Accept-Encoding")
            self.end_headers()
            if self.command != "HEAD":
                try:
                    self.wfile.write(body)
                except (BrokenPipeError, ConnectionResetError):
                    pass

        do_HEAD = do_GET

    return Handler


def main(argv=None):
    parser = argparse.ArgumentParser(description="Serve the slimetoy browser build.")
    parser.add_argument("--dir", default=os.path.join(ROOT, "build", "web", "site"),
                        help="the built page (default: build/web/site)")
    parser.add_argument("--bind", default="127.0.0.1",
                        help="address to listen on (default 127.0.0.1; 0.0.0.0 for other devices)")
    parser.add_argument("--port", type=int, default=8080, help="port (default 8080; 0: a free one)")
    parser.add_argument("--cert", help="serve HTTPS with this certificate (PEM)")
    parser.add_argument("--key", help="the certificate's private key (PEM)")
    parser.add_argument("--quiet", action="store_true", help="no line per request")
    args = parser.parse_args(argv)

    if not os.path.isfile(os.path.join(args.dir, "index.html")):
        print("serve: no page in %s; build it first (scripts/web.sh build)" % args.dir, file=sys.stderr)
        return 1
    if bool(args.cert) != bool(args.key):
        print("serve: --cert and --key go together", file=sys.stderr)
        return 2

    site = Site(args.dir)
    server = http.server.ThreadingHTTPServer((args.bind, args.port), make_handler(site, args.quiet))
    server.daemon_threads = True
    scheme = "http"
    if args.cert:
        context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
        context.load_cert_chain(args.cert, args.key)
        server.socket = context.wrap_socket(server.socket, server_side=True)
        scheme = "https"
    host, port = server.server_address[:2]
    print("serving %s://%s:%d/" % (scheme, host, port), flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    finally:
        server.server_close()
    return 0


if __name__ == "__main__":
    sys.exit(main())
