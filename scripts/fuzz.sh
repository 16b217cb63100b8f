#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (ASan + UBSan) in build/fuzz, writes
# their seed corpus with the project's own writers, and runs them.
#
#   scripts/fuzz.sh --regressao          every target once over its corpus and
#                                        a few seconds more (what CI runs)
#   scripts/fuzz.sh SECONDS [TARGET...]  a campaign of SECONDS per target, the
#                                        targets one after the other (default:
#                                        all), the corpus growing in
#                                        build/fuzz/corpus/<target>
#   JOBS=N scripts/fuzz.sh SECONDS       N targets at a time
#
# Inputs that crash are kept as build/fuzz/achados/<target>/crash-* (and
# leak-*, timeout-*, oom-*); rerun one with build/fuzz/fuzz/<target> <file>.
set -euo pipefail
cd "$(dirname "$0")/.."

if ! command -v clang++ >/dev/null; then
    echo "fuzz: clang++ is not installed (scripts/setup.sh installs it)" >&2
    exit 1
fi

alvos_todos=(rota_fuzz convite_fuzz pedido_entrada_fuzz gzip_fuzz selo_fuzz pacote_fuzz
    envelope_fuzz cabecalho_http_fuzz anuncio_fuzz)

modo=campanha
segundos=60
if [[ ${1:-} == --regressao ]]; then
    modo=regressao
    segundos=3
    shift
elif [[ -n ${1:-} ]]; then
    segundos=$1
    shift
fi
alvos=("${@:-${alvos_todos[@]}}")
if (($# == 0)); then alvos=("${alvos_todos[@]}"); fi

build=build/fuzz
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_COMPILER=clang++ -DVALLORA_FUZZ=ON -DVALLORA_BUILD_TESTS=OFF \
    -DVALLORA_BUILD_BENCH=OFF >/dev/null
cmake --build "$build" -j "${BUILD_JOBS:-6}" --target gerar_corpus "${alvos[@]}"

semente="$build/semente"
rm -rf "$semente"
QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=0 "$build/fuzz/gerar_corpus" "$semente"

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:allocator_may_return_null=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

rodar() {
    local alvo=$1
    local corpus="$build/corpus/$alvo" achados="$build/achados/$alvo"
    mkdir -p "$corpus" "$achados"
    cp -n "$semente/$alvo"/* "$corpus"/ 2>/dev/null || true
    "$build/fuzz/$alvo" "$corpus" -max_total_time="$segundos" -timeout=10 \
        -rss_limit_mb=2560 -malloc_limit_mb=2048 -max_len=65536 -print_final_stats=1 \
        -artifact_prefix="$achados/" >"$build/$alvo.log" 2>&1
    local rc=$?
    local execs
    execs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$build/$alvo.log" | grep -o '[0-9]*$' || echo '?')
    if ((rc == 0)); then
        echo "fuzz: $alvo ok, $execs executions in ${segundos}s, corpus $(ls "$corpus" | wc -l)"
    else
        echo "fuzz: $alvo FAILED (see $build/$alvo.log and $achados/)"
        tail -40 "$build/$alvo.log"
    fi
    return $rc
}

falhas=0
if [[ $modo == campanha && ${JOBS:-1} -gt 1 ]]; then
    pids=()
    for alvo in "${alvos[@]}"; do
        rodar "$alvo" &
        pids+=($!)
        while (($(jobs -rp | wc -l) >= JOBS)); do sleep 1; done
    done
    for p in "${pids[@]}"; do wait "$p" || falhas=$((falhas + 1)); done
else
    for alvo in "${alvos[@]}"; do
        rodar "$alvo" || falhas=$((falhas + 1))
    done
fi
exit $((falhas > 0))
