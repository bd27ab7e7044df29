#!/usr/bin/env bash
# The browser build, played in headless Chromium (tests/web/browser-test.js): menu, clicks, a
# tour, the canvas, progress across a reload, pause and resume, the ad-blocker bait, the
# clipboard. Skipped, saying so, on a machine without the web toolchain (scripts/install-deps
# installs it unless TV_NO_WEB=1).
set -euo pipefail
build="$1"
web="${WEB:-build-web}"
chromium="${TV_CHROMIUM:-/usr/bin/chromium-headless-shell}"
if ! command -v em++ >/dev/null || ! command -v node >/dev/null || [ ! -x "$chromium" ]; then
  echo "web: skipped: the web toolchain (emscripten, node, chromium-headless-shell) is not installed"
  exit 0
fi

make --no-print-directory web BUILD="$build" WEB="$web"
if [ ! -d tests/web/node_modules/puppeteer-core ]; then
  (cd tests/web && npm ci --no-audit --no-fund --loglevel=error)
fi

port=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
python3 -m http.server "$port" --bind 127.0.0.1 --directory "$web" >/dev/null 2>&1 &
server=$!
trap 'kill "$server" 2>/dev/null || true' EXIT
for _ in $(seq 50); do
  python3 -c "import socket; socket.create_connection(('127.0.0.1', $port), 1)" 2>/dev/null && break
  sleep 0.1
done
timeout 600 node tests/web/browser-test.js "http://127.0.0.1:$port/"
