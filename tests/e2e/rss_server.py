#!/usr/bin/env python3
"""A feed server for the RSS end-to-end test, on 127.0.0.1 only.

Serves the files of a folder (read anew at each request), "/slow.xml" as a
long feed that comes a kilobyte every half second, and 404 for anything
else. Writes the port it listens on to the file named second.
"""
import http.server
import os
import sys
import time

ROOT = sys.argv[1]


class Handler(http.server.BaseHTTPRequestHandler):
    def log_message(self, *args):
        pass

    def do_GET(self):
        if self.path == "/slow.xml":
            head = b'<?xml version="1.0" encoding="windows-1251"?>\r\n<rss version="2.0">\r\n<channel>\r\n'
            self.send_response(200)
            self.send_header("Content-Type", "application/rss+xml")
            self.send_header("Content-Length", str(len(head) + 200 * 1024))
            self.end_headers()
            try:
                self.wfile.write(head)
                for _ in range(200):
                    self.wfile.write(b"<!-- " + b"x" * 1014 + b" -->\n")
                    self.wfile.flush()
                    time.sleep(0.5)
            except (BrokenPipeError, ConnectionResetError):
                pass
            return
        path = os.path.join(ROOT, os.path.basename(self.path))
        if not os.path.isfile(path):
            self.send_error(404)
            return
        with open(path, "rb") as f:
            body = f.read()
        self.send_response(200)
        self.send_header("Content-Type", "application/rss+xml")
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)


server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
with open(sys.argv[2] + ".tmp", "w") as f:
    f.write(str(server.server_address[1]))
os.rename(sys.argv[2] + ".tmp", sys.argv[2])
server.serve_forever()
