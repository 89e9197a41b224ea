#!/usr/bin/env bash
# Repeats the fresh-machine check: builds a minimal Debian 12 root, copies a clean clone of this
# repository into it and runs the README's two commands there inside chroot, as root and as an
# ordinary user.
#
#   tools/fresh-check/run.sh [ROOT_DIR]
#
# ROOT_DIR (default: a new folder under /tmp) receives the Debian root; it is kept afterwards so
# that the logs and the build can be inspected (remove it with rm -rf once done). The logs are
# ROOT_DIR/fresh-STEP.log, one per step. Set FRESH_BASE to a folder to keep a pristine
# minimal root there and copy it on later runs instead of bootstrapping again.
# Only committed files are checked: the clone is made from the repository's HEAD.
# Needs root (debootstrap, chroot, mounts) and the network to the machine's own Debian mirror.
set -euo pipefail
HERE=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
REPO=$(git -C "$HERE" rev-parse --show-toplevel)
[[ $(id -u) -eq 0 ]] || { echo "fresh-check: run as root" >&2; exit 1; }

# The Debian mirror this machine's apt uses for bookworm (never the security archive).
mirror_from_apt_sources() {
  local f
  for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [[ -f "$f" ]] || continue
    awk '$1 == "deb" {
           i = 2; if ($i ~ /^\[/) { while ($i !~ /\]$/) i++; i++ }
           if ($(i + 1) == "bookworm") { print $i; exit }
         }' "$f"
  done
  for f in /etc/apt/sources.list.d/*.sources; do
    [[ -f "$f" ]] || continue
    # deb822 stanzas are separated by blank lines; take a stanza of type deb with suite bookworm.
    awk 'BEGIN { RS = ""; FS = "\n" }
         {
           types = ""; uris = ""; suites = ""; enabled = "yes"
           for (n = 1; n <= NF; n++) {
             line = $n; if (line ~ /^#/) continue
             split(line, kv, ":[ \t]*"); key = tolower(kv[1]); val = substr(line, length(kv[1]) + 2)
             gsub(/^[ \t]+|[ \t]+$/, "", val)
             if (key == "types") types = val; else if (key == "uris") uris = val
             else if (key == "suites") suites = val; else if (key == "enabled") enabled = tolower(val)
           }
           if (enabled != "no" && (" " types " ") ~ / deb / && (" " suites " ") ~ / bookworm /) {
             split(uris, u, /[ \t]+/); print u[1]; exit
           }
         }' "$f"
  done
}
MIRROR=$(mirror_from_apt_sources | head -n 1)
[[ -n "$MIRROR" ]] || { echo "fresh-check: no bookworm mirror found in the apt sources" >&2; exit 1; }

if ! command -v debootstrap >/dev/null; then
  DEBIAN_FRONTEND=noninteractive apt-get install -y -q debootstrap
fi

DIR=${1:-$(mktemp -d /tmp/fresh-check.XXXXXX)}
DIR=$(mkdir -p "$DIR" && cd "$DIR" && pwd)
[[ -z "$(ls -A "$DIR")" ]] || { echo "fresh-check: $DIR is not empty" >&2; exit 1; }
echo "fresh-check: Debian root in $DIR"

start=$(date +%s)
if [[ -n "${FRESH_BASE:-}" && -f "$FRESH_BASE/etc/debian_version" ]]; then
  cp -a "$FRESH_BASE/." "$DIR/"
else
  debootstrap --variant=minbase bookworm "$DIR" "$MIRROR"
  if [[ -n "${FRESH_BASE:-}" ]]; then mkdir -p "$FRESH_BASE" && cp -a "$DIR/." "$FRESH_BASE/"; fi
fi
echo "fresh-check: root ready after $(( $(date +%s) - start ))s"

# Name resolution for apt inside the root; services are not started there (no init in a chroot),
# exactly as package installs in any build chroot.
cp -L /etc/resolv.conf "$DIR/etc/resolv.conf"
printf '#!/bin/sh\nexit 101\n' >"$DIR/usr/sbin/policy-rc.d"
chmod 755 "$DIR/usr/sbin/policy-rc.d"

mounted=()
cleanup() {
  local pid m i
  # Processes still running inside the root (left by a failed step) hold the mounts: end them.
  for pid in $(ls /proc | grep -E '^[0-9]+$'); do
    [[ "$(readlink "/proc/$pid/root" 2>/dev/null)" == "$DIR" ]] && kill "$pid" 2>/dev/null || true
  done
  sleep 1
  for ((i = ${#mounted[@]} - 1; i >= 0; i--)); do
    m=${mounted[i]}
    umount "$m" 2>/dev/null || { sleep 2; umount "$m" || umount -l "$m"; }
  done
}
trap cleanup EXIT
mnt() { mount "$@"; mounted+=("${@: -1}"); }
mnt -t proc proc "$DIR/proc"
mnt -t sysfs sysfs "$DIR/sys"
mnt --bind /dev "$DIR/dev"
mnt --bind /dev/pts "$DIR/dev/pts"
mnt -t tmpfs -o mode=1777 shm "$DIR/dev/shm"

git clone -q "$REPO" "$DIR/root/impostos"
echo "fresh-check: clone of $(git -C "$REPO" rev-parse --short HEAD)"
# An ordinary user with a clone of their own, for the steps a developer runs without root.
chroot "$DIR" useradd -m -s /bin/bash fresh
git clone -q "$REPO" "$DIR/home/fresh/impostos"
chroot "$DIR" chown -R fresh:fresh /home/fresh/impostos

# The root shares this machine's network, where another application server may hold the
# default port; the run command gets a port of its own.
RUN_PORT=$((20000 + RANDOM % 30000))
ENV_PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin
# A clean login-like environment: nothing of the calling shell (display, build paths) leaks in.
as_root() {
  chroot "$DIR" /usr/bin/env -i HOME=/root USER=root LOGNAME=root SHELL=/bin/bash TERM=dumb \
    PATH=$ENV_PATH /bin/bash -c "cd /root/impostos && $1"
}
as_user() {
  chroot "$DIR" /usr/sbin/runuser -u fresh -- /usr/bin/env -i HOME=/home/fresh USER=fresh \
    LOGNAME=fresh SHELL=/bin/bash TERM=dumb PATH=$ENV_PATH \
    /bin/bash -c "cd /home/fresh/impostos && $1"
}

failures=()
# step NAME EXPECTED_STATUS RUNNER COMMAND: runs one step with its log in the root's top folder.
step() {
  local name=$1 expected=$2 runner=$3 command=$4 status=0 t=$(date +%s)
  "$runner" "$command" </dev/null >"$DIR/fresh-$name.log" 2>&1 || status=$?
  echo "fresh-check: [$name] $runner: $command -> exit $status after $(( $(date +%s) - t ))s" \
       "(log: $DIR/fresh-$name.log)"
  tail -n 15 "$DIR/fresh-$name.log" | sed 's/^/    /'
  if [[ "$expected" == 0 && $status != 0 ]] || [[ "$expected" != 0 && $status == 0 ]]; then
    failures+=("$name")
  fi
}

# 1. Without root and with nothing installed, the set-up names the packages and stops.
step user-setup 1 as_user 'bash scripts/run.sh'
grep -q 'apt-get install -y' "$DIR/fresh-user-setup.log" || failures+=("user-setup: no install line")
# 2. The README's test command, as root: installs, builds, tests.
step test 0 as_root 'bash scripts/test.sh'
# 3. The run command without a display says so and stops (it must never hang) ...
step run 1 as_root "IMPOSTOS_SERVER_PORT=$RUN_PORT timeout 300 bash scripts/run.sh"
grep -q -- '--offscreen' "$DIR/fresh-run.log" || failures+=("run: no offscreen hint")
# ... and its offscreen option renders the register into an image.
step run-offscreen 0 as_root \
  "IMPOSTOS_SERVER_PORT=$RUN_PORT timeout 300 bash scripts/run.sh --offscreen --screenshot /root/impostos.png"
[[ -s "$DIR/root/impostos.png" ]] || failures+=("run-offscreen: no image")
# 4. The test command again as the ordinary user, now that the packages are there (no root:
#    the PostgreSQL cluster runs as that user). FRESH_USER_TESTS=0 leaves it out.
if [[ "${FRESH_USER_TESTS:-1}" != 0 ]]; then
  step user-test 0 as_user 'bash scripts/test.sh'
fi

echo "fresh-check: whole check took $(( $(date +%s) - start ))s"
if ((${#failures[@]})); then
  echo "fresh-check: FAILED: ${failures[*]}" >&2
  exit 1
fi
echo "fresh-check: all steps as expected"
