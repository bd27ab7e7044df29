#!/usr/bin/env bash
# The store survives a hostile file system: a symlink planted as the save's temporary file
# ("prefs.dat.tmp") is never followed, and a store the game may not read is never replaced.
# The unreadable store is a real permission failure: mode 000 for a user other than root (root
# reads any file, so as root the game runs as "nobody" through setpriv, or runuser). Where no
# other user can be used, a folder in the way stands in for it, and the check says so.
# Usage: scripts/checks/hostile-store.sh BUILD_DIR
set -uo pipefail
build="${1:?usage: $0 BUILD_DIR}"
game="$(cd "$build" && pwd)/tabbyvale"
[ -x "$game" ] || { echo "no game binary at $game"; exit 1; }
here="$(cd "$(dirname "$0")" && pwd)"
work="$(mktemp -d)"
chmod 755 "$work"
trap 'rm -rf "$work"' EXIT
fail() { echo "hostile-store: $*"; exit 1; }
tour() {  # data folder, output file, [command prefix...]
  local data="$1" log="$2"; shift 2
  "$@" "$game" --headless --autoplay --tours 1 --fixed-dt 0.015625 --seed 5 --data-dir "$data" >"$log" 2>&1
}

# 1. A planted link as the temporary file.
data="$work/linked"
mkdir -p "$data"
printf 'not the game'"'"'s file\n' >"$work/victim.txt"
before="$(sha256sum <"$work/victim.txt")"
ln -s "$work/victim.txt" "$data/prefs.dat.tmp"
tour "$data" "$work/linked.txt" || { tail -n 20 "$work/linked.txt"; fail "the tour with a planted link failed"; }
[ "$(sha256sum <"$work/victim.txt")" = "$before" ] || fail "the link's target was written through"
[ -e "$data/prefs.dat.tmp" ] || [ -L "$data/prefs.dat.tmp" ] && fail "a temporary file was left behind"
plays="$(python3 "$here/progress.py" "$data/prefs.dat" --plays)" || fail "the store after the tour: $plays"
python3 -c "import sys; sys.exit(0 if float('$plays') >= 1 else 1)" || fail "the tour was not stored ($plays plays)"
echo "planted link: its target untouched, the tour stored ($plays plays), no temporary file left"

# 2. A store the game may not read.
data="$work/unreadable"
mkdir -p "$data"
as=()
how=""
if [ "$(id -u)" -ne 0 ]; then
  how="mode 000, as $(id -un)"
elif command -v setpriv >/dev/null && setpriv --reuid=65534 --regid=65534 --clear-groups true 2>/dev/null; then
  as=(setpriv --reuid=65534 --regid=65534 --clear-groups)
  how="mode 000, the game run as nobody through setpriv"
elif command -v runuser >/dev/null && runuser -u nobody -- true 2>/dev/null; then
  as=(runuser -u nobody --)
  how="mode 000, the game run as nobody through runuser"
fi
[ ${#as[@]} -eq 0 ] || chown 65534:65534 "$data"
tour "$data" "$work/first.txt" "${as[@]}" || { tail -n 20 "$work/first.txt"; fail "the first tour failed"; }
stored="$(python3 "$here/progress.py" "$data/prefs.dat" --plays)" || fail "no store after the first tour"
if [ -n "$how" ]; then
  chmod 000 "$data/prefs.dat"
else
  how="no other user here: a folder in the way"
  mv "$data/prefs.dat" "$work/kept.dat"
  mkdir -p "$data/prefs.dat/inside"
fi
sum="$(find "$data/prefs.dat" -type f -exec sha256sum {} + | sort; stat -c '%a %F' "$data/prefs.dat")"
tour "$data" "$work/second.txt" "${as[@]}" || { tail -n 20 "$work/second.txt"; fail "the tour with an unreadable store failed"; }
grep -q "cannot read $data/prefs.dat" "$work/second.txt" || { cat "$work/second.txt"; fail "the unreadable store was not reported"; }
grep -q "progress is not being saved" "$work/second.txt" || fail "it did not say that progress is not being saved"
[ "$(find "$data/prefs.dat" -type f -exec sha256sum {} + | sort; stat -c '%a %F' "$data/prefs.dat")" = "$sum" ] ||
  fail "the unreadable store was changed or replaced"
[ -e "$data/prefs.dat.tmp" ] && fail "a temporary file was left behind"
# Readable again: the earlier progress is all there.
if [ -d "$data/prefs.dat" ]; then rm -rf "$data/prefs.dat"; mv "$work/kept.dat" "$data/prefs.dat"; else chmod 600 "$data/prefs.dat"; fi
after="$(python3 "$here/progress.py" "$data/prefs.dat" --plays)" || fail "the store cannot be read back"
[ "$after" = "$stored" ] || fail "the plays went from $stored to $after"
echo "unreadable store ($how): reported, left as it was, $after plays kept"
echo "hostile-store check: both survived"
