#!/usr/bin/env bash
# Serves the web edition (build-web/site/, or the folder given) on
# http://127.0.0.1:8000/ (PORT to change it) until Ctrl+C. Only this
# machine can reach it.
set -euo pipefail
cd "$(dirname "$0")/.."
site=${1:-build-web/site}
port=${PORT:-8000}
echo "Open http://127.0.0.1:$port/ in a browser; Ctrl+C stops the server."
exec python3 -m http.server "$port" --bind 127.0.0.1 --directory "$site"
