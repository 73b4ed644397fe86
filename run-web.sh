#!/usr/bin/env bash
# Installs what the web edition needs, builds it into build-web/site/ and
# serves it on http://127.0.0.1:8000/ for a browser of this machine.
set -euo pipefail
cd "$(dirname "$0")"
scripts/deps.sh web
scripts/build-web.sh
exec scripts/serve-web.sh
