#!/usr/bin/env bash
# scripts/install-deps as a machine that lacks packages meets it: stand-ins for dpkg-query and apt-get
# come first on PATH. dpkg-query knows every package but those listed in $STATO/mancanti (and, as the
# real one, exits 1 when it does not know one); apt-get writes each call to $STATO/apt and, asked to
# install, takes those packages off the list, unless $STATO/apt_fallisce or $STATO/apt_finge exists.
set -uo pipefail
sorgenti=${ZUX_SOURCE_DIR:-$(cd "$(dirname "$0")/../.." && pwd)}
lavoro=$(mktemp -d)
trap 'rm -rf "$lavoro"' EXIT
finti=$lavoro/bin
mkdir -p "$finti"

cat >"$finti/dpkg-query" <<'SH'
#!/usr/bin/env bash
shift 2 # -W -f=FORMAT
esito=0
for p in "$@"; do
    if grep -qx "$p" "$STATO/mancanti"; then
        echo "dpkg-query: no packages found matching $p" >&2
        esito=1
    else
        echo "ii  $p"
    fi
done
exit $esito
SH
cat >"$finti/apt-get" <<'SH'
#!/usr/bin/env bash
echo "$*" >>"$STATO/apt"
[ "$1" = install ] || exit 0
[ -e "$STATO/apt_fallisce" ] && { echo "E: Unable to locate package" >&2; exit 100; }
[ -e "$STATO/apt_finge" ] && exit 0
for p in "$@"; do
    grep -vx -- "$p" "$STATO/mancanti" >"$STATO/resto" || true
    mv "$STATO/resto" "$STATO/mancanti"
done
SH
printf '#!/bin/sh\necho 0\n' >"$finti/id" # root: no sudo in the way
chmod +x "$finti"/*

fallite=0
# caso NOME MANCANTI(spazi) OPZIONE(fallisce|finge|-) ESITO_ATTESO APT_ATTESO MESSAGGIO_ATTESO
caso() {
    local nome=$1 mancanti=$2 opzione=$3 esito_atteso=$4 apt_atteso=$5 messaggio=$6
    export STATO=$lavoro/$nome
    mkdir -p "$STATO"
    : >"$STATO/apt"
    tr ' ' '\n' <<<"$mancanti" | sed '/^$/d' >"$STATO/mancanti"
    [ "$opzione" = - ] || touch "$STATO/apt_$opzione"
    local esito=0
    PATH=$finti:$PATH bash "$sorgenti/scripts/install-deps" >"$STATO/out" 2>"$STATO/err" || esito=$?
    local apt
    apt=$(cat "$STATO/apt")
    local male=""
    if [ "$esito_atteso" = 0 ] && [ "$esito" != 0 ]; then male+=" ended $esito;"; fi
    if [ "$esito_atteso" != 0 ] && [ "$esito" = 0 ]; then male+=" ended 0;"; fi
    [ "$apt" = "$apt_atteso" ] || male+=" apt-get was asked [$apt], expected [$apt_atteso];"
    if [ -n "$messaggio" ] && ! grep -qF -- "$messaggio" "$STATO/err"; then
        male+=" no message \"$messaggio\" (stderr: $(cat "$STATO/err"));"
    fi
    if [ -n "$male" ]; then
        echo "FAIL $nome:$male"
        fallite=$((fallite + 1))
    else
        echo "ok   $nome"
    fi
}

installa="install -y -qq --no-install-recommends"
caso uno_manca "libfreexl-dev" - 0 $'update -qq\n'"$installa libfreexl-dev" ""
caso due_mancano "zip libfreexl-dev" - 0 $'update -qq\n'"$installa libfreexl-dev zip" ""
caso nulla_manca "" - 0 "" ""
caso apt_fallisce "libfreexl-dev zip" fallisce 1 $'update -qq\n'"$installa libfreexl-dev zip" \
    "install-deps: apt-get install failed for: libfreexl-dev zip"
caso apt_non_installa "libfreexl-dev" finge 1 $'update -qq\n'"$installa libfreexl-dev" \
    "install-deps: could not be installed: libfreexl-dev"
exit $((fallite > 0))
