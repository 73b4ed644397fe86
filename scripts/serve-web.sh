#!/usr/bin/env bash
# Serves the web edition (build-web/site/, or the folder given) on
# http://127.0.0.1:8000/ until Ctrl+C; only this machine can reach it. With
# that port taken it takes the next free one of the ten after it; PORT=N
# starts the search at N.
set -euo pipefail
cd "$(dirname "$0")/.."
site=${1:-build-web/site}
port=${PORT:-8000}
if [[ ! -f "$site/index.html" ]]; then
  echo "serve-web.sh: no web edition in $site (scripts/build-web.sh builds it)" >&2
  exit 1
fi
exec python3 - "$site" "$port" <<'PY'
import functools, http.server, sys

site, first = sys.argv[1], int(sys.argv[2])
handler = functools.partial(http.server.SimpleHTTPRequestHandler, directory=site)
for port in range(first, first + 11):
    try:
        server = http.server.ThreadingHTTPServer(("127.0.0.1", port), handler)
        break
    except OSError:
        continue
else:
    print(f"serve-web.sh: ports {first} to {first + 10} on 127.0.0.1 are all taken; try PORT=another", file=sys.stderr)
    sys.exit(1)
taken = "" if port == first else f" (port {first} is taken)"
print(f"Open http://127.0.0.1:{port}/ in a browser{taken}; Ctrl+C stops the server.", flush=True)
try:
    server.serve_forever()
except KeyboardInterrupt:
    pass
PY
