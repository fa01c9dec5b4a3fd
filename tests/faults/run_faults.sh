#!/usr/bin/env bash
# Fault runs of one kind against the fault driver; see CMakeLists.txt.
#
#   run_faults.sh syscalls-OP DRIVER   every call of each named system call
#                                      inside OP fails once, in turn
#   run_faults.sh killed-OP DRIVER     OP is killed at each write, copy,
#                                      rename, link, unlink, fsync and mkdir
#                                      in turn, then the program starts again
#   run_faults.sh full-disk DRIVER     OP on a small tmpfs, out of bytes or
#                                      out of inodes at every step
#   run_faults.sh immutable DRIVER     OP with one folder or file made
#                                      unchangeable (chattr +i)
#   run_faults.sh unprivileged DRIVER  OP as nobody on folders owned by root
#
# Each run starts from a freshly prepared folder and ends with a manifest
# check: every savegame, note and screen-shot content from before is still
# in some file (unless a run without faults removes it too, and a note or
# screen-shot only with its savegame), info files kept their old lines, and
# no file holds bytes that neither the folder had nor a run without faults
# writes (a torn file). A run fails when content was lost, a file was torn,
# the driver crashed, the operation said it was done when it was not, or it
# neither completed nor said why. Exits 77 (skipped) when the system can't set up the fault.
set -u
kind=$1
driver=$2

work=$(mktemp -d /tmp/kb-faults.XXXXXX)
root=$work/w
mkdir -p "$root"
cleanup() {
  chattr -R -i "$work" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

runs=0
failures=0

# check LABEL RC OUTPUT [--completed]: judges one run already made on $root;
# --completed when the run's own claim to be done is to be checked too.
check() {
  local label=$1 rc=$2 output=$3 verdict claim=()
  runs=$((runs + 1))
  if [ "${4:-}" = --completed ] && grep -qx completed <<<"$output"; then
    claim=(--completed)
  fi
  verdict=$("$driver" check "$root" "$work/manifest" "${claim[@]}")
  if [ $? -ne 0 ] || { [ "$rc" -ne 0 ] && [ "$rc" -ne 77 ]; }; then
    failures=$((failures + 1))
    echo "FAIL $label (exit $rc)"
    [ -n "$verdict" ] && echo "$verdict"
    [ -n "$output" ] && echo "$output" | head -20
  fi
}

prepare() {
  "$driver" prepare "$root" "$1" "$work/manifest"
}

# count OP SYSCALL [--setup-only]: how often OP makes the call.
count() {
  local op=$1 sys=$2
  shift 2
  "$driver" prepare "$root" "$op" || return 1
  strace -qq -e trace="$sys" -o "$work/trace" "$driver" run "$root" "$op" "$@" >/dev/null 2>&1
  grep -c "^$sys(" "$work/trace" || true
}

syscall_faults() {
  local op=$1
  if ! strace -qq -o /dev/null true 2>/dev/null; then
    echo "skipped: strace is missing or may not trace here"
    exit 77
  fi
  # The calls and the error each one fails with.
  # Writes that fail are left to the full-disk runs.
  # ENOENT: a file listed a moment ago that is gone when it is opened.
  local faults=(openat:EACCES openat:ENOENT getdents64:EIO newfstatat:EIO read:EIO unlink:EIO
                rename:EIO renameat2:EIO fsync:EIO mkdir:EACCES)
  local fault sys err first last n output rc
  for fault in "${faults[@]}"; do
    sys=${fault%%:*}
    err=${fault##*:}
    first=$(count "$op" "$sys" --setup-only) || exit 1
    last=$(count "$op" "$sys") || exit 1
    for ((n = first + 1; n <= last; n++)); do
      prepare "$op" || exit 1
      output=$(strace -f --seccomp-bpf -qq -o /dev/null -e trace="$sys" -e inject="$sys:error=$err:when=$n" \
        "$driver" run "$root" "$op" 2>&1)
      rc=$?
      check "$op $sys=$err #$n" "$rc" "$output" --completed
    done
    [ "$last" -gt "$first" ] && echo "$op: $sys failing with $err at each of calls $((first + 1))..$last"
  done
}

killed() {
  local op=$1
  if ! strace -qq -o /dev/null true 2>/dev/null; then
    echo "skipped: strace is missing or may not trace here"
    exit 77
  fi
  local sys first last n output rc leftovers
  for sys in write copy_file_range fsync rename renameat2 linkat unlink mkdir; do
    first=$(count "$op" "$sys" --setup-only) || exit 1
    last=$(count "$op" "$sys") || exit 1
    for ((n = first + 1; n <= last; n++)); do
      prepare "$op" || exit 1
      # (strace 6.1 delivers no injected signal under --seccomp-bpf.)
      # (In a command substitution, so that the shell reports no "Killed".)
      rc=$(strace -f -qq -o /dev/null -e trace="$sys" -e inject="$sys:signal=KILL:when=$n" \
        "$driver" run "$root" "$op" >/dev/null 2>&1; echo $?)
      if [ "$rc" -ne 137 ]; then
        echo "FAIL $op: the kill at $sys #$n did not happen"
        failures=$((failures + 1))
      fi
      output=$("$driver" run "$root" restart 2>&1)
      rc=$?
      # The start after the kill removes what the killed write left.
      leftovers=$(find "$root" -name '.*.kbnew-*')
      if [ -n "$leftovers" ]; then
        output="$output
left behind: $leftovers"
        rc=4
      fi
      check "$op killed at $sys #$n, then restarted" "$rc" "$output"
    done
    [ "$last" -gt "$first" ] && echo "$op: killed at each $sys, calls $((first + 1))..$last"
  done
}

# disk_run OP LABEL MOUNT-OPTIONS: OP on a fresh tmpfs mounted with these
# options, inside a mount namespace of its own.
disk_run() {
  local op=$1 label=$2 options=$3 rc
  unshare -m bash -c '
    mount -t tmpfs -o "$4" kbfull "$1" || exit 77
    "$2" prepare "$1" "$5" "$3/manifest" || exit 78
    "$2" run "$1" "$5" >"$3/out" 2>&1; rc=$?
    "$2" check "$1" "$3/manifest" >"$3/verdict"; echo $? >"$3/checked"
    exit $rc' _ "$root" "$driver" "$work" "$options" "$op"
  rc=$?
  [ $rc -eq 77 ] && { echo "skipped: tmpfs can't be mounted here"; exit 77; }
  [ $rc -eq 78 ] && return # the prepared folder alone did not fit
  runs=$((runs + 1))
  if [ "$(cat "$work/checked")" != 0 ] || [ $rc -ne 0 ]; then
    failures=$((failures + 1))
    echo "FAIL $op $label (exit $rc)"
    cat "$work/verdict" "$work/out" | head -20
  fi
}

full_disk() {
  if ! unshare -m true 2>/dev/null; then
    echo "skipped: unshare -m is not allowed here"
    exit 77
  fi
  local op size inodes
  for op in play import startup move reorder-keep shots; do
    # Out of bytes at each step, then out of inodes at each step.
    for ((size = 76; size <= 128; size += 4)); do
      disk_run "$op" "on a ${size}k disk" "size=${size}k,nr_inodes=100"
    done
    for ((inodes = 30; inodes <= 46; inodes++)); do
      disk_run "$op" "with $inodes inodes" "size=4m,nr_inodes=$inodes"
    done
  done
}

immutable() {
  prepare play || exit 1
  if ! chattr +i "$root/game" 2>/dev/null; then
    echo "skipped: chattr +i is not possible here"
    exit 77
  fi
  chattr -i "$root/game"
  local op target output rc
  for op in play replay restore restore-progress import startup copy move delete reorder-delete properties; do
    for target in game prog/temp arc game/savegame.1 game/note1.txt prog/temp/savegame.0 arc/info.txt \
                  arc/Slot1 arc/Slot1/savegame.7 arc/Slot1/note7.txt target; do
      prepare "$op" || exit 1
      output=$("$driver" run "$root" "$op" --immutable "$target" 2>&1)
      rc=$?
      chattr -R -i "$root" 2>/dev/null
      # A target the operation never reaches is not a fault of this run.
      [ $rc -eq 77 ] && continue
      check "$op with $target unchangeable" "$rc" "$output" --completed
    done
  done
}

unprivileged() {
  if [ "$(id -u)" -ne 0 ] || ! setpriv --reuid=65534 --regid=65534 --clear-groups true 2>/dev/null; then
    echo "skipped: needs root and setpriv to run as an unprivileged user"
    exit 77
  fi
  # The driver is run from a copy that nobody may read and execute.
  cp "$driver" "$work/driver"
  chmod 755 "$work" "$work/driver"
  local op output rc
  for op in play import startup copy move delete reorder-delete shots properties; do
    prepare "$op" || exit 1
    chmod -R go-w "$root"
    output=$(setpriv --reuid=65534 --regid=65534 --clear-groups "$work/driver" run "$root" "$op" 2>&1)
    rc=$?
    check "$op as nobody" "$rc" "$output" --completed
  done
}

case $kind in
  syscalls-*) syscall_faults "${kind#syscalls-}" ;;
  killed-*) killed "${kind#killed-}" ;;
  full-disk) full_disk ;;
  immutable) immutable ;;
  unprivileged) unprivileged ;;
  *) echo "unknown kind $kind"; exit 2 ;;
esac

echo "$kind: $runs runs, $failures failed"
[ $failures -eq 0 ]
