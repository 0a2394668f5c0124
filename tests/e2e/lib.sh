# Shared pieces of the end-to-end scripts, sourced by them.

# Polls a command for up to $1 tenths of a second.
wait_for() {
  local tenths=$1
  shift
  for ((i = 0; i < tenths; i++)); do
    if "$@" >/dev/null 2>&1; then return 0; fi
    sleep 0.1
  done
  return 1
}

# The playback helper outlives the player; this run's helper is the one serving its own socket.
helper_pids() {
  ps -eo pid=,args= | awk -v sock="$XDG_RUNTIME_DIR/spindex-cdplayd.sock" '$NF == sock && $(NF-1) == "--socket" { print $1 }'
}
