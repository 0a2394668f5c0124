#!/usr/bin/env python3
"""A look-up server for tests: answers GET requests from files, by rules.

Usage: lookup_server.py ROUTES.json LOG

ROUTES.json is a list of rules {"match": TEXT, "status": CODE, "file": PATH, "delay": SECONDS,
"hang": true}; the first rule whose TEXT is part of the request's path and query answers it,
after waiting DELAY seconds, with CODE and the file's bytes (or never answers, with "hang").
Requests no rule matches get 404. Each request's path and User-Agent are appended to LOG, one
line each. The port is printed on the first line of standard output once the server listens.
"""
import json
import sys
import threading
import time
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer

routes_path, log_path = sys.argv[1], sys.argv[2]
log_lock = threading.Lock()


class Handler(BaseHTTPRequestHandler):
    def do_GET(self):
        with log_lock, open(log_path, "a", encoding="utf-8") as log:
            log.write(f"{self.path} {self.headers.get('User-Agent', '')}\n")
        with open(routes_path, encoding="utf-8") as f:
            routes = json.load(f)
        for rule in routes:
            if rule["match"] in self.path:
                break
        else:
            rule = {"status": 404, "body": '{"error": "Not found"}'}
        if rule.get("hang"):
            time.sleep(3600)
            return
        time.sleep(rule.get("delay", 0))
        body = open(rule["file"], "rb").read() if "file" in rule else rule.get("body", "").encode()
        self.send_response(rule.get("status", 200))
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    def log_message(self, *args):
        pass


server = ThreadingHTTPServer(("127.0.0.1", 0), Handler)
server.daemon_threads = True
print(server.server_address[1], flush=True)
server.serve_forever()
