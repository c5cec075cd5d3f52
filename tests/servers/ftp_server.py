#!/usr/bin/python3
"""pyftpdlib test server for the network tests, on 127.0.0.1 only.

One user ("tester", password from --password) with full rights on --root.
Every command the client sends is appended to <dir>/<name>.log ("PASS" with
its argument hidden). With --throttle, data transfers move at that many bytes
per second. The chosen port is written to <dir>/<name>.port. Stops by itself
after --lifetime seconds.
"""
import argparse
import logging
import os
import sys
import threading

from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import FTPHandler, ThrottledDTPHandler
from pyftpdlib.servers import FTPServer


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--dir", required=True)
    parser.add_argument("--root", required=True)
    parser.add_argument("--name", default="ftp")
    parser.add_argument("--password", default="secret")
    parser.add_argument("--throttle", type=int, default=0)
    parser.add_argument("--lifetime", type=int, default=600)
    args = parser.parse_args()

    # Quiet: the command log below is what the tests read.
    quiet = logging.getLogger("pyftpdlib")
    quiet.addHandler(logging.NullHandler())
    quiet.propagate = False

    authorizer = DummyAuthorizer()
    authorizer.add_user("tester", args.password, args.root, perm="elradfmwMT")
    log_path = os.path.join(args.dir, args.name + ".log")
    log_lock = threading.Lock()

    class Handler(FTPHandler):
        def pre_process_command(self, line, cmd, arg):
            shown = "PASS ***" if cmd == "PASS" else line
            with log_lock, open(log_path, "a") as f:
                f.write(shown + "\n")
            return super().pre_process_command(line, cmd, arg)

    Handler.authorizer = authorizer
    Handler.passive_ports = None
    Handler.permit_foreign_addresses = False
    if args.throttle > 0:
        class Throttled(ThrottledDTPHandler):
            read_limit = args.throttle
            write_limit = args.throttle
        Handler.dtp_handler = Throttled

    server = FTPServer(("127.0.0.1", 0), Handler)
    port_file = os.path.join(args.dir, args.name + ".port")
    with open(port_file + ".tmp", "w") as f:
        f.write(str(server.address[1]))
    os.rename(port_file + ".tmp", port_file)

    timer = threading.Timer(args.lifetime, server.close_all)
    timer.daemon = True
    timer.start()
    try:
        server.serve_forever(timeout=0.2, blocking=True)
    except (KeyboardInterrupt, OSError, ValueError):
        pass
    return 0


if __name__ == "__main__":
    sys.exit(main())
