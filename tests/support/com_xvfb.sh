#!/usr/bin/env bash
# com_xvfb.sh WxHxD COMMAND [ARGS...]
# Runs COMMAND under an X server of its own with one screen of that size.
# The server picks a free display itself (-displayfd) and says which once it
# takes connections, so suites started side by side never share one server:
# `xvfb-run -a` looks for a free number before starting, and two of it
# started together can both pick the same number, one suite then drawing on
# the other's server and losing its window when that suite ends.
set -uo pipefail

if (($# < 2)); then
    echo "usage: $0 WxHxD COMMAND [ARGS...]" >&2
    exit 2
fi
tela=$1
shift

pasta=$(mktemp -d "${TMPDIR:-/tmp}/vallora-xvfb.XXXXXX") || exit 1
servidor=
terminar() {
    if [[ -n "$servidor" ]]; then
        kill "$servidor" 2>/dev/null
        wait "$servidor" 2>/dev/null
    fi
    rm -rf "$pasta"
}
trap terminar EXIT
trap 'exit 143' TERM INT

# Only who holds the server's cookie may draw on it. The server reads every
# cookie of its file whatever display it names; the client's file gets it
# for the display the server picked.
: >"$pasta/tela"
: >"$pasta/servidor"
: >"$pasta/cliente"
biscoito=$(od -An -N16 -tx1 /dev/urandom | tr -d ' \n')
xauth -q -f "$pasta/servidor" add :0 . "$biscoito" || exit 1
Xvfb -displayfd 3 -screen 0 "$tela" -nolisten tcp -noreset -auth "$pasta/servidor" \
    3>"$pasta/tela" 2>"$pasta/erros" &
servidor=$!

numero=
for _ in $(seq 1 600); do
    if read -r numero <"$pasta/tela" && [[ -n "$numero" ]]; then
        break
    fi
    numero=
    if ! kill -0 "$servidor" 2>/dev/null; then
        break
    fi
    sleep 0.05
done
if [[ -z "$numero" ]]; then
    echo "Xvfb did not start:" >&2
    cat "$pasta/erros" >&2
    exit 1
fi

xauth -q -f "$pasta/cliente" add ":$numero" . "$biscoito" || exit 1
DISPLAY=":$numero" XAUTHORITY="$pasta/cliente" "$@"
