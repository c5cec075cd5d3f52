#!/usr/bin/python3
"""Scripted HTTP/1.1 test server for the network tests, on 127.0.0.1 only.

Every request is logged to <dir>/<name>.log as tab-separated lines:
  REQ  id  client-port  method  target  range-header  body-length  content-type
  DONE id  status  bytes-of-body-sent
and a request body is kept in <dir>/<name>-body-<id>.bin. The DONE line is
written after the last byte went out (or the connection dropped).

Paths (query parameters in brackets):
  /files/<name> [size=N lm=0|1 lmtime=UNIX lmraw=TEXT range=0|1 ranged=...]
        content byte i = i % 251; honours "Range: bytes=a-" and "bytes=a-b"
        unless range=0, and "If-Range" with the Last-Modified date. lmraw
        sends that text as Last-Modified. ranged= answers a Range request
        wrongly: nocr (206 without Content-Range), start (206 from byte 0
        labelled as such), total (206 naming another total), 416 (refused)
  /trickle/<name> [size chunk delay]   chunk bytes every delay ms
  /stall/<name> [size after lm]        after bytes, then silence until shutdown
  /drop/<name> [size after lm]         announces size, sends after bytes, closes
  /raw/<name> [line status h size chunked cut]
        an answer written byte for byte, then the connection closes: the
        status line "HTTP/1.1 <status>" (or line=TEXT as it is, or
        line=none for an HTTP/0.9 answer without status line and headers),
        each h=HEADER line as given, size bytes of content, chunked when
        chunked=1 (cut=1 drops the rest after the first chunk)
  /redirect [to]                       302 to the given target
  /loop                                302 to itself
  /chain [n to]                        302 to /chain?n=n-1 while n > 0, then to the target
  /status [code]                       answers code with a short body
  /narrow [pad hex]                    pad bytes "a" followed by the given bytes
  /echo                                GET: the request target; POST: "OK <length>"
  /empty                               200 with an empty body
Everything else is 404. Stops by itself after --lifetime seconds.
"""
import argparse
import email.utils
import os
import socket
import sys
import threading
import time
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer
from urllib.parse import parse_qs, urlencode, urlsplit

PATTERN = bytes(i % 251 for i in range(251 * 256))
LAST_MODIFIED = 784887151  # Tue, 15 Nov 1994 08:12:31 GMT
shutdown_event = threading.Event()
log_lock = threading.Lock()
next_id = [0]


def content(start, end):
    """Bytes start..end-1 of the scripted content."""
    out = bytearray()
    pos = start
    while pos < end:
        offset = pos % 251
        piece = PATTERN[offset:offset + min(end - pos, len(PATTERN) - offset)]
        out += piece
        pos += len(piece)
    return bytes(out)


class Handler(BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"
    server_version = "OrbalTest/1.0"

    def log_message(self, fmt, *args):
        pass

    def log_line(self, *fields):
        with log_lock:
            with open(os.path.join(self.server.log_dir, self.server.name + ".log"), "a") as f:
                f.write("\t".join(str(x) for x in fields) + "\n")

    def begin(self, body):
        with log_lock:
            next_id[0] += 1
            self.req_id = next_id[0]
        if body:
            with open(os.path.join(self.server.log_dir, "%s-body-%d.bin" % (self.server.name, self.req_id)), "wb") as f:
                f.write(body)
        self.log_line("REQ", self.req_id, self.client_address[1], self.command, self.path,
                      self.headers.get("Range", "-"), len(body), self.headers.get("Content-Type", "-"))

    def finish_request(self, status, sent):
        self.log_line("DONE", self.req_id, status, sent)

    def reply(self, status, body, headers=()):
        self.send_response(status)
        self.send_header("Content-Length", str(len(body)))
        for name, value in headers:
            self.send_header(name, value)
        self.end_headers()
        sent = 0
        if self.command != "HEAD":
            self.wfile.write(body)
            sent = len(body)
        self.wfile.flush()
        self.finish_request(status, sent)

    def read_body(self):
        length = int(self.headers.get("Content-Length", "0") or 0)
        return self.rfile.read(length) if length > 0 else b""

    def do_GET(self):
        self.begin(b"")
        self.route()

    do_HEAD = do_GET

    def do_POST(self):
        body = self.read_body()
        self.begin(body)
        parts = urlsplit(self.path)
        query = parse_qs(parts.query)
        code = int(query.get("status", ["200"])[0])
        if parts.path == "/empty":
            self.reply(code, b"")
        else:
            self.reply(code, ("OK %d" % len(body)).encode())

    def route(self):
        parts = urlsplit(self.path)
        lists = parse_qs(parts.query, keep_blank_values=True)
        query = {k: v[0] for k, v in lists.items()}
        path = parts.path
        if path.startswith("/files/"):
            self.serve_file(query)
        elif path.startswith("/trickle/"):
            self.serve_trickle(query)
        elif path.startswith("/stall/") or path.startswith("/drop/"):
            self.serve_broken(query, path.startswith("/stall/"))
        elif path.startswith("/raw/"):
            self.serve_raw(query, lists.get("h", []))
        elif path == "/redirect":
            self.redirect(query.get("to", "/files/a.bin"))
        elif path == "/loop":
            self.redirect("/loop")
        elif path == "/chain":
            n = int(query.get("n", "0"))
            to = query.get("to", "/files/a.bin")
            self.redirect("/chain?" + urlencode({"n": n - 1, "to": to}) if n > 0 else to)
        elif path == "/status":
            code = int(query.get("code", "200"))
            self.reply(code, b"status %d" % code)
        elif path == "/narrow":
            body = b"a" * int(query.get("pad", "0")) + bytes.fromhex(query.get("hex", ""))
            self.reply(200, body, [("Content-Type", "text/plain")])
        elif path == "/echo":
            self.reply(200, self.path.encode("latin-1"), [("Content-Type", "text/plain")])
        elif path == "/empty":
            self.reply(200, b"")
        else:
            self.reply(404, b"not found")

    def redirect(self, to):
        self.send_response(302)
        self.send_header("Location", to)
        self.send_header("Content-Length", "0")
        self.end_headers()
        self.finish_request(302, 0)

    def serve_raw(self, query, headers):
        size = int(query.get("size", "0"))
        line = query.get("line")
        out = b""
        if line != "none":
            out += ((line if line is not None else "HTTP/1.1 " + query.get("status", "200 OK")) + "\r\n").encode("latin-1")
            for header in headers:
                out += (header + "\r\n").encode("latin-1")
            if query.get("chunked") == "1":
                out += b"Transfer-Encoding: chunked\r\n"
            out += b"Connection: close\r\n\r\n"
        body = content(0, size)
        if query.get("chunked") == "1":
            half = size // 2
            out += b"%x\r\n" % half + body[:half] + b"\r\n"
            if query.get("cut") != "1":
                out += b"%x\r\n" % (size - half) + body[half:] + b"\r\n0\r\n\r\n"
        else:
            out += body
        try:
            self.wfile.write(out)
            self.wfile.flush()
        except OSError:
            pass
        self.finish_request(int(query.get("status", "0").split(" ")[0] or 0) if line is None else 0, size)
        self.close_connection = True

    def last_modified(self, query):
        if "lmraw" in query:
            return [("Last-Modified", query["lmraw"])]
        if query.get("lm", "1") != "1":
            return []
        stamp = int(query.get("lmtime", str(LAST_MODIFIED)))
        return [("Last-Modified", email.utils.formatdate(stamp, usegmt=True))]

    def serve_file(self, query):
        size = int(query.get("size", "1000"))
        headers = self.last_modified(query)
        rng = self.headers.get("Range")
        if_range = self.headers.get("If-Range")
        if if_range is not None and (not headers or headers[0][1] != if_range):
            rng = None  # the file changed since the client's copy: send all of it
        if rng and query.get("range", "1") == "1" and rng.startswith("bytes="):
            first, _, last = rng[6:].partition("-")
            start = int(first)
            end = int(last) + 1 if last else size
            wrong = query.get("ranged")
            if start >= size or wrong == "416":
                headers.append(("Content-Range", "bytes */%d" % size))
                self.reply(416, b"", headers)
                return
            if wrong == "start":
                start = 0
            total = size + 1000 if wrong == "total" else size
            if wrong != "nocr":
                headers.append(("Content-Range", "bytes %d-%d/%d" % (start, end - 1, total)))
            self.reply(206, content(start, min(end, size)), headers)
            return
        self.reply(200, content(0, size), headers)

    def serve_trickle(self, query):
        size = int(query.get("size", "1000"))
        chunk = int(query.get("chunk", "100"))
        delay = int(query.get("delay", "50")) / 1000.0
        self.send_response(200)
        self.send_header("Content-Length", str(size))
        self.end_headers()
        sent = 0
        try:
            while sent < size and not shutdown_event.is_set():
                piece = content(sent, min(size, sent + chunk))
                self.wfile.write(piece)
                self.wfile.flush()
                sent += len(piece)
                if sent < size:
                    time.sleep(delay)
        except OSError:
            pass
        self.finish_request(200, sent)

    def serve_broken(self, query, stall):
        size = int(query.get("size", "10000"))
        after = int(query.get("after", "1000"))
        self.send_response(200)
        self.send_header("Content-Length", str(size))
        for name, value in self.last_modified(query):
            self.send_header(name, value)
        self.end_headers()
        sent = 0
        try:
            self.wfile.write(content(0, after))
            self.wfile.flush()
            sent = after
            if stall:
                # Silence until the client gives up or the server stops.
                self.connection.settimeout(0.2)
                deadline = time.time() + 60
                while not shutdown_event.is_set() and time.time() < deadline:
                    try:
                        if self.connection.recv(1) == b"":
                            break
                    except socket.timeout:
                        continue
        except OSError:
            pass
        self.finish_request(200, sent)
        self.close_connection = True
        try:
            self.connection.shutdown(socket.SHUT_RDWR)
        except OSError:
            pass


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--dir", required=True, help="folder for the log, the bodies and the port file")
    parser.add_argument("--name", default="http", help="names the log, body and port files")
    parser.add_argument("--lifetime", type=int, default=600)
    args = parser.parse_args()

    server = ThreadingHTTPServer(("127.0.0.1", 0), Handler)
    server.daemon_threads = True
    server.log_dir = args.dir
    server.name = args.name
    port_file = os.path.join(args.dir, args.name + ".port")
    with open(port_file + ".tmp", "w") as f:
        f.write(str(server.server_address[1]))
    os.rename(port_file + ".tmp", port_file)

    timer = threading.Timer(args.lifetime, server.shutdown)
    timer.daemon = True
    timer.start()
    try:
        server.serve_forever(poll_interval=0.2)
    except KeyboardInterrupt:
        pass
    shutdown_event.set()
    server.server_close()
    return 0


if __name__ == "__main__":
    sys.exit(main())
